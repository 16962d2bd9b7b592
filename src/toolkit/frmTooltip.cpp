/*
 * Shows a short-lived hint window just above the mouse pointer. ShowHint closes the present hint,
 * reads the pointer position, loads a new window, sets its text and places it; a single-shot timer
 * closes it after two seconds. A shared QPointer tracks the current hint and WA_DeleteOnClose
 * frees it, so callers must not keep the returned pointer beyond the closing.
 */
#include "toolkit/frmTooltip.h"

#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
QPointer<frmTooltip>& loaded() {
    static QPointer<frmTooltip> w;
    return w;
}
frmTooltip::PointerSource& pointerSource() {
    static frmTooltip::PointerSource s;
    return s;
}
} // namespace

frmTooltip::frmTooltip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), Label1(new QLabel(this)), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmTooltip"));
    // A hint still open does not keep the application running once the last ordinary window has
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setMargin(4);
    Label1->setAutoFillBackground(true);
    {
        QPalette p = Label1->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Base));
        p.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
        Label1->setPalette(p);
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(1, 1, 1, 1);
    col->addWidget(Label1);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmTooltip::Timer1_Timer);
    // The two seconds run from construction, not from show().
    Timer1->start();
    loaded() = this;
}

frmTooltip::~frmTooltip() {
    // Cleared only while it still points here, since a newer hint may have taken the slot.
    if (loaded() == this) loaded() = nullptr;
}

frmTooltip* frmTooltip::Loaded() { return loaded(); }

void frmTooltip::Unload() {
    if (frmTooltip* w = loaded()) {
        // Emptied before close(), so Loaded() already gives null while the close is being handled.
        loaded() = nullptr;
        w->close();
    }
}

frmTooltip* frmTooltip::Load(QWidget* owner) {
    Unload();
    return new frmTooltip(owner);
}

void frmTooltip::Timer1_Timer() {
    if (loaded() == this) loaded() = nullptr;
    close();
}

void frmTooltip::PlaceAt(QPoint bottomLeft) {
    // The size must follow the new text first, because the move needs the final height: a pointer
    // at y = 300 and a hint 24 high put the top at 276.
    adjustSize();
    move(bottomLeft.x(), bottomLeft.y() - height());
}

frmTooltip* frmTooltip::ShowHint(const QString& text, QWidget* owner) {
    Unload();
    const QPoint pointer = PointerPos();
    frmTooltip* hint = Load(owner);
    hint->Label1->setText(text);
    hint->PlaceAt(pointer);
    hint->show();
    return hint;
}

void frmTooltip::SetPointerSource(PointerSource source) { pointerSource() = std::move(source); }

QPoint frmTooltip::PointerPos() { return pointerSource() ? pointerSource()() : QCursor::pos(); }
