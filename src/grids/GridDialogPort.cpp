#include "grids/GridDialogPort.h"

namespace {
class NoDialogs final : public GridDialogPort {
public:
    void OpenFontSize(QWidget*, const QString&, const QString&) override {}
    void OpenItemDimension(QWidget*, const QString&, const QString&) override {}
    void OpenTextDecoration(QWidget*, const QString&, const QString&) override {}
    void OpenTargetFrame(QWidget*, const QString&, const QString&) override {}
    void OpenItemMargin(QWidget*, const QString&, const QString&) override {}
    void OpenItemPadding(QWidget*, const QString&, const QString&) override {}
    void OpenSeparator(QWidget*, const QString&, const QString&) override {}
    void OpenBorder(QWidget*, const QString&, const QString&, bool, quintptr) override {}
    void OpenMenuType(QWidget*, const QString&, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenAppearsHow(QWidget*, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenAppearsWhere(QWidget*, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenAlignsWith(QWidget*, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenMenuPosition(QWidget*, const QString&, const QString&) override {}
    void OpenHeaderFooter(QWidget*, const QString&, IPropertyDialogTarget*, bool) override {}
    void ShowPageNotFound(QWidget*) override {}
    bool BorderOrSeparatorShown() override { return false; }
    bool RaisePaddingShown() override { return false; }
};
} // namespace

GridDialogPort& GridDialogPort::None() {
    static NoDialogs none;
    return none;
}
