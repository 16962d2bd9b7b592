/*
 * Finds the theme files of the user's and the program's gallery folders and reads a chosen one
 * into the single record set behind ThemeRecords(). ReadSelectedTheme sets the gallery state,
 * resets the records and lets the file's first field choose the reader: XML goes to ReadThemeFile,
 * the older versions to readStyleFile. Both ways end by cutting image values down to bare file
 * names. A failed read leaves default records, with ThemeFileInvalid set and the reason in
 * Problem. The menu position globals and isGallery are put back after a read, so looking at a
 * theme does not disturb the open project.
 */
#include "styles/gallery/ThemeFiles.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "grids/RecordGrid.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/FieldReader.h"
#include "projectfile/OlderRecords.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/RecordXml.h"
#include "projectfile/WellFormedXml.h"
#include "project/Project.h"
#include "model/GalleryState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>
#include <functional>
#include <pugixml.hpp>

namespace ThemeGallery {

namespace {

// Keeps "Blue.orv" and "Blue.ozs" apart in the list: they show as "Blue" and "Blue (v3)".
const QString kV3Suffix = QStringLiteral(" (v3)");

// The match is exact, and readStyleFile picks its record reader by the same text. A version added
// here needs a branch there, or it is read like "ozs200".
bool isStyleFileVersion(const QString& field) {
    return field == QLatin1String("ozs110") || field == QLatin1String("ozs120") || field == QLatin1String("ozs200") ||
           field == QLatin1String("ozs300");
}

// The theme files of one folder, the real file names kept.
void scanFolder(const QString& folder, bool builtIn, QList<ThemeEntry>& out) {
    // Left unsorted, since ScanThemeGallery orders the joined list itself.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QFileInfo& file : files) {
        const QString suffix = file.suffix().toLower();
        if (suffix != QLatin1String("orv") && suffix != QLatin1String("ozs")) continue;
        // A link to a FIFO, a device or a socket passes QDir::Files; reading
        // one would hang the gallery or never end.
        if (!FileHandling::IsRegularFile(file.absoluteFilePath())) continue;
        ThemeEntry e;
        // Both accepted suffixes are four characters long with their dot. A file named just ".orv"
        // leaves an empty name and is skipped.
        e.Name = file.fileName().chopped(4);
        if (e.Name.isEmpty()) continue;
        e.v3 = suffix == QLatin1String("ozs");
        e.Text = e.v3 ? e.Name + kV3Suffix : e.Name;
        e.Path = file.absoluteFilePath();
        e.BuiltIn = builtIn;
        out.append(e);
    }
}

// Reduces each image value of an item to the file it names.
void reduceItemImages(ItemObj& item) {
    // "n" and empty values stay as they are. "..\pics\bg.gif" becomes "bg.gif", and a value that
    // names no file, such as "pics/", becomes "n".
    const auto reduce = [](const QString& v) {
        if (v == QLatin1String("n") || v.isEmpty()) return v;
        const QString name = ThemeImageName(v);
        return name.isEmpty() ? QStringLiteral("n") : name;
    };
    for (int s = 1; s <= 3; ++s) {
        item.SetHasSubmenuImageNew(s, reduce(item.HasSubmenuImageNew(s)));
        item.SetBGImage(s, reduce(item.BGImage(s)));
        item.SetStyleImageNew(s, reduce(item.StyleImageNew(s)));
        item.SetLeftImage(s, reduce(item.LeftImage(s)));
        item.SetRightImage(s, reduce(item.RightImage(s)));
    }
}

// Same rule as for items, applied to the group's background and then to its header and footer
// items.
void reduceGroupImages(GroupRecord& group) {
    if (group.BGImage != QLatin1String("n") && !group.BGImage.isEmpty()) {
        const QString name = ThemeImageName(group.BGImage);
        group.BGImage = name.isEmpty() ? QStringLiteral("n") : name;
    }
    reduceItemImages(group.HeaderItem());
    reduceItemImages(group.FooterItem());
}

// Every image value of the loaded theme names a file of the theme's own
// image folder and nothing outside it.
void reduceAllImages(ThemeRecordSet& t) {
    // The four fixed records and ThemeMainGroup are used without a null test, so resetRecords must
    // have run before.
    reduceGroupImages(*t.ThemeMainGroup);
    reduceGroupImages(*t.ThemeMainGroupStyle);
    reduceGroupImages(*t.ThemeSubGroupsStyle);
    reduceItemImages(*t.ThemeMainItemsStyle);
    reduceItemImages(*t.ThemeSubItemsStyle);
    for (const RecordColl::Entry& e : t.ThemeGroupStyles) reduceGroupImages(static_cast<SubmenuObj&>(*e.Item));
    for (const RecordColl::Entry& e : t.ThemeItemStyles) reduceItemImages(static_cast<ItemObj&>(*e.Item));
}

// Creates the records on first use and afterwards sets the same objects back to defaults, so
// references to them survive a change of theme. Author, description and the error fields are not
// touched; callers clear those.
void resetRecords(ThemeRecordSet& t) {
    if (!t.ThemeMainGroup) t.ThemeMainGroup = std::make_shared<MenuObj>();
    if (!t.ThemeMainGroupStyle) t.ThemeMainGroupStyle = std::make_shared<SubmenuObj>();
    if (!t.ThemeSubGroupsStyle) t.ThemeSubGroupsStyle = std::make_shared<SubmenuObj>();
    if (!t.ThemeMainItemsStyle) t.ThemeMainItemsStyle = std::make_shared<ItemObj>();
    if (!t.ThemeSubItemsStyle) t.ThemeSubItemsStyle = std::make_shared<ItemObj>();
    t.ThemeMainGroup->SetDefaultValues();
    t.ThemeMainGroupStyle->SetDefaultValues();
    t.ThemeSubGroupsStyle->SetDefaultValues();
    t.ThemeMainItemsStyle->SetDefaultValues();
    t.ThemeSubItemsStyle->SetDefaultValues();
    t.ThemeGroupStyles.Clear();
    t.ThemeItemStyles.Clear();
}

// For faults in a file's content; a file that cannot be opened or read gets a message of its own.
QString damaged(const QString& why) {
    return QStringLiteral("This theme file is damaged and cannot be used (%1). The file was left as it is.").arg(why);
}

// An older style file: author block, image names, then the style records of its version.
bool readStyleFile(FieldReader& in, const QString& version, ThemeRecordSet& t) {
    QString field = in.Field();
    // The author block is optional and known only by its closing tags, whose lengths are 13, 12
    // and 8 characters. Without it the first field is already the image count. Inside it the
    // address may be missing, and a description spread over several fields is joined with CR LF
    // until its tag appears.
    if (field.endsWith(QLatin1String("</AuthorName>"))) {
        t.AuthorName = field.chopped(13);
        field = in.Field();
        if (field.endsWith(QLatin1String("</AuthorUrl>"))) {
            t.AuthorUrl = field.chopped(12);
            field = in.Field();
        }
        while (!field.endsWith(QLatin1String("</Descr>"))) field += QStringLiteral("\r\n") + in.Field();
        t.Description = field.chopped(8);
        field = in.Field();
    }
    const qint16 images = Conv::CInt(field);
    // The image names are not used, but they must be read to bring the reader to the style
    // records.
    for (qint16 i = 0; i < images; ++i) in.Field();

    MenuObj& mainGroup = *t.ThemeMainGroup;
    SubmenuObj& subGroups = *t.ThemeSubGroupsStyle;
    mainGroup.RefObj = RecordGrid::Menu;
    subGroups.RefObj = RecordGrid::Submenu;
    mainGroup.HeaderText(QStringLiteral("Main Group"));
    subGroups.HeaderText(QStringLiteral("Sub Group"));
    mainGroup.FooterShow = 0;
    subGroups.FooterShow = 0;
    using namespace OlderRecords;
    // Version "ozs300" holds four records in this fixed order: main group, main items, sub groups,
    // sub items. The reads must keep it, because the fields carry on from one record to the next.
    if (version == QLatin1String("ozs300")) {
        ReadPropertiesFromFile20(mainGroup, in, QString(), CurrentProject());
        ReadPropertiesFromFile20(*t.ThemeMainItemsStyle, in, QString(), CurrentProject());
        ReadPropertiesFromFile20(subGroups, in, QString(), CurrentProject());
        ReadPropertiesFromFile20(*t.ThemeSubItemsStyle, in, QString(), CurrentProject());
    } else {
        // These versions hold only two records, sub groups and sub items, each in the layout of
        // its version.
        if (version == QLatin1String("ozs110")) {
            ReadPropertiesFromFile11(subGroups, in, QString(), CurrentProject());
            ReadPropertiesFromFile11(*t.ThemeSubItemsStyle, in, QString(), CurrentProject());
        } else if (version == QLatin1String("ozs120")) {
            ReadPropertiesFromFile12(subGroups, in, QString(), CurrentProject());
            ReadPropertiesFromFile12(*t.ThemeSubItemsStyle, in, QString(), CurrentProject());
        } else {
            ReadPropertiesFromFile20(subGroups, in, QString(), CurrentProject());
            ReadPropertiesFromFile20(*t.ThemeSubItemsStyle, in, QString(), CurrentProject());
        }
        // The main menu takes its look from the sub styles, so both copies have to wait until
        // those have been read.
        t.ThemeMainItemsStyle->CopyStyleValuesFromObject(*t.ThemeSubItemsStyle);
        mainGroup.CopyStyleValuesFromObject(subGroups);
    }
    // Trouble in the file arrives as an OrvError, not as a false result; the caller has to catch
    // it.
    return true;
}

} // namespace

// A guard for the three position globals: it remembers them when made and writes them back when
// its scope ends, also when an exception leaves the scope. It must be a named local, as a
// temporary would restore them at once.
KeepMenuPosition::KeepMenuPosition()
    : corner_(Constants::RelativeCorner), x_(Constants::MainMenuX), y_(Constants::MainMenuY) {}

KeepMenuPosition::~KeepMenuPosition() {
    Constants::RelativeCorner = corner_;
    Constants::MainMenuX = x_;
    Constants::MainMenuY = y_;
}

QString ThemeEntry::ImageFolder() const {
    const QFileInfo file(Path);
    // Only the last suffix is dropped: "Blue.v2.orv" has its images in "Blue.v2-assets/" and
    // "Blue.v2.ozs" in "Blue.v2-images/", beside the theme file.
    return file.absolutePath() + u'/' + file.completeBaseName() + (v3 ? QStringLiteral("-images/") : QStringLiteral("-assets/"));
}

QString ProgramGalleryFolder() { return Constants::ProgramFolder() + QStringLiteral("/Theme Gallery"); }
QString UserGalleryFolder() { return ProjectFile::ThemeGalleryFolder(); }

QList<ThemeEntry> ScanThemeGallery() { return ScanThemeGallery(UserGalleryFolder(), ProgramGalleryFolder()); }

QList<ThemeEntry> ScanThemeGallery(const QString& userFolder, const QString& programFolder) {
    QList<ThemeEntry> user, program;
    scanFolder(userFolder, false, user);
    // Canonical paths see through links, so one folder reached in two ways is listed once, as the
    // user's. If neither folder exists both paths are empty and equal, and there is nothing to
    // scan anyway.
    if (QFileInfo(programFolder).canonicalFilePath() != QFileInfo(userFolder).canonicalFilePath())
        scanFolder(programFolder, true, program);
    QList<ThemeEntry> all = user;
    for (const ThemeEntry& p : program) {
        // A user's theme hides a built-in one with the same shown text in any letter case. The
        // text includes " (v3)", so a user's "Blue.ozs" does not hide a built-in "Blue.orv".
        const bool hidden = std::any_of(user.begin(), user.end(), [&](const ThemeEntry& u) {
            return u.Text.compare(p.Text, Qt::CaseInsensitive) == 0;
        });
        if (!hidden) all.append(p);
    }
    std::stable_sort(all.begin(), all.end(), [](const ThemeEntry& a, const ThemeEntry& b) {
        const int c = a.Text.compare(b.Text, Qt::CaseInsensitive);
        // Texts that differ only in letter case are ordered by exact comparison, "Blue" before
        // "blue", so the list does not depend on the order the folder gave.
        return c != 0 ? c < 0 : a.Text < b.Text;
    });
    return all;
}

// One set for the whole program, made at the first call; reading another theme overwrites what
// earlier callers saw in it.
ThemeRecordSet& ThemeRecords() {
    static ThemeRecordSet records;
    return records;
}

QString ThemeImageName(const QString& value) {
    // Both kinds of slash count on every platform: in "a/b\c.gif" the later one wins and "c.gif"
    // is left. With no slash the index is -1, so the whole value is kept.
    const qsizetype sep = std::max(value.lastIndexOf(u'/'), value.lastIndexOf(u'\\'));
    const QString name = value.mid(sep + 1);
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return QString();
    return name;
}

// Returns false with ThemeFileInvalid and Problem set when the theme cannot be used. The selection
// in GalleryState stays on this entry even then.
bool ReadSelectedTheme(const ThemeEntry& entry) {
    ThemeRecordSet& t = ThemeRecords();
    t.ThemeFileInvalid = false;
    t.Problem.clear();
    t.AuthorName.clear();
    t.AuthorUrl.clear();
    t.Description.clear();
    // Set before any record is read, because the image folder is needed while the styles are being
    // read.
    GalleryState::StyleSelected = entry.Name;
    GalleryState::v3 = entry.v3;
    GalleryState::ThemeImageFolder = entry.ImageFolder();
    // Reading a theme measures its images in the theme's folder and enters
    // none of them into the project.
    const QScopedValueRollback gallery(GalleryState::isGallery, true);
    const KeepMenuPosition position;
    resetRecords(t);

    QFile file(entry.Path);
    if (QString why; !FileHandling::OpenRegularFile(file, &why)) {
        t.ThemeFileInvalid = true;
        t.Problem = QStringLiteral("The theme file cannot be read: %1.").arg(why);
        return false;
    }
    FieldReader in(file);
    const QString first = ProjectFile::FirstField(in);
    if (first == QLatin1String(ProjectFile::ProjectDeclaration)) {
        // ReadThemeFile opens the path itself, so this handle is no longer needed.
        file.close();
        // An older style file written as XML is a theme file under its own name;
        // as an older style file its main group look is kept in ThemeMainGroup.
        if (!ReadThemeFile(entry.Path)) return false;
        // Applying or importing a v3 theme first copies ThemeMainGroup into ThemeMainGroupStyle.
        // Without this line it would copy defaults over the look just read.
        if (entry.v3) t.ThemeMainGroup->CopyStyleValuesFromObject(*t.ThemeMainGroupStyle);
        return true;
    }
    if (!isStyleFileVersion(first)) {
        t.ThemeFileInvalid = true;
        t.Problem = QStringLiteral("This file is not a theme.");
        return false;
    }
    try {
        readStyleFile(in, first, t);
    } catch (const OrvError& e) {
        // Some records may already hold the file's values, so everything goes back to defaults
        // rather than showing half a theme.
        resetRecords(t);
        t.AuthorName.clear();
        t.AuthorUrl.clear();
        t.Description.clear();
        t.ThemeFileInvalid = true;
        t.Problem = damaged(e.Number == FieldReader::InputPastEndOfFile ? QStringLiteral("it ends too early")
                                                                        : e.Description);
        return false;
    }
    reduceAllImages(t);
    return true;
}

namespace {

// Reads the theme file into the theme's records; fail empties them and
// tells why.
bool readThemeDocument(const QString& path, ThemeRecordSet& t, const std::function<bool(const QString&)>& fail) {
    QByteArray bytes;
    if (QString why; !FileHandling::ReadRegularFile(path, bytes, &why))
        return fail(QStringLiteral("The theme file cannot be read: %1.").arg(why));
    // A theme comes from outside: a document that is not well-formed (a
    // document type declared in it included) is refused.
    pugi::xml_document document;
    if (const QString why = WellFormedXml::Load(bytes, document); !why.isEmpty()) return fail(damaged(why));
    const pugi::xml_node root = document.child("orv400");
    const pugi::xml_node styles = root.child("styleel");
    // A missing root gives a null node whose children are null too, so the lookup above needs no
    // test of its own.
    if (!root || !styles) return fail(damaged(QStringLiteral("it holds no styles")));

    t.ThemeSubGroupsStyle->RefObj = RecordGrid::Submenu;
    t.ThemeMainGroupStyle->RefObj = RecordGrid::Submenu;
    t.ThemeMainItemsStyle->RefObj = RecordGrid::Item;
    t.ThemeSubItemsStyle->RefObj = RecordGrid::Item;
    // Follows the style being read, so that the message for an error can name it.
    QString current;
    try {
        for (pugi::xml_node el : styles.children("el")) {
            const QString n = QString::fromUtf8(el.attribute("nm").value());
            const QString tp = QString::fromUtf8(el.attribute("tp").value());
            current = n;
            // A group comes as up to three elements of one name: "G" for the group, "GH" for its
            // header and "GF" for its footer.
            const auto readGroup = [&](SubmenuObj& group) {
                if (tp == QLatin1String("G")) XmlOf(group)->ReadXMLStyleFile(el);
                else if (tp == QLatin1String("GH")) XmlOf(group.HeaderItem())->ReadXMLStyleFile(el);
                else if (tp == QLatin1String("GF")) XmlOf(group.FooterItem())->ReadXMLStyleFile(el);
            };
            // A custom style; of two styles of one name in other letter cases the first stays.
            const auto addCustom = [&](auto style, RecordGrid grid, RecordColl& into) {
                // The style is read in full before the name is checked, so a damaged duplicate
                // still refuses the file. SelectedStyle is set after the read, so it holds the
                // name exactly as this element spells it.
                style->SetDefaultValues();
                style->RefObj = grid;
                XmlOf(*style)->ReadXMLStyleFile(el);
                style->SelectedStyle = n;
                if (!into.Contains(n)) into.Add(style, n);
            };
            // The fixed names match in exact letter case only. A "main items style" of type "I"
            // becomes a custom style and is given a number when the theme is applied.
            if (n == QLatin1String("Main Items Style")) {
                XmlOf(*t.ThemeMainItemsStyle)->ReadXMLStyleFile(el);
            } else if (n == QLatin1String("Sub Items Style")) {
                XmlOf(*t.ThemeSubItemsStyle)->ReadXMLStyleFile(el);
            } else if (n == QLatin1String("Sub Groups Style")) {
                readGroup(*t.ThemeSubGroupsStyle);
            } else if (n == QLatin1String("Main Group Style")) {
                readGroup(*t.ThemeMainGroupStyle);
            } else if (tp == QLatin1String("I")) {
                addCustom(std::make_shared<ItemObj>(), RecordGrid::Item, t.ThemeItemStyles);
            } else if (tp == QLatin1String("G")) {
                addCustom(std::make_shared<SubmenuObj>(), RecordGrid::Submenu, t.ThemeGroupStyles);
            } else if (tp == QLatin1String("GH") || tp == QLatin1String("GF")) {
                // Header and footer count only after their group's "G" element. The exact
                // comparison matters when "Blue" was kept and "blue" dropped: the store finds
                // "Blue" for both, but the header of "blue" must not overwrite that of "Blue".
                if (t.ThemeGroupStyles.Contains(n) &&
                    static_cast<SubmenuObj&>(*t.ThemeGroupStyles.Item(n)).SelectedStyle == n)
                    readGroup(static_cast<SubmenuObj&>(*t.ThemeGroupStyles.Item(n)));
            }
        }
    } catch (const OrvError& e) {
        return fail(damaged(QStringLiteral("style \"%1\": %2").arg(current, e.Description)));
    }
    t.AuthorName = QString::fromUtf8(root.child("an").attribute("nm").value());
    t.AuthorUrl = QString::fromUtf8(root.child("au").attribute("nm").value());
    QString description = QString::fromUtf8(root.child("de").attribute("nm").value());
    // Line ends are first made uniform; turning "\n" straight into CR LF would make "a\r\nb" into
    // "a\r\r\nb".
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.Description = description.replace(u'\n', QStringLiteral("\r\n"));
    reduceAllImages(t);
    return true;
}

} // namespace

// Reads over the records as they stand: they must exist, and ThemeFileInvalid is not cleared on
// success. ReadSelectedTheme sees to both before it calls.
bool ReadThemeFile(const QString& path) {
    ThemeRecordSet& t = ThemeRecords();
    const QScopedValueRollback gallery(GalleryState::isGallery, true);
    const KeepMenuPosition position;
    const auto fail = [&](const QString& why) {
        // Also runs when the reading stopped half-way, so no part of the theme remains beside the
        // error.
        resetRecords(t);
        t.AuthorName.clear();
        t.AuthorUrl.clear();
        t.Description.clear();
        t.ThemeFileInvalid = true;
        t.Problem = why;
        return false;
    };
    // A theme the memory cannot hold is refused as a file that cannot be read.
    bool read = false;
    // The result goes through "read" because TryReading's own result only tells whether the
    // reading ran to its end. A theme refused inside has already called fail, and its reason stays
    // in Problem.
    if (QString why; !ProjectFile::TryReading([&] { read = readThemeDocument(path, t, fail); }, why))
        return fail(QStringLiteral("The theme file cannot be read: %1").arg(why));
    return read;
}

} // namespace ThemeGallery
