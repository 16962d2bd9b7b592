#pragma once
// The main window hears its three property grids through one shape: the
// grid's four events and what the window asks of the grid while it handles
// them (the current row and its name, the help texts, the row's kind and
// customisation, removing a customisation, the flashing signal, the row
// names).  GridEventsOf wraps a grid control that has these members and
// signals under their own names; tests hand the window sources of their own.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <concepts>
#include <functional>


class GridEventSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The name of the current row as shown (indented rows keep their blanks).
    virtual QString GetPropertyName() const = 0;
    // The current row's trimmed name (empty without a current row) and its help text.
    virtual QString GetHelpLabel1() const = 0;
    virtual QString GetHelpLabel2() const = 0;
    virtual qint32 GetHelpID() const = 0;
    virtual QString GetExampleFileName() const = 0;
    virtual qint16 GetCurrentRow() const = 0;
    virtual bool GetIsStyle(qint16 row) const = 0;
    // False for the rows that belong to the whole menu (main menu grid only).
    virtual bool GetCanApply(qint16) const { return true; }
    // The row's customisation flag as the grid shows it.
    virtual bool GetEnabled(qint16 row) = 0;
    // Clears the current row's customisation; raises ChangeEnabled unless silent.
    virtual void RemoveCutomization(bool silent = false) = 0;
    virtual void EnableTimer3() = 0;
    // Row names by row number ("XXX" for a heading without a value).
    virtual QList<QPair<QString, QString>> getPropertyArrayName() const = 0;
    // The grid control's own help context (F1).
    virtual void SetHelpContext(qint32) {}

signals:
    void Change(qint16 row);
    void ChangeEnabled(qint16 row);
    void HelpPaneInfoChange();
    void ChangeStyle(const QString& styleName);
};

template <class Grid>
class GridEventsOf : public GridEventSource {
public:
    explicit GridEventsOf(Grid* grid, QObject* parent = nullptr) : GridEventSource(parent), grid_(grid) {
        connect(grid, &Grid::Change, this, &GridEventSource::Change);
        connect(grid, &Grid::ChangeEnabled, this, &GridEventSource::ChangeEnabled);
        connect(grid, &Grid::HelpPaneInfoChange, this, &GridEventSource::HelpPaneInfoChange);
        connect(grid, &Grid::ChangeStyle, this, [this](const QVariant& v) { emit ChangeStyle(v.toString()); });
    }
    QString GetPropertyName() const override { return grid_->GetPropertyName(); }
    QString GetHelpLabel1() const override { return grid_->GetHelpLabel1(); }
    QString GetHelpLabel2() const override { return grid_->GetHelpLabel2(); }
    qint32 GetHelpID() const override { return grid_->GetHelpID(); }
    QString GetExampleFileName() const override { return grid_->GetExampleFileName(); }
    qint16 GetCurrentRow() const override { return grid_->GetCurrentRow(); }
    bool GetIsStyle(qint16 row) const override { return grid_->GetIsStyle(row); }
    bool GetCanApply(qint16 row) const override {
        if constexpr (requires { grid_->GetCanApply(row); })
            return grid_->GetCanApply(row);
        else
            return true;
    }
    bool GetEnabled(qint16 row) override { return grid_->GetEnabled(row); }
    void RemoveCutomization(bool silent) override { grid_->RemoveCutomization(silent); }
    void EnableTimer3() override { grid_->EnableTimer3(); }
    QList<QPair<QString, QString>> getPropertyArrayName() const override {
        if constexpr (requires { grid_->getPropertyArrayName(); })
            return grid_->getPropertyArrayName();
        else
            return {};
    }
    void SetHelpContext(qint32 id) override { grid_->setProperty("HelpContextID", id); }

private:
    Grid* grid_;
};

namespace GridEvents {
// The rows of the submenu group grid by number, as its getPropertyArrayName
// gives them.
QList<QPair<QString, QString>> GroupRowNames();
// A main menu grid row as the submenu grid's row of the same property, and
// back; 0 for a row without a counterpart.
qint16 MapMenuRowToGroupRow(qint16 menuRow);
qint16 MapGroupRowToMenuRow(qint16 groupRow);
// The style editor's two grids as the value commands read them on the style
// tab: the current row of its group-style grid (group) or item-style grid
// (-1 without one; empty: -1), and whether its item-style grid has the focus
// (empty: whether an item style is selected).  The style editor sets them.
extern std::function<qint16(bool group)> StyleGridCurrentRow;
extern std::function<bool()> StyleFocusOnItem;
qint16 StyleCurrentRow(bool group);
bool FocusOnItem();
} // namespace GridEvents
