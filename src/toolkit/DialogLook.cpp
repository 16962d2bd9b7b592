/*
 * Builds, styles and searches the small widgets that dialogs share. Colour numbers pass through
 * ColorOf before they reach a palette. LimitTextLength and LinkLabel go on working after set-up:
 * the first reacts to each text change, the second turns a mouse release into Clicked.
 */
#include "toolkit/DialogLook.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

// A child widget does not paint its palette's Window colour by itself, so the automatic fill has
// to be on.
void SetBackColor(QWidget* widget, qint32 color) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, ColorOf(color));
    widget->setPalette(pal);
}

// Red sits in the low byte: 0xDED2CC gives red 0xCC (204), green 0xD2 (210) and blue 0xDE (222).
QColor ColorOf(qint32 color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

void LimitTextLength(QPlainTextEdit* box, int limit) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit) return;
        // Without the block setPlainText would emit textChanged again and re-enter this handler.
        const QSignalBlocker block(box);
        QTextCursor cursor = box->textCursor();
        // setPlainText puts the cursor back at the start, so its place is kept: with limit 10,
        // position 12 becomes 10 and position 4 stays 4.
        const int position = qMin(cursor.position(), limit);
        box->setPlainText(text.left(limit));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

QTreeWidgetItem* FindNodeByKey(const QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    // Blue while it can be clicked; a disabled link greys like any label.
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
    setPalette(pal);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A release outside the label, after dragging off it, is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Clicked();
}
