#pragma once
// The appearance effect dialog: how a group shows up (at once, unfolding, or
// a transition effect) and, for the two unfolding effects, the direction it
// unfolds in, written as "Unfolding 2, Left-Upwards" or "<effect>, Auto" into
// the calling group grid.  Unlike its sisters it writes its value back as
// soon as it is bound.
#include "dialogs/PropertyDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;

class frmAppearsHow : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmAppearsHow";
    frmAppearsHow();

    // The effects and the directions, in the order of their stored numbers.
    static const QStringList& Effects();
    static const QStringList& Directions();

    QLabel* Label1;
    QListWidget* lstAppear;
    QLabel* Label2;
    QWidget* Picture1;      // holds the direction list; enabled for unfolding only
    QListWidget* ListView;  // the directions, with their pictures

    // Binds the dialog to the calling grid (the main window's menu or submenu
    // grid, or the style editor's group grid), then writes the value back.
    void Initialize(const IPropertyDialogTarget* callerHwnd);
    void lstAppear_Click();
    void ListView_Click();

protected:
    void ApplyValue() override;

private:
    bool unfolding() const;
};
