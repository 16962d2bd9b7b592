#pragma once
// A pane with a title bar of buttons (switch, detach, minimise, restore,
// close) over its content: the common frame of the preview and help-tips
// panes.  Heights are in twips where the program talks about them.
#include <QWidget>

class QLabel;
class QToolButton;

class TitledPane : public QWidget {
    Q_OBJECT
public:
    TitledPane(const QString& caption, QWidget* parent = nullptr);

    // Height of the title bar in twips; a pane this high shows its title only.
    long TitleHeight;

    // Lays out the minimise and restore buttons for the pane's current height.
    void FixMinMaxButtons();
    void HideMinMaxButtons();
    void MakeSwitchVisible();
    void SetCaption(const QString& caption);
    QWidget* Content() const { return content_; }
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

private:
    static constexpr int TitlePixels = 19;
    QWidget* title_;
    QLabel* caption_;
    QWidget* content_;
    QToolButton* switch_;
    QToolButton* detach_;
    QToolButton* minimize_;
    QToolButton* maximize_;
    QToolButton* close_;
    bool minMaxHidden_ = false;
};
