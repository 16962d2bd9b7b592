#pragma once
// A pane with a title strip over its content: the common frame of the preview
// and help-tips panes.  The strip carries the caption and the title buttons
// (switch at its left end; detach, the shared place of minimise and restore,
// and close at its right end).  Docked, a double click on the strip minimises
// or restores the pane; in a floating window (Movable) dragging the strip moves
// that window.  What the buttons do is the host's: the pane only signals.
#include <QPoint>
#include <QWidget>

class QLabel;
class QToolButton;

class TitledPane : public QWidget {
    Q_OBJECT
public:
    TitledPane(const QString& caption, QWidget* parent = nullptr);

    // Height of the title strip in twips; a pane this high shows its title only.
    long TitleHeight;
    // True in a floating window: the strip moves the window, a double click does nothing.
    bool Movable = false;

    // Brings the minimise button to the front of the place it shares with restore.
    void FixMinMaxButtons();
    // Hides minimise and restore (a floating pane has neither).
    void HideMinMaxButtons();
    // Shows the switch button and hides minimise, restore and detach.
    void MakeSwitchVisible();
    // The detach button now docks the pane again.
    void ChangeAttachTooltip();
    void SetCaption(const QString& caption);
    QWidget* Content() const { return content_; }
    QWidget* TitleStrip() const { return title_; }
    // The pane's height in twips.
    long HeightTwips() const;

    QToolButton* SwitchButton() const { return switch_; }
    QToolButton* DetachButton() const { return detach_; }
    QToolButton* MinimizeButton() const { return minimize_; }
    QToolButton* MaximizeButton() const { return maximize_; }
    QToolButton* CloseButton() const { return close_; }

signals:
    void switchClicked();
    void detachClicked();
    void minimizeClicked();
    void maximizeClicked();
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The height of the title strip, in pixels of the dialog font it was made for.
    static constexpr int TitlePixels = 19;
    // Twips to pixels at the screen's resolution.
    static int px(long twips);

private:
    // A title button: the shared place shows restore after a minimise and
    // minimise after anything else; then the host hears of it.
    void titleButton_Click(QToolButton* button);
    QWidget* title_;
    QLabel* caption_;
    QWidget* content_;
    QToolButton* switch_;
    QToolButton* detach_;
    QToolButton* minimize_;
    QToolButton* maximize_;
    QToolButton* close_;
    bool minMaxHidden_ = false;
    // The pointer's last screen position while the strip drags the window by hand.
    QPoint dragFrom_;
    bool dragging_ = false;
};
