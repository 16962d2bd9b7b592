// Item grid binding, copying and style customisation.
#include "model/ItemObj.h"

// The RecordObj:: qualifier picks the inherited version. Without it the name would find this same
// method again and the call would recurse without end, so keep it on every line below.
void ItemObj::PutValuesToPropertyControl() { RecordObj::PutValuesToPropertyControl(); }
void ItemObj::PutValuesToPropertyControlNew(qint16 Prop) { RecordObj::PutValuesToPropertyControlNew(Prop); }
void ItemObj::PutImageValuesToPropertyControl() { RecordObj::PutImageValuesToPropertyControl(); }
void ItemObj::GetValueFromPropertyControl(qint16 p) { RecordObj::GetValueFromPropertyControl(p); }
void ItemObj::CopyValuesFromObject(RecordObj& c, bool a) { RecordObj::CopyValuesFromObject(c, a); }
void ItemObj::CopyStyleValuesFromObject(RecordObj& c) { RecordObj::CopyStyleValuesFromObject(c); }
void ItemObj::CopyEnabledValuesFromObject(RecordObj& c) { RecordObj::CopyEnabledValuesFromObject(c); }
// The record is handed on by reference, so whatever the inherited method writes into it reaches
// the caller's own object.
void ItemObj::CopyStyleValuesToObject(RecordObj& c) { RecordObj::CopyStyleValuesToObject(c); }
void ItemObj::CopyStyleValuesToNonEnabled(RecordObj& c) { RecordObj::CopyStyleValuesToNonEnabled(c); }
void ItemObj::CopyValueTo(RecordObj& c, qint16 p) { RecordObj::CopyValueTo(c, p); }
void ItemObj::CopyStyleValueTo(RecordObj& c, qint16 p) { RecordObj::CopyStyleValueTo(c, p); }
bool ItemObj::GetEnabledValue(qint16 p) { return RecordObj::GetEnabledValue(p); }
void ItemObj::SetEnabledValue(qint16 p, bool f) { RecordObj::SetEnabledValue(p, f); }
bool ItemObj::EnabledProperties() { return RecordObj::EnabledProperties(); }
// The inherited answer goes back as it is; a comparison special to items would have to be added
// around this call.
bool ItemObj::CompareOldValues(qint16 p, RecordObj& t) { return RecordObj::CompareOldValues(p, t); }
void ItemObj::ResetEnabledProperties() { RecordObj::ResetEnabledProperties(); }
void ItemObj::FixEnabledProperties(RecordObj& s) { RecordObj::FixEnabledProperties(s); }
