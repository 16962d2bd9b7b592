#pragma once
// The script and style text that each record writes about itself in the
// compiled menu.  One class per record kind reads the record and composes its
// texts; the text builder asks any record through the RecordScript interface,
// the way the records' members were called by name.
//
// Every member returns a text and changes nothing (the builder sets the image,
// style and separator numbers in the records before it asks).  A script reads
// the project it is made for: its settings (the menu's name, whether the third
// state is written) and its image list (the widths of submenu arrows).  A value that
// cannot be used (a padding without a comma, an empty style number, a size
// that is no number) gives its default or the bare n in its place, so every
// statement keeps its full argument list.
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>

class RecordObj;
class ItemObj;
class SubmenuObj;
class MenuObj;
struct Project;

class RecordScript {
public:
    virtual ~RecordScript() = default;

    // The group's container style call; error 438 on an item.
    virtual QString ContainerStyleString() const;
    // The style calls of an item's three states; error 438 on a group.
    virtual QString ItemStyleString1() const;
    virtual QString ItemStyleString2() const;
    virtual QString ItemStyleString3() const;
    // The construction statement of the compiled menu, for the group of that
    // nesting level (an item: the level of its group).
    virtual QString JavascriptInitString(qint16& level) const = 0;
    // The preview form, which carries the node key.
    virtual QString JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const = 0;
    // A group built as a menu of its own; error 438 on items and the main menu.
    virtual QString JavascriptInitStringMimicMenu(qint16& level) const;
};

// The script of a record of any kind; error 438 for a record of no known kind.
std::unique_ptr<RecordScript> ScriptOf(const RecordObj& record, const Project& project);

// ---------------------------------------------------------------- items
class ItemScript : public RecordScript {
public:
    ItemScript(const ItemObj& item, const Project& project) : r(item), project_(project) {}
    // namesNoImage: the caller found NamesNoImage() true for the item as it
    // is, and the statement need not read the image slots again.
    ItemScript(const ItemObj& item, const Project& project, bool namesNoImage)
        : r(item), project_(project), namesNoImage_(namesNoImage) {}

    QString ItemStyleString1() const override { return ItemStyleString(1); }
    QString ItemStyleString2() const override { return ItemStyleString(2); }
    QString ItemStyleString3() const override { return ItemStyleString(3); }
    QString JavascriptInitString(qint16& level) const override;
    QString JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const override;
    // The same statements written into a text, whose room is used again when
    // it is its own and large enough (a build makes thousands of statements,
    // mostly of the same lengths as the last build's); nodeKey null for the
    // compiled form.
    void InitStringInto(QString& text, qint16 level, const QString* nodeKey) const;
    // The compiled statement appended to a text.
    void AppendInitString(QString& text, qint16 level) const;

    // Everything a state's style call is made of: equal inputs make the same
    // call, so a builder can recognise a call it has made before without
    // making it again.  The texts are kept as shared copies.
    struct StyleInputs {
        bool FirstState = false;
        int Alignment = 0;
        QString FontColor, BGColor;
        int BGImageNo = 0;
        bool Italic = false, Bold = false, Underline = false;
        QString FontSize, FontFamily, BorderStyle;
        int BorderWidth = 0;
        QString BorderColor, Padding;
        int Cursor = 0;
        bool operator==(const StyleInputs& other) const;
        // A hash of the numbers and of where the texts are stored: inputs
        // whose texts are shared copies hash alike (equal texts stored apart
        // may not).
        std::size_t SharedHash() const;
    };
    StyleInputs ItemStyleInputs(int state) const;
    // ItemStyleInputs(state).SharedHash() and a comparison with the inputs
    // of a state, both read in place: the builder asks them of every item,
    // and copying the texts costs more than comparing them.
    std::size_t StyleInputsHash(int state) const;
    bool HasStyleInputs(const StyleInputs& inputs, int state) const;
    // The style call made of the inputs.
    static QString StyleCall(const StyleInputs& inputs);

    // The second vocabulary: item styles as script objects "its" + StyleID.
    QString ItemStyleDiffString(const ItemObj& reference) const;
    quint8 ItemStyleDiffCount(const ItemObj& reference) const;
    QString ItemStyleStringDyn() const;
    QString DynamicJS() const;

    // True when none of the item's 18 image slots names an image (each
    // state's item, submenu, background, style, left and right image).
    bool NamesNoImage() const;

    // The state text with the margin added as spaces before, after and around
    // every "<br>"; unchanged when the margin is not two numbers.
    static QString PadTextWithMargin(const QString& margin, const QString& text);

private:
    QString ItemStyleString(int state) const { return StyleCall(ItemStyleInputs(state)); }
    // The statement, in room that lasts until the next statement.
    QStringView statement(qint16 level, const QString* nodeKey) const;
    // Bold, italic and underline of a state as the letters B, I, U.
    QString DecorationLetters(int state) const;
    QString PaddingText(int state) const;
    int CursorNumber() const;
    bool HasImages() const;
    struct Difference;
    QList<Difference> differences(const ItemObj& reference) const;

    // The width of an image of the project's list, 0 when the list lacks it.
    qint32 imageWidth(const QString& fileName) const;

    const ItemObj& r;
    const Project& project_;
    const bool namesNoImage_ = false;
};

// ---------------------------------------------------------------- groups
// What the main menu and a submenu group share: the container style, the
// header line and the second vocabulary.
template <class Group>
class GroupScriptBase : public RecordScript {
public:
    GroupScriptBase(const Group& group, const Project& project) : r(group), project_(project) {}

    QString ContainerStyleString() const override;
    QString GroupStyleStringDyn() const;
    QString GroupStyleDiffString(const RecordObj& reference) const;
    quint8 GroupStyleDiffCount(const RecordObj& reference) const;

protected:
    // CR LF and the header item's statement when the header shows, else "".
    QString HeaderLine(qint16& level) const;
    void AppendHeaderLine(QString& text, qint16 level) const;
    // The header and footer keys of the descriptor statement.
    QString HeaderFooterKeys() const;
    // The descriptor's script keys.
    QString ScriptKeys() const;
    QString ImageIndex() const;
    // Arguments 16 and 17 of the construction call (10 and 11 of addSubmenu).
    QString UniformArguments() const;

    const Group& r;
    const Project& project_;
};

class MenuScript : public GroupScriptBase<MenuObj> {
public:
    using GroupScriptBase::GroupScriptBase;
    QString JavascriptInitString(qint16& level) const override;
    QString JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const override;
    QString DynamicJS() const;

private:
    QString statement(qint16& level, bool preview) const;
};

class SubmenuScript : public GroupScriptBase<SubmenuObj> {
public:
    using GroupScriptBase::GroupScriptBase;
    QString JavascriptInitString(qint16& level) const override;
    QString JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const override;
    QString JavascriptInitStringMimicMenu(qint16& level) const override;
    QString DynamicJS() const;

private:
    QString statement(qint16& level, bool preview) const;
};

// True when a group's header (or footer) item appears in the menu: shown, and
// with a text, an image or a style image in some state.  Any group record.
bool HeaderAppears(const RecordObj& group);
bool FooterAppears(const RecordObj& group);
