#pragma once
// Small pieces the program's dialogs share: the form colour and link labels.
#include <QLabel>
#include <QtGlobal>

// The dialogs' background colour &HDED2CC (0x00BBGGRR).
inline constexpr qint32 DialogBackColor = 0xDED2CC;

// Paints the widget's background in a colour number (0x00BBGGRR).
void SetBackColor(QWidget* widget, qint32 color);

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
