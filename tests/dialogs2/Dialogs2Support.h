#pragma once
// The link target and separator dialogs opened as the item grid's "..."
// button opens them, the main window's item grid being a cell that records
// every value written back, in order.
#include "TestSupport.h"

#include "base/Constants.h"
#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/PropertyDialogs.h"
#include "grids/GridCellCommands.h"
#include "toolkit/ModalForms.h"
#include "toolkit/PropertyValue.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QToolButton>
#include <gtest/gtest.h>

class RecordedCell : public IPropertyDialogTarget {
public:
    QStringList Texts;
    void changeTxtEntry(const QString& text) override { Texts << text; }
};

class ItemDialogTest : public ::testing::Test {
protected:
    QToolButton button;  // the row's "..." button
    RecordedCell cell;
    TestSupport::MessageBoxRecorder boxes;

    void SetUp() override {
        Constants::PropertyValue.clear();
        PropertyDialogBinding::SetTargetOverride([this](PropertyDialogBinding::Grid grid) -> IPropertyDialogTarget* {
            return grid == PropertyDialogBinding::Grid::MainItem ? &cell : nullptr;
        });
    }
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PropertyDialogBinding::SetTargetOverride({});
        ModalForms::SetHandler({});
    }
    template <class T>
    T* Open(const QString& cellText) {
        cell.Texts.clear();
        return PropertyDialogs::OpenNear<T>(&button, cellText);
    }
    QString Last() const { return cell.Texts.isEmpty() ? QStringLiteral("<nothing>") : cell.Texts.last(); }
    static void Leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
};
