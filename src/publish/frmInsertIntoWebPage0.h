#pragma once
// The first step of linking a compiled menu into web pages (choose the
// compiled menu file), in the least form its opener needs until page linking
// is built: a window shown modally over the main window.
#include <QDialog>

class frmInsertIntoWebPage0 : public QDialog {
    Q_OBJECT
public:
    explicit frmInsertIntoWebPage0(QWidget* owner = nullptr);
};
