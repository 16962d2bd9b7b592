/*
 * Keeps at most one hint window behind a guarded static pointer. Load replaces the window on
 * record, its timer starts in the constructor, and Unload ends it, whether called from outside or
 * by the timer.
 */
#include "dialogs/frmTooltip.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<frmTooltip>& loaded() {
    static QPointer<frmTooltip> form;
    return form;
}
} // namespace

frmTooltip::frmTooltip(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmTooltip"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(Label1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [] { Unload(); });
    Timer1->start();
}

frmTooltip* frmTooltip::Load(QWidget* owner) {
    Unload();
    loaded() = new frmTooltip(owner);
    return loaded();
}

frmTooltip* frmTooltip::Instance() { return loaded(); }

bool frmTooltip::IsLoaded() { return !loaded().isNull(); }

// The pointer is emptied before the close, so IsLoaded is already false while the window closes.
// WA_DeleteOnClose then frees the form. A call with nothing loaded returns early.
void frmTooltip::Unload() {
    frmTooltip* form = loaded();
    loaded() = nullptr;
    if (!form) return;
    form->Timer1->stop();
    form->close();
}
