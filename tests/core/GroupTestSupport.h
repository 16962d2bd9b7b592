#pragma once
// Shared pieces of the group record tests: a group grid that logs every call
// and a fixture that also resets the main menu position.
#include "ModelTestSupport.h"

#include "grids/group/IGroupGrid.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

// A group grid of rows 0 to lastRow that stores what it is given and logs
// every call in order; error 9 outside its rows.
class FakeGroupGrid : public IMenuGrid {
public:
    explicit FakeGroupGrid(const QString& name = QStringLiteral("prctlSubmenu"), int lastRow = 23)
        : name_(name), lastRow_(lastRow) {}

    QStringList Log;
    QVariant Values[27];
    bool Flags[27] = {};
    QString Style;

    void SetProperty(qint16 row, const QVariant& value) override {
        check(row);
        Log << QStringLiteral("SetProperty %1").arg(row);
        Values[row] = value;
    }
    QVariant GetProperty(qint16 row) override {
        check(row);
        Log << QStringLiteral("GetProperty %1").arg(row);
        return Values[row];
    }
    void SetEnabled(qint16 row, bool flag) override {
        check(row);
        Log << QStringLiteral("SetEnabled %1").arg(row);
        Flags[row] = flag;
    }
    bool GetEnabled(qint16 row) override {
        check(row);
        Log << QStringLiteral("GetEnabled %1").arg(row);
        return Flags[row];
    }
    void SetStyle(const QString& name) override {
        Log << QStringLiteral("SetStyle");
        Style = name;
    }
    void RefreshPropertyValues() override { Log << QStringLiteral("Refresh"); }
    void RefreshPropertyValuesNew(qint16 row) override {
        check(row);
        Log << QStringLiteral("RefreshNew %1").arg(row);
    }
    void RefreshImagePropertyValues() override { Log << QStringLiteral("RefreshImages"); }
    QString Name() const override { return name_; }
    void LeaveCell() override { Log << QStringLiteral("LeaveCell"); }
    void OpenCustomizeView() override { Log << QStringLiteral("OpenCustomizeView"); }

private:
    void check(qint16 row) const {
        if (row < 0 || row > lastRow_) RaiseError(ErrNo::SubscriptOutOfRange);
    }
    QString name_;
    int lastRow_;
};

class GroupTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        ModelTest::TearDown();
    }

    // A group as the tree editor makes it: bound to a grid, then reset.
    static std::shared_ptr<SubmenuObj> newGroup(RecordGrid grid = RecordGrid::None) {
        auto g = std::make_shared<SubmenuObj>();
        g->RefObj = grid;
        g->SetDefaultValues();
        return g;
    }
    static std::shared_ptr<MenuObj> newMenu(RecordGrid grid = RecordGrid::None) {
        auto m = std::make_shared<MenuObj>();
        m->RefObj = grid;
        m->SetDefaultValues();
        return m;
    }

private:
    static void reset() {
        Constants::RelativeCorner = Constants::MainMenuX = Constants::MainMenuY = 0;
    }
};
