// A new menu given a theme whose main group is a horizontal bar that slides
// in, then grown to six main items, in the preview pane: once the bar's
// appearance is over, every item lies inside the bar and the pane, the first
// one at the bar's left edge.
#include "PreviewPaneFixture.h"

#include "base/APIsConstants.h"
#include "styles/gallery/GalleryWindow.h"
#include "toolkit/ModalForms.h"

#include <QPushButton>

class ThemedBarTest : public PreviewPaneTest {
protected:
    // Style > Apply Theme to Menu with the gallery's theme, by a click on Apply.
    void ApplyTheme(const QString& theme) {
        boxes.QueueAnswer(APIsConstants::vbYes);
        bool applied = false;
        ModalForms::SetHandler([&](QDialog& form) {
            auto* gallery = dynamic_cast<ThemeGallery::GalleryWindow*>(&form);
            if (!gallery) return int(QDialog::Rejected);
            gallery->show();
            if (gallery->SelectTheme(theme)) QTest::mouseClick(gallery->btnApply, Qt::LeftButton);
            applied = gallery->result() == QDialog::Accepted;
            return gallery->result();
        });
        w->mnuStyleOpenStyleLibrary->trigger();
        ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
        ASSERT_TRUE(applied) << qPrintable(theme);
    }
    // Writes the preview again and waits until the pane shows the new page.
    void Refresh() {
        Js(QStringLiteral("frames['main'].oldPage=1"));
        w->CreatePreviewFile();
        ASSERT_TRUE(WaitFor(QStringLiteral("frames['main'].oldPage===undefined")));
        ASSERT_TRUE(Built());
    }

    TestSupport::MessageBoxRecorder boxes;
};

TEST_F(ThemedBarTest, TheSettledBarShowsEveryMainItemFromItsLeftEdge) {
    ApplyTheme(QStringLiteral("Ocean Blue"));
    // Three more main items after the first, which is renamed, as a user
    // builds a menu from the new one (the second item opens a group).
    w->SelectNode(QStringLiteral("I1"));
    for (int i = 0; i < 3; ++i) w->mnuItemAddItem->trigger();
    for (const QString& member : {QStringLiteral("ItemName1"), QStringLiteral("ItemName2"), QStringLiteral("ItemName3")})
        Constants::ElementColl.Item(QStringLiteral("I1"))->SetMember(member, QStringLiteral("Products"));
    Refresh();

    const QString g = QStringLiteral("frames['main'].orvm[0].cn[0]");
    ASSERT_EQ(Js(g + QStringLiteral(".items.length")).toInt(), 6);
    ASSERT_GT(Js(g + QStringLiteral(".t")).toInt(), 0) << "the theme's main group is a horizontal bar";
    // The theme's bar appears with an effect: its end is what stays.
    ASSERT_TRUE(WaitFor(QStringLiteral("(function(g){var s=frames['main'].getComputedStyle(g.el);return !g.fx&&"
                                       "s.visibility=='visible'&&s.clipPath=='none'&&s.transform=='none';})(%1)")
                            .arg(g)));
    PageTime(300);

    // [group left, right, top, bottom (inside its border and padding),
    //  viewport width, then left, right, top, bottom of each item].
    const QVariantList b =
        Js(QStringLiteral("(function(g){var f=frames['main'],e=g.el,s=f.getComputedStyle(e),r=e.getBoundingClientRect(),"
                          "o=[r.left+e.clientLeft+parseFloat(s.paddingLeft),r.right-(r.width-e.clientWidth-e.clientLeft)-parseFloat(s.paddingRight),"
                          "r.top+e.clientTop+parseFloat(s.paddingTop),r.bottom-(r.height-e.clientHeight-e.clientTop)-parseFloat(s.paddingBottom),"
                          "f.document.documentElement.clientWidth],a=g.all(),i,q;"
                          "for(i=0;i<a.length;i++){q=a[i].el.getBoundingClientRect();o.push(q.left,q.right,q.top,q.bottom);}return o;})(%1)")
               .arg(g))
            .toList();
    ASSERT_GE(b.size(), 5 + 4 * 6);
    const int entries = int(b.size() - 5) / 4;
    const double left = b[0].toDouble(), right = b[1].toDouble(), top = b[2].toDouble(), bottom = b[3].toDouble(),
                 viewport = b[4].toDouble();
    EXPECT_NEAR(b[5].toDouble(), left, 0.5) << "the first item starts at the bar's left edge";
    for (int i = 0; i < entries; ++i) {
        SCOPED_TRACE(i);
        const double l = b[5 + 4 * i].toDouble(), r = b[6 + 4 * i].toDouble(), t = b[7 + 4 * i].toDouble(),
                     bt = b[8 + 4 * i].toDouble();
        EXPECT_GT(r - l, 10) << "the item has a width";
        EXPECT_GE(l, left - 0.5);
        EXPECT_LE(r, right + 0.5);
        EXPECT_GE(t, top - 0.5);
        EXPECT_LE(bt, bottom + 0.5);
        EXPECT_GE(l, -0.5) << "inside the pane";
        EXPECT_LE(r, viewport + 0.5) << "inside the pane";
    }
}
