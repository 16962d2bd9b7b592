/*
 * Keeps the registry of loaded dialogs by name and closes them together. Its pointers turn null
 * when a window is destroyed, so a stale entry reads as not loaded. Both unload functions share
 * one pass, which raises a flag that PropertyDialog::closeEvent reads, so that a dialog closed
 * here does not accept its value. KeepOpen exempts one dialog from that pass for a time.
 */
#include "dialogs/PropertyDialogs.h"

#include "base/APIsConstants.h"
#include "dialogs/PropertyDialog.h"
#include "toolkit/WindowHelpers.h"

#include <QDeadlineTimer>
#include <QHash>
#include <exception>

namespace PropertyDialogs {

bool PropertyDialogOpen = false;

namespace {
QHash<QString, QPointer<QWidget>>& loaded() {
    static QHash<QString, QPointer<QWidget>> h;
    return h;
}
bool& unloading() {
    static bool b = false;
    return b;
}
// One dialog at a time: a later KeepOpen replaces the earlier one.
struct Kept {
    QPointer<QWidget> Dialog;
    QDeadlineTimer Until;
};
Kept& keptDialog() {
    static Kept k;
    return k;
}
bool kept(const QWidget* dialog) {
    const Kept& k = keptDialog();
    return k.Dialog && k.Dialog == dialog && !k.Until.hasExpired();
}
} // namespace

void KeepOpen(QWidget* dialog, qint64 ms) {
    // ShowOwnModal passes -1, which never expires, while its window shows, then 2000 for two more
    // seconds.
    keptDialog() = {dialog, ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms)};
}

// Unloading goes through these names in this order; a dialog registered under another name is not
// reached by it.
const QStringList& Names() {
    static const QStringList names = {
        QStringLiteral("frmItemPadding"), QStringLiteral("frmItemMargin"), QStringLiteral("frmHeaderFooter"),
        QStringLiteral("frmFontSize"), QStringLiteral("frmTextDecoration"), QStringLiteral("frmBorder"),
        QStringLiteral("frmItemDimension"), QStringLiteral("frmTargetFrame"), QStringLiteral("frmMenuType"),
        QStringLiteral("frmAppearsHow"), QStringLiteral("frmAppearsWhere"), QStringLiteral("frmAlignsWith"),
        QStringLiteral("frmMenuPosition"), QStringLiteral("frmAdvMenuPosition"), QStringLiteral("frmSeparator"),
    };
    return names;
}

void Register(const QString& name, QWidget* dialog) { loaded().insert(name, dialog); }

QWidget* Find(const QString& name) { return loaded().value(name); }

void Forget(const QString& name, const QWidget* dialog) {
    // A closing dialog leaves the entry alone when another instance already holds the name.
    if (loaded().value(name) == dialog) loaded().remove(name);
}

bool Unloading() { return unloading(); }

namespace {
// A dialog on the screen that has not been active since it showed.
bool stillOpening(const QWidget* w) {
    const auto* dialog = qobject_cast<const PropertyDialog*>(w);
    return dialog && dialog->isVisible() && !dialog->HasBeenActive();
}

void unload(bool keepOpening) {
    // Closing a window can move the activation and ask for unloading again; the nested call
    // returns at once.
    if (unloading()) return;
    unloading() = true;
    for (const QString& name : Names()) {
        const QPointer<QWidget> w = loaded().value(name);
        if (!w) {
            loaded().remove(name);
            continue;
        }
        if (kept(w) || (keepOpening && stillOpening(w))) continue;
        // The header and footer editor is closed if visible, but stays registered and is not
        // deleted here.
        const bool keep = name == QLatin1String(HeaderFooterName);
        if (!keep) loaded().remove(name);
        try {
            if (!keep || w->isVisible()) w->close();
        } catch (const std::exception&) {
            // One dialog failing to close does not keep the others open.
        }
        // Tested again because close() may have destroyed the window. A dialog whose closeEvent
        // already called deleteLater is still deleted once.
        if (!keep && w) w->deleteLater();
    }
    unloading() = false;
}
} // namespace

void UnloadAll() { unload(false); }

// Spares dialogs that are visible but not yet activated, which UnloadAll closes too.
void UnloadLeftForMainWindow() { unload(true); }

} // namespace PropertyDialogs

// The program-wide helper: windows that know nothing of the dialogs (the main
// window activated, a minimised window's menu) close them all through it.
void APIsConstants::UnloadPropertyDialogs() { PropertyDialogs::UnloadAll(); }

void APIsConstants::UnloadPropertyDialogsLeftForMainWindow() { PropertyDialogs::UnloadLeftForMainWindow(); }
