/*
 * Gives the combo boxes of a form a flat or sunken look by taking over their paint events.
 * SubclassFormCombos puts one shared event filter on each combo, and the filter hands painting to
 * PaintFlatCombo. All settings live in dynamic properties of the combo itself and are read at
 * every paint, so the filter keeps no state.
 */
#include "toolkit/modSubCombo1.h"

#include "base/APIsConstants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <qdrawutil.h>

namespace modSubCombo1 {

namespace {
constexpr int ButtonWidth = 13;

// An explicit "Style" property wins; otherwise an editable combo counts as 0 and any other as 2.
// In the painting, style 1 has no button and only style 2 draws the text.
int styleOf(const QComboBox* combo) {
    const QVariant own = combo->property("Style");
    if (own.isValid()) return own.toInt();
    return combo->isEditable() ? 0 : 2;
}

bool keepsOwnPainting(const QComboBox* combo) { return combo->property("KeepOwnPainting").toInt() != 0; }

QColor sys(qint32 number) { return ColorOf(TranslateColor(number)); }

void drawArrow(QPainter& p, const QRect& button, const QColor& colour) {
    // A small downward triangle, centred in the button.
    const QPointF c = QRectF(button).center();
    QPainterPath arrow;
    arrow.moveTo(c.x() - 3.5, c.y() - 1.5);
    arrow.lineTo(c.x() + 3.5, c.y() - 1.5);
    arrow.lineTo(c.x(), c.y() + 2.0);
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(arrow);
    p.restore();
}

class FlatPainter : public QObject {
public:
    static FlatPainter* Instance() {
        // The guarded pointer lets a new filter be made should the old one ever be deleted.
        static QPointer<FlatPainter> f;
        if (!f) f = new FlatPainter;
        return f;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* combo = qobject_cast<QComboBox*>(watched);
        // Returning false lets the combo paint itself, so "KeepOwnPainting" can be switched
        // without removing the filter.
        if (!combo || keepsOwnPainting(combo)) return false;
        PaintFlatCombo(combo);
        return true;
    }
};
} // namespace

// Also reaches combos nested deeper in the form. It may be called again to change the look: the
// filter goes on once, while the flag is stored each time.
void SubclassFormCombos(QWidget* form, bool flag) {
    if (!form) return;
    for (QComboBox* combo : form->findChildren<QComboBox*>()) {
        if (!combo->property("OrigProcAddr").toBool()) {
            combo->installEventFilter(FlatPainter::Instance());
            combo->setProperty("OrigProcAddr", true);
        }
        combo->setProperty("FixedSingle", flag ? 1 : 0);
        combo->update();
    }
}

bool IsFlat(const QComboBox* combo) {
    return combo && combo->property("OrigProcAddr").toBool() && !keepsOwnPainting(combo);
}

// Opens a painter on the combo itself, which Qt allows only during a paint event, so call it from
// there.
void PaintFlatCombo(QComboBox* combo) {
    const int style = styleOf(combo);
    QColor fore, back;
    if (combo->isEnabled()) {
        fore = combo->palette().color(QPalette::Text);
        back = combo->palette().color(QPalette::Base);
    } else {
        fore = sys(qint32(0x8000000Bu));
        back = sys(qint32(0x80000013u));
    }
    const bool edged = combo->property("FixedSingle").toInt() != 0;
    const QRect client = combo->rect();
    const int right = client.width(), bottom = client.height();
    // The image is sized in device pixels but drawn in logical ones: 100 x 24 at a ratio of 2
    // makes 200 x 48, which stays sharp.
    QImage surface(client.size() * combo->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(combo->devicePixelRatio());
    {
        QPainter p(&surface);
        p.fillRect(client, back);
        const QColor face = sys(qint32(0x8000000Fu));
        QRect button;
        if (!edged) {
            p.setPen(fore);
            p.setBrush(Qt::NoBrush);
            p.drawRect(client.adjusted(0, 0, -1, -1));
            if (style != 1) {
                button = QRect(right - ButtonWidth, 0, ButtonWidth, bottom);
                p.setBrush(face);
                p.drawRect(button.adjusted(0, 0, -1, -1));
            }
        } else {
            const QPalette pal = combo->palette();
            qDrawShadePanel(&p, client, pal, true, 1);
            if (style != 1) {
                // At a width of 100 the button covers x 85 to 97, leaving two pixels for the
                // sunken edge; the flat button above covers 87 to 99.
                button = QRect(right - 15, 2, ButtonWidth, bottom - 4);
                qDrawShadePanel(&p, button, pal, false, 1, &pal.brush(QPalette::Button));
                p.fillRect(button.adjusted(1, 1, -1, -1), face);
            }
        }
        if (style != 1) drawArrow(p, button, edged ? sys(qint32(0x80000008u)) : fore);
        if (style == 2 && combo->currentIndex() >= 0) {
            // Both corners are inclusive. At a width of 100 the text runs from x 4 to 83 and so
            // ends before the button in either look.
            const QRect text = QRect(QPoint(4, 0), QPoint(right - (ButtonWidth + 3) - 1, bottom - 1));
            p.setFont(combo->font());
            p.setPen(fore);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, combo->currentText());
        }
    }
    QPainter screen(combo);
    screen.drawImage(0, 0, surface);
}

} // namespace modSubCombo1
