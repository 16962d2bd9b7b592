#pragma once
// The menu type dialog, least form: Vertical, Horizontal or MenuBar, with or
// without uniform items.  Its window takes the cell text as the current
// value when it is created; Initialize reads PropertyValue again as the
// kind of the calling grid ("Menu", or "Submenu" for the submenu captions).
#include "dialogs/PropertyDialog.h"

#include <QtGlobal>

class QCheckBox;
class QComboBox;
class QLabel;

class frmMenuType : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmMenuType";
    frmMenuType();

    QLabel* lblType;
    QComboBox* cmbType;
    QCheckBox* chkUniform;
    // The cell text the window was created with, and the caller's kind.
    QString LoadedValue;
    QString CallerKind;

    void Initialize(quintptr callerHwnd);

protected:
    void ApplyValue() override;
};
