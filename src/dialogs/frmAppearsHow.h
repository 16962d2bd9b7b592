#pragma once
// The appearance dialog, least form: the effect and its direction, written
// as "effect, direction".
#include "dialogs/PropertyDialog.h"

#include <QtGlobal>

class QLineEdit;

class frmAppearsHow : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmAppearsHow";
    frmAppearsHow();

    QLineEdit* txtAppears;

    // Binds to the calling grid and shows PropertyValue.
    void Initialize(quintptr callerHwnd);

protected:
    void ApplyValue() override;
};
