#pragma once
// The BODY start tag of an HTML page, found as a browser's tokenizer finds
// it: outside comments (which "-->" or "--!>" ends), declarations, the text
// of script, style and other raw-text elements, the text of title and
// textarea, the content of templates, quoted attribute values and the
// CDATA sections of SVG and MathML drawings, and with the tag name "body"
// whole in any letter case.  In a drawing, title, style, script and template
// are the drawing's own elements, not text elements or templates.  A "<body"
// text anywhere else (a comment in the head, a string in a script, a title,
// a value, a template, a tag such as <bodyguard>) is text, not the tag.
//
// Server code (PHP's "<?php ... ?>" and "<? ... ?>", ASP's and JSP's
// "<% ... %>", server-side include directives "<!--# ... -->") is no HTML: a
// server replaces it with what it writes, whatever its quotes or '>' say to
// a browser.  It is passed over whole, and the BODY tag found is the one of
// every page the server makes from the file: one outside server code, and
// not inside a branch or loop that the server code opens.  Server code
// inside the BODY tag itself (<body <?php body_class(); ?>>) leaves the tag
// ending at the same '>' in every page, so the tag counts.
#include <QString>

namespace HtmlPage {

// Why a page has no place for text right after its BODY tag or at its end.
enum class NoPlace {
    None,
    // Without a BODY tag the page ends inside a comment, a declaration, a
    // tag, the text of a script or other raw-text element, a template or a
    // drawing's CDATA section, so that text added at its end would land there.
    EndsInside,
    // Without a BODY tag before it, a PLAINTEXT element makes the rest of the page text.
    Plaintext,
    // A frameset page: a browser shows its frames and ignores any BODY.
    Frameset,
    // The BODY tag lies in a branch or loop of the server code, or the page
    // ends inside one: whether and which BODY tag a page gets is the server's choice.
    ServerChooses,
    // No BODY tag outside server code, and server code that writes one.
    WrittenByServer,
    // Without a BODY tag the page ends inside server code that is never closed.
    EndsInServerCode,
};

// The tag the browser reads as the page's BODY tag (also in a page refused
// as a frameset page or for its server code's branches), and whether text
// can go right after it (or, without it, at the page's end).
struct BodyTag {
    qsizetype Start = -1;   // its '<'; -1 when the page has none
    qsizetype End = -1;     // one past its closing '>'; -1 when the page ends inside the tag
    NoPlace Refused = NoPlace::None;
    bool Found() const { return Start >= 0; }
    bool Complete() const { return End >= 0; }
};

BodyTag FindBodyTag(const QString& page);

} // namespace HtmlPage
