// The current styles written as a theme of the Theme Gallery.
#include "projectfile/ProjectFile.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "colour/ColorModule.h"
#include "grids/RecordGrid.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/RecordXml.h"
#include "projectfile/XmlValues.h"
#include "styles/StyleCollection.h"

#include <QDir>
#include <QScopedValueRollback>

namespace ProjectFile {

namespace {

using namespace APIsConstants;

// A theme name names a file of the gallery folder and nothing else.
bool isSafeThemeName(const QString& name) {
    // The name must hold something besides white space; trimming serves that test alone. "." and
    // ".." hold no forbidden character, so they need their own checks.
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !HasForbiddenThemeCharacter(name);
}

// The sample menu's element: pr, ke, then the record's own attributes.
void appendSample(pugi::xml_node menuel, const char* pr, const char* ke, RecordObj& record) {
    // The values go into the element at once and no link to the record stays, so a caller may
    // change the record and append it again.
    pugi::xml_node el = menuel.append_child("el");
    el.append_attribute("pr") = pr;
    el.append_attribute("ke") = ke;
    XmlOf(record)->XMLString(el);
}

void setTexts(ItemObj& item, const char* text) {
    item.ItemName1 = item.ItemName2 = item.ItemName3 = QString::fromLatin1(text);
}

// The sample records take their styles' values; a style that is missing
// leaves its record at the defaults.
void takeStyle(RecordObj& sample, const QString& style) {
    // Each call has its own guard, so one missing style does not keep the other samples from
    // taking theirs.
    SkipOnError([&] { StyleEditorFrame::MyStylesColl().Item(style)->CopyStyleValuesToObject(sample); });
}

void buildTheme(pugi::xml_document& document) {
    ItemObj mainItem, subItem;
    MenuObj mainGroup;
    SubmenuObj group;
    mainItem.SetDefaultValues();
    subItem.SetDefaultValues();
    mainGroup.SetDefaultValues();
    group.SetDefaultValues();
    // The samples are tied to the menu's grids, not the style editor's. RecordXml leaves out the
    // customised flags and "ss" for items and submenu groups bound to the style grids.
    mainItem.RefObj = RecordGrid::Item;
    subItem.RefObj = RecordGrid::Item;
    mainGroup.RefObj = RecordGrid::Menu;
    group.RefObj = RecordGrid::Submenu;
    mainItem.SelectedStyle = QStringLiteral("Main Items Style");
    subItem.SelectedStyle = QStringLiteral("Sub Items Style");
    mainGroup.SelectedStyle = QStringLiteral("Main Group Style");
    group.SelectedStyle = QStringLiteral("Sub Groups Style");
    takeStyle(mainItem, mainItem.SelectedStyle);
    takeStyle(group, group.SelectedStyle);
    takeStyle(subItem, subItem.SelectedStyle);
    takeStyle(mainGroup, mainGroup.SelectedStyle);

    // The containers must exist before the style and image writers run at the end: those look up
    // "styleel" and "imgel" by name under the root and raise InvalidArgument when one is missing.
    // Making them here also puts them ahead of the settings, as in a project file.
    pugi::xml_node root = document.append_child("orv400");
    const pugi::xml_node menuel = root.append_child("menuel");
    root.append_child("styleel");
    root.append_child("imgel");
    using namespace Constants;
    // Only the theme export texts, the design notes and the preview background come from current
    // values. The rest are fixed, so the open project's own folders, names and script stay out of
    // the theme. "/orvdata" is also what NormalizePathURL gives for an empty path.
    const std::pair<const char*, QString> settings[] = {
        {"an", ThemeExportAuthorName}, {"au", ThemeExportAuthorURL}, {"de", ThemeExportDescription}, {"nt", DesignNotes},
        {"af", QString()}, {"cp", QString()}, {"cn", QString()}, {"lp", QStringLiteral("/orvdata")},
        {"ip", QStringLiteral("/orvdata")}, {"op", QStringLiteral("0")}, {"fr", QString()},
        {"fo", QStringLiteral("0")}, {"fs", QStringLiteral("0")}, {"at", QString()}, {"ws", QString()},
        {"cm", QStringLiteral("menu")}, {"mp", QString()}, {"lt", QStringLiteral("orvdata")},
        {"it", QStringLiteral("orvdata")}, {"bc", QString::number(PreviewBGColor)},
    };
    for (const auto& [code, value] : settings) XmlValues::SetText(root.append_child(code), "nm", value);
    pugi::xml_node sc = root.append_child("sc");
    // Slots count from 1, so element 0 of CustomColors is not written; i = 7 writes attribute "c7"
    // from CustomColors[7].
    for (int i = 1; i <= ColorModule::CustomColorSlots; ++i)
        XmlValues::SetNumber(sc, ("c" + QByteArray::number(i)).constData(), ColorModule::CustomColors[std::size_t(i)]);

    // The sample tree is written depth first: M0 holds I1, I2 and I3, and S4 hangs under I2 with
    // I5 to I7. Each group is followed directly by its "HE" and "FO" elements, which name the
    // group as parent, the same order menuTreeText gives.
    appendSample(menuel, "0", "M0", mainGroup);
    appendSample(menuel, "M0", "HE", mainGroup.HeaderItem());
    appendSample(menuel, "M0", "FO", mainGroup.FooterItem());
    // One record serves Home, Company and About in turn; only its texts change, so all three share
    // the main item style.
    setTexts(mainItem, "Home");
    appendSample(menuel, "M0", "I1", mainItem);
    setTexts(mainItem, "Company");
    appendSample(menuel, "M0", "I2", mainItem);
    appendSample(menuel, "I2", "S4", group);
    appendSample(menuel, "S4", "HE", group.HeaderItem());
    appendSample(menuel, "S4", "FO", group.FooterItem());
    const std::pair<const char*, const char*> subItems[] = {{"I5", "Products"}, {"I6", "Downloads"}, {"I7", "Register"}};
    for (const auto& [key, text] : subItems) {
        setTexts(subItem, text);
        appendSample(menuel, "S4", key, subItem);
    }
    setTexts(mainItem, "About");
    appendSample(menuel, "M0", "I3", mainItem);

    WriteStyleElements(root, document);
    // The images are listed by name, as an exported copy lists them.
    const QScopedValueRollback exportCopy(Constants::IsExportCopy, true);
    // The rollback ends with this function, also when an error is thrown. A flag left on would
    // make the next SaveFile act as an export: images listed by name, an assets folder filled and
    // IsDirty left as it was.
    WriteImageElements(root, document);
}

} // namespace

QString ThemeGalleryFolder() { return Constants::UserDataFolder() + QStringLiteral("/Theme Gallery"); }

bool HasForbiddenThemeCharacter(const QString& name) {
    // These nine characters are not allowed in Windows file names. Barring both slashes also keeps
    // a name from leading into another folder.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        if (name.contains(c)) return true;
    return false;
}

bool WriteThemeFile() {
    const QString name = Constants::ThemeExportName;
    const QString gallery = ThemeGalleryFolder();
    // The sample main menu's position writes go to the program-wide position
    // values; the open project keeps its own.
    const qint16 corner = Constants::RelativeCorner, x = Constants::MainMenuX, y = Constants::MainMenuY;
    // An empty failure text means success; it decides both the result and which message is shown.
    QString failure, failureTitle;
    try {
        // The check comes before any path is made from the name, so a refused name creates no
        // folder or file.
        if (!isSafeThemeName(name)) RaiseError(ErrNo::BadFileNameOrNumber, QStringLiteral("The theme name is not valid."));
        const QString themeFile = gallery + u'/' + name + QStringLiteral(".orv");
        const QString assets = ProjectPaths::AssetsFolderOf(themeFile);
        // mkpath also makes missing parent folders, so the gallery itself exists before the theme
        // file is written into it.
        QDir().mkpath(ToLocalSeparators(assets));
        pugi::xml_document document;
        // The document is complete in memory before the file is touched, so an error while
        // building leaves an existing theme file of that name as it was.
        buildTheme(document);
        SaveDocument(document, themeFile);
        const QStringList notCopied =
            ProjectPaths::CopyPictures(Constants::ProjectImages, assets, ProjectPaths::MissingPictures::Name);
        // The theme is there, but it lacks pictures its styles may show: the
        // notice is that of an export whose pictures could not all be copied.
        if (!notCopied.isEmpty()) {
            failure = QStringLiteral("The theme file was written, but these images could not be copied into its "
                                     "assets folder \"%1\":\r\n%2")
                          .arg(ToLocalSeparators(assets), notCopied.join(QStringLiteral("\r\n")));
            failureTitle = QStringLiteral("File or Folder access Error");
        }
    } catch (const OrvError& e) {
        failure = QStringLiteral("The theme could not be added to the Theme Gallery: ") + e.Description;
        failureTitle = QStringLiteral("Theme not created");
    }
    // This stands after the catch so that a caught error passes through it too: the samples may
    // already have changed the positions when a later step fails.
    Constants::RelativeCorner = corner;
    Constants::MainMenuX = x;
    Constants::MainMenuY = y;

    // In this mode no message box appears, and the caller learns of a failure from the result
    // alone. Pictures that could not be copied also give false, though the theme file stays.
    if (Constants::FPMode) return failure.isEmpty();
    if (!failure.isEmpty()) {
        ShowMessageBox(failure, vbOKOnly | vbExclamation, failureTitle);
        return false;
    }
    ShowMessageBox(QStringLiteral("The new theme has been added to the Theme Gallery.\r\n\r\n"
                                  "To use this theme in the future, click on the \"Theme\" menu."),
                   vbOKOnly | vbInformation, QStringLiteral("Theme created successfully"));
    return true;
}

} // namespace ProjectFile
