#pragma once
// The link target dialog, least form: the frame or window name typed in one
// box is the value.
#include "dialogs/PropertyDialog.h"

class frmTargetFrame : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmTargetFrame";
    frmTargetFrame();

    QLineEdit* txtTarget;

    // Binds to the grid of the window that opened the dialog and shows PropertyValue.
    void Initialize();

protected:
    void ApplyValue() override;
};
