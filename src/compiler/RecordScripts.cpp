/*
 * Picks the script builder that matches a record's run-time class and decides whether a group's
 * header or footer has anything to show. The base class's style strings and mimic-menu string
 * raise NotSupported, so a script class without its own version stops at the call instead of
 * putting an empty text into the menu.
 */
#include "compiler/RecordScripts.h"

#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

QString RecordScript::ContainerStyleString() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString1() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString2() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString3() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::JavascriptInitStringMimicMenu(qint16&) const { RaiseError(ErrNo::NotSupported); }

std::unique_ptr<RecordScript> ScriptOf(const RecordObj& record) {
    // A pointer cast gives null when the class does not match, so control falls to the next test;
    // a record that matches none raises NotSupported.
    if (auto* item = dynamic_cast<const ItemObj*>(&record)) return std::make_unique<ItemScript>(*item);
    if (auto* group = dynamic_cast<const SubmenuObj*>(&record)) return std::make_unique<SubmenuScript>(*group);
    if (auto* menu = dynamic_cast<const MenuObj*>(&record)) return std::make_unique<MenuScript>(*menu);
    RaiseError(ErrNo::NotSupported);
}

namespace {
bool partAppears(const RecordObj& group, bool footer) {
    const QString part = footer ? QStringLiteral("Footer") : QStringLiteral("Header");
    // A Show value of 0 hides the part whatever else is set. Otherwise one text or image is
    // enough: Show 1 with an empty text and "n" for every image still gives false.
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
