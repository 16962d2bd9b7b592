// The program's file types on the Linux desktop: the desktop entries, the
// MIME package and the default application, checked with the desktop's own
// tools the way a file manager asks them.
#include "platform/DesktopRegistration.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // A null value marks a variable that did not exist, and it is removed again, since an empty
    // variable is not the same as an unset one. In the tests this object is declared after the
    // temporary folder and so restores the variables before that folder is deleted.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    void Set(const char* name, const QString& value) {
        remember(name);
        qputenv(name, QFile::encodeName(value));
    }
    void Unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }

private:
    void remember(const char* name) {
        // Keeps just the first value seen. The last test sets XDG_DATA_HOME twice; saving at the
        // second call would bring back the test's own folder instead of the user's.
        if (!saved_.count(name)) saved_[name] = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
    }
    std::map<QByteArray, QByteArray> saved_;
};

// A file that cannot be opened gives an empty text, so the comparison in the test fails and prints
// it.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Hidden entries are included because a stray write to the home folder would most likely land in
// .local or .config. The iterator promises no order, so the list is sorted before it is compared.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// What xdg-mime answers in a desktop session of the scratch user.
QString xdgMime(const QString& home, const QStringList& arguments) {
    // The variables are changed for the child process alone. With both XDG folders removed, the
    // tool falls back to the folders below the given home.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    // A desktop session names itself; without one xdg-mime asks `file`,
    // which knows no user's MIME types.
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdg-mime"), QStringList{QStringLiteral("query")} + arguments);
    // If the tool does not start or does not finish in time, the output stays empty and the
    // caller's comparison fails.
    p.waitForFinished(TestSupport::kWaitCeilingMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Two escapes are applied one after the other. A single backslash in the path becomes two inside
// the quotes and four in the entry. A percent sign is doubled because it would otherwise start a
// field code; the field itself stays outside the quotes, and an empty one leaves no trailing
// blank.
TEST(DesktopRegistration, ExecLinesAreQuotedAndEscaped) {
    const struct {
        const char* path;
        const char* field;
        const char* expected;
    } cases[] = {
        {"/opt/orvanta/Orvanta", "%f", R"("/opt/orvanta/Orvanta" %f)"},
        {"/home/a b/Orvanta", "%f", R"("/home/a b/Orvanta" %f)"},
        {"/opt/100%/Orvanta", "", R"("/opt/100%%/Orvanta")"},
        // '"', '$' and '\' take a backslash inside the quotes; the string escape doubles a backslash again.
        {R"(/opt/say "hi"/Orv)", "", R"("/opt/say \\"hi\\"/Orv")"},
        {"/opt/$HOME/Orv", "", R"("/opt/\\$HOME/Orv")"},
        {R"(/opt/back\slash/Orv)", "", R"("/opt/back\\\\slash/Orv")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopRegistration::ExecLine(QString::fromUtf8(c.path), QString::fromUtf8(c.field)),
                  QString::fromUtf8(c.expected))
            << c.path;
}

// The same key may stand in another group with another meaning. In the third row the line under
// Added Associations must stay as it is while the new default goes above the blank line before
// that group.
TEST(DesktopRegistration, DefaultApplicationIsSetInItsGroupOnly) {
    const QString type = QStringLiteral("application/x-orvanta-menu");
    const QString entry = QStringLiteral("orvanta.desktop");
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Default Applications]\napplication/x-orvanta-menu=orvanta.desktop\n"},
        {"[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\napplication/x-orvanta-menu=orvanta.desktop\n"},
        // Into the existing group, before the next one; other settings kept.
        {"[Default Applications]\ntext/html=b.desktop\n\n[Added Associations]\napplication/x-orvanta-menu=x.desktop;\n",
         "[Default Applications]\ntext/html=b.desktop\napplication/x-orvanta-menu=orvanta.desktop\n\n"
         "[Added Associations]\napplication/x-orvanta-menu=x.desktop;\n"},
        // An earlier default of the type is replaced, not repeated.
        {"[Default Applications]\napplication/x-orvanta-menu=old.desktop\ntext/html=b.desktop\n",
         "[Default Applications]\napplication/x-orvanta-menu=orvanta.desktop\ntext/html=b.desktop\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopRegistration::WithDefaultApplication(QString::fromUtf8(c.before), type, entry),
                  QString::fromUtf8(c.after))
            << c.before;
}

TEST(DesktopRegistration, FileManagerOpensProjectsWithTheProgramWhereverItMoves) {
    // A missing tool ends the test here with its name, which is clearer than a wrong answer later.
    // gio is not called directly: xdg-mime uses it in a GNOME session.
    for (const char* tool : {"xdg-mime", "update-mime-database", "update-desktop-database", "desktop-file-validate", "gio"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) << tool << " is not installed";
    QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    Environment env;
    env.Set("HOME", home);
    env.Unset("XDG_DATA_HOME");
    env.Unset("XDG_CONFIG_HOME");

    const DesktopRegistration::Outcome first = DesktopRegistration::Register(QStringLiteral("/opt/first/Orvanta"));
    EXPECT_TRUE(first.EntriesWritten && first.PackageWritten && first.DefaultsSet) << first.Notes.join(u'\n').toStdString();
    EXPECT_TRUE(first.Notes.isEmpty()) << first.Notes.join(u'\n').toStdString();

    QFile project(scratch.filePath(QStringLiteral("some.orv")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    // The root element here is not the one of the renamed project below, so the type has to come
    // from the .orv ending.
    project.write("<?xml version=\"1.0\"?>\n<Menu/>\n");
    project.close();
    EXPECT_EQ(xdgMime(home, {QStringLiteral("filetype"), project.fileName()}), QLatin1String("application/x-orvanta-menu"));
    EXPECT_EQ(xdgMime(home, {QStringLiteral("default"), QStringLiteral("application/x-orvanta-menu")}),
              QLatin1String("orvanta.desktop"));
    // A project under another name is known by its root element.
    QFile renamed(scratch.filePath(QStringLiteral("menu backup")));
    ASSERT_TRUE(renamed.open(QIODevice::WriteOnly));
    renamed.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<orv400><menuel/><styleel/></orv400>\r\n");
    renamed.close();
    EXPECT_EQ(xdgMime(home, {QStringLiteral("filetype"), renamed.fileName()}), QLatin1String("application/x-orvanta-menu"));
    EXPECT_EQ(xdgMime(home, {QStringLiteral("default"), QStringLiteral("application/x-orvanta-style")}),
              QLatin1String("orvanta-style.desktop"));

    // With XDG_DATA_HOME unset, the entries belong in .local/share below the scratch home.
    const QString entry = home + QStringLiteral("/.local/share/applications/orvanta.desktop");
    for (const QString& file : {entry, home + QStringLiteral("/.local/share/applications/orvanta-style.desktop")}) {
        QProcess validate;
        // Both output channels are joined so that the failure message shows whatever the validator
        // printed.
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {file});
        validate.waitForFinished(TestSupport::kWaitCeilingMs);
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }
    // The line breaks on both sides make this match a whole line, so a longer key ending in Exec
    // does not count.
    EXPECT_TRUE(readFile(entry).contains(QStringLiteral("\nExec=\"/opt/first/Orvanta\" %f\n"))) << readFile(entry).toStdString();

    // The program moved: the entries follow it; the user's defaults stay as they are.
    const DesktopRegistration::Outcome moved = DesktopRegistration::Register(QStringLiteral("/opt/moved here/Orvanta"));
    EXPECT_TRUE(moved.EntriesWritten);
    // The outcome tells what this call changed, not what is in place. Only the entries hold the
    // program's path, so a move rewrites them and leaves the package and the defaults alone.
    EXPECT_FALSE(moved.PackageWritten);
    EXPECT_FALSE(moved.DefaultsSet);
    EXPECT_TRUE(readFile(entry).contains(QStringLiteral("\nExec=\"/opt/moved here/Orvanta\" %f\n"))) << readFile(entry).toStdString();
    EXPECT_EQ(xdgMime(home, {QStringLiteral("default"), QStringLiteral("application/x-orvanta-menu")}),
              QLatin1String("orvanta.desktop"));

    // An unchanged program writes nothing and runs no tool.
    const DesktopRegistration::Outcome again = DesktopRegistration::Register(QStringLiteral("/opt/moved here/Orvanta"));
    EXPECT_FALSE(again.EntriesWritten || again.PackageWritten || again.DefaultsSet);
}

TEST(DesktopRegistration, WithoutTheToolsTheStartGoesOnInsideTheUsersFolders) {
    QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString data = scratch.filePath(QStringLiteral("data"));
    const QString config = scratch.filePath(QStringLiteral("config"));
    const QString emptyPath = scratch.filePath(QStringLiteral("bin"));
    // The data and config folders are deliberately not created: registering has to make them
    // itself.
    for (const QString& f : {home, emptyPath}) QDir().mkpath(f);
    Environment env;
    env.Set("HOME", home);
    env.Set("XDG_DATA_HOME", data);
    env.Set("XDG_CONFIG_HOME", config);
    // An empty folder as the search path hides the desktop tools from this process. The files must
    // still be written, and the tools that could not be run appear in the notes.
    env.Set("PATH", emptyPath);

    const DesktopRegistration::Outcome outcome = DesktopRegistration::Register(QStringLiteral("/opt/orvanta/Orvanta"));
    EXPECT_TRUE(outcome.EntriesWritten && outcome.PackageWritten && outcome.DefaultsSet);
    const QString notes = outcome.Notes.join(u'\n');
    EXPECT_TRUE(notes.contains(QLatin1String("update-mime-database was not found"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QLatin1String("update-desktop-database was not found"))) << notes.toStdString();

    // The variables' folders, nothing in the home folder's defaults.
    EXPECT_EQ(filesUnder(home), QStringList());
    EXPECT_EQ(filesUnder(data), (QStringList{QStringLiteral("applications/orvanta-style.desktop"),
                                             QStringLiteral("applications/orvanta.desktop"),
                                             QStringLiteral("mime/packages/orvanta.xml")}));
    EXPECT_EQ(filesUnder(config), QStringList{QStringLiteral("mimeapps.list")});
    // The whole file is compared, so a second group heading or a repeated line for one of the two
    // types would fail.
    EXPECT_EQ(readFile(config + QStringLiteral("/mimeapps.list")),
              QStringLiteral("[Default Applications]\napplication/x-orvanta-menu=orvanta.desktop\n"
                             "application/x-orvanta-style=orvanta-style.desktop\n"));

    // A variable that is no absolute path counts as unset.
    env.Set("XDG_DATA_HOME", QStringLiteral("relative/data"));
    // The folders are worked out from the environment at the time of the call, so the change just
    // made already counts and the path falls back to the one below HOME.
    EXPECT_EQ(DesktopRegistration::UserFolders().DataHome, home + QStringLiteral("/.local/share"));
}
