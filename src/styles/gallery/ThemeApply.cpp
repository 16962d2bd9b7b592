/*
 * Brings the theme held in ThemeRecords() into the open project, either as new custom styles
 * (ImportThemeToStyleEditor) or as the look of the whole menu (ApplyThemeToMenu). The theme must
 * have been read first, because both paths take their values, their images and the
 * GalleryState::v3 flag from that shared state. Each path opens its undo step before it changes
 * styles, since the saves and node tags go to the level just opened. Applying sets the four
 * permanent styles first, lets the elements copy from them and adds the theme's custom styles
 * last. It also keeps a snapshot, which its catch block uses to put the project back.
 */
#include "styles/gallery/ThemeApply.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/RegularFile.h"
#include "model/MenuTree.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "toolkit/ProjectFileHost.h"
#include "model/GalleryState.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "editor/StyleEditorExtras.h"
#include "styles/StyleList.h"
#include "styles/gallery/ThemeFiles.h"

#include <QDir>
#include <QFileInfo>

namespace ThemeGallery {

namespace {

// These four names are keys into MyStylesColl() and values of "SelectedStyle", so the text must
// match the permanent styles' names in the store.
const QString kMainGroup = QStringLiteral("Main Group Style");
const QString kMainItems = QStringLiteral("Main Items Style");
const QString kSubGroups = QStringLiteral("Sub Groups Style");
const QString kSubItems = QStringLiteral("Sub Items Style");

// Takes a value with or without a folder, keeps the file name and looks it up in the theme's
// folder. Empty values and "n", the mark for no image, add nothing.
void addImage(const QString& value) {
    const QString name = ThemeImageName(value);
    if (name.isEmpty() || value == QLatin1String("n")) return;
    // Only a real file of the theme's own folder becomes a project image:
    // neither a link nor a file that an image folder linked elsewhere reaches.
    const QString path = APIsConstants::ThemeAssetPath(name);
    if (path.isEmpty() || QFileInfo(path).isSymLink() || !FileHandling::IsRegularFile(path)) return;
    try {
        // An image the list refuses is left out and the others still follow; a single bad picture
        // does not stop the import or the apply.
        Constants::ProjectImages.Add(QFileInfo(path).absoluteFilePath(), true);
    } catch (const OrvError&) {
    }
}

// Each kind of image has three slots, numbered 1 to 3. Slots may name the same file, and each one
// is passed on without a check for repeats.
void addItemStyleImages(const ItemObj& item) {
    using namespace APIsConstants;
    for (int s = 1; s <= 3; ++s) addImage(GetSubmenuImageName(item.HasSubmenuImageNew(s)));
    for (int s = 1; s <= 3; ++s) addImage(GetBackgroundImageName(item.BGImage(s)));
    for (int s = 1; s <= 3; ++s) addImage(GetItemImageName(item.StyleImageNew(s)));
    for (int s = 1; s <= 3; ++s) addImage(GetImageFileName(item.LeftImage(s)));
    for (int s = 1; s <= 3; ++s) addImage(GetImageFileName(item.RightImage(s)));
}

// A group has its own background, and its header and footer are full item records with images of
// their own, so all three are walked.
void addGroupStyleImages(GroupRecord& group) {
    addImage(group.BGImage);
    addItemStyleImages(group.HeaderItem());
    addItemStyleImages(group.FooterItem());
}

IStyleEditor& styles() { return UndoFeature::StyleEditor(); }

// Works on undo level 1, the step just opened, so the style must have been saved there first. The
// key is the bare name for the undo side and StyleAfterPrefix plus the name for the redo side; a
// key without a node is passed over.
void tagStyleNode(const QString& key, const char* tag) {
    if (MenuTreeNode* node = UndoFeature::UndoTV(1).Find(key)) node->SetTag(QString::fromLatin1(tag));
}

// The name a theme's custom style gets: its own, unless a style already
// holds it in some letter case; then the first free "<name> N".
QString freeName(const QString& name, const QStringList& taken) {
    const auto isTaken = [&](const QString& n) { return taken.contains(n, Qt::CaseInsensitive); };
    if (!isTaken(name)) return name;
    // With "Main Group Style" taken, "main group style" is tried as "main group style 1", then
    // "main group style 2". The caller adds each result to the taken list, so two theme styles
    // cannot end up with one name.
    for (int n = 1;; ++n) {
        const QString candidate = name + u' ' + QString::number(n);
        if (!isTaken(candidate)) return candidate;
    }
}

// An undo level keeps style copies and element copies under their names and
// keys side by side: a style named like an element or a level node would
// take that element's place.
QString clashingStyleName() {
    for (const QString& name : StyleEditorFrame::MyStylesColl().Keys()) {
        if (Constants::ElementColl.Contains(name) || name.compare(QLatin1String("ROOT"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("STYLEROOT"), Qt::CaseInsensitive) == 0 ||
            name.startsWith(QLatin1String("before"), Qt::CaseInsensitive) ||
            name.startsWith(UndoFeature::StyleAfterPrefix))
            return name;
    }
    // Empty means no clash; the caller goes on only then.
    return QString();
}

// The first letter of the key decides, and for an item its parent's as well. In the sample menu M0
// gets the main group style, I1 under M0 the main items style, I5 under S4 the sub items style,
// and S4 falls through to the sub groups style.
QString styleOfElement(const MenuTreeNode& node) {
    const QString key = node.Key();
    if (key.startsWith(u'M')) return kMainGroup;
    if (key.startsWith(u'I'))
        return node.Parent() && node.Parent()->Key().startsWith(u'S') ? kSubItems : kMainItems;
    return kSubGroups;
}

QString selectedStyleOf(const QString& key) {
    return Constants::ElementColl.Item(key)->GetMember(QStringLiteral("SelectedStyle")).toString();
}

} // namespace

QString ImportPrefixOf(const QString& entryText) {
    // "(Default) Blue" is cut to "(Default", exactly eight characters, which is why the comparison
    // has no closing bracket.
    const QString prefix = entryText.left(8).trimmed();
    return prefix == QLatin1String("(Default") ? QStringLiteral("Default") : prefix;
}

// The four fixed styles may still be null before a first theme is read, hence the tests. For a v3
// theme, call this after ThemeMainGroupStyle has been filled from ThemeMainGroup, or the main
// group's images are missed.
void AddThemeImagesToProject() {
    ThemeRecordSet& t = ThemeRecords();
    if (t.ThemeSubItemsStyle) addItemStyleImages(*t.ThemeSubItemsStyle);
    if (t.ThemeMainItemsStyle) addItemStyleImages(*t.ThemeMainItemsStyle);
    if (t.ThemeMainGroupStyle) addGroupStyleImages(*t.ThemeMainGroupStyle);
    if (t.ThemeSubGroupsStyle) addGroupStyleImages(*t.ThemeSubGroupsStyle);
    for (const RecordColl::Entry& e : t.ThemeItemStyles) addItemStyleImages(static_cast<ItemObj&>(*e.Item));
    for (const RecordColl::Entry& e : t.ThemeGroupStyles) addGroupStyleImages(static_cast<SubmenuObj&>(*e.Item));
}

void ImportThemeStyles(const QString& prefix) {
    ThemeRecordSet& t = ThemeRecords();
    struct Source {
        RecordObj* Record;
        bool Group;
    };
    // This order decides the numbering: with the prefix "Blue" and no such names in use, the main
    // group becomes "Blue 1", main items "Blue 2", sub groups "Blue 3" and sub items "Blue 4",
    // then come custom groups and custom items.
    QList<Source> sources = {{t.ThemeMainGroupStyle.get(), true},
                             {t.ThemeMainItemsStyle.get(), false},
                             {t.ThemeSubGroupsStyle.get(), true},
                             {t.ThemeSubItemsStyle.get(), false}};
    for (const RecordColl::Entry& e : t.ThemeGroupStyles) sources.append({e.Item.get(), true});
    for (const RecordColl::Entry& e : t.ThemeItemStyles) sources.append({e.Item.get(), false});

    // The counter is shared by all sources and not raised after a hit; the next source finds that
    // name in the store and moves on by itself. The highest number given is 32767, beyond which
    // Overflow is raised.
    qint32 counter = 1;
    for (const Source& source : sources) {
        if (!source.Record) continue;
        QString name;
        // The store's keys ignore letter case: a name taken in any case is skipped.
        for (;; ++counter) {
            if (counter > 32767) RaiseError(ErrNo::Overflow);
            name = prefix + u' ' + QString::number(counter);
            if (!StyleEditorFrame::CheckExistingStyles(name) && !StyleEditorFrame::MyStylesColl().Contains(name)) break;
        }
        if (source.Group)
            styles().AddCustomGroupStyle(name);
        else
            styles().AddCustomItemStyle(name);
        // The style has to be in the store before its values can be copied, and it is saved to the
        // undo step only once it holds them.
        source.Record->CopyStyleValuesToObject(*StyleEditorFrame::MyStylesColl().Item(name));
        UndoFeature::SaveStyleForUndo(name, source.Group ? QStringLiteral("G") : QStringLiteral("I"), true);
        tagStyleNode(name, source.Group ? "G" : "I");
    }
}

void ImportThemeToStyleEditor(const QString& prefix) {
    ThemeRecordSet& t = ThemeRecords();
    // Puts the menu's corner and X/Y globals back at return, whatever the copies below do to them.
    const KeepMenuPosition position;
    UndoFeature::OpenStep(UndoFeature::Kind::ThemeImported, QStringLiteral("Undo Import Theme to Style Editor"));
    // Older style files are read into ThemeMainGroup, while the steps below read
    // ThemeMainGroupStyle, so the values move over first.
    if (GalleryState::v3) t.ThemeMainGroupStyle->CopyStyleValuesFromMenuObject(*t.ThemeMainGroup);
    AddThemeImagesToProject();
    ImportThemeStyles(prefix);
    ProjectFile::Host().CreateStylePreviewFile();
}

// Expects the four permanent styles in the store with the theme's values already in them; the
// copies here take whatever they hold.
void ApplyThemeStylesToElements(bool removeCustomizations) {
    RecordColl& store = StyleEditorFrame::MyStylesColl();
    for (MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        const RecordPtr element = Constants::ElementColl.Item(node->Key());
        // The copies below fill only values the element has not customised. Dropping the
        // customised marks first makes them reach every value.
        if (Constants::FPMode || removeCustomizations) element->ResetEnabledProperties();
        const QString style = styleOfElement(*node);
        element->SetMember(QStringLiteral("SelectedStyle"), style);
        const RecordPtr record = store.Item(style);
        // The main menu's element is a menu record but its style is a submenu record, so it needs
        // a copy method of its own.
        if (node->Key().startsWith(u'M'))
            static_cast<SubmenuObj&>(*record).CopyStyleValuesToNonEnabledMenu(*element);
        else
            record->CopyStyleValuesToNonEnabled(*element);
    }
}

QString ApplyThemeToMenu(bool removeCustomizations) {
    using namespace StyleEditorFrame;
    ThemeRecordSet& t = ThemeRecords();
    // Checked before anything is touched, so this return needs no rollback.
    const QString clash = clashingStyleName();
    if (!clash.isEmpty())
        return QStringLiteral("The style \"%1\" has the name of a menu element. Rename the style, then apply the theme.")
            .arg(clash);

    // The theme's custom styles get their final names before anything changes.
    QStringList taken = {kMainGroup, kMainItems, kSubGroups, kSubItems};
    QList<std::pair<QString, RecordPtr>> groupStyles, itemStyles;
    for (const RecordColl::Entry& e : t.ThemeGroupStyles) {
        groupStyles.append({freeName(e.Key, taken), e.Item});
        taken << groupStyles.last().first;
    }
    for (const RecordColl::Entry& e : t.ThemeItemStyles) {
        itemStyles.append({freeName(e.Key, taken), e.Item});
        taken << itemStyles.last().first;
    }

    // What the project is now, put back whole should a step fail half-way.
    QList<std::pair<QString, RecordPtr>> oldStyles;
    for (const RecordColl::Entry& e : MyStylesColl()) oldStyles.append({e.Key, e.Item});
    QList<std::pair<RecordPtr, RecordPtr>> oldElements;
    // Elements are cloned because the apply changes them in place. The rollback copies the values
    // back into the same objects, so pointers to them held elsewhere stay good.
    for (const RecordColl::Entry& e : Constants::ElementColl) oldElements.append({e.Item, e.Item->clone()});
    const ImagesObj oldImages = Constants::ProjectImages;
    bool opened = false;
    try {
        // In this mode the list starts empty and ends up with the theme's images alone; oldImages
        // was copied before and can still bring back the former list.
        if (Constants::FPMode) Constants::ProjectImages = ImagesObj();
        UndoFeature::OpenStep(UndoFeature::Kind::ThemeApplied, QStringLiteral("Undo Apply Theme to Menu"));
        opened = true;
        for (const QString& name : GetGroupColl()) {
            UndoFeature::SaveStyleForUndo(name, QStringLiteral("G"), true);
            tagStyleNode(name, "G");
        }
        for (const QString& name : GetItemColl()) {
            UndoFeature::SaveStyleForUndo(name, QStringLiteral("I"), true);
            tagStyleNode(name, "I");
        }
        // The same node pointers serve the redo side further down, so no step between may rebuild
        // the menu tree.
        const QList<MenuTreeNode*> nodes = TreeEditor::tvTreeView().Nodes();
        for (MenuTreeNode* node : nodes) UndoFeature::SaveObjectForUndo(node->Key(), selectedStyleOf(node->Key()));

        AddPermanentStyles();
        // The inner block ends the guard right after the copy, so the menu position is back before
        // the next step runs.
        if (GalleryState::v3) {
            const KeepMenuPosition position;
            t.ThemeMainGroupStyle->CopyStyleValuesFromMenuObject(*t.ThemeMainGroup);
        }
        AddThemeImagesToProject();
        t.ThemeMainGroupStyle->CopyStyleValuesToObject(*MyStylesColl().Item(kMainGroup));
        t.ThemeSubGroupsStyle->CopyStyleValuesToObject(*MyStylesColl().Item(kSubGroups));
        t.ThemeMainItemsStyle->CopyStyleValuesToObject(*MyStylesColl().Item(kMainItems));
        t.ThemeSubItemsStyle->CopyStyleValuesToObject(*MyStylesColl().Item(kSubItems));
        CopyMyStylesToStyleElement(kMainItems, QStringLiteral("I"));
        CopyMyStylesToStyleElement(kMainGroup, QStringLiteral("G"));
        ApplyThemeStylesToElements(removeCustomizations);

        // The redo side is taken after the elements have their new styles and before the custom
        // styles join, since addCustom records each of those itself.
        for (const QString& name : GetGroupColl()) {
            UndoFeature::SaveStyleForRedo(name, QStringLiteral("G"));
            tagStyleNode(UndoFeature::StyleAfterPrefix + name, "G");
        }
        for (const QString& name : GetItemColl()) {
            UndoFeature::SaveStyleForRedo(name, QStringLiteral("I"));
            tagStyleNode(UndoFeature::StyleAfterPrefix + name, "I");
        }
        for (MenuTreeNode* node : nodes) UndoFeature::SaveObjectForRedo(node->Key(), selectedStyleOf(node->Key()));

        // The theme's own styles are there to be assigned later: no element uses them.
        const auto addCustom = [](const std::pair<QString, RecordPtr>& style, bool group) {
            const QString& name = style.first;
            if (group)
                styles().AddCustomGroupStyle(name);
            else
                styles().AddCustomItemStyle(name);
            style.second->CopyStyleValuesToObject(*MyStylesColl().Item(name));
            // A custom style is saved for redo only: it did not exist before the step, so there is
            // no earlier state to keep.
            UndoFeature::SaveStyleForRedo(name, group ? QStringLiteral("G") : QStringLiteral("I"));
            tagStyleNode(UndoFeature::StyleAfterPrefix + name, group ? "G" : "I");
        };
        for (const auto& style : groupStyles) addCustom(style, true);
        for (const auto& style : itemStyles) addCustom(style, false);

    } catch (const OrvError& e) {
        MyStylesColl().Clear();
        for (const auto& [name, style] : oldStyles) MyStylesColl().Add(style, name);
        for (const auto& [element, copy] : oldElements) element->CopyValuesFromObject(*copy, true);
        Constants::ProjectImages = oldImages;
        // The step records nothing rather than half of it.
        if (opened) {
            // The flag is still false if OpenStep itself failed; level 1 may then belong to an
            // earlier step and is left alone.
            UndoFeature::UndoLevel& level = UndoFeature::State().Undo[1];
            level.Clear();
        }
        return QStringLiteral("The theme could not be applied (%1). Your menu and its styles are as they were.")
            .arg(e.Description);
    }

    // A failed apply has returned by now, so it neither rewrites the previews nor marks the
    // project changed.
    ProjectFile::Host().CreateStylePreviewFile();
    if (Constants::AutoRefresh != 0)
        TreeEditor::SetIsDirty();
    else
        ProjectFile::Host().CreatePreviewFile();
    Constants::IsDirty = true;
    return QString();
}

} // namespace ThemeGallery
