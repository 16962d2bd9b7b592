#pragma once
// The notice that the server-side menus add-in is too old.
#include "compiler/NoticeDialog.h"

class frmDynamicMsg : public NoticeDialog {
    Q_OBJECT
public:
    explicit frmDynamicMsg(QWidget* owner = nullptr);
};
