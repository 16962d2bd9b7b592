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
// "<% ... %>", server-side include directives "<!--# ... -->", and in JSP
// and ASP.NET pages the tags of server-side tag elements, "prefix:name" ones
// such as JSTL's <c:if> or ASP.NET's <asp:PlaceHolder>, and in JSP pages the
// expressions "${...}" and "#{...}" wherever they stand, the template
// text of their <jsp:text> elements and the Java code of their scripting
// elements, <jsp:scriptlet>, <jsp:declaration> and <jsp:expression>, which
// counts as that of "<% %>" does) is no HTML: a
// server replaces it with what it writes, whatever its quotes or '>' say to
// a browser.  It is passed over whole, and the BODY tag found is the one of
// every page the server makes from the file: one outside server code, and
// not inside a branch or loop that the server code opens, nor inside a
// server-side tag element.  Server code inside the BODY tag itself
// (<body <?php body_class(); ?>>, <body<c:if test="${rtl}"> dir="rtl"</c:if>>,
// <body ${attributes}>) leaves the tag ending at the same '>' in every page,
// so the tag counts, unless that '>' lies in such a branch or element.  A
// JSP document, written in XML syntax, is refused whatever its BODY tag.
// Which server code a page holds follows from its kind: in a page that is no
// server page, only what a browser's tokenizer reads as markup can be server
// code ("<?xml" in a script's text is script text).
//
// A page read as XML has no tokenizer of HTML: its BODY tag is the start tag
// of its first XHTML body element, whatever its prefix, as an XML parser
// reads it.
#include <QString>

namespace HtmlPage {

// How a page is read, as its file name tells: HTML; HTML that a server makes
// from the file's code (PHP; classic ASP, whose code is VBScript unless its
// directive names another language; ASP.NET; JSP; JSP in XML syntax, a JSP
// document; server-side includes); or XML.
enum class PageKind { Html, Php, Asp, AspNet, Jsp, JspXml, Ssi, Xml };

// The kind of the page at `path`: ".xhtml", ".xht" and ".xml" are XML; the
// server page types of the link pages window (".php", ".php3", ".php4",
// ".asp", names ending in "aspx", ".jsp", ".shtm", ".shtml") are the
// server's, and so are JSP's fragments and tag files (".jspf", ".tag"),
// which its server reads as it reads ".jsp" pages, and ".jspx" and
// ".tagx", JSP documents whatever they hold; anything else (".inc", ".lbi"
// and other included parts among them) is HTML.  Letter case does not count.
PageKind KindOfPage(const QString& path);
bool IsServerPage(PageKind kind);
// Whether a web server sends the page at `path` holding `content` as it
// stands, under any name: one named as HTML or XML (".htm", ".html",
// ".xhtml", ".xht", ".xml") that holds no server's code either (no "<?" but
// an XML declaration's, no "<%", no "<!--#": a server may be told to run
// such a page whatever its name).  A server page, or a file of another kind
// (".inc", ".cgi" ...), may hold code that a server sends as text under
// another name.
bool IsPlainPage(const QString& path, QByteArrayView content);

// Why a page has no place for text right after its BODY tag or at its end.
enum class NoPlace {
    None,
    // Without a BODY tag the page ends inside a comment, a declaration, a
    // tag, the text of a script or other raw-text element, a template or a
    // drawing's CDATA section, so that text added at its end would land there.
    EndsInside,
    // Without a BODY tag before it, a PLAINTEXT element makes the rest of the page text.
    Plaintext,
    // A frameset page: a browser shows its frames and ignores any BODY.  Text
    // before the frameset tag leaves it a frameset page when it is white
    // space or NUL (or, in one engine, U+FFFD), its character references read.
    Frameset,
    // The BODY tag lies in a branch or loop of the server code, or the page
    // ends inside one: whether and which BODY tag a page gets is the server's choice.
    ServerChooses,
    // No BODY tag outside server code, and server code that writes one.
    WrittenByServer,
    // Without a BODY tag the page ends inside server code that is never closed.
    EndsInServerCode,
    // A server page without a BODY tag of its own: the page a visitor gets
    // is put together from other files (a master page, included parts).
    FromOtherFiles,
    // The BODY tag lies inside a server-side tag element, which decides
    // whether and how the server writes it.
    InServerTag,
    // A JSP document (a JSP page in XML syntax: a ".jspx" or ".tagx" page, or
    // a ".jsp", ".jspf" or ".tag" one whose first element is a jsp:root):
    // its server reads it as XML and writes its elements anew, an empty one
    // as "<name/>", so that the block would break its XML or come out as
    // other HTML than it is.
    JspDocument,
    // An XML page without an XHTML BODY element: what a browser shows is
    // made from it by a stylesheet or a script, and text after its root
    // element would make it no XML at all.
    XmlWithoutBody,
    // An XML page whose XML is broken before its BODY tag: a browser shows
    // the error and stops reading there.
    XmlBroken,
    // An XML page with an instruction to render it by an XSLT stylesheet: a
    // browser shows the stylesheet's output in its place, without its scripts.
    RenderedByStylesheet,
};

// The tag the browser reads as the page's BODY tag (also in a page refused
// as a frameset page or for its server code's branches), and whether text
// can go right after it (or, without it, at the page's end).
struct BodyTag {
    qsizetype Start = -1;   // its '<'; -1 when the page has none
    qsizetype End = -1;     // one past its closing '>'; -1 when the page ends inside the tag
    NoPlace Refused = NoPlace::None;
    // An XML page's BODY element named with a prefix (<h:body>): there an
    // element without one is of XHTML only where it says so.
    bool Prefixed = false;
    bool Found() const { return Start >= 0; }
    bool Complete() const { return End >= 0; }
};

BodyTag FindBodyTag(const QString& page, PageKind kind = PageKind::Html);

} // namespace HtmlPage
