#include "dialogs/PropertyDialogs.h"

#include "base/APIsConstants.h"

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
} // namespace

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
    if (loaded().value(name) == dialog) loaded().remove(name);
}

bool Unloading() { return unloading(); }

void UnloadAll() {
    if (unloading()) return;
    unloading() = true;
    for (const QString& name : Names()) {
        const QPointer<QWidget> w = loaded().value(name);
        if (!w) {
            loaded().remove(name);
            continue;
        }
        const bool keep = name == QLatin1String(HeaderFooterName);
        if (!keep) loaded().remove(name);
        try {
            if (!keep || w->isVisible()) w->close();
        } catch (const std::exception&) {
            // One dialog failing to close does not keep the others open.
        }
        if (!keep && w) w->deleteLater();
    }
    unloading() = false;
}

} // namespace PropertyDialogs

// The program-wide helper: windows that know nothing of the dialogs (the main
// window activated, a minimised window's menu) close them all through it.
void APIsConstants::UnloadPropertyDialogs() { PropertyDialogs::UnloadAll(); }
