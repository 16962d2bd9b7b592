#pragma once
// The Theme Gallery window: the themes of the gallery folders in a list, the
// selected one previewed on a sample menu, its author and description, and
// the Select button that applies it to the whole menu (Option1) or imports
// its styles into the style editor.  Delete in the list removes a user theme
// after a question.  Opened modally by frmGallery::Show (frmGalleryWindow.h).
#include "styles/gallery/ThemeFiles.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWebEngineView;

namespace ThemeGallery {
// File New offers the gallery only once StartupNewMenuDone is set (not at
// the start-up's New; Esc in the gallery sets it too); GalleryFromCommand
// tells the gallery who opened it (true: the Theme menu; false: a new menu
// from File New, the welcome dialog or the plug-in start).
extern bool StartupNewMenuDone;
extern bool GalleryFromCommand;


// The window's browser: shows local pages only (nothing remote loads) and
// remembers the page it was last sent to.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);
    void navigate(const QString& path);
    QString LastPath() const { return lastPath_; }
    QWebEngineView* View() const { return view_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWebEngineView* view_;
    QString lastPath_;
};

class GalleryWindow : public QDialog {
    Q_OBJECT
public:
    GalleryWindow(bool option1, bool option2, const QString& caption, QWidget* parent = nullptr);
    ~GalleryWindow() override;

    QLabel* Label1;
    QListWidget* lstStyles;
    WebBrowser* Browser;
    QPushButton* orvDown;
    QPushButton* btnApply;
    QCheckBox* chkDark;
    QCheckBox* chkRemove;
    QCheckBox* chkLaunch;
    QPushButton* btnDeleteStyle;
    QWidget* Frame1;
    QLabel* lblAuthorName;
    QLabel* lblAuthorUrl;
    QLabel* lblDescr;
    QLabel* txtAuthorName;
    QLabel* txtAuthorUrl;
    QPlainTextEdit* txtDescr;

    const bool Option1;
    const bool Option2;
    // The listed themes, in list order.
    QList<ThemeEntry> Entries;
    QString ImportPrefix;

    // The selected entry, or nullptr.
    const ThemeEntry* SelectedEntry() const;
    // Selects the entry of that list text (as a click does); false when none.
    bool SelectTheme(const QString& text);

    void ScanThemeGallery();
    void Form_Activate();
    void Form_Resize();
    void lstStyles_Click();
    void btnApply_Click();
    void btnDeleteStyle_Click();
    void chkDark_Click();
    void chkLaunch_Click();
    void chkRemove_Click();
    void txtAuthorUrl_Click();
    void orvDown_Click();

    // The window's minimum outer size in twips.
    static constexpr int MinWidthTwips = 6200;
    static constexpr int MinHeightTwips = 7000;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
    // Twips to pixels at the screen's resolution, grown with the font in use.
    int tw(int twips) const;
    int th(int twips) const;
    // The selected theme's author texts, or why it cannot be used.
    void showTheme();
    void refreshPreview();

    double scale_ = 1.0;
    bool unloaded_ = false;
};

} // namespace ThemeGallery
