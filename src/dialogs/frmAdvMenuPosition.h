#pragma once
// The per-browser offsets window: seven pairs of extra pixel offsets for the
// main menu, one pair per browser, read from and written to the main
// window's offset table.  It writes the table when another window of the
// program becomes active (and then closes) and whenever it closes; Esc keeps
// what was typed.  A box that holds no number leaves its entry alone.
#include "dialogs/PropertyDialog.h"

#include <array>

class QScrollBar;
class SpinField;

class frmAdvMenuPosition : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmAdvMenuPosition";
    static constexpr int Browsers = 7;
    frmAdvMenuPosition();

    std::array<QLineEdit*, Browsers> txtX{};
    std::array<QLineEdit*, Browsers> txtY{};
    std::array<QScrollBar*, Browsers> scrX{};
    std::array<QScrollBar*, Browsers> scrY{};

    // Writes the boxes into the table; marks the project changed when an
    // entry really changes.
    void WriteBack();
    void Form_Deactivate() override;

protected:
    void ApplyValue() override {}
    void closeEvent(QCloseEvent* e) override;
};
