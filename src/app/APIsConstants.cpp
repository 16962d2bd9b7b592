/*
 * Shows message boxes, finds the application-data folder, takes image property values apart and
 * converts colour texts. A box's style number is decoded into a request, which goes either to an
 * installed handler or to a QMessageBox, and the chosen button comes back as its answer number.
 * The handler, the help opener and the folder override are statics that stay in force until they
 * are set again. Several image getters share one comma splitter, and the colour functions convert
 * between 0x00BBGGRR numbers and RRGGBB text.
 */
#include "app/APIsConstants.h"

#include "app/Constants.h"
#include "app/Conversions.h"
#include "app/HelpService.h"
#include "app/OrvError.h"
#include "styles/frmGallery.h"
#include "toolkit/MessageBoxColors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace APIsConstants {

// ---------------------------------------------------------------- message boxes
namespace {
MessageBoxHandler& handler() {
    // Built on first use, so it can be set during static initialisation too; it starts empty,
    // which means the interactive box.
    static MessageBoxHandler h;
    return h;
}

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

// The role lets Qt place the button in the platform's order; the answer itself is looked up by
// button, not by role.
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
} // namespace

void SetMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

// Each part of the style has its own bits. For example 292 = 4 + 32 + 256 gives Yes and No, the
// question icon and default index 1, which is No.
MessageBoxRequest DecodeMessageBoxStyle(const QString& prompt, int style, const QString& title) {
    MessageBoxRequest r;
    r.Prompt = prompt;
    r.Style = style;
    r.Title = title;
    switch (style & 0x0F) {
    case vbOKCancel: r.Buttons = {vbOK, vbCancel}; break;
    case vbAbortRetryIgnore: r.Buttons = {vbAbort, vbRetry, vbIgnore}; break;
    case vbYesNoCancel: r.Buttons = {vbYes, vbNo, vbCancel}; break;
    case vbYesNo: r.Buttons = {vbYes, vbNo}; break;
    case vbRetryCancel: r.Buttons = {vbRetry, vbCancel}; break;
    default: r.Buttons = {vbOK}; break;
    }
    // The icons are values, not flags: 48 is the warning although it holds the bits of 16 and 32,
    // so the masked part is compared whole.
    switch (style & 0x70) {
    case vbCritical: r.Icon = MsgIcon::Critical; break;
    case vbQuestion: r.Icon = MsgIcon::Question; break;
    case vbExclamation: r.Icon = MsgIcon::Warning; break;
    case vbInformation: r.Icon = MsgIcon::Information; break;
    default: r.Icon = MsgIcon::None; break;
    }
    r.HelpButton = (style & vbMsgBoxHelpButton) != 0;
    const int def = (style >> 8) & 0x03;
    // An index past the last button falls back to the first: 512 with Yes and No asks for index 2
    // and gets Yes.
    r.DefaultAnswer = r.Buttons.value(def, r.Buttons.first());
    return r;
}

namespace {
HelpTopicOpener& helpOpener() {
    static HelpTopicOpener opener;
    return opener;
}
} // namespace

void SetHelpTopicOpener(HelpTopicOpener opener) { helpOpener() = std::move(opener); }

int ShowMessageBox(const QString& prompt, int style, const QString& title, const QString& helpFile,
                   const QString& helpContext) {
    // Every program message box has the program's colours.
    HookMessageBoxColors(0, 0xDED2CC, 0, 0xCBBAB1);
    MessageBoxRequest req = DecodeMessageBoxStyle(prompt, style, title);
    if (!helpFile.isEmpty()) {
        req.HelpFile = helpFile;
        req.HasHelpContext = true;
        req.HelpContext = static_cast<qint32>(Conv::Val(helpContext));
    }
    const auto colors = TakeMessageBoxColors();
    // An installed handler decides alone: no widget is created, and its result is returned
    // unchecked.
    if (handler()) return handler()(req);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(prompt);
    switch (req.Icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    // Maps each button to its answer. Help is left out on purpose, so the lookup after the box
    // closes knows only real answers.
    QHash<QAbstractButton*, int> answers;
    for (int a : req.Buttons) {
        QPushButton* b = box.addButton(buttonText(a), buttonRole(a));
        answers.insert(b, a);
        if (a == req.DefaultAnswer) box.setDefaultButton(b);
        // Escape means Cancel where there is one, and a lone button also takes Escape.
        if (a == vbCancel || (req.Buttons.size() == 1)) box.setEscapeButton(b);
    }
    QPushButton* help = nullptr;
    // Needs both the style bit and a help file, since the context is filled in only with a file.
    if (req.HelpButton && req.HasHelpContext) help = box.addButton(QStringLiteral("Help"), QMessageBox::HelpRole);
    if (colors) ApplyMessageBoxColors(&box, *colors);
    box.exec();
    // Help opens its topic and asks the question again; a topic that cannot
    // be opened is not reported.
    while (help && box.clickedButton() == help) {
        // An installed opener replaces HtmlHelp, and in that case the window handle is left as it
        // was.
        try {
            if (helpOpener())
                helpOpener()(req.HelpFile, req.HelpContext);
            else
                Constants::HelpWindowHandle =
                    HelpService::HtmlHelp(req.HelpFile, HelpService::HH_HELP_CONTEXT, req.HelpContext);
        } catch (const OrvError&) {
        }
        box.exec();
    }
    // Answers start at 1, so 0 can stand for "no known button".
    const int answer = answers.value(box.clickedButton(), 0);
    if (answer) return answer;
    // Closed without a button: the escape answer, as the box's close button gives.
    return req.Buttons.contains(vbCancel) ? vbCancel : req.Buttons.last();
}

// ---------------------------------------------------------------- folders
namespace {
QString& appDataOverride() {
    static QString s;
    return s;
}
} // namespace

void SetAppDataFolderOverride(const QString& folder) { appDataOverride() = folder; }

// The first source that is not empty wins: the override, then the environment, then the system's
// folder. Trailing slashes are cut, but a lone "/" stays, as it is the root.
QString GetAppDataFolder() {
    QString f = appDataOverride();
    if (f.isEmpty()) f = qEnvironmentVariable("ORVANTA_APPDATA");
    if (f.isEmpty()) f = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
    return f;
}

// ---------------------------------------------------------------- image property values
namespace {
bool isNoImage(const QString& v) { return v.isEmpty() || v.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0; }

// Expects ", " as the separator and skips two characters: "a.gif, Always" splits into "a.gif" and
// "Always". Without a comma the whole value is the head and the tail is empty.
void splitAtLastComma(const QString& v, QString& head, QString& tail) {
    const int p = v.lastIndexOf(u',');
    if (p < 0) {
        head = v;
        tail.clear();
        return;
    }
    head = v.left(p);
    tail = v.mid(p + 2);
}

bool tailIsOneOf(const QString& tail, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (tail.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

// Cuts the tail only when it is a known placement, so a file name with a comma of its own, such as
// "a, b.gif", comes back whole.
QString GetItemImageName(const QString& value) {
    if (isNoImage(value)) return value;
    QString head, tail;
    splitAtLastComma(value, head, tail);
    return tailIsOneOf(tail, {"Above Text", "Left of Text", "Below Text", "Right of Text", "Image only"}) ? head
                                                                                                         : value;
}

QString GetSubmenuImageName(const QString& value) {
    if (isNoImage(value)) return value;
    QString head, tail;
    splitAtLastComma(value, head, tail);
    return tailIsOneOf(tail, {"When Submenu Exists", "Always"}) ? head : value;
}

// Returns what follows the last comma without checking it against the placement words.
QString GetImagePlacement(const QString& value) {
    if (isNoImage(value)) return QString();
    QString head, tail;
    splitAtLastComma(value, head, tail);
    return tail;
}

QString GetBackgroundImageName(const QString& value) {
    const int p = value.indexOf(QLatin1String(", Between BG Fixed Images"), 0, Qt::CaseInsensitive);
    return p >= 0 ? value.left(p) : value;
}

// Cuts at the first comma, unlike the getters above, because the dimensions may hold commas:
// "a.gif,16,16" gives "a.gif" here and "16,16" from GetImageDimensions.
QString GetImageFileName(const QString& value) {
    const int p = value.indexOf(u',');
    return p >= 0 ? value.left(p) : value;
}

QString GetImageDimensions(const QString& value) {
    const int p = value.indexOf(u',');
    return p >= 0 ? value.mid(p + 1) : QStringLiteral("[No Dims]");
}

QString GetThemeAssetFolder() {
    const QString folder = QStringLiteral("Theme Gallery/") + frmGallery::StyleSelected +
                           (frmGallery::v3 ? QStringLiteral("-images") : QStringLiteral("-assets"));
    return Constants::FindDataFile(folder) + u'/';
}

// ---------------------------------------------------------------- colour texts
void NormalizeHtmlColor(QString& color) {
    if (!color.startsWith(u'#')) color.prepend(u'#');
    // Seven characters are "#" and six digits; longer text becomes black, as does text with a
    // wrong digit below.
    if (color.size() > 7) {
        color = QStringLiteral("#000000");
        return;
    }
    QString digits = color.mid(1).toUpper();
    // Short text is filled with zeros on the left, so "#ff" becomes "#0000FF". The upper-casing
    // before it matters, as the check below accepts only A to F.
    digits = digits.rightJustified(6, u'0');
    for (QChar c : digits) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        if (!hex) {
            color = QStringLiteral("#000000");
            return;
        }
    }
    color = u'#' + digits;
}

// Swaps the outer pairs, since the number keeps red in its lowest byte: 0x332211 gives "112233".
QString ColorToHex(qint32 color) {
    const QString s = Conv::Hex(color).rightJustified(6, u'0');
    return s.mid(4, 2) + s.mid(2, 2) + s.mid(0, 2);
}

QString ColorToHtml(qint32 color) { return u'#' + ColorToHex(color); }

// Reverses ColorToHex: "112233" is reordered to "332211" and read as 0x332211. The text must come
// without "#", and characters after the sixth are ignored.
qint32 HexToColor(const QString& hex) {
    const QString t = hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 16);
    // The number parser would accept signs and surrounding spaces, so they are refused separately.
    if (!ok || t.contains(u'+') || t.contains(u'-') || t.contains(u' ')) RaiseError(ErrNo::TypeMismatch);
    return static_cast<qint32>(v);
}

} // namespace APIsConstants
