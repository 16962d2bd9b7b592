#pragma once
// A small modal notice: lines of text, each optionally followed by a link
// label, and an "OK" button that closes it.
#include <QDialog>
#include <QList>

class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    struct Line {
        QString Text;
        QString Link;  // shown under the text and opened with the shell; empty: none
    };
    NoticeDialog(const QString& caption, const QList<Line>& lines, QWidget* owner = nullptr);
    // The texts shown, in order (tests).
    QStringList Texts() const;
};
