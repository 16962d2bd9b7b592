#pragma once
// The notice of a damaged installation.
#include "compiler/NoticeDialog.h"

class frmCorrupted : public NoticeDialog {
    Q_OBJECT
public:
    explicit frmCorrupted(QWidget* owner = nullptr);
};
