#pragma once
// The text decoration dialog: bold, italic and underline as three toggle
// buttons, shown on a sample text and written as "bold, italic, underlined"
// (in that order) or "none".  Each toggle keeps its state in its Tag, "1"
// pressed and "0" released.
#include "dialogs/PropertyDialog.h"

#include <QPixmap>
#include <array>

class QLabel;
class orvButton;

class frmTextDecoration : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmTextDecoration";
    frmTextDecoration();

    std::array<orvButton*, 3> chkBIU{};  // 0 bold, 1 italic, 2 underline
    std::array<QPixmap, 3> Img0;         // released faces
    std::array<QPixmap, 3> Img1;         // pressed faces
    QLabel* Label1;                      // the sample

    // Binds to the grid of the window that opened the dialog and presses
    // exactly the toggles whose words PropertyValue holds.
    void Initialize();
    void chkBIU_Click(int index);

protected:
    void ApplyValue() override;

private:
    void showSample();
};
