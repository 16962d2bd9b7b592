#pragma once
// The help-tips pane: the name and help text of the property row selected in
// a property grid, with links to its help topic and its live example.  The
// hosts feed it, in this order: HelpID, ExampleFileName and PropertyName,
// then SetHelpLabel1 with the title, then SetHelpLabel2 with the help text.
// Its events carry the pane's index in the main window's pane array.
#include "publish/TitledPane.h"

class LinkLabel;
class QLabel;
class QPlainTextEdit;

class orvHelpTips : public TitledPane {
    Q_OBJECT
public:
    explicit orvHelpTips(int index = 0, QWidget* parent = nullptr);

    // The live-example page of the property in "Live Examples"; empty: none.
    QString ExampleFileName;
    QString PropertyName;
    // The property's help topic; 0: none.
    qint32 HelpID = 0;

    // The property's name; an empty one hides both links.
    void SetHelpLabel1(const QString& title);
    // The help text; then "More Help" shows only with a topic and "Live
    // Example" only with a page.
    void SetHelpLabel2(const QString& text);
    // All of it, in the order above.
    void ShowHelp(qint32 helpId, const QString& exampleFileName, const QString& propertyName, const QString& title,
                  const QString& text);

    int Index() const { return index_; }
    QLabel* HelpLabel1() const { return label1_; }
    QPlainTextEdit* HelpLabel2() const { return label2_; }
    LinkLabel* lblMoreHelp() const { return moreHelp_; }
    LinkLabel* lblExamples() const { return examples_; }

    // "More Help": the topic in the help viewer; a missing topic is ignored.
    void lblMoreHelp_Click();
    // "Live Example": the page in the live-example window.
    void lblExamples_Click();

signals:
    void OnCloseWindow(int index);
    void OnMinimize(int index);
    void OnMaximize(int index);
    void OnDetach(int index);

private:
    int index_;
    QLabel* label1_;
    QPlainTextEdit* label2_;
    LinkLabel* moreHelp_;
    LinkLabel* examples_;
};
