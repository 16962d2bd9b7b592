#pragma once
// The mouse over a group grid's cell, and a record of what a group grid
// raised, for the main-menu and submenu group grid tests.
#include "ItemEditingSupport.h"
#include "editor/PickedValues.h"

#include "base/Constants.h"
#include "base/HelpService.h"
#include "grids/FlexGrid.h"
#include "grids/group/GroupGridBase.h"
#include "images/frmImageManager.h"
#include "toolkit/ModalForms.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>
#include <QMouseEvent>
#include <QStringList>

namespace GridTest {

// A mouse event over (row, col), dxTwips right of the cell's left edge.
inline void MouseOver(GroupGridBase& g, int row, int col, int dxTwips, Qt::MouseButton button = Qt::NoButton,
                      QEvent::Type type = QEvent::MouseMove, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* view = g.Grid()->viewport();
    const QPointF at(FlexGrid::ToPixels(g.Grid()->ColPos(col) + dxTwips),
                     FlexGrid::ToPixels(g.Grid()->RowPos(row) + g.Grid()->RowHeight(row) / 2));
    QMouseEvent event(type, at, view->mapToGlobal(at), button, button, mods);
    QApplication::sendEvent(view, &event);
}

struct Log {
    explicit Log(GroupGridBase& g) {
        QObject::connect(&g, &GroupGridBase::Change, [this](qint16 r) { Events << QStringLiteral("Change %1").arg(r); });
        QObject::connect(&g, &GroupGridBase::ChangeEnabled,
                         [this](qint16 r) { Events << QStringLiteral("ChangeEnabled %1").arg(r); });
        QObject::connect(&g, &GroupGridBase::HelpPaneInfoChange, [this] { Events << QStringLiteral("Help"); });
    }
    int count(const char* prefix) const {
        int n = 0;
        for (const QString& e : Events) n += e.startsWith(QLatin1String(prefix) + u' ') ? 1 : 0;
        return n;
    }
    QStringList Events;
};

// The heights of rows from..to.
inline QList<int> Heights(const GroupGridBase& g, int from, int to) {
    QList<int> out;
    for (int r = from; r <= to; ++r) out << g.Grid()->RowHeight(r);
    return out;
}

// The customised mark of a row, clicked with Ctrl (nothing), with Shift
// (passes the value on to the style) and alone (removes the customisation,
// raising ChangeEnabled once).
inline void ClickTheMarkThreeWays(GroupGridBase& g, FakeHost& host, int row) {
    host.Calls.clear();
    int enabled = 0;
    const QMetaObject::Connection c =
        QObject::connect(&g, &GroupGridBase::ChangeEnabled, [&](qint16 r) { enabled += r == row ? 1 : 100; });
    MouseOver(g, row, 1, 60);
    EXPECT_FALSE(g.picGreen2()->isHidden());
    g.picGreen2_MouseDown(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(host.Calls.isEmpty());
    g.picGreen2_MouseDown(Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(host.Calls, (QStringList{QStringLiteral("PassCustomisation"), QStringLiteral("SetIsDirty")}));
    MouseOver(g, row, 1, 60);
    g.picGreen2_MouseDown(Qt::LeftButton, {});
    EXPECT_FALSE(g.GetEnabled(qint16(row)));
    EXPECT_EQ(enabled, 1);
    QObject::disconnect(c);
}

// The image manager as a group grid opens it (cancelled): its kind of
// image and its caption.
struct ImageManagerSeen {
    ImageManagerSeen() {
        ModalForms::SetHandler([this](QDialog& form) {
            if (auto* m = qobject_cast<frmImageManager*>(&form)) {
                Type = m->TypeOfImage;
                Caption = m->windowTitle();
            }
            return int(QDialog::Rejected);
        });
    }
    ~ImageManagerSeen() {
        ModalForms::SetHandler({});
        frmImageManager::Unload();
    }
    int Type = -1;
    QString Caption;
};

// F1 on every row that shows opens a help page that exists.
inline void ExpectAHelpPageForEveryRow(GroupGridBase& g, int rowCount) {
    for (int row = 1; row < rowCount; ++row) {
        if (g.Grid()->RowHeight(row) == 0) continue;
        g.Grid()->SetCell(row, 2);
        const qint32 topic = g.GetHelpID();
        g.LeaveCell();
        if (topic == 0) continue;
        EXPECT_TRUE(QFileInfo::exists(
            HelpService::HelpPage(HelpService::ProgramHelpFile(), HelpService::HH_HELP_CONTEXT, topic)))
            << row << " " << topic;
    }
}

// Presses the style button three times: on "Main Group Style"; on another
// style with a group's style value picked; with an item's picked.
inline void PressStyleButtonThreeWays(GroupGridBase& g, FakeHost& host, const QString& otherStyle) {
    host.Style = QStringLiteral("Main Group Style");
    g.butStyle_OnMouseDown();
    host.Style = otherStyle;
    PickedValues::CopiedElementKind = 2;
    PickedValues::ValuePicked = true;
    PickedValues::PickedRow = 10;
    g.butStyle_OnMouseDown();
    PickedValues::PickedRow = 9;
    g.butStyle_OnMouseDown();
    PickedValues::CopiedElementKind = 0;
    PickedValues::ValuePicked = false;
    PickedValues::PickedRow = 0;
}
inline QStringList ThreeStyleMenus() {
    return {QStringLiteral("StylePopup Change to \"Sub Groups Style\" 0"),
            QStringLiteral("StylePopup Change to \"Main Group Style\" 1"),
            QStringLiteral("StylePopup Change to \"Main Group Style\" 0")};
}

} // namespace GridTest
