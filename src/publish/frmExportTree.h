#pragma once
// "Create Site Map": the user picks what the generic (HTML) site map shows
// and which style sheet gives it its look (one of the "sitemap styles", whose
// text is copied into the page, or a custom sheet the page links to), sees
// the map of the open project in a live preview and saves it to a file.
#include "publish/sitemaps/HtmlSiteMap.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWebEngineView;

class frmExportTree : public QDialog {
    Q_OBJECT
public:
    explicit frmExportTree(QWidget* owner = nullptr);

    // The ".css" files of "sitemap styles", per-user folder first, then the
    // program folder's; empty when there are none.
    static QStringList StyleSheets();
    // The file of a listed style (its name without ".css").
    static QString StylePath(const QString& styleName);
    // The preview page, in the per-user "sitemap styles" folder.
    static QString PreviewPage();

    QRadioButton* Option8;  // "Choose Site Map Style:"
    QComboBox* cboStyle;
    QRadioButton* Option9;  // "Use custom CSS file:"
    QLineEdit* txtCSS;
    QPushButton* btnBrowse;
    QGroupBox* Frame1;      // "Export:"
    QRadioButton* Option1;  // "All"
    QRadioButton* Option2;  // "Items only"
    QRadioButton* Option3;  // "Submenus only"
    QGroupBox* Frame2;      // "Links Info:"
    QRadioButton* Option4;  // "Items only"
    QRadioButton* Option5;  // "Links only"
    QRadioButton* Option6;  // "Items and Links"
    QRadioButton* Option7;  // "Items as Links"
    QCheckBox* Check1;      // "View only Normal state of Items"
    QPushButton* btnApply;  // "Save"
    QPushButton* btnCancel; // "Close"
    QPushButton* btnHelp;
    // The live preview; the browser engine starts when the window first shows.
    QWebEngineView* WebBrowser = nullptr;

    // The options the controls hold.
    HtmlSiteMap::Options ExportOptions() const;
    // The style sheet of the current mode: the custom path or the chosen style's file.
    QString StyleSheetPath() const;

    void cboStyle_Click();
    void Option1_Click();  // also Option2
    void Option3_Click();
    void Option8_Click();
    void Option9_Click();
    void btnBrowse_Click();
    void btnApply_Click();
    void btnHelp_Click();
    // Asks for the target, confirms overwriting, writes the page and reports.
    void BeginExport(const QString& styleSheetPath);
    // Rewrites the preview page and shows it.
    void RefreshSiteMapPreview();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void writePage(const QString& path, const QString& sheet, bool link, QString* error = nullptr) const;
    void showPreview();
    void setCustomMode(bool custom);
    bool chooseSheet();

    QVBoxLayout* previewArea_;
};
