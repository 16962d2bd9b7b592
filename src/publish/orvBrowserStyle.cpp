/*
 * Shows a style preview page above a footer that names the styles on show. The constructor builds
 * the footer, the browser view and a one-shot timer and wires them together. Navigate holds the
 * timer back and loads a page; a completed navigation starts the timer, and when it fires the
 * generated preview files are deleted from the gallery folder. The footer's names come from the
 * caller of PrintFooter or, after a resize, from StyleEditorFrame, whose SelectedType decides in
 * both cases whether the group name shows.
 */
#include "publish/orvBrowserStyle.h"

#include "base/Constants.h"
#include "publish/frmBrowserOptions.h"
#include "publish/orvBrowser.h"
#include "publish/preview/BrowserView.h"
#include "editor/StyleEditorState.h"
#include "toolkit/orvButton.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int CleanUpMs = 1500;
const QColor DarkBlue(0x00, 0x00, 0x46);
const QColor GroupColour(0xFA, 0xEF, 0xE3);
const QColor ItemColour(0xE3, 0xEC, 0xFF);

// The divisor is held at 1 or more, so a TwipsPerPixelX of 0 cannot divide by zero. The result is
// cut to whole pixels: at 15 twips a pixel, 260 twips give 17 and 20 give 1.
int px(long twips) { return static_cast<int>(twips / qMax<int>(1, Constants::TwipsPerPixelX)); }
} // namespace

// The footer strip: "Styles in preview:" and the names in bold, drawn in a row.
class StyleFooter : public QWidget {
public:
    explicit StyleFooter(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("BrowserUpdated"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x9A, 0xA6, 0xBB));
        setPalette(pal);
        setFixedHeight(320 / qMax<int>(1, Constants::TwipsPerPixelY));
    }
    // Stores the group name even when only the item shows, and merely schedules a repaint;
    // paintEvent draws from the stored values later.
    void Print(const QString& group, const QString& item, bool both) {
        group_ = group;
        item_ = item;
        both_ = both;
        update();
    }
    QString Text() const {
        return QStringLiteral("Styles in preview: ") + (both_ ? group_ + QStringLiteral(" and ") + item_ : item_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont normal = font();
        QFont bold = font();
        bold.setBold(true);
        const int top = px(45);
        const int base = top + QFontMetrics(normal).ascent();
        // Draws one piece on the shared baseline and returns the x where the next one starts, so
        // normal and bold pieces join up.
        auto draw = [&](int x, const QString& text, const QFont& f, const QColor& c) {
            p.setFont(f);
            p.setPen(c);
            p.drawText(x, base, text);
            return x + QFontMetrics(f).horizontalAdvance(text);
        };
        int x = px(260);
        draw(x, QStringLiteral("Styles in preview:"), normal, DarkBlue);
        // The label is drawn without its trailing space but measured with it, so the first name
        // starts one space further on.
        x += QFontMetrics(normal).horizontalAdvance(QStringLiteral("Styles in preview: "));
        if (both_) {
            x = draw(x, group_, bold, GroupColour);
            x = draw(x, QStringLiteral(" and "), normal, DarkBlue);
            draw(x + px(20), item_, bold, ItemColour);
        } else {
            draw(x, item_, bold, ItemColour);
        }
    }

private:
    QString group_, item_;
    bool both_ = false;
};

// The class declares footer_ before btnOptions, so it is built first; the button needs it as its
// parent. Swapping the two members would hand the button an unset pointer.
orvBrowserStyle::orvBrowserStyle(QWidget* parent)
    : TitledPane(QStringLiteral("Style Preview"), parent), footer_(new StyleFooter(Content())),
      btnOptions(new orvButton(0, footer_)), timer_(new QTimer(this)) {
    MakeSwitchVisible();
    SwitchButton()->setToolTip(QStringLiteral("Switch to Menu Preview"));
    browser_ = BrowserViews::Create(Content());
    browser_->NavigateComplete = [this](const QUrl& url) { Browser_NavigateComplete(url); };
    btnOptions->setObjectName(QStringLiteral("btnOptions"));
    btnOptions->setText(QStringLiteral("Options"));
    btnOptions->setToolTip(QStringLiteral("Preview Options"));
    auto* strip = new QHBoxLayout(footer_);
    strip->setContentsMargins(0, 1, 3, 1);
    strip->addStretch(1);
    strip->addWidget(btnOptions);
    auto* col = new QVBoxLayout(Content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(browser_->Widget(), 1);
    col->addWidget(footer_);
    timer_->setSingleShot(true);
    timer_->setInterval(CleanUpMs);
    connect(timer_, &QTimer::timeout, this, &orvBrowserStyle::Timer1_Timer);
    connect(btnOptions, &orvButton::Click, this, &orvBrowserStyle::btnOptions_Click);
    connect(this, &TitledPane::closeClicked, this, &orvBrowserStyle::OnClose);
    connect(this, &TitledPane::switchClicked, this, &orvBrowserStyle::OnSwitch);
}

// Defined here, where IBrowserView is a complete type: the header only forward-declares it, and
// the unique_ptr needs the full type to delete the view.
orvBrowserStyle::~orvBrowserStyle() = default;

void orvBrowserStyle::Navigate(const QString& pathOrUrl) {
    // The files of a page still loading must stay.
    timer_->stop();
    page_ = pathOrUrl;
    browser_->Navigate(pathOrUrl);
}

// Starting a running timer restarts it: with completions at 0 and 1000 ms the files go at 2500 ms.
void orvBrowserStyle::Browser_NavigateComplete(const QUrl&) { timer_->start(); }

void orvBrowserStyle::Timer1_Timer() {
    // Matters when this is called directly and not by the timeout: a pending run is dropped.
    timer_->stop();
    // Without a previews' folder the names would be the file system root's.
    if (Constants::PreviewFolder.isEmpty()) return;
    const QString gallery = Constants::PreviewFolder + QStringLiteral("/Theme Gallery");
    QDir scripts(gallery + QStringLiteral("/orvdata"));
    for (const QString& name : scripts.entryList({QStringLiteral("*.js")}, QDir::Files)) scripts.remove(name);
    for (const char* name : {"stylepreview.html", "stylepreview.js", "styletest.html", "styletest.js"})
        QFile::remove(gallery + u'/' + QLatin1String(name));
}

void orvBrowserStyle::PrintFooter(const QString& groupStyle, const QString& itemStyle) {
    // The type is read here and not passed in, so the selection must be up to date before the
    // call.
    footer_->Print(groupStyle, itemStyle, StyleEditorFrame::SelectedType == 1);
}

QString orvBrowserStyle::FooterText() const { return footer_->Text(); }

void orvBrowserStyle::btnOptions_Click() {
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    options->FixBGColorControls(true);
    const QPoint corner = footer_->mapToGlobal(QPoint(footer_->width(), 0));
    // Puts the window's bottom edge at the footer's top and its right edge 8 pixels in: with the
    // corner at (1000, 700), a 300 by 200 window moves to (692, 500).
    options->move(corner.x() - options->width() - 8, corner.y() - options->height());
    options->show();
    options->raise();
    options->activateWindow();
}

void orvBrowserStyle::resizeEvent(QResizeEvent* e) {
    TitledPane::resizeEvent(e);
    // Replaces whatever names an earlier PrintFooter call was given with the current selection.
    PrintFooter(StyleEditorFrame::SelectedGroupStyleName, StyleEditorFrame::SelectedItemStyleName);
}
