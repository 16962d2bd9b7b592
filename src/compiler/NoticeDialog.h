#pragma once
// A small modal notice: lines of text, each optionally followed by a link
// label, and an "OK" button that closes it.
#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    struct Line {
        Line(const QString& text, const QString& link = QString(), const QString& shown = QString())
            : Text(text), Link(link), Shown(shown) {}
        QString Text;
        QString Link;   // shown under the text and opened with the shell; empty: none
        QString Shown;  // what the link label shows; empty: the link itself
    };
    NoticeDialog(const QString& caption, const QList<Line>& lines, QWidget* owner = nullptr);
    // The texts shown, in order (tests).
    QStringList Texts() const;

protected:
    // The link labels in the order of their lines, and the "OK" button.
    QList<QLabel*> LinkLabels;
    QPushButton* OkButton;
};
