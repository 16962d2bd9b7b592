/*
 * Chooses the script class for a record by its run-time type and decides whether a group's header
 * or footer appears in the menu. Style and mimic calls that a script class does not override raise
 * an error instead of giving an empty text. The header and footer tests share one routine, which
 * reads the fields directly for the two known group classes and by member name for other records,
 * so a changed condition must be changed in both.
 */
#include "compiler/RecordScripts.h"

#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

#include <typeinfo>

QString RecordScript::ContainerStyleString() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString1() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString2() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString3() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::JavascriptInitStringMimicMenu(qint16&) const { RaiseError(ErrNo::NotSupported); }

// The script keeps references to the record and the project, so both must outlive it.
std::unique_ptr<RecordScript> ScriptOf(const RecordObj& record, const Project& project) {
    if (auto* item = dynamic_cast<const ItemObj*>(&record)) return std::make_unique<ItemScript>(*item, project);
    if (auto* group = dynamic_cast<const SubmenuObj*>(&record)) return std::make_unique<SubmenuScript>(*group, project);
    if (auto* menu = dynamic_cast<const MenuObj*>(&record)) return std::make_unique<MenuScript>(*menu, project);
    RaiseError(ErrNo::NotSupported);
}

namespace {
// The same answer from the fields of a group record, without reading members
// by name: the statement pass asks it twice of every group.
bool groupPartAppears(const GroupRecord& group, bool footer) {
    if ((footer ? group.FooterShow : group.HeaderShow) == 0) return false;
    if (!(footer ? group.FooterText() : group.HeaderText()).isEmpty()) return true;
    // An image name of "n" counts as no image, and the style images then decide.
    if ((footer ? group.FooterImage() : group.HeaderImage()) != QLatin1String("n")) return true;
    const ItemObj& item = footer ? group.FooterItem() : group.HeaderItem();
    // One state is enough: style images "n", "a.gif", "n" return true at s = 2.
    for (int s = 1; s <= 3; ++s)
        if (item.StyleImageNew(s) != QLatin1String("n")) return true;
    return false;
}

bool partAppears(const RecordObj& group, bool footer) {
    // The two group classes read these members straight from the fields.
    if (typeid(group) == typeid(SubmenuObj) || typeid(group) == typeid(MenuObj))
        return groupPartAppears(static_cast<const GroupRecord&>(group), footer);
    // Other types come here, even one derived from those two, since typeid matches the exact class
    // only. With footer true the names read are "FooterShow", "FooterText", "FooterImage" and
    // "FooterItem".
    const QString part = footer ? QStringLiteral("Footer") : QStringLiteral("Header");
    if (RecordValue::ToByte(group.GetMember(part + QStringLiteral("Show"))) == 0) return false;
    if (!RecordValue::ToText(group.GetMember(part + QStringLiteral("Text"))).isEmpty()) return true;
    if (RecordValue::ToText(group.GetMember(part + QStringLiteral("Image"))) != QLatin1String("n")) return true;
    const RecordPtr item = group.GetObject(part + QStringLiteral("Item"));
    for (const char* name : {"StyleImageNew1", "StyleImageNew2", "StyleImageNew3"})
        if (RecordValue::ToText(item->GetMember(QString::fromLatin1(name))) != QLatin1String("n")) return true;
    return false;
}
} // namespace

bool HeaderAppears(const RecordObj& group) { return partAppears(group, false); }
bool FooterAppears(const RecordObj& group) { return partAppears(group, true); }
