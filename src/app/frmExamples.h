#pragma once
// "Open Example": the example projects that come with the program, in a
// general and a theme-based set.  Choosing one opens it at once as the main
// window's project and previews it here; "&OK" makes it a recent project.
#include <QDialog>

class LinkLabel;
class QComboBox;
class QLabel;
class QRadioButton;
class QPushButton;
class QWebEngineView;
class RecordColl;

class frmExamples : public QDialog {
    Q_OBJECT
public:
    explicit frmExamples(QWidget* owner = nullptr);

    // Never filled: an example is opened as the main project instead.
    RecordColl* ExamplesElementColl = nullptr;

    QLabel* Label1;
    QComboBox* cboExample;
    QWebEngineView* WebBrowser;
    QRadioButton* Option2;  // "Theme-based examples "
    QRadioButton* Option1;  // "General examples "
    QPushButton* btnCancel; // "&OK"
    LinkLabel* lbl2tv;
    QLabel* Label2;
    QLabel* Label3;

    // The folder (below the program folder) and the names of a set's examples.
    static QString SetFolder(bool general);
    static QStringList ExampleNames(bool general);

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Option1_Click();
    void Option2_Click();
    void cboExample_Click();
    void btnCancel_Click();
    void lbl2tv_Click();
    // Hides the element "master" of the page just loaded (the preview's full-page table).
    void WebBrowser_NavigateComplete(bool ok);

    // The page shown when a set holds no example.
    static QString NoExamplesPage();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fillSet(bool general);
    void navigate(const QString& path);
    bool filling_ = false;
};
