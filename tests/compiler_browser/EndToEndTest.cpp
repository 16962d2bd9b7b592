// A compiled menu run in the browser engine against a stub library that
// records every call: the file loads without a script error and every value
// arrives as the user wrote it.
#include "../compiler/CompilerTestSupport.h"

#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "Waits.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Compiles a one-item menu into a temporary site, loads it in a web page and compares the
// arguments that reach the library with the values set on the item. The site holds menu.js, copies
// of the stub library and an index.html that calls orvBuildMenu(). The stub appends each call to
// window.orvCalls, which the test reads back as JSON once the page has loaded. RecordingPage
// gathers script errors and alerts on the way, and either kind fails the test.
class RecordingPage : public QWebEnginePage {
public:
    explicit RecordingPage(QWebEngineProfile* profile) : QWebEnginePage(profile) {}
    QStringList errors, alerts;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        // Warnings and plain log messages are dropped; an error is kept as source:line: message.
        if (level == ErrorMessageLevel) errors << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
    // Replaces the default message box, which would hold up the page until somebody closed it.
    void javaScriptAlert(const QUrl&, const QString& msg) override { alerts << msg; }
};

// Records each library call with its arguments; groups and items are plain
// objects that answer the calls the menu file makes on them.
const char* const kStubLibrary = R"(
window.orvCalls = [];
function orvRecord(name, args) { window.orvCalls.push([name].concat(Array.prototype.slice.call(args))); }
function OrvGroup() { this.pm = { buildMenu: function () { orvRecord('buildMenu', []); } }; }
function OrvItem() {}
OrvGroup.prototype.addItem = function () { orvRecord('addItem', arguments); return new OrvItem(); };
OrvGroup.prototype.addItemWithImages = function () { orvRecord('addItemWithImages', arguments); return new OrvItem(); };
OrvItem.prototype.addSubmenu = function () { orvRecord('addSubmenu', arguments); return new OrvGroup(); };
function orvCreateMenu() { orvRecord('orvCreateMenu', arguments); return new OrvGroup(); }
function orvCreateCSS() { orvRecord('orvCreateCSS', arguments); }
)";

// Returns void because ASSERT_TRUE needs it; a failed open ends this helper but not the test that
// called it. The file closes on return, so its bytes are on disk before the page loads.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

using CompiledMenuInBrowser = CompilerTest;

TEST_F(CompiledMenuInBrowser, EveryValueArrivesUnchanged) {
    QTemporaryDir site;
    ASSERT_TRUE(site.isValid());
    // The quote in the name tests escaping, and needs a file system that allows it.
    const QString imagePath = site.path() + "/src/a\"b.gif";
    QDir().mkpath(site.path() + "/src");
    WriteGif(imagePath, 16, 8);
    Constants::ProjectImages.Add(imagePath, false);

    const QString text = QString::fromUtf8("Grüße");
    // Quotes, a backslash and a line break would each damage a plain script string. U+2028 also
    // counts as a line end in older JavaScript.
    const QString tooltip = QStringLiteral("say \"hi\" \\ back\r\nnext\u2028line");
    // Put unescaped into a single-quoted argument, this would close the string and the call, then
    // run alert(1), which lands in page.alerts.
    const QString font = QStringLiteral("x');alert(1)//");
    AddMainMenu()->HeaderShow = 0;
    auto item = AddItem("M0", "I1", text);
    item->ItemMargin1 = "0,0";
    item->URL = QString::fromUtf8("café.html");
    item->FontFamily1 = font;
    item->ItemTooltip = tooltip;
    item->LeftImage1("a\"b.gif");
    item->JavascriptCommand2 = "window.orvOver=\"over\";\nwindow.orvLine=2;";

    // The Compile command creates the library folder before the build fills it.
    QDir().mkpath(site.path() + "/orvdata");
    Constants::IsCompiling = true;
    QString root = site.path();
    QStringList failures;
    const QString menu = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile, root, "/orvdata",
                                                              "/orvdata", "menu", true, false, &failures);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n');

    // The file is UTF-8, each character encoded once.
    const QByteArray bytes = menu.toUtf8() + "\r\n";
    EXPECT_TRUE(bytes.contains(text.toUtf8()));
    // This is "Grüße" encoded twice: the two UTF-8 bytes of "ü" read as "Ã" and "¼", then encoded
    // again.
    EXPECT_FALSE(bytes.contains(QString::fromUtf8("GrÃ¼ÃŸe").toUtf8()));
    writeFile(site.path() + "/menu.js", bytes);
    // Every copy starts by emptying window.orvCalls, so the libraries must load before the menu
    // makes its first call.
    for (int n : {1, 2, 3, 4, 5, 7}) writeFile(site.path() + QStringLiteral("/orvdata/orvlib%1.js").arg(n), kStubLibrary);
    // Order matters: orvAltUrl exists before menu.js runs, and orvBuildMenu() is called after it.
    // The charset also applies to menu.js, which is loaded without one of its own.
    writeFile(site.path() + "/index.html",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
              "<script>var orvAltUrl='';</script><script src=\"menu.js\"></script>"
              "<script>orvBuildMenu();</script></body></html>");

    // Declared before the page because a profile must outlive its pages, and locals are destroyed
    // in reverse order.
    QWebEngineProfile profile;
    RecordingPage page(&profile);
    page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    QWebEngineView view;
    view.setPage(&page);
    view.resize(400, 300);
    view.show();
    // Created before load() so that the signal cannot be missed.
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl::fromLocalFile(site.path() + "/index.html"));
    ASSERT_TRUE(loaded.wait(TestSupport::kWaitCeilingMs)) << "the page never loaded";
    ASSERT_TRUE(loaded.first().value(0).toBool());

    QVariant result;
    // The answer arrives later through the event loop. A separate flag marks it, since an empty
    // result is an answer too.
    bool done = false;
    // A missing list becomes null, which reads as an empty array below and fails there with the
    // JSON shown.
    page.runJavaScript("JSON.stringify({calls: window.orvCalls || null, images: window.orvImagesColl || null})",
                       [&](const QVariant& v) {
                           result = v;
                           done = true;
                       });
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer")));
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join('\n');
    EXPECT_TRUE(page.alerts.isEmpty()) << page.alerts.join('\n');

    const QJsonObject got = QJsonDocument::fromJson(result.toString().toUtf8()).object();
    const QJsonArray calls = got.value("calls").toArray();
    ASSERT_FALSE(calls.isEmpty()) << result.toString();
    QJsonArray css, added;
    for (const auto& c : calls) {
        const QJsonArray call = c.toArray();
        // Index 0 holds the function name, so argument n sits at index n. A later match replaces
        // an earlier one.
        if (call[0] == "orvCreateCSS" && call[1].toInt() == 1) css = call;  // the normal state of the item
        if (call[0] == "addItemWithImages") added = call;
    }
    ASSERT_FALSE(css.isEmpty());
    ASSERT_FALSE(added.isEmpty()) << result.toString();
    // Building comes last, so the script ran through to its end.
    EXPECT_EQ(calls.last().toArray()[0], "buildMenu");

    // The item's first style call carries the font as written.
    EXPECT_EQ(css[7].toString(), "14px " + font);
    // Texts, tool tip, status (the link in place of %Link%), scripts and link.
    EXPECT_EQ(added[4].toString(), text);
    EXPECT_EQ(added[7].toString(), tooltip);
    const QJsonArray args = added;
    EXPECT_EQ(args[17].toString(), item->URL);              // status
    // The double quotes of the command come back as single quotes, while its line break is kept.
    EXPECT_EQ(args[19].toString(), "window.orvOver='over';\nwindow.orvLine=2;");
    EXPECT_EQ(args[21].toString(), item->URL);              // link
    // The image table names the file as it is called.
    const QJsonArray images = got.value("images").toArray();
    // One image takes three entries in a flat list, with the name first and then the 16 passed to
    // WriteGif.
    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(images[0].toString(), "a\"b.gif");
    EXPECT_EQ(images[1].toInt(), 16);
}
