#pragma once
// The BODY start tag of an HTML page, found as a browser finds it: outside
// comments, declarations, the text of script, style and other raw-text
// elements, the text of title and textarea, the content of templates, and
// quoted attribute values, and with the tag name "body" whole in any letter
// case.  A "<body" text anywhere else (a comment in the head, a string in a
// script, a title, a value, a template, a tag such as <bodyguard>) is text,
// not the tag.
#include <QString>

namespace HtmlPage {

struct BodyTag {
    qsizetype Start = -1;   // its '<'; -1 when the page has none
    qsizetype End = -1;     // one past its closing '>'; -1 when the page ends inside the tag
    // Without a BODY tag: the page ends inside a comment, a declaration, a
    // tag, the text of a script or other raw-text element, or a template, so
    // that text added at its end would land there and not in its body.
    bool EndsInside = false;
    bool Found() const { return Start >= 0; }
    bool Complete() const { return End >= 0; }
};

BodyTag FindBodyTag(const QString& page);

} // namespace HtmlPage
