#pragma once
// Pages whose "<body" texts are traps for the linking block: it goes after
// the page's real BODY tag and its own line break, never after a "<body" text
// in a comment, a script, a style, a title, a text area, a template or an
// attribute value, nor after a tag whose name only begins with "body".  Pages
// where it has no such place are refused and left as they are.  The linking
// tests link and unlink each; the browser tests load the linked ones.
#include <QByteArray>
#include <vector>

namespace LinkingTraps {

struct Trap {
    const char* what;
    QByteArray page;
    // The page's text up to the block's notice; empty when the page is refused.
    QByteArray before;
    // A script expression that is true once the page's own script has run, or nullptr.
    const char* pageScriptRan = nullptr;
};

inline std::vector<Trap> Traps() {
    const QByteArray tail = "\n<p>x</p></body></html>";
    // An old page's script hidden in a comment that writes a script element
    // of its own: its "</script>" is no end of the page's script.
    const QByteArray oldScript = "<html><head><script type=\"text/javascript\"><!--\r\n"
                                 "document.write('<script>var inner=1;</script>');\r\n"
                                 "if (document.layers) document.write('<body onload=\"go()\">');\r\n"
                                 "function go() {}\r\n"
                                 "var early = inner + 1;\r\n"
                                 "//--></script></head><body>";
    return {
        {"head comment", "<html><head><!-- <body> --></head><body>" + tail, "<html><head><!-- <body> --></head><body>\n"},
        {"script string", "<head><script>var s=\"<body>\";var ran=1;</script></head><BODY>" + tail,
         "<head><script>var s=\"<body>\";var ran=1;</script></head><BODY>\n", "ran===1"},
        {"style", "<style>/* <body> */</style><body>" + tail, "<style>/* <body> */</style><body>\n"},
        {"title", "<title>a <body> b</title><body>" + tail, "<title>a <body> b</title><body>\n"},
        {"text area", "<textarea><body></textarea><body>" + tail, "<textarea><body></textarea><body>\n"},
        {"quoted value", "<body onload=\"if(1>2)f()\" class='c>d'>" + tail, "<body onload=\"if(1>2)f()\" class='c>d'>\n"},
        {"value of another tag", "<meta content=\"<body>\"><body>" + tail, "<meta content=\"<body>\"><body>\n"},
        {"longer name", "<bodyguard>g</bodyguard><Body\tid=b>" + tail, "<bodyguard>g</bodyguard><Body\tid=b>\n"},
        {"script end in a string of its own", "<script>a='</scripts>';</script><body>" + tail,
         "<script>a='</scripts>';</script><body>\n"},
        {"template", "<html><head><template><body class=\"t\"><p>t</p></template></head><body>" + tail,
         "<html><head><template><body class=\"t\"><p>t</p></template></head><body>\n"},
        {"nested template", "<template><TEMPLATE></template><body class=\"t\"></Template><body>" + tail,
         "<template><TEMPLATE></template><body class=\"t\"></Template><body>\n"},
        {"old-style script", oldScript + tail, oldScript + "\n", "early===2"},
        // No place for the block: the page is refused as it stands.
        {"body tag never closed", "<html><head></head><body onload=\"go()" + tail, ""},
        {"body tag cut off", "<html><head></head><body", ""},
        {"no body, ends in a comment", "<html><p>x</p><!-- <body> note" + tail, ""},
        {"no body, ends in a script", "<html><script>var s='<body>';" + tail, ""},
        {"no body, ends in a template", "<html><template><body><p>x</p>", ""},
    };
}

} // namespace LinkingTraps
