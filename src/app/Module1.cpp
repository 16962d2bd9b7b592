/*
 * Carries the program from its first check to a shown main window. Main sets the order: the
 * library file is checked first, and a bad result ends the start-up before anything is registered
 * or built. After that come the splash picture, the registration, the window and the add-in
 * search. InstallationOK carries the verdict of the file check to Main, and the two presence flags
 * in Constants carry what the search found. FindAddIns reveals menu entries through MainForm, so
 * Main sets that pointer before the search runs.
 */
#include "app/Module1.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "toolkit/ModalForms.h"
#include "app/VBregSvr.h"
#include "app/frmMain.h"
#include "compiler/AddInComponents.h"
#include "compiler/frmCorrupted.h"
#include "compiler/frmDynamicMsg.h"
#include "platform/DesktopRegistration.h"
#include "platform/Instances.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPluginLoader>
#include <QSplashScreen>

namespace Module1 {

bool InstallationOK = false;
LibraryRecordType LibraryRecord;

namespace {
LibraryOpener& opener() {
    static LibraryOpener o;
    return o;
}
QStringList& arguments() {
    static QStringList a;
    return a;
}

QPixmap SplashPicture() {
    QPixmap picture(500, 250);
    picture.fill(QColor(0x66, 0x74, 0x8C));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(24);
    f.setBold(true);
    p.setFont(f);
    // Both texts are centred in different parts of the 250-pixel picture so that they do not
    // overlap: the title's part is 210 high, with its middle near y 105, and the version's starts
    // at 80, with its middle near y 165.
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, Constants::AppTitle());
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(picture.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter,
               QStringLiteral("Version ") + Constants::AppVersionText());
    return picture;
}
} // namespace

void SetLibraryOpener(LibraryOpener o) { opener() = std::move(o); }

void CheckLibraryDataFile() {
    // Starts as true and is turned false only by a missing file or another build number, so a file
    // that cannot be opened or ends early still lets Main go on.
    InstallationOK = true;
    const QString path = Constants::ProgramFolder() + QStringLiteral("/orvlib.dat");
    if (!FileHandling::FileExists(path)) {
        InstallationOK = false;
        return;
    }
    // The opener is asked only after the existence test has passed, so a replacement cannot stand
    // in for a missing file. It may return null, which counts as a failure below.
    std::unique_ptr<QIODevice> file = opener() ? opener()(path) : std::make_unique<QFile>(path);
    QString failure;
    if (!file || !file->open(QIODevice::ReadOnly)) {
        failure = file ? file->errorString() : QStringLiteral("File not found");
    } else {
        // Build number (32-bit), text length (16-bit), text; little-endian.
        QDataStream in(file.get());
        // QDataStream reads big-endian by default. With this setting the bytes 01 00 00 00 give 1;
        // without it they would give 16777216 and the build comparison would go wrong.
        in.setByteOrder(QDataStream::LittleEndian);
        qint32 build = 0;
        quint16 length = 0;
        in >> build >> length;
        QByteArray text(length, '\0');
        if (in.status() == QDataStream::Ok && length > 0) in.readRawData(text.data(), length);
        // Tested a second time because readRawData marks the stream when fewer than length bytes
        // are left. A text cut short is then reported, and LibraryRecord keeps its old content.
        if (in.status() != QDataStream::Ok) {
            failure = QStringLiteral("Input past end of file");
        } else {
            LibraryRecord = {build, text};
            if (build != Constants::BuildNumber) InstallationOK = false;
        }
    }
    if (file) file->close();
    // A read error is told, and the start-up goes on.
    if (!failure.isEmpty()) ShowMessageBox(failure, vbOKOnly, Constants::AppTitle());
}

QString GetWindowsVersion() { return QString(); }

// ---------------------------------------------------------------- command line

void SetCommandArguments(const QStringList& a) { arguments() = a; }
QStringList CommandArguments() { return arguments(); }
QString Command() { return arguments().join(u' '); }

bool HasPluginArgument() {
    // Arguments are compared one by one and whole: app=fp counts, while App=FP2 or a longer
    // argument that merely contains the text does not.
    for (const QString& a : arguments())
        if (a.compare(QLatin1String("App=FP"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// ---------------------------------------------------------------- registration

QString ProgramPath() { return Constants::ProgramFolder() + QStringLiteral("/Orvanta"); }

QString InstallDirURL(const QString& programPath) {
    QString p = programPath;
    p.replace(u':', u'|').replace(u'\\', u'/');
    return QStringLiteral("file:///") + p;
}

void CreateRegistryKey(const QString& keyPath, Registry::RootKey root) { Registry().CreateKey(root, keyPath); }

long WriteRegistryValue(Registry& registry, Registry::RootKey root, const QString& keyPath, const QString& name,
                        int type, const QVariant& data) {
    switch (type) {
    case Registry::REG_SZ: return registry.SetString(root, keyPath, name, data.toString());
    case Registry::REG_DWORD: return registry.SetDWord(root, keyPath, name, data.toInt());
    default: return 0;
    }
}

void SetClassesRootValue(const QString& keyPath, const QString& name, const QVariant& data, int type) {
    Registry registry;
    WriteRegistryValue(registry, Registry::HKEY_CLASSES_ROOT, keyPath, name, type, data);
}

void RegisterFileTypesAndHosts() {
    const QString program = ProgramPath();
    Registry registry;
    // Web editors: only those installed for this user.
    for (const char* editor : {"Software\\Macromedia\\Dreamweaver 8", "Software\\Macromedia\\Dreamweaver MX 2004",
                               "Software\\Macromedia\\Dreamweaver 6"}) {
        const QString key = QLatin1String(editor);
        if (!registry.KeyExists(Registry::HKEY_CURRENT_USER, key)) continue;
        const QString sub = key + QStringLiteral("\\Peltrix Software\\Orvanta\\Pro 4");
        CreateRegistryKey(sub, Registry::HKEY_CURRENT_USER);
        WriteRegistryValue(registry, Registry::HKEY_CURRENT_USER, sub, QStringLiteral("InstallDir"), Registry::REG_SZ,
                           InstallDirURL(program));
        WriteRegistryValue(registry, Registry::HKEY_CURRENT_USER, sub, QStringLiteral("Priority"), Registry::REG_SZ,
                           QStringLiteral("50"));
    }
    // Style files: the open command only starts the program (quoted, so a
    // program folder with blanks stays one path).  Project files open in it.
    const QString quoted = u'"' + program + u'"';
    // Links an extension to a type name and describes that type under its own key: .orv gets the
    // value Orvanta.Document, and Orvanta.Document gets the description, the open command and the
    // icon. Each value is written after its key, or a key below it, has been created.
    auto registerFileType = [&](const QString& extension, const QString& type, const QString& description,
                                const QString& command) {
        const QString commandKey = type + QStringLiteral("\\shell\\open\\command");
        const QString iconKey = type + QStringLiteral("\\DefaultIcon");
        CreateRegistryKey(extension, Registry::HKEY_CLASSES_ROOT);
        SetClassesRootValue(extension, QString(), type, Registry::REG_SZ);
        CreateRegistryKey(commandKey, Registry::HKEY_CLASSES_ROOT);
        SetClassesRootValue(type, QString(), description, Registry::REG_SZ);
        SetClassesRootValue(commandKey, QString(), command, Registry::REG_SZ);
        CreateRegistryKey(iconKey, Registry::HKEY_CLASSES_ROOT);
        SetClassesRootValue(iconKey, QString(), program + QStringLiteral(",1"), Registry::REG_SZ);
    };
    registerFileType(QStringLiteral(".ozs"), QStringLiteral("Orvanta.Style"), QStringLiteral("Orvanta Menu Style"),
                     quoted);
    registerFileType(QStringLiteral(".orv"), QStringLiteral("Orvanta.Document"), QStringLiteral("Orvanta Menu"),
                     quoted + QStringLiteral(" %1"));
    // The desktop's own form of the same: the file manager opens projects
    // with the program that is running now, wherever it was moved to.  The
    // desktop's tools that learn of it take a good half second on a first
    // start: the window does not wait for them.
    const QString running = QCoreApplication::applicationFilePath();
    if (!running.isEmpty()) DesktopRegistration::RegisterWithoutWaiting(running);
}

// ---------------------------------------------------------------- add-ins

namespace {
// The loader is local, but its destructor does not unload the library, so the code stays in memory
// after the versions are read. A library that cannot be loaded gives a null instance, the cast
// keeps it null, and the result has Created false and three zeros.
template <class Interface>
AddInVersions readVersions(const QString& path) {
    AddInVersions v;
    QPluginLoader loader(path);
    // The object is taken only with the interface of its kind.
    auto* component = qobject_cast<Interface*>(loader.instance());
    if (!component) return v;
    v.Created = true;
    v.First = component->VersionFirst();
    v.Second = component->VersionSecond();
    v.Third = component->VersionThird();
    return v;
}
} // namespace

AddInVersions ReadServerSideVersions(const QString& path) { return readVersions<ServerSideMenusComponent>(path); }
AddInVersions ReadActinicVersions(const QString& path) { return readVersions<ActinicMenusComponent>(path); }

bool FindAddIns() {
    bool oldAddIn = false;
    Constants::ServerSideAddInPresent = 0;
    const QString serverSide = Constants::ProgramFolder() + QLatin1String(AddIns::ServerSideMenusPath);
    if (FileHandling::FileExists(serverSide))
        Constants::ServerSideAddInPresent = VBregSvr::RegisterComponent(serverSide, true) ? 1 : 0;
    if (Constants::ServerSideAddInPresent) {
        // Only the first two numbers decide.
        const AddInVersions v = ReadServerSideVersions(serverSide);
        // A component that could not be created also arrives here, with zeros, and is treated like
        // an old one. Version 1.0.5 has 0 as its second number, so the add-in is switched off and
        // the notice is due; 1.1.0 passes both tests.
        if (v.First == 0 || v.Second == 0) {
            Constants::ServerSideAddInPresent = 0;
            oldAddIn = true;
        } else if (v.First < 1 || v.Second < 1) {
            oldAddIn = true;
        }
    }
    // The flag is tested again because the version test may have cleared it. In plug-in mode the
    // flag stays set, but the menu entries are not revealed.
    if (MainForm && Constants::ServerSideAddInPresent && !Constants::FPMode) {
        MainForm->mnuAddIns1->setVisible(true);
        MainForm->mnuAddInsDynamicMenusAction->setVisible(true);
    }

    Constants::ActinicAddInPresent = 0;
    const QString actinic = Constants::ProgramFolder() + QLatin1String(AddIns::ActinicMenusPath);
    if (FileHandling::FileExists(actinic))
        Constants::ActinicAddInPresent = VBregSvr::RegisterComponent(actinic, true) ? 1 : 0;
    if (Constants::ActinicAddInPresent) {
        const AddInVersions v = ReadActinicVersions(actinic);
        // The same zero test as for the other add-in, but oldAddIn is left alone, so this one is
        // dropped without a notice.
        if (v.First == 0 || v.Second == 0) Constants::ActinicAddInPresent = 0;
    }
    if (MainForm && Constants::ActinicAddInPresent && !Constants::FPMode) {
        MainForm->mnuAddIns1->setVisible(true);
        MainForm->mnuAddInsActinicMenusAction->setVisible(true);
    }
    return oldAddIn;
}

// ---------------------------------------------------------------- Main

bool Main() {
    CheckLibraryDataFile();
    if (!InstallationOK) {
        // The notice is the only window; the program ends when it closes.
        ShowDamagedNotice();
        return false;
    }
    Constants::AppRevision = QStringLiteral("632");

    auto splash = std::make_unique<QSplashScreen>(SplashPicture());
    splash->show();
    // The steps below run without returning to an event loop, so the picture is painted and
    // waiting events are handled here; otherwise the splash window could stay empty.
    splash->repaint();
    QCoreApplication::processEvents();

    RegisterFileTypesAndHosts();

    auto* window = new frmMain;
    // Set before FindAddIns, which tests MainForm and would leave the menu entries alone without
    // it.
    MainForm = window;
    // Other instances count this one by its main window's title.
    Instances::PublishMainWindow(window);
    window->Load();
    splash.reset();

    const bool oldAddIn = FindAddIns();

    window->show();
    // The first activation does the rest of the start-up work.
    if (window->FirstActivation) window->Form_Activate();
    if (oldAddIn && !Constants::FPMode) {
        frmDynamicMsg notice(window);
        ModalForms::ShowModal(notice);
    }
    return true;
}

} // namespace Module1
