/*
 * Turns message box styles into answers, finds user folders, takes image and colour texts apart
 * and passes targets to the desktop. A box request is decoded first, then goes to the handler, the
 * presenter or its own default answer, in that order; a shell target must get through ShellTarget
 * before a handler or the desktop receives it. The replaceable callbacks and folder overrides are
 * process-wide and changed without a lock, so they must not be set while another thread calls in.
 * The image and colour functions keep no state.
 */
#include "base/APIsConstants.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace APIsConstants {

// ---------------------------------------------------------------- message boxes
namespace {
// A function-local static is built on first use, so a handler can be installed even during static
// initialisation of another source file. The returned reference is what lets the setter assign to
// it.
MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}
} // namespace

void SetMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

const MessageBoxHandler& CurrentMessageBoxHandler() { return handler(); }

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter p;
    return p;
}
} // namespace

void SetMessageBoxPresenter(MessageBoxPresenter p) { presenter() = std::move(p); }

int ShowMessageBox(const QString& prompt, int style, const QString& title, const QString& helpFile,
                   const QString& helpContext) {
    MessageBoxRequest req = DecodeMessageBoxStyle(prompt, style, title);
    // The context number is read only together with a help file; without one HasHelpContext stays
    // false and HelpContext 0.
    if (!helpFile.isEmpty()) {
        req.HelpFile = helpFile;
        req.HasHelpContext = true;
        req.HelpContext = static_cast<qint32>(Conv::Val(helpContext));
    }
    // The handler comes before the presenter, so a window installed at load time cannot take the
    // question away from it.
    if (handler()) return handler()(req);
    if (presenter()) return presenter()(req);
    return req.DefaultAnswer;
}

MessageBoxRequest DecodeMessageBoxStyle(const QString& prompt, int style, const QString& title) {
    MessageBoxRequest r;
    r.Prompt = prompt;
    r.Style = style;
    r.Title = title;
    // The masks split the style into independent parts: 4 + 32 + 256 = 292 gives Yes/No from 292 &
    // 0x0F = 4 and the question icon from 292 & 0x70 = 32. An unknown button set falls back to a
    // lone OK.
    switch (style & 0x0F) {
    case vbOKCancel: r.Buttons = {vbOK, vbCancel}; break;
    case vbAbortRetryIgnore: r.Buttons = {vbAbort, vbRetry, vbIgnore}; break;
    case vbYesNoCancel: r.Buttons = {vbYes, vbNo, vbCancel}; break;
    case vbYesNo: r.Buttons = {vbYes, vbNo}; break;
    case vbRetryCancel: r.Buttons = {vbRetry, vbCancel}; break;
    default: r.Buttons = {vbOK}; break;
    }
    switch (style & 0x70) {
    case vbCritical: r.Icon = MsgIcon::Critical; break;
    case vbQuestion: r.Icon = MsgIcon::Question; break;
    case vbExclamation: r.Icon = MsgIcon::Warning; break;
    case vbInformation: r.Icon = MsgIcon::Information; break;
    default: r.Icon = MsgIcon::None; break;
    }
    r.HelpButton = (style & vbMsgBoxHelpButton) != 0;
    // Bits 8 and 9 hold the default button's index, so 292 >> 8 = 1 picks vbNo. The mask drops the
    // Help bit, which lies higher.
    const int def = (style >> 8) & 0x03;
    // An index beyond the button list, such as 2 with only Yes and No, falls back to the first
    // button.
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

const HelpTopicOpener& CurrentHelpTopicOpener() { return helpOpener(); }

// ---------------------------------------------------------------- folders
namespace {
QString& appDataOverride() {
    static QString s;
    return s;
}
QString& documentsOverride() {
    static QString s;
    return s;
}
// A user folder: the test's choice, else the environment's, else the desktop's; no trailing separator.
QString userFolder(const QString& chosen, const char* variable, QStandardPaths::StandardLocation location) {
    // Empty means "not given" at each stage, so setting an empty override brings the environment
    // variable back into play, and an empty variable counts as unset.
    QString f = chosen;
    if (f.isEmpty()) f = qEnvironmentVariable(variable);
    if (f.isEmpty()) f = QStandardPaths::writableLocation(location);
    while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
    // The size test in the loop keeps a root folder "/" from shrinking to an empty path.
    return f;
}
} // namespace

void SetAppDataFolderOverride(const QString& folder) { appDataOverride() = folder; }

QString GetAppDataFolder() {
    return userFolder(appDataOverride(), "ORVANTA_APPDATA", QStandardPaths::GenericDataLocation);
}

void SetDocumentsFolderOverride(const QString& folder) { documentsOverride() = folder; }

QString GetDocumentsFolder() {
    return userFolder(documentsOverride(), "ORVANTA_DOCUMENTS", QStandardPaths::DocumentsLocation);
}

// ---------------------------------------------------------------- image property values
namespace {
// Only the whole text "n" or "N" matches; "n.gif" is an ordinary image name.
bool isNoImage(const QString& v) { return v.isEmpty() || v.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0; }

void splitAtLastComma(const QString& v, QString& head, QString& tail) {
    const int p = v.lastIndexOf(u',');
    if (p < 0) {
        head = v;
        tail.clear();
        return;
    }
    head = v.left(p);
    // Skips the comma and the one character after it: in "logo.gif, Always" the comma is at 8 and
    // the tail starts at 10. Values must therefore be written with exactly one space there.
    tail = v.mid(p + 2);
}

bool tailIsOneOf(const QString& tail, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (tail.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

QString GetItemImageName(const QString& value) {
    if (isNoImage(value)) return value;
    QString head, tail;
    splitAtLastComma(value, head, tail);
    // The head is used only if the tail is a known placement, so a comma inside a file name
    // survives: "a, b.gif" comes back whole.
    return tailIsOneOf(tail, {"Above Text", "Left of Text", "Below Text", "Right of Text", "Image only"}) ? head
                                                                                                         : value;
}

QString GetSubmenuImageName(const QString& value) {
    if (isNoImage(value)) return value;
    QString head, tail;
    splitAtLastComma(value, head, tail);
    return tailIsOneOf(tail, {"When Submenu Exists", "Always"}) ? head : value;
}

QString GetImagePlacement(const QString& value) {
    if (isNoImage(value)) return QString();
    QString head, tail;
    splitAtLastComma(value, head, tail);
    // The tail is not checked against the known words here; a value without a comma gives an empty
    // text.
    return tail;
}

QString GetBackgroundImageName(const QString& value) {
    const int p = value.indexOf(QLatin1String(", Between BG Fixed Images"), 0, Qt::CaseInsensitive);
    return p >= 0 ? value.left(p) : value;
}

QString GetImageFileName(const QString& value) {
    const int p = value.indexOf(u',');
    // Cuts at the first comma, unlike the placement functions: "logo.gif,32,16" splits into
    // "logo.gif" here and "32,16" in GetImageDimensions.
    return p >= 0 ? value.left(p) : value;
}

QString GetImageDimensions(const QString& value) {
    const int p = value.indexOf(u',');
    return p >= 0 ? value.mid(p + 1) : QStringLiteral("[No Dims]");
}

// ---------------------------------------------------------------- colour texts
void NormalizeHtmlColor(QString& color) {
    if (!color.startsWith(u'#')) color.prepend(u'#');
    if (color.size() > 7) {
        color = QStringLiteral("#000000");
        return;
    }
    QString digits = color.mid(1).toUpper();
    // Short texts are padded on the left, not expanded as in CSS: "#abc" becomes "#000ABC", and an
    // empty text becomes black.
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

QString ColorToHex(qint32 color) {
    // The number is 0x00BBGGRR while the text runs red, green, blue, so the pairs are swapped:
    // 0xDBBBA4 gives "A4BBDB". Padding first keeps the pair positions fixed for small numbers.
    const QString s = Conv::Hex(color).rightJustified(6, u'0');
    return s.mid(4, 2) + s.mid(2, 2) + s.mid(0, 2);
}

QString ColorToHtml(qint32 color) { return u'#' + ColorToHex(color); }

qint32 HexToColor(const QString& hex) {
    // Expects no leading "#", which would shift the pairs. Missing pairs count as zero, so "FF" is
    // pure red, and anything after six characters is ignored.
    const QString t = hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 16);
    // toLongLong accepts signs and surrounding blanks, which are not hex digits, hence the extra
    // tests. An empty text fails through ok.
    if (!ok || t.contains(u'+') || t.contains(u'-') || t.contains(u' ')) RaiseError(ErrNo::TypeMismatch);
    return static_cast<qint32>(v);
}

// ---------------------------------------------------------------- shell
namespace {
ShellOpenHandler& shellHandler() {
    static ShellOpenHandler h;
    return h;
}

// An existing document or folder, never something that would run.
QUrl localTarget(const QString& path) {
    const QFileInfo fi(FileHandling::ToLocalSeparators(path));
    // A relative path is refused because its meaning would depend on the current directory.
    if (!fi.isAbsolute() || !fi.exists()) return QUrl();
    // Links are resolved first, so the tests below and the returned URL concern the real file, not
    // the link's name.
    const QFileInfo real(fi.canonicalFilePath());
    // Folders must be handled before the executable test, since on Unix they normally carry the
    // execute permission too.
    if (real.isDir()) return QUrl::fromLocalFile(real.filePath());
    // A desktop entry can start a program without having the execute permission itself, so its
    // suffix is tested as well.
    if (real.isExecutable() || real.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return QUrl();
    return QUrl::fromLocalFile(real.filePath());
}
} // namespace

QUrl ShellTarget(const QString& target) {
    const QString t = target.trimmed();
    if (t.isEmpty()) return QUrl();
    const int colon = t.indexOf(u':');
    // A colon at index 1 is taken for a drive letter, as in "C:/docs", and leaves the scheme empty
    // so the text is treated as a path.
    const QString scheme = colon > 1 ? t.left(colon).toLower() : QString();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        const QUrl url(t, QUrl::TolerantMode);
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    if (scheme == QLatin1String("mailto")) {
        const QUrl url(t, QUrl::TolerantMode);
        // A mail address has no host; the recipient is in the URL's path.
        return url.isValid() && !url.path().isEmpty() ? url : QUrl();
    }
    if (scheme == QLatin1String("file")) {
        const QUrl url(t, QUrl::TolerantMode);
        // File URLs go through the same tests as plain paths.
        return url.isValid() && url.isLocalFile() ? localTarget(url.toLocalFile()) : QUrl();
    }
    if (!scheme.isEmpty()) return QUrl();
    return localTarget(t);
}

void SetShellOpenHandler(ShellOpenHandler h) { shellHandler() = std::move(h); }

void OpenWithShell(const QString& target) {
    const QUrl url = ShellTarget(target);
    if (url.isEmpty()) return;
    if (shellHandler())
        shellHandler()(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace APIsConstants
