#pragma once
// The property dialogs opened as a grid's "..." button opens them, with the
// header and footer editor as the active window: its item grid records every
// value a dialog writes back, so a test reads the cell editor's texts in order.
#include "TestSupport.h"

#include "base/Constants.h"
#include "base/StandInCalls.h"
#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/PropertyDialogs.h"
#include "grids/GridCellCommands.h"
#include "toolkit/PropertyValue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QToolButton>
#include <gtest/gtest.h>

// The header and footer editor's cell as these tests see it: every value
// written back is recorded, in order.
class RecordingCell : public IPropertyDialogTarget {
public:
    void changeTxtEntry(const QString& text) override {
        StandInCalls::Record(QStringLiteral("frmHeaderFooter.prctlItem.changeTxtEntry ") + text);
    }
};

class DialogTest : public ::testing::Test {
protected:
    QToolButton button;  // the row's "..." button
    RecordingCell cell;

    void SetUp() override {
        Constants::PropertyValue.clear();
        StandInCalls::Clear();
        PropertyDialogBinding::SetActiveWindowNameSource([this] { return activeWindow; });
        PropertyDialogBinding::SetTargetOverride([this](PropertyDialogBinding::Grid grid) -> IPropertyDialogTarget* {
            return grid == PropertyDialogBinding::Grid::HeaderFooterItem ? &cell : nullptr;
        });
    }
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PropertyDialogBinding::SetActiveWindowNameSource({});
        PropertyDialogBinding::SetTargetOverride({});
        StandInCalls::Clear();
    }

    // Opens the dialog on a cell text and lets it become active, as a user's
    // click on the "..." button does.
    template <class T>
    T* Open(const QString& cellText) {
        T* d = PropertyDialogs::OpenNear<T>(&button, cellText);
        d->Form_Activate();
        return d;
    }
    // The texts written back to the header and footer editor's cell, oldest first.
    static QStringList Written() {
        static const QString prefix = QStringLiteral("frmHeaderFooter.prctlItem.changeTxtEntry ");
        QStringList out;
        for (const QString& call : StandInCalls::Log())
            if (call.startsWith(prefix)) out << call.mid(prefix.size());
        return out;
    }
    static QString Last() {
        const QStringList w = Written();
        return w.isEmpty() ? QStringLiteral("<nothing>") : w.last();
    }
    // Moving the focus on to the next control of the dialog.
    static void Leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    static bool Loaded(const char* name) { return PropertyDialogs::Find(QLatin1String(name)) != nullptr; }

    QString activeWindow = QStringLiteral("frmHeaderFooter");
};
