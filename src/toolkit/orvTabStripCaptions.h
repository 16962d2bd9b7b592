#pragma once
// The page "Tab Captions" that edits a tab strip's captions: it lists them in
// tab order, edits the selected one, adds, deletes and moves entries, and on
// Apply writes the number of tabs and every caption back into the strip.
// The list is the only copy of the captions until Apply.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class orvTabStrip;

class orvTabStripCaptions : public QDialog {
    Q_OBJECT
public:
    explicit orvTabStripCaptions(QWidget* parent = nullptr);

    // The strip is shown on the page (its captions fill the list).
    void SelectionChanged(orvTabStrip* strip);
    // Writes the list into the strip.
    void ApplyChanges();
    // The page holds changes not applied yet.
    bool Changed() const { return changed_; }

    QLabel* lblCaption;
    QLineEdit* txtCaption;
    QListWidget* cmbCaptions;
    // 0 "Down", 1 "Up", 2 "Add", 3 "Delete".
    std::array<QPushButton*, 4> cmd{};

    void cmd_Click(int index);

private:
    void cmbCaptions_Click();
    void txtCaption_Change();

    orvTabStrip* strip_ = nullptr;
    bool updating_ = false;
    bool changed_ = false;
};
