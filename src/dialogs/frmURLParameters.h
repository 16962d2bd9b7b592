#pragma once
// The window features dialog: which parts of the browser window a new window
// shows and, optionally, its height, width, top and left.  Opened modally by
// the link target dialog, it starts from the opener's FrameParameters and
// writes them back on OK only.
#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class SpinField;
class frmTargetFrame;

class frmURLParameters : public QDialog {
    Q_OBJECT
public:
    explicit frmURLParameters(frmTargetFrame* opener);

    // Check1 to Check7: toolbar, status bar, scroll bars, address bar,
    // full screen, menu bar, resizing.
    std::array<QCheckBox*, 7> Check{};
    // The dimension rows 0 to 3: height, width, top, left.
    std::array<QCheckBox*, 4> chkDim{};
    std::array<QLineEdit*, 4> txtDim{};
    std::array<QScrollBar*, 4> scrDim{};
    std::array<SpinField*, 4> Dim{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The features text of the controls as they stand.
    QString BuildFeaturesString() const;
    static QString YesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

    void chkDim_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void readFeatures(const QString& features);
    frmTargetFrame* opener_;
};
