#pragma once
// The "Paste Values" window in the least form its opener needs until the
// styles subsystem builds its property boxes and element tree: the task it is
// given, its Initialize (recorded), and OK and Cancel.  OK confirms the choice
// held in Constants::ApplyItemRows ... ApplyStyleKeys when it names at least
// one property and one element; Cancel confirms nothing.
#include <QDialog>

class frmApplySpecial : public QDialog {
    Q_OBJECT
public:
    explicit frmApplySpecial(QWidget* owner = nullptr);

    bool isItem = false;      // item properties and item elements are offered
    bool isStyle = false;     // the style editor's styles are offered instead of tree elements
    bool LastSelect = false;  // the current node is the node whose values were picked last

    void Initialize();
    void cmdOK_Click();
    void cmdCancel_Click();
};
