#pragma once
// "Preview Menu": the window of the live example pages that the help tips and
// the positioning dialogs open.  Closing it only hides it while
// KeepLiveExamples is set; the next live example reuses it.
#include <QWidget>

class QWebEngineView;

class frmLiveExamples : public QWidget {
    Q_OBJECT
public:
    // Set while the window is to be reused by the next live example.
    static bool KeepLiveExamples;

    // The window's one instance, created and shown on first use.
    static frmLiveExamples* Instance();
    static bool IsLoaded();
    // Unloads the window for real (the main window's unload).
    static void Unload();

    // What the openers do: KeepLiveExamples on, the window shown, the page of
    // the program's "Live Examples" folder loaded, the property in the caption.
    static frmLiveExamples* ShowExample(const QString& pageFileName, const QString& propertyName);

    QWebEngineView* brwWebBrowser;

    void Form_Load();
    void Form_Resize();
    void Form_Unload(bool& cancel);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    frmLiveExamples();
};
