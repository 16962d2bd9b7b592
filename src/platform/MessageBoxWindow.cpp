#include "base/APIsConstants.h"
#include "toolkit/HelpTopics.h"

#include "base/Constants.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "toolkit/MessageBoxColors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace APIsConstants {

namespace {
QString buttonText(int answer) {
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("&Abort");
    case vbRetry: return QStringLiteral("&Retry");
    case vbIgnore: return QStringLiteral("&Ignore");
    case vbYes: return QStringLiteral("&Yes");
    case vbNo: return QStringLiteral("&No");
    }
    return QString();
}

QMessageBox::ButtonRole buttonRole(int answer) {
    switch (answer) {
    case vbOK:
    case vbYes:
    case vbRetry: return QMessageBox::AcceptRole;
    case vbNo: return QMessageBox::NoRole;
    case vbCancel:
    case vbAbort: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

// A message box whose frame stays within the screen's available area with
// its details shown as well as hidden.  A message longer than a screen holds
// (every page a command could not change, say) shows its first lines and
// keeps the whole text under Show Details, where it scrolls; as many first
// lines are shown as leave room for the details on the screen, and the box
// is placed where it can open them.
class ScreenBoundBox : public QMessageBox {
public:
    explicit ScreenBoundBox(const QString& prompt, QWidget* parent) : QMessageBox(parent) {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        lines_ = prompt.split(lineBreak);
        if (lines_.size() <= MostShownLines + 4) {
            setText(prompt);
            return;
        }
        shown_ = MostShownLines;
        setText(firstLines());
        setDetailedText(lines_.join(u'\n'));
    }

protected:
    void showEvent(QShowEvent* event) override {
        // Sizes the box with its details as they are and places it over its parent.
        QMessageBox::showEvent(event);
        const QRect screen = this->screen()->availableGeometry();
        const QMargins frame = windowFrame();
        const int room = screen.height() - frame.top() - frame.bottom();
        const int details = detailsHeight();
        const int line = std::max(1, fontMetrics().lineSpacing());
        while (shown_ > 1 && height() + details > room) {
            // A long line wraps: fewer lines at a time until it fits.
            shown_ = std::max<qsizetype>(1, shown_ - std::max(1, (height() + details - room) / line));
            setText(firstLines());
        }
        // The box with its details open lies on the screen from where it is.
        QPoint at = pos();
        const int bottom = at.y() + frame.top() + height() + details + frame.bottom();
        if (bottom > screen.bottom() + 1) at.setY(std::max(screen.top(), at.y() - (bottom - screen.bottom() - 1)));
        move(at);
    }

    void resizeEvent(QResizeEvent* event) override {
        QMessageBox::resizeEvent(event);
        // Opening the details grows the box downwards: it moves up as far as
        // its frame needs to stay on the screen.
        if (!isVisible()) return;
        const QRect screen = this->screen()->availableGeometry();
        const QMargins frame = windowFrame();
        const QRect outer(pos(), QSize(width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom()));
        QPoint at = outer.topLeft();
        if (outer.bottom() > screen.bottom()) at.setY(std::max(screen.top(), at.y() - (outer.bottom() - screen.bottom())));
        if (outer.right() > screen.right()) at.setX(std::max(screen.left(), at.x() - (outer.right() - screen.right())));
        if (at != outer.topLeft()) move(at);
    }

private:
    static constexpr qsizetype MostShownLines = 20;

    QString firstLines() const {
        const QStringList rest = lines_.mid(shown_);
        const auto more = std::count_if(rest.cbegin(), rest.cend(), [](const QString& l) { return !l.isEmpty(); });
        return lines_.mid(0, shown_).join(u'\n') + QStringLiteral("\n\n... and %1 more lines: Show Details.").arg(more);
    }

    // What the hidden details add to the box's height when they open.
    int detailsHeight() const {
        const auto* text = findChild<QTextEdit*>();
        const QWidget* details = text ? text->parentWidget() : nullptr;
        if (!details || details == this || details->isVisible()) return 0;
        const auto* grid = qobject_cast<QGridLayout*>(layout());
        return details->sizeHint().height() + (grid ? std::max(0, grid->verticalSpacing()) : 0);
    }

    // The window manager's frame: this window's once it is known, else that
    // of the window it is shown over or of another window shown, as its frame
    // will be, else a title bar's height.
    QMargins windowFrame() const {
        QList<const QWidget*> windows{this};
        if (parentWidget()) windows << parentWidget()->window();
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) windows << w;
        for (const QWidget* w : windows)
            if (w->windowHandle() && w->windowHandle()->frameMargins().top() > 0) return w->windowHandle()->frameMargins();
        return {0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
    }

    QStringList lines_;
    qsizetype shown_ = 0;
};

// The program's own message box: asks the question in the program's colours.
int AskInWindow(const MessageBoxRequest& req) {
    HookMessageBoxColors(0, 0xDED2CC, 0, 0xCBBAB1);
    const QString& title = req.Title;
    ScreenBoundBox box(req.Prompt, QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    switch (req.Icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    QHash<QAbstractButton*, int> answers;
    for (int a : req.Buttons) {
        QPushButton* b = box.addButton(buttonText(a), buttonRole(a));
        answers.insert(b, a);
        if (a == req.DefaultAnswer) box.setDefaultButton(b);
        if (a == vbCancel || (req.Buttons.size() == 1)) box.setEscapeButton(b);
    }
    QPushButton* help = nullptr;
    if (req.HelpButton && req.HasHelpContext) help = box.addButton(QStringLiteral("Help"), QMessageBox::HelpRole);
    box.exec();
    // Help opens its topic and asks the question again; a topic that cannot
    // be opened is not reported.
    while (help && box.clickedButton() == help) {
        try {
            if (CurrentHelpTopicOpener())
                CurrentHelpTopicOpener()(req.HelpFile, req.HelpContext);
            else
                HelpCommands::HelpWindowHandle =
                    HelpService::HtmlHelp(req.HelpFile, HelpService::HH_HELP_CONTEXT, req.HelpContext);
        } catch (const OrvError&) {
        }
        box.exec();
    }
    const int answer = answers.value(box.clickedButton(), 0);
    if (answer) return answer;
    // Closed without a button: the escape answer, as the box's close button gives.
    return req.Buttons.contains(vbCancel) ? vbCancel : req.Buttons.last();
}

// Every program that loads the windows asks its questions in them.
[[maybe_unused]] const bool presenterInstalled = (SetMessageBoxPresenter(&AskInWindow), true);
} // namespace

} // namespace APIsConstants
