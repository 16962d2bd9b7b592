/*
 * Compiles the project's menu through a plug-in component, for the server-side and the Actinic
 * kind alike. One template, compile, first settles names, folders and the user's consent, then
 * renews the library files, has the component produce the script body and wraps that body in the
 * program's own header. The images named in the menu tree are collected and copied last, once the
 * menu file is written. Failures gather in one list: before that point they end the compile, while
 * for images they only lead to a warning.
 */
#include "compiler/DynamicMenus.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/RegularFile.h"
#include "compiler/AddInComponents.h"
#include "compiler/CompileCommand.h"
#include "compiler/CompileSettings.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmCorrupted.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "model/GroupRecord.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "styles/StyleCollection.h"
#include "toolkit/ModalForms.h"

#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <functional>
#include <memory>

namespace DynamicMenus {

// Refilled by collectImageNames, which a compile reaches only after its menu file is written; a
// compile that stops earlier leaves the previous list in place.
QStringList UsedImageNames;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// What tells the two variants apart.
struct Variant {
    // Selects the fixed "/" folders and the extra Actinic script lines. The component type comes
    // from the template argument of compile, so flag and type must be paired as in the two
    // exported functions.
    bool actinic;
    // Appended to the program folder as it is; loadRoot adds no separator between them.
    const char* place;       // the component below the program folder
    QString addInName;       // as the missing-installation message names it
    QString banner;          // replaces "//----------DHTML Menu"
};

const Variant ServerSide{false, AddIns::ServerSideMenusPath, QStringLiteral("Server-Side Menus"),
                         QStringLiteral("//----------DHTML Server-Side Menu")};
const Variant Actinic{true, AddIns::ActinicMenusPath, QStringLiteral("Actinic Menus"),
                      QStringLiteral("//----------DHTML Actinic Menu")};

// Only the component in the program's own add-in folder is loaded, and only
// when its root offers the interface of its kind.
template <class Root>
Root* loadRoot(const Variant& v) {
    // A library that fails to load gives a null instance and one of another kind fails the cast,
    // so both end in the same message. The loader may go out of scope here: destroying a
    // QPluginLoader does not unload the library, and the returned root stays valid.
    QPluginLoader loader(Constants::ProgramFolder() + QLatin1String(v.place));
    auto* root = qobject_cast<Root*>(loader.instance());
    if (!root) ReportMissingAddIn(v.addInName);
    return root;
}

// Only the exact spelling "Menu" is lowered; "Shop" or "MENU" passes unchanged. The file header is
// generated from CompiledMenuName itself, so the two may differ in case.
QString nameForAddIn() {
    return Constants::CompiledMenuName == QLatin1String("Menu") ? QStringLiteral("menu") : Constants::CompiledMenuName;
}

// Drops "n", blank names and repeats, so the list holds each name once, in the order found. The
// comparison is exact, including case.
void addImageName(const QString& name) {
    if (name == QLatin1String("n") || name.trimmed().isEmpty() || UsedImageNames.contains(name)) return;
    UsedImageNames << name;
}

// Walks the tree's nodes rather than the whole element collection, so a record without a node
// contributes no image.
void collectImageNames() {
    using APIsConstants::GetBackgroundImageName;
    using APIsConstants::GetImageFileName;
    using APIsConstants::GetItemImageName;
    UsedImageNames.clear();
    const std::function<QString(const QString&)> asStored = [](const QString& v) { return v; };
    const std::function<QString(const QString&)> fileName = GetImageFileName;
    const std::function<QString(const QString&)> itemImage = GetItemImageName;
    const std::function<QString(const QString&)> background = GetBackgroundImageName;
    // Pairs member names with the function that turns their stored text into an image file name,
    // since the members do not all store it in the same form.
    struct Members {
        QStringList names;
        std::function<QString(const QString&)> parse;
    };
    // Expands a stem to its three numbered members: "LeftImage" gives LeftImage1, LeftImage2 and
    // LeftImage3.
    auto numbered = [](const QString& stem) {
        return QStringList{stem + u'1', stem + u'2', stem + u'3'};
    };
    const QList<Members> itemMembers{{numbered(QStringLiteral("HasSubmenuImage")), asStored},
                                     {numbered(QStringLiteral("LeftImage")) + numbered(QStringLiteral("RightImage")),
                                      fileName},
                                     {numbered(QStringLiteral("ItemImageNew")), itemImage},
                                     {numbered(QStringLiteral("BGImage")), background},
                                     {numbered(QStringLiteral("StyleImageNew")), itemImage}};
    // For the header and footer bars of a group. Their style images are "StyleImage" members taken
    // as stored, whereas items have "StyleImageNew" members that need parsing.
    const QList<Members> barItemMembers{
        {numbered(QStringLiteral("StyleImage")), asStored},
        {numbered(QStringLiteral("LeftImage")) + numbered(QStringLiteral("RightImage")), fileName},
        {numbered(QStringLiteral("BGImage")), background}};
    // The catch sits inside the inner loop, so a member that throws loses only its own turn and
    // the remaining names are still read.
    auto read = [](const RecordObj& record, const QList<Members>& list) {
        for (const Members& m : list)
            for (const QString& name : m.names) {
                // A member a record does not carry adds nothing.
                try {
                    addImageName(m.parse(RecordValue::ToText(record.GetMember(name))));
                } catch (...) {
                }
            }
    };
    for (MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        const QString key = node->Key();
        if (!Constants::ElementColl.Contains(key)) continue;
        const RecordPtr record = Constants::ElementColl.Item(key);
        if (!record) continue;
        // The first letter of the key decides the reading: "I" records have the numbered item
        // members, "M" and "S" records have single members plus a header and a footer bar. Other
        // keys are passed over.
        if (key.startsWith(u'I')) {
            read(*record, itemMembers);
        } else if (key.startsWith(u'M') || key.startsWith(u'S')) {
            // Gives an empty value for a member the record does not carry, so the image and show
            // tests below need no handling of their own.
            auto member = [&](const char* name) {
                try {
                    return record->GetMember(QLatin1String(name));
                } catch (...) {
                    return QVariant();
                }
            };
            addImageName(RecordValue::ToText(member("BGImage")));
            addImageName(GetItemImageName(RecordValue::ToText(member("HeaderImage"))));
            const auto group = std::dynamic_pointer_cast<GroupRecord>(record);
            // The bar's own images count only while the bar is shown, but HeaderImage above is
            // collected either way. The footer follows the same rule.
            if (group && RecordValue::ToInteger(member("HeaderShow")) != 0) read(group->HeaderItem(), barItemMembers);
            addImageName(GetItemImageName(RecordValue::ToText(member("FooterImage"))));
            if (group && RecordValue::ToInteger(member("FooterShow")) != 0) read(group->FooterItem(), barItemMembers);
        }
    }
}

// Copies every used image the project lists; a missing one is skipped.
// One that is there but no regular file (a FIFO, a device: its copy would
// wait or never end), or that cannot be copied, is named in `failures`.
void copyImages(const QString& imagesFolder, QStringList& failures) {
    for (const QString& name : UsedImageNames) {
        const ImagesObj::Entry image = Constants::ProjectImages.item(name);
        // This test must come before the one for a regular file: an image that is gone is passed
        // over silently, while a path that exists but cannot be copied is reported.
        if (!image || !QFileInfo::exists(image->Path)) continue;
        if (!FileHandling::IsRegularFile(image->Path)) {
            failures << image->Path + QStringLiteral(": the image is no regular file and is missing from the menu");
            continue;
        }
        // The copy takes the name collected from the menu, not the file name in image->Path, so
        // that the script finds it under the name it uses.
        const QString target = imagesFolder + u'/' + name;
        if (!FileHandling::CopyFileOver(image->Path, target)) failures << target + QStringLiteral(": the image could not be copied");
    }
}

// The add-in's library bytes, written unchanged and whole, or nothing.
void writeLibraryFile(const QString& path, const QByteArray& bytes, QStringList& failures) {
    QString error;
    if (!FileHandling::ReplaceFile(path, bytes, &error, FileHandling::Beside::Open))
        failures << path + QStringLiteral(": ") + error;
}

// Root fixes the component's interface, v the texts and paths. Checks and questions come first;
// the old library files are removed only once these have passed, so a refusal up to there leaves
// them as they were.
template <class Root>
void compile(const Variant& v, qint16 option) {
    using namespace Constants;
    using namespace APIsConstants;
    using namespace CompileCommand;
    Root* root = loadRoot<Root>(v);
    if (!root) return;
    const auto component = root->CreateComponent();
    if (!component) return;
    component->PrepareCompile();
    CompileHost& host = CompileCommand::Host();

    // The user is asked only when no site root is set; without an answer the compile ends here.
    if (SiteRootFolder.isEmpty() && !askForSiteRoot(host)) return;

    // Names and folders from the project file decide what is written where.
    if (!CompileSettings::IsPlainNameStem(CompiledMenuName)) {
        refuse(QStringLiteral("The compiled menu name \"") + CompiledMenuName +
               QStringLiteral("\" cannot be used as a file name.") + CrLf +
               QStringLiteral("Please choose another name in the Project Properties."));
        return;
    }
    // The Actinic kind ignores the project's library and image paths and uses "/" for both, in the
    // output folders as well as in the header.
    const QString library = v.actinic ? QStringLiteral("/") : ServerSidePath(LibraryPathURL);
    const QString images = v.actinic ? QStringLiteral("/") : ServerSidePath(ImagesPathURL);
    // Stops at the first faulty folder, so the user sees one message at a time. Pointers in the
    // list spare copying the strings.
    for (const QString* value : std::initializer_list<const QString*>{&MenuSubfolder, &library, &images}) {
        const QString fault = CompileSettings::FolderNameFault(*value);
        if (fault.isEmpty()) continue;
        refuse(QStringLiteral("The folder \"") + *value + QStringLiteral("\" cannot be used: ") + fault + u'.' + CrLf +
               QStringLiteral("Please correct the compiled subfolders in the Project Properties."));
        return;
    }
    Project& project = CurrentProject();
    // Worked out once and used both for writing and for RecordCompileTarget at the end, so what is
    // recorded is what was written.
    const CompileSettings::CompileTarget target = CompileSettings::CompileTargetOf(project.Settings);
    const QString libraryFolder = outputFolder(target.MenuFolder, library);
    const QString imagesFolder = outputFolder(target.MenuFolder, images);
    if (!outputAccepted(target.MenuFolder, libraryFolder, imagesFolder)) return;
    const QString menuFile = target.MenuFolder + u'/' + target.MenuFile;

    // Yes keeps the old file until the new one is complete.
    if (!replaceConfirmed(menuFile) || !siteRootReady(host)) return;
    // The folders have to exist before the next step, which copies "dot.gif" and writes the
    // library files into them.
    if (!createOutputFolders({target.MenuFolder, libraryFolder, imagesFolder})) return;

    QStringList failures;
    {
        // Working copies, because PrepareLibraryFolder takes its arguments by non-const reference.
        // With dot equal to library, "dot.gif" lands beside the scripts; twoFiles = false asks for
        // the full library set, not the two files of a preview.
        QString root = target.MenuFolder, lib = library, dot = library;
        bool twoFiles = false;
        // False: the library data file is damaged.
        const bool prepared = CreateMenuRoutines::PrepareLibraryFolder(root, lib, dot, twoFiles, failures);
        if (!prepared) ShowDamagedNotice();
        if (!failures.isEmpty()) reportFailures(failures);
        if (!prepared || !failures.isEmpty()) return;
    }

    component->SetMenuElements(AddInMenuElements{project, target.MenuFolder});
    component->SetMenuStyles(StyleEditorFrame::MyStylesColl());
    QByteArray bytes;
    // Stays 0 when the component has no library file to hand over; then nothing is written.
    qint16 flag = 0;
    component->GetLibraryFile(bytes, flag);
    if (flag != 0) writeLibraryFile(libraryFolder + QStringLiteral("/orvserversidemenu.js"), bytes, failures);

    QString body;
    // Copies again: whatever the component does with these arguments, option and CompiledMenuName
    // keep their values.
    qint16 optionCopy = option;
    QString name = nameForAddIn();
    // The branch not taken is never instantiated, so each component type needs only the methods
    // called in its own branch.
    if constexpr (std::is_same_v<Root, ActinicMenusComponent>) {
        QByteArray actinicBytes;
        qint16 actinicFlag = 0;
        component->GetActinicLibraryFile(actinicBytes, actinicFlag);
        if (actinicFlag != 0) {
            // Its names follow the menu's own.
            QString text = QString::fromLatin1(actinicBytes);
            // With the menu name "Shop", "menu_x" becomes "Shop_x"; with the default "Menu",
            // nameForAddIn gives "menu" and the text stays the same.
            text.replace(QLatin1String("menu_"), name + u'_');
            writeLibraryFile(libraryFolder + QStringLiteral("/orvactinic.js"), text.toLatin1(), failures);
        }
        component->SetMenuOption(optionCopy);
        component->SetMenuName(name);
        component->SetMenuTree(project.Tree);
        component->BuildActinicMenuScript(StyleEditorFrame::MyStylesColl(), body);
    } else {
        component->SetMenuOption(optionCopy);
        component->SetMenuName(name);
        component->BuildMenuScript(project.Tree, body);
    }

    // A preview or the theme gallery may have been built last.
    CreateMenuRoutines::UseProjectTree(project);
    QString header = CreateMenuRoutines::GenerateMenuHeader(project, CompiledMenuName, library, images);
    // The loader line goes in front of "var n=null;", so the add-in's library is requested before
    // that statement. Both replacements depend on the exact wording of the generated header; if it
    // changes, they silently do nothing.
    header.replace(QLatin1String("var n=null;"), LoaderLine(QStringLiteral("orvserversidemenu.js")) + CrLf +
                                                     QStringLiteral("var n=null;"));
    header.replace(QLatin1String("//----------DHTML Menu"), v.banner);
    QStringList lines{header, QStringLiteral("var orvSubmenusFrame='';"), QStringLiteral("var orvSubmenusFrameOffset;"),
                      QStringLiteral("var orvOptimize=") + QString::number(IgnoreThirdState) + u';'};
    if (v.actinic && ComboFix) lines << QStringLiteral("var orvComboFix=1;");
    if (FrontPageSupport) lines << QStringLiteral("document.write('</table>');");
    // The component's body is wrapped in a function, so it runs when orvBuildMenu is called and
    // not while the file loads. For Actinic the second loader line stands after the body, inside
    // the same function.
    lines << QStringLiteral("function orvBuildMenu(){") << body;
    if (v.actinic) lines << LoaderLine(QStringLiteral("orvactinic.js"));
    lines << QStringLiteral("}");
    // An add-in library that could not be written also holds back the menu file, so a menu is not
    // renewed without the scripts it loads.
    if (failures.isEmpty()) writeMenuFile(menuFile, lines.join(CrLf), failures);
    if (!failures.isEmpty()) {
        reportFailures(failures);
        return;
    }
    // Reached only with the menu file written; a failed compile does not change the recorded
    // target.
    CompileSettings::RecordCompileTarget(project.Settings, target);

    collectImageNames();
    // The list is empty at this point, since any earlier failure has returned, so the warning
    // below names images only.
    copyImages(imagesFolder, failures);
    if (!failures.isEmpty())
        APIsConstants::ShowMessageBox(QStringLiteral("The menu was compiled, but these images are missing from it:") +
                                          CrLf + CrLf + failures.join(CrLf),
                                      APIsConstants::vbOKOnly | APIsConstants::vbExclamation,
                                      QStringLiteral("Compile Menu"));

    frmCompileCompleted::Unload();
    frmCompileCompleted* summary = frmCompileCompleted::Instance();
    summary->isDynMenu = !v.actinic;
    summary->isActMenu = v.actinic;
    ModalForms::ShowModal(*summary);
}

} // namespace

void ReportMissingAddIn(const QString& addInName) {
    APIsConstants::ShowMessageBox(QStringLiteral("The installation of ") + addInName +
                                      QStringLiteral(" Add-in is missing or corrupted.") + CrLf +
                                      QStringLiteral("Please install Add-in and try again."),
                                  APIsConstants::vbCritical | APIsConstants::vbOKOnly,
                                  QStringLiteral("Corrupted or missing installation of Add-in"));
}

// The content is passed on by value, so the caller's variable is not changed.
void CompileServerSideMenu(qint16& content) { compile<ServerSideMenusComponent>(ServerSide, content); }

// The option is read from the project constants at the moment of the call.
void CompileActinicMenu() { compile<ActinicMenusComponent>(Actinic, Constants::ActinicIncludeMenu); }

} // namespace DynamicMenus
