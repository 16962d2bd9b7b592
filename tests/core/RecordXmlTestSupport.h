#pragma once
// What the record attribute tests share: an element made of an XML fragment,
// a record of a kind with its default values, and an element's attribute
// names.
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordObj.h"
#include "model/SubmenuObj.h"

#include <QByteArray>
#include <QStringList>
#include <pugixml.hpp>

namespace RecordXmlTestSupport {

// An "el" element with the attributes of an XML fragment such as  m05="abc" m06="1".
struct Element {
    pugi::xml_document doc;
    pugi::xml_node el;
    explicit Element(const char* attributes = "") {
        doc.load_string((QByteArray("<el ") + attributes + "/>").constData());
        el = doc.first_child();
    }
};

inline RecordPtr make(const QString& kind) {
    RecordPtr r;
    if (kind == "MenuObj") r = std::make_shared<MenuObj>();
    else if (kind == "SubmenuObj") r = std::make_shared<SubmenuObj>();
    else r = std::make_shared<ItemObj>();
    r->SetDefaultValues();
    return r;
}

inline QStringList attributeNames(pugi::xml_node el) {
    QStringList out;
    for (pugi::xml_attribute a : el.attributes()) out << QString::fromUtf8(a.name());
    return out;
}

} // namespace RecordXmlTestSupport
