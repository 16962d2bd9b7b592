// The Theme Gallery's preview in a real browser engine: the sample menu
// shows and its sub group opens by itself.
#include "../gallery/GalleryFixture.h"

#include "styles/gallery/SampleMenu.h"
#include "Waits.h"

#include <QListWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace ThemeGallery;

namespace {
QVariant evaluate(QWebEnginePage* page, const QString& script) {
    QVariant value;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        value = v;
        done = true;
    });
    if (!TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer to ") + script)) return {};
    return value;
}

// True when an element with exactly that text is laid out and not hidden.
QString shown(const QString& text) {
    return QStringLiteral(
               "(function(){var all=document.getElementsByTagName('*');"
               "for(var i=0;i<all.length;i++){var e=all[i];if(e.children.length||e.textContent.trim()!='%1')continue;"
               "var r=e.getBoundingClientRect();if(r.width<=0||r.height<=0)continue;"
               "for(var p=e;p&&p.nodeType==1;p=p.parentNode){var s=getComputedStyle(p);"
               "if(s.visibility=='hidden'||s.display=='none')break;if(p==document.body)return true;}}"
               "return false;})()")
        .arg(text);
}
} // namespace

TEST_F(GalleryTest, ThePreviewShowsTheSampleMenuWithItsSubGroupOpen) {
    CopyFixture("themes/ozs200.ozs", UserGallery() + "/Sample.ozs");
    OpenGallery(true, false, [&](GalleryWindow& g) {
        g.resize(900, 700);
        ASSERT_EQ(g.lstStyles->currentItem()->text(), "Sample (v3)");
        QWebEnginePage* page = g.Browser->View()->page();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return evaluate(page, shown("Home")).toBool(); }, QStringLiteral("the main group")))
            << "the main group did not show";
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return evaluate(page, shown("Products")).toBool(); }, QStringLiteral("the sub group")))
            << "the sub group did not open";
        EXPECT_EQ(page->url().toLocalFile(), PreviewFolder() + "/stylepreview2.html");
        if (!qEnvironmentVariableIsEmpty("ORV_GALLERY_SHOT")) {
            QTest::qWait(500);
            g.grab().save(qEnvironmentVariable("ORV_GALLERY_SHOT"));
        }
    });
}
