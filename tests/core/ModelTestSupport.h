#pragma once
// Shared pieces of the model tests: a grid that logs every call, read access
// to an item's derived private state, and a fixture that gives each test a
// clean image list, gallery state and style collection.
#include "TestSupport.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "grids/item/IItemGrid.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "styles/StyleCollection.h"
#include "model/GalleryState.h"

#include <QStringList>
#include <gtest/gtest.h>

// An item grid that stores what it is given and logs every call in order.
class FakeItemGrid : public IItemGrid {
public:
    QStringList Log;
    QVariant Values[26][6];
    bool Flags[26] = {};
    QString Style;

    void SetProperty(qint16 row, quint8 state, const QVariant& value) override {
        check(row, state);
        Log << QStringLiteral("SetProperty %1,%2").arg(row).arg(state);
        Values[row][state] = value;
    }
    QVariant GetProperty(qint16 row, qint16 state) override {
        check(row, state);
        Log << QStringLiteral("GetProperty %1,%2").arg(row).arg(state);
        return Values[row][state];
    }
    void SetEnabled(qint16 row, bool flag) override {
        check(row, 1);
        Log << QStringLiteral("SetEnabled %1").arg(row);
        Flags[row] = flag;
    }
    bool GetEnabled(qint16 row) override {
        check(row, 1);
        Log << QStringLiteral("GetEnabled %1").arg(row);
        return Flags[row];
    }
    void SetStyle(const QString& styleName) override {
        Log << QStringLiteral("SetStyle");
        Style = styleName;
    }
    void RefreshPropertyValues() override { Log << QStringLiteral("Refresh"); }
    void RefreshPropertyValuesNew(qint16 row) override { Log << QStringLiteral("RefreshNew %1").arg(row); }
    void RefreshImagePropertyValues() override { Log << QStringLiteral("RefreshImages"); }
    void OpenCustomizeView() override { Log << QStringLiteral("OpenCustomizeView"); }
    QString Name() const override { return QStringLiteral("prctlItem"); }

    // Log entries that start with a prefix.
    QStringList Calls(const QString& prefix) const {
        QStringList out;
        for (const QString& l : Log)
            if (l.startsWith(prefix)) out << l;
        return out;
    }

private:
    static void check(qint16 row, int state) {
        if (row < 0 || row > 25 || state < 1 || state > 5) RaiseError(ErrNo::SubscriptOutOfRange);
    }
};

// Read access to an item's private derived state (state 1, 2 or 3).
struct ItemObjPeek {
    static quint8 TextBold(const ItemObj& i, int s) { return i.*ItemObj::kTextBold[s - 1]; }
    static quint8 TextItalic(const ItemObj& i, int s) { return i.*ItemObj::kTextItalic[s - 1]; }
    static quint8 TextUnderline(const ItemObj& i, int s) { return i.*ItemObj::kTextUnderline[s - 1]; }
    static quint8 ImageAlignment(const ItemObj& i, int s) { return i.*ItemObj::kImageAlignment[s - 1]; }
    static QString ItemImageFile(const ItemObj& i, int s) { return i.*ItemObj::kItemImageFile[s - 1]; }
    static qint16 BGImageNo(const ItemObj& i, int s) { return i.*ItemObj::kBGImageNo[s - 1]; }
    // Every compiled image number of the record, slot order.
    static QList<qint16> ImageNumbers(const ItemObj& i) {
        QList<qint16> out;
        for (const auto* t : {&ItemObj::kItemImageNo, &ItemObj::kHasSubmenuImageNo, &ItemObj::kBGImageNo,
                              &ItemObj::kStyleImageNo, &ItemObj::kLeftImageNo, &ItemObj::kRightImageNo})
            for (int s = 0; s < 3; ++s) out << i.*(*t)[s];
        return out;
    }
};

// Clean program-wide model state around each test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static QString Fixture(const QString& name) { return TestSupport::FixturePath(QStringLiteral("images/") + name); }

private:
    static void reset() {
        Constants::ProjectImages = ImagesObj();
        StyleEditorFrame::MyStylesColl().Clear();
        GalleryState::isGallery = false;
        GalleryState::v3 = false;
        GalleryState::StyleSelected.clear();
    }
};
