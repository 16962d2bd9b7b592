#include "base/APIsConstants.h"
#include "toolkit/HelpTopics.h"

#include "base/Constants.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "toolkit/MessageBoxColors.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>
#include <QPushButton>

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

// The program's own message box: asks the question in the program's colours.
int AskInWindow(const MessageBoxRequest& req) {
    HookMessageBoxColors(0, 0xDED2CC, 0, 0xCBBAB1);
    const QString& prompt = req.Prompt;
    const QString& title = req.Title;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    // A message longer than a screen holds (every page a command could not
    // change, say) shows its first lines and keeps the whole text under Show
    // Details, where it scrolls: its buttons stay on the screen.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = prompt.split(lineBreak);
    constexpr qsizetype shownLines = 20;
    if (lines.size() > shownLines + 4) {
        const QStringList rest = lines.mid(shownLines);
        const auto more = std::count_if(rest.cbegin(), rest.cend(), [](const QString& l) { return !l.isEmpty(); });
        box.setText(lines.mid(0, shownLines).join(u'\n') +
                    QStringLiteral("\n\n... and %1 more lines: Show Details.").arg(more));
        box.setDetailedText(lines.join(u'\n'));
    } else {
        box.setText(prompt);
    }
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
