// Every top-level window of the program, opened offscreen at the default font
// and at a font a quarter larger: each text of a label, check box, option
// button or button fits its rectangle, and no two sibling controls overlap.
#include "TestSupport.h"

#include "app/frmAbout.h"
#include "app/frmApplProps.h"
#include "app/frmExamples.h"
#include "app/frmMain.h"
#include "app/frmTip.h"
#include "app/frmWelcome.h"
#include "base/Constants.h"
#include "compiler/frmAdvancedOptions.h"
#include "compiler/frmCheckForUpdates.h"
#include "compiler/frmCheckForUpdates2.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmCompileCompletedCF.h"
#include "compiler/frmCompileMenuWarning.h"
#include "compiler/frmCorrupted.h"
#include "compiler/frmDynamicLink.h"
#include "compiler/frmDynamicLinkCode.h"
#include "compiler/frmDynamicMenus.h"
#include "compiler/frmDynamicMsg.h"
#include "compiler/frmFrameWizard1.h"
#include "compiler/frmGuess.h"
#include "compiler/frmProperties.h"
#include "dialogs/frmAdvMenuPosition.h"
#include "dialogs/frmAlignsWith.h"
#include "dialogs/frmAnchor.h"
#include "dialogs/frmAppearsHow.h"
#include "dialogs/frmAppearsWhere.h"
#include "dialogs/frmBorder.h"
#include "dialogs/frmFontSize.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmItemDimension.h"
#include "dialogs/frmItemSpacing.h"
#include "dialogs/frmMenuPosition.h"
#include "dialogs/frmMenuType.h"
#include "dialogs/frmMissingImages.h"
#include "dialogs/frmPageNotFound.h"
#include "dialogs/frmSeparator.h"
#include "dialogs/frmTargetFrame.h"
#include "dialogs/frmTextDecoration.h"
#include "dialogs/frmURLParameters.h"
#include "dialogs/frmWrongPAF.h"
#include "images/frmImageManager.h"
#include "platform/CommonDialog.h"
#include "publish/frmBrowserNew.h"
#include "publish/frmBrowserOptions.h"
#include "publish/frmExportTree.h"
#include "publish/frmGenSitemap.h"
#include "publish/frmHelpTips.h"
#include "publish/frmWait.h"
#include "publish/frontpage/frmExistingOrv.h"
#include "publish/linking/frmInsertIntoWebPage0.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "publish/linking/frmPreviewPages.h"
#include "styles/frmApplySpecial.h"
#include "styles/frmSaveStyle.h"
#include "styles/gallery/GalleryWindow.h"
#include "toolkit/ModalForms.h"
#include "toolkit/frmTooltip.h"
#include "toolkit/orvButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds the windows of a list one at a time, measures the text and position of their controls,
// and reports each window's faults as readable lines in one expectation. A WindowCase holds how to
// create and how to dispose of a window, and faultsOf does the measuring with the small helpers
// between them. The fixture sets application-wide state first (font, caption setting, dialog
// handlers) and builds the main window that many others take as owner; TearDown puts the font and
// caption setting back. The test parameter is the factor applied to the font size, so each test
// runs once per factor.
struct WindowCase {
    const char* Name;
    // A function rather than a pointer, so a window is created only when the loop reaches its
    // entry, after the entries before it were released.
    std::function<QWidget*()> Make;
    // How the window goes when checked: deleted, unless the window is the
    // program's one instance of its kind, which is unloaded its own way.
    std::function<void(QWidget*)> Release = [](QWidget* w) { delete w; };
};

// The one instance of a window of which the program keeps one.
template <class T>
WindowCase single(const char* name) {
    // Release ignores the pointer it is given: the instance belongs to its class, and only
    // T::Unload may end it.
    return {name, [] { return static_cast<QWidget*>(T::Instance()); }, [](QWidget*) { T::Unload(); }};
}

// The text as drawn on a button. Order matters: "&&" is parked as a control character before
// single '&' are removed, or both would vanish. "Save && E&xit" becomes "Save & Exit".
QString plain(QString text) {
    // An accelerator's '&' takes no room; "&&" shows one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

bool shown(const QWidget* w, const QWidget* window) {
    // isVisibleTo ignores whether the window itself is on screen, but is false for anything inside
    // a hidden container, such as a tab page that is not current.
    return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

// The room a control's text needs, or an empty size for one without text.
QSize textRoom(const QWidget* w) {
    // The metrics come from the control's own font, so a control with a bolder or larger font than
    // the application's is measured correctly.
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        // For a wrapping label only the height can fail: the text is laid out at the label's
        // present width. The width of 1 is a token that always fits and keeps the size from
        // counting as empty.
        if (label->wordWrap()) return {1, label->heightForWidth(label->width())};
        const QSize hint = label->sizeHint();
        // The hint includes the label's margin on both sides, which is taken off again. The height
        // asks for one line of the font, even if the text has several.
        return {hint.width() - 2 * label->margin(), fm.height()};
    }
    // Must come before the general button case, because these two are QAbstractButtons as well.
    // Their size hint includes the indicator and its gap, which the caption's width alone would
    // miss.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty()) return {};
        return {b->sizeHint().width(), fm.height()};
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return {};
        const QString text = plain(b->text());
        // A caption may hold line breaks, so the widest line sets the width, plus 4 pixels to
        // spare, and the height is one more line than there are breaks. "Save\nAs" in a font 15
        // pixels high needs 30 pixels.
        int widest = 0;
        for (const QString& line : text.split(u'\n')) widest = qMax(widest, fm.horizontalAdvance(line));
        return {widest + 4, fm.height() * int(text.count(u'\n') + 1)};
    }
    // A default QSize is -1 by -1, which isEmpty() reports as empty, so the caller skips the
    // widget.
    return {};
}

// Decides what takes part in the overlap check. A label without text is left out, so a picture or
// a backdrop may lie under other controls; so are plain containers, whose children are compared
// among themselves.
bool isControl(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

QString nameOf(const QWidget* w) {
    const QString text = qobject_cast<const QLabel*>(w)            ? static_cast<const QLabel*>(w)->text()
                         : qobject_cast<const QAbstractButton*>(w) ? static_cast<const QAbstractButton*>(w)->text()
                                                                   : QString();
    // All three values go in with one arg call, so a '%1' inside a caption is not taken for a
    // placeholder. Captions are cut to 40 characters to keep a fault on a short line.
    return QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(w->metaObject()->className()), w->objectName(), text.left(40));
}

// Controls laid over another on purpose: the encoding list's own text and
// arrow button lie over the list they open.
bool laidOver(const QWidget* a, const QWidget* b) {
    // Matched by object name, in whichever order the two siblings come. Renaming one of these
    // controls ends its exemption.
    static const QList<QPair<QString, QString>> pairs = {{QStringLiteral("cmbEncode"), QStringLiteral("txtEncode")},
                                                         {QStringLiteral("cmbEncode"), QStringLiteral("btnCombo")}};
    for (const auto& [one, other] : pairs)
        if ((a->objectName() == one && b->objectName() == other) || (a->objectName() == other && b->objectName() == one))
            return true;
    return false;
}

// The faults of one window, one line each.
QStringList faultsOf(QWidget* window) {
    QStringList faults;
    // The search is recursive, so controls at every depth are measured, but the window itself is
    // not in the list.
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!shown(w, window)) continue;
        // A control inside a scrolling area or a list is placed by it.
        const QSize need = textRoom(w);
        // A text that needs exactly the space it has still fits; only a larger need is a fault.
        if (!need.isEmpty() && (need.width() > w->width() || need.height() > w->height()))
            faults << QStringLiteral("%1: text needs %2x%3, has %4x%5")
                          .arg(nameOf(w))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(w->width())
                          .arg(w->height());
        // A tree whose column takes its texts' width scrolls across instead.
        if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && tree->isHeaderHidden() && tree->columnCount() == 1 &&
                                                        tree->header()->sectionResizeMode(0) != QHeaderView::ResizeToContents) {
            // The widest right edge any node's text would reach, in viewport pixels.
            int widest = 0;
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                // The left edge already includes the indentation for the node's depth. A node
                // inside a collapsed branch has an empty rectangle and is passed over.
                const QRect r = tree->visualItemRect(*it);
                if (r.isEmpty()) continue;
                const int iconRoom = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
                // For example, a node starting at 40 with a 16 pixel icon and a 100 pixel text
                // needs 40 + 20 + 100 + 6 = 166 pixels.
                widest = qMax(widest, r.left() + iconRoom + tree->fontMetrics().horizontalAdvance((*it)->text(0)) + 6);
            }
            // The viewport is what remains beside the frame and a vertical scroll bar, so a tree
            // that gains a scroll bar has less room for the same texts.
            if (widest > tree->viewport()->width())
                faults << QStringLiteral("%1: node texts need %2, have %3").arg(nameOf(w)).arg(widest).arg(tree->viewport()->width());
        }
    }
    // Sibling controls side by side, never one over another.
    QList<QWidget*> parents{window};
    for (QWidget* w : all) parents << w;
    for (QWidget* parent : parents) {
        // These widgets place their own inner parts, for example the line edit within a spin box,
        // so their children are not compared.
        if (qobject_cast<QAbstractItemView*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QComboBox*>(parent))
            continue;
        // Only direct children of one parent are gathered, since geometry() is relative to the
        // parent and rectangles of different parents cannot be compared.
        QList<QWidget*> controls;
        for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (shown(c, window) && isControl(c)) controls << c;
        // Each pair is tested once. Controls that merely touch do not intersect: one at x 0 with
        // width 50 covers pixels 0 to 49, so a neighbour may start at 50 but not at 49.
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()) && !laidOver(controls[i], controls[j]))
                    faults << QStringLiteral("%1 overlaps %2").arg(nameOf(controls[i]), nameOf(controls[j]));
    }
    return faults;
}

} // namespace

// Every test gets a main window of its own, built under the scaled font.
class WindowFitTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // This and the handlers, font and caption setting below come before frmMain is built, so
        // its constructor already runs under them.
        Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
        // Both handlers answer at once, as if the user had cancelled, so no dialog routed through
        // them waits for input during a test.
        ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
        CommonDialog::SetHandler([](const CommonDialog&, CommonDialog::Mode) { return std::optional<QString>(); });
        defaultFont = QApplication::font();
        QFont f = defaultFont;
        // Works on a font sized in points: 9 points become 11.25 at the larger setting. Qt reports
        // a point size of -1 for a font sized in pixels.
        f.setPointSizeF(f.pointSizeF() * GetParam());
        QApplication::setFont(f);
        // A static setting that outlives this main window, so the old value is kept for TearDown.
        buttonText = frmMain::ShowButtonText;
        frmMain::ShowButtonText = 1;
        main = std::make_unique<frmMain>();
        // Set before the layout call below, which therefore runs with the preview docked.
        main->PreviewDocked = true;
        main->InitMainWindowLayout();
        main->InitBrowserOffsets();
        main->CreateDefaultMenu();
    }
    void TearDown() override {
        QApplication::setFont(defaultFont);
        frmMain::ShowButtonText = buttonText;
        // Openers go while the main window still exists, and the handlers are removed only after
        // both are gone.
        openers.clear();
        main.reset();
        ModalForms::SetHandler({});
        CommonDialog::SetHandler({});
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans
    // the main window's whole life.
    TestSupport::IsolatedUserState user;
    // A window another one needs as its opener, kept for the test.
    template <class T, class... Args>
    T* opener(Args... args) {
        auto* w = new T(args...);
        // The vector owns the window from here on; the returned pointer is only borrowed and stays
        // valid until TearDown.
        openers.emplace_back(w);
        return w;
    }

    std::unique_ptr<frmMain> main;
    std::vector<std::unique_ptr<QWidget>> openers;
    QFont defaultFont;
    quint8 buttonText = 0;
};

TEST_P(WindowFitTest, EveryWindowFitsItsText) {
    // The lambdas copy this pointer; ownership stays with the fixture, and every window made here
    // is released before TearDown destroys the main window.
    QWidget* owner = main.get();
    const QList<WindowCase> windows = {
        {"frmAbout", [=] { return new frmAbout(owner); }},
        {"frmApplProps", [=] { return new frmApplProps(owner); }},
        {"frmExamples", [=] { return new frmExamples(owner); }},
        {"frmTip", [=] { return new frmTip(owner); }},
        {"frmWelcome", [=] { return new frmWelcome(owner); }},
        {"frmCheckForUpdates", [=] { return new frmCheckForUpdates(owner); }},
        {"frmCheckForUpdates2", [=] { return new frmCheckForUpdates2(owner); }},
        single<frmCompileCompleted>("frmCompileCompleted"),
        single<frmCompileCompletedCF>("frmCompileCompletedCF"),
        {"frmCompileMenuWarning", [=] { return new frmCompileMenuWarning(owner); }},
        {"frmCorrupted", [=] { return new frmCorrupted(owner); }},
        {"frmDynamicLink", [=] { return new frmDynamicLink(owner); }},
        {"frmDynamicLinkCode", [=] { return new frmDynamicLinkCode(owner); }},
        {"frmDynamicMenus", [=] { return new frmDynamicMenus(owner); }},
        {"frmDynamicMsg", [=] { return new frmDynamicMsg(owner); }},
        {"frmGuess", [=] { return new frmGuess(owner); }},
        single<frmProperties>("frmProperties"),
        {"frmAdvancedOptions", [] { return new frmAdvancedOptions(*frmProperties::Instance()); }},
        {"frmAdvMenuPosition", [] { return new frmAdvMenuPosition(); }},
        {"frmAlignsWith", [] { return new frmAlignsWith(); }},
        {"frmAnchor", [=] { return new frmAnchor(owner); }},
        {"frmAppearsHow", [] { return new frmAppearsHow(); }},
        {"frmAppearsWhere", [] { return new frmAppearsWhere(); }},
        {"frmBorder", [] { return new frmBorder(); }},
        {"frmFontSize", [] { return new frmFontSize(); }},
        {"frmFrameWizard1", [=] { return new frmFrameWizard1(owner); }},
        single<frmHeaderFooter>("frmHeaderFooter"),
        {"frmItemDimension", [] { return new frmItemDimension(); }},
        {"frmItemMargin", [] { return new frmItemMargin(); }},
        {"frmItemPadding", [] { return new frmItemPadding(); }},
        {"frmMenuPosition", [] { return new frmMenuPosition(); }},
        {"frmMenuType", [] { return new frmMenuType(); }},
        {"frmMissingImages", [=] { return new frmMissingImages(owner); }},
        {"frmPageNotFound", [=] { return new frmPageNotFound(owner); }},
        {"frmSeparator", [] { return new frmSeparator(); }},
        {"frmTargetFrame", [] { return new frmTargetFrame(); }},
        {"frmURLParameters", [&] { return new frmURLParameters(opener<frmTargetFrame>()); }},
        {"frmTextDecoration", [] { return new frmTextDecoration(); }},
        {"frmTooltip", [=] { return new frmTooltip(owner); }},
        {"frmWrongPAF", [=] { return new frmWrongPAF(owner); }},
        single<frmImageManager>("frmImageManager"),
        single<frmBrowserNew>("frmBrowserNew"),
        single<frmBrowserOptions>("frmBrowserOptions"),
        {"frmExportTree", [=] { return new frmExportTree(owner); }},
        {"frmGenSitemap", [=] { return new frmGenSitemap(owner); }},
        single<frmHelpTips>("frmHelpTips"),
        {"frmWait", [=] { return new frmWait(owner); }},
        {"frmExistingOrv", [=] { return new frmExistingOrv(owner); }},
        {"frmInsertIntoWebPage0", [=] { return new frmInsertIntoWebPage0(owner); }},
        {"frmInsertIntoWebPage1", [=] { return new frmInsertIntoWebPage1(owner); }},
        {"frmPreviewPages", [=] { return new frmPreviewPages(owner); }},
        {"frmApplySpecial", [=] { return new frmApplySpecial(owner); }},
        {"frmSaveStyle", [=] { return new frmSaveStyle(owner); }},
        {"GalleryWindow", [=] { return new ThemeGallery::GalleryWindow(true, true, QStringLiteral("Theme Gallery"), owner); }},
    };
    // Exempt: frmColorDialog, whose colour field, swatches and number boxes
    // sit at the fixed pixels the colour picker's drawing and hit areas are
    // made for (its option buttons' captions run on under the number boxes);
    // frmMain, placed by its own twip layout (its toolbar has the test below);
    // frmScreen, a borderless picture of the screen with no text.
    const QString shots = qEnvironmentVariable("ORV_WINDOW_SHOTS");
    for (const WindowCase& c : windows) {
        QWidget* window = c.Make();
        window->show();
        // Layout and resize events posted by show() have to be delivered first, or the check would
        // measure stale sizes.
        QApplication::processEvents();
        // Pictures are taken only when the variable names a folder, and before the check, so a
        // failing window has its picture too. The font factor in the name keeps the runs apart:
        // frmAbout-100.png and frmAbout-125.png.
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            window->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(c.Name)).arg(int(GetParam() * 100)));
        }
        const QStringList faults = faultsOf(window);
        // A non-fatal expectation: after a failure the loop still releases this window and goes on
        // to the rest, so one run lists the faults of all of them.
        EXPECT_TRUE(faults.isEmpty()) << c.Name << " (" << window->width() << "x" << window->height() << "):\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
        window->hide();
        c.Release(window);
    }
    // The frmProperties entry unloads its instance, but the frmAdvancedOptions entry asks for
    // Instance() again, and its release deletes only the options window. This ends that last use.
    frmProperties::Unload();
}

// Applies to every TEST_P of the fixture, including the one below. The names are spelled out
// because GoogleTest does not accept the dot of 1.25 in a test name.
INSTANTIATE_TEST_SUITE_P(Fonts, WindowFitTest, ::testing::Values(1.0, 1.25),
                         [](const auto& info) { return info.param == 1.0 ? std::string("Default") : std::string("Larger"); });

TEST_P(WindowFitTest, ToolbarCaptionsAreNeverCut) {
    // The toolbar is placed by direct calls, without running the event loop, so the positions read
    // below are those ResizeToolbar leaves.
    main->show();
    main->Form_Activate();
    main->ResizeToolbar();
    if (const QString shots = qEnvironmentVariable("ORV_WINDOW_SHOTS"); !shots.isEmpty())
        main->grab().save(QStringLiteral("%1/frmMain-%2.png").arg(shots).arg(int(GetParam() * 100)));
    // Starts at -1 so that a first button at x 0 passes the strict comparison in the last loop.
    int right = -1, captioned = 0;
    for (int i = 0; i < 17; ++i) {
        orvButton* b = main->ButtonBar[i];
        if (!b->isVisibleTo(main.get())) continue;
        // An icon-only button keeps its text but does not draw it, so it has nothing to cut.
        if (b->toolButtonStyle() != Qt::ToolButtonIconOnly && !b->text().isEmpty()) {
            ++captioned;
            EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')), b->width()) << b->text().toStdString();
        }
    }
    // Guards the loop above, which would pass without checking anything if the captions were
    // switched off.
    EXPECT_GE(captioned, 14);
    // Left to right in their order, none over the next.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 14, 15}) {
        // Button 16 stands between 13 and 14, so the order is not that of the indices. right() is
        // the last pixel covered: a button at 0 with width 60 gives 59, and the next may start at
        // 60. Hidden buttons are not skipped here, so their geometry has to keep the order too.
        EXPECT_GT(main->ButtonBar[i]->x(), right) << i;
        right = main->ButtonBar[i]->geometry().right();
    }
}
