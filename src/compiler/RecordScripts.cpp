#include "compiler/RecordScripts.h"

#include "app/OrvError.h"
#include "model/ItemObj.h"

QString RecordScript::ContainerStyleString() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString1() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString2() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::ItemStyleString3() const { RaiseError(ErrNo::NotSupported); }
QString RecordScript::JavascriptInitStringMimicMenu(qint16&) const { RaiseError(ErrNo::NotSupported); }

std::unique_ptr<RecordScript> ScriptOf(const RecordObj& record) {
    if (auto* item = dynamic_cast<const ItemObj*>(&record)) return std::make_unique<ItemScript>(*item);
    RaiseError(ErrNo::NotSupported);
}
