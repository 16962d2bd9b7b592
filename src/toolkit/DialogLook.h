#pragma once
// Small pieces the program's dialogs share: the form colour, link labels,
// wrapped texts, length-limited note boxes and keyed page trees.
#include <QLabel>
#include <QtGlobal>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The dialogs' background colour &HDED2CC (0x00BBGGRR).
inline constexpr qint32 DialogBackColor = 0xDED2CC;

// Paints the widget's background in a colour number (0x00BBGGRR).
void SetBackColor(QWidget* widget, qint32 color);
// The QColor of a colour number (0x00BBGGRR).
QColor ColorOf(qint32 color);

// A push button with its caption and object name.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
// A label whose text wraps.
QLabel* WrappedLabel(const QString& text, QWidget* parent);
// A text box of several lines that takes at most `limit` characters.
void LimitTextLength(QPlainTextEdit* box, int limit);
// The node of a page tree whose Qt::UserRole data is the key, or nullptr.
QTreeWidgetItem* FindNodeByKey(const QTreeWidget* tree, const QString& key);

// A label drawn as a link: blue text, a hand pointer, Clicked on a left click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};
