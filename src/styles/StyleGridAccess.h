#pragma once
// What the style editor asks of its two style grids besides what the style
// records use (IGroupGrid, IItemGrid): committing the open cell and the help
// and row facts of the current row.  GridAccess<G> reads them from any grid
// class with those members (the item grid, the group grids).
#include <QString>
#include <QtGlobal>

class IStyleGridAccess {
public:
    virtual ~IStyleGridAccess() = default;
    virtual void LeaveCell() = 0;
    // The displayed name of the current row, not trimmed.
    virtual QString GetPropertyName() const = 0;
    // The help title (empty when the row has none) and the help text.
    virtual QString GetHelpLabel1() const = 0;
    virtual QString GetHelpLabel2() const = 0;
    virtual qint32 GetHelpID() const = 0;
    virtual QString GetExampleFileName() const = 0;
    virtual qint16 GetCurrentRow() const = 0;
    virtual bool GetIsStyle(qint16 row) const = 0;
    virtual bool GetEnabled(qint16 row) const = 0;
    // The grid's window handle, which property dialogs compare.
    virtual quintptr hwnd() const = 0;
};

template <class G>
class GridAccess final : public IStyleGridAccess {
public:
    explicit GridAccess(G* grid) : g_(grid) {}
    void LeaveCell() override { g_->LeaveCell(); }
    QString GetPropertyName() const override { return g_->GetPropertyName(); }
    QString GetHelpLabel1() const override { return g_->GetHelpLabel1(); }
    QString GetHelpLabel2() const override { return g_->GetHelpLabel2(); }
    qint32 GetHelpID() const override { return qint32(g_->GetHelpID()); }
    QString GetExampleFileName() const override { return g_->GetExampleFileName(); }
    qint16 GetCurrentRow() const override { return qint16(g_->GetCurrentRow()); }
    bool GetIsStyle(qint16 row) const override { return g_->GetIsStyle(row); }
    bool GetEnabled(qint16 row) const override { return g_->GetEnabled(row); }
    quintptr hwnd() const override { return quintptr(g_->hwnd()); }

private:
    G* g_;
};
