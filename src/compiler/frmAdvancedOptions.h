#pragma once
// "Compiled Subfolders": the three folders below Site_Root into which a
// compile writes the menu file, the library files and the images, each the
// default or a custom subfolder.  It edits only the project-properties
// dialog's working copies (tmpMenuPath, tmpLibraryPath, tmpImagesPath); that
// dialog's Apply takes them into the project.
//
// In the boxes '/' (or '\') separates nested folders.
#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class frmProperties;

class frmAdvancedOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmAdvancedOptions(frmProperties& properties);

    // The row whose box (or, when the box is disabled, whose "..." button)
    // gets the focus at activation: 0 menu, 1 libraries, 2 images.
    int FocusOn = -1;

    QLineEdit* lblSiteRoot;
    // Per row: index 0 "Default", 1 "Custom".
    std::array<QRadioButton*, 2> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    std::array<QRadioButton*, 2> Option3{};
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QPushButton* cmd1;
    QPushButton* cmd2;
    QPushButton* cmd3;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* cmdHelp;

    // The row's option click: Custom enables its box, Default disables it.
    void OptionClick(int row, int index);
    // The row's "...": a folder inside Site_Root.
    void BrowseClick(int row);
    // True when the box may be left (no character a folder name cannot hold).
    bool ValidateBox(QLineEdit* box);
    void Form_Activate();
    void btnOK_Click();
    void btnCancel_Click();
    void cmdHelp_Click();

    // True when a subfolder is a path relative to Site_Root that stays inside
    // it: not absolute, no ".." step, and (given a root) below the root.
    static bool IsSafeSubfolder(const QString& path, const QString& root);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Row {
        std::array<QRadioButton*, 2>* Options;
        QLineEdit* Box;
        QPushButton* Browse;
        QString* WorkingCopy;
        QString DefaultValue;
        QString BrowseTitle;
    };
    std::array<Row, 3> rows_;
    frmProperties& properties_;
    QString root_;
    bool validating_ = false;
};
