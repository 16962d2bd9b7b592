/*
 * Lets the user choose the look and content of an HTML site map, keeps a preview page on disk in
 * step with the choices and exports the same map to a file. The controls hold the state:
 * ExportOptions and StyleSheetPath read them afresh whenever writePage builds a page, for the
 * preview as for the export. Handlers first bring the controls into a consistent state, then call
 * RefreshSiteMapPreview, which writes the page and loads it. The constructor ends in Form_Load, so
 * the first refresh runs before there is a web view; showEvent creates the view and loads the
 * page.
 */
#include "publish/frmExportTree.h"

#include "toolkit/HelpTopics.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/PreviewFolders.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "compiler/CompileSettings.h"
#include "editor/TreeEditor.h"
#include "platform/CommonDialog.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainWindowHost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// In this byte order 0x60 is the blue byte, so the colour has blue 96 and no green or red.
constexpr qint32 CaptionColor = 0x600000;  // dark blue (0x00BBGGRR)
constexpr qint32 HelpContext = 2740;
// One name serves both the search for styles and the place of the preview page. StyleSheets
// filters on "*.css", so preview.html beside the sheets does not turn up as a style.
const QString StylesFolder = QStringLiteral("sitemap styles");

void paintCaption(QWidget* w, qint32 color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ColorOf(color));
    w->setPalette(pal);
}

// A box in the window's colours, or greyed (button face, grey text).
void paintBox(QWidget* box, bool active) {
    // The two roles are taken from the application's palette on each call, so switching back and
    // forth leaves nothing of the earlier state. txtCSS depends on this: it is read-only but stays
    // enabled, so it would not turn grey by itself.
    QPalette pal = box->palette();
    const QPalette standard = QApplication::palette();
    pal.setColor(QPalette::Base, standard.color(active ? QPalette::Base : QPalette::Button));
    pal.setColor(QPalette::Text, active ? standard.color(QPalette::Text) : QColor(128, 128, 128));
    box->setPalette(pal);
}

// The parent matters: radio buttons with the same parent exclude each other, so those created in
// Frame1 and those in Frame2 form two independent choices.
QRadioButton* option(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Without a site root there is nothing to resolve the menu subfolder against, and the export gets
// an empty folder.
QString menuFolder() {
    if (Constants::SiteRootFolder.isEmpty()) return QString();
    return CompileSettings::MenuLocationOf(Constants::SiteRootFolder, Constants::MenuSubfolder);
}

} // namespace

// The initialisers run in the order in which the class declares its members. Frame1 and Frame2
// must stay declared ahead of their radio buttons, which take them as parents; declared behind
// them, they would be passed on uninitialised.
frmExportTree::frmExportTree(QWidget* owner)
    : QDialog(owner),
      Option8(option(QStringLiteral("Choose Site Map Style:"), "Option8", this)),
      cboStyle(new QComboBox(this)),
      Option9(option(QStringLiteral("Use custom CSS file:"), "Option9", this)),
      txtCSS(new QLineEdit(this)),
      btnBrowse(new QPushButton(QStringLiteral("..."), this)),
      Frame1(new QGroupBox(QStringLiteral("Export:"), this)),
      Option1(option(QStringLiteral("All"), "Option1", Frame1)),
      Option2(option(QStringLiteral("Items only"), "Option2", Frame1)),
      Option3(option(QStringLiteral("Submenus only"), "Option3", Frame1)),
      Frame2(new QGroupBox(QStringLiteral("Links Info:"), this)),
      Option4(option(QStringLiteral("Items only"), "Option4", Frame2)),
      Option5(option(QStringLiteral("Links only"), "Option5", Frame2)),
      Option6(option(QStringLiteral("Items and Links"), "Option6", Frame2)),
      Option7(option(QStringLiteral("Items as Links"), "Option7", Frame2)),
      Check1(new QCheckBox(QStringLiteral("View only Normal state of Items"), this)),
      btnApply(new QPushButton(QStringLiteral("Save"), this)),
      btnCancel(new QPushButton(QStringLiteral("Close"), this)),
      btnHelp(new QPushButton(QStringLiteral("Help"), this)),
      previewArea_(new QVBoxLayout) {
    setObjectName(QStringLiteral("frmExportTree"));
    setWindowTitle(QStringLiteral("Create Site Map"));
    setWindowIcon(QApplication::windowIcon());
    cboStyle->setObjectName(QStringLiteral("cboStyle"));
    txtCSS->setObjectName(QStringLiteral("txtCSS"));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Check1->setObjectName(QStringLiteral("Check1"));
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    SetBackColor(this, DialogBackColor);
    for (QWidget* w : {static_cast<QWidget*>(Option8), static_cast<QWidget*>(Option9),
                       static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2)})
        paintCaption(w, CaptionColor);
    // A group box hands its palette down to its children, so the radio buttons would take on the
    // caption's blue. Colour 0 sets them back to black.
    for (QRadioButton* b : {Option1, Option2, Option3, Option4, Option5, Option6, Option7}) paintCaption(b, 0);

    auto* modes = new QButtonGroup(this);
    modes->addButton(Option8);
    modes->addButton(Option9);
    txtCSS->setReadOnly(true);
    // Three text widths plus 8 pixels: if the dots measure 10 pixels, the button is 38 wide.
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3 + 8);
    cboStyle->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* top = new QGridLayout;
    top->addWidget(Option8, 0, 0);
    top->addWidget(cboStyle, 0, 1, 1, 2);
    top->addWidget(Option9, 1, 0);
    top->addWidget(txtCSS, 1, 1);
    top->addWidget(btnBrowse, 1, 2);
    top->setColumnStretch(1, 1);

    auto* exportColumn = new QVBoxLayout(Frame1);
    for (QRadioButton* b : {Option1, Option2, Option3}) exportColumn->addWidget(b);
    exportColumn->addStretch();
    auto* linksColumn = new QVBoxLayout(Frame2);
    for (QRadioButton* b : {Option4, Option5, Option6, Option7}) linksColumn->addWidget(b);
    auto* linksAndCheck = new QVBoxLayout;
    linksAndCheck->addWidget(Frame2);
    linksAndCheck->addWidget(Check1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnApply, btnCancel, btnHelp}) buttons->addWidget(b);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame1, 0, Qt::AlignTop);
    bottom->addLayout(linksAndCheck);
    bottom->addStretch();
    bottom->addLayout(buttons);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    // This area stays empty until showEvent puts the web view into it. The stretch of 1 gives it
    // the spare height when the window grows.
    column->addLayout(previewArea_, 1);
    column->addLayout(bottom);
    resize(640, 560);

    btnApply->setDefault(true);
    // The activated and clicked signals follow the user's actions, not setCurrentIndex or
    // setChecked. Form_Load can therefore preset the controls without a refresh for each one, and
    // runs a single refresh itself at the end.
    connect(cboStyle, &QComboBox::activated, this, &frmExportTree::cboStyle_Click);
    connect(Option1, &QRadioButton::clicked, this, &frmExportTree::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmExportTree::Option1_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmExportTree::Option3_Click);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Option4), static_cast<QAbstractButton*>(Option5),
                               static_cast<QAbstractButton*>(Option6), static_cast<QAbstractButton*>(Option7),
                               static_cast<QAbstractButton*>(Check1)})
        connect(b, &QAbstractButton::clicked, this, &frmExportTree::RefreshSiteMapPreview);
    connect(Option8, &QRadioButton::clicked, this, &frmExportTree::Option8_Click);
    connect(Option9, &QRadioButton::clicked, this, &frmExportTree::Option9_Click);
    connect(btnBrowse, &QPushButton::clicked, this, &frmExportTree::btnBrowse_Click);
    connect(btnApply, &QPushButton::clicked, this, &frmExportTree::btnApply_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &frmExportTree::btnHelp_Click);
    Form_Load();
}

// ---------------------------------------------------------------- files

QStringList frmExportTree::StyleSheets() {
    // The user's folder is read first and a name already found is skipped whatever its case: with
    // "Plain.css" there, the program's "plain.css" is left out. A folder that does not exist adds
    // nothing. Names are sorted within each folder, not across the two.
    QStringList found;
    for (const QString& base : {Constants::UserDataFolder(), Constants::ProgramFolder()}) {
        const QDir folder(base + u'/' + StylesFolder);
        for (const QString& name : folder.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name))
            if (!found.contains(name, Qt::CaseInsensitive)) found << name;
    }
    return found;
}

QString frmExportTree::StylePath(const QString& styleName) {
    return Constants::FindDataFile(StylesFolder + u'/' + styleName + QStringLiteral(".css"));
}

QString frmExportTree::PreviewPage() {
    // An empty folder is passed on as an empty path, which RefreshSiteMapPreview and showPreview
    // take to mean that there is no place for a preview.
    const QString folder = PreviewFolders::Choose();
    return folder.isEmpty() ? QString() : folder + u'/' + StylesFolder + QStringLiteral("/preview.html");
}

void frmExportTree::writePage(const QString& path, const QString& sheet, bool link, QString* error) const {
    // The options are read from the controls at this moment, so an export matches what is set on
    // screen. An empty result counts as success, and the caller's error text is overwritten in
    // either case, so no old message survives.
    const QString problem = HtmlSiteMap::ExportStructure(path, sheet, link, ExportOptions(), TreeEditor::tvTreeView(),
                                                         Constants::ElementColl, menuFolder());
    if (error) *error = problem;
}

void frmExportTree::showPreview() {
    // Before the window is first shown there is no view, and a refresh then does no more than
    // write the file.
    if (!WebBrowser) return;
    if (const QString page = PreviewPage(); !page.isEmpty()) WebBrowser->load(QUrl::fromLocalFile(page));
}

void frmExportTree::showEvent(QShowEvent* e) {
    if (!WebBrowser) {
        WebBrowser = new QWebEngineView(this);
        WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
        WebBrowser->setMinimumHeight(160);
        previewArea_->addWidget(WebBrowser);
        showPreview();
    }
    QDialog::showEvent(e);
}

// ---------------------------------------------------------------- state

HtmlSiteMap::Options frmExportTree::ExportOptions() const {
    using namespace HtmlSiteMap;
    Options o;
    // The last value in each chain is the fallback when none of the tested buttons is checked. The
    // link choice is read even while Option3_Click has its buttons disabled.
    o.Export = Option3->isChecked() ? ExportWhat::SubmenusOnly
               : Option2->isChecked() ? ExportWhat::ItemsOnly
                                      : ExportWhat::All;
    o.Links = Option5->isChecked()   ? LinksInfo::LinksOnly
              : Option6->isChecked() ? LinksInfo::ItemsAndLinks
              : Option7->isChecked() ? LinksInfo::ItemsAsLinks
                                     : LinksInfo::ItemsOnly;
    o.NormalStateOnly = Check1->isChecked();
    return o;
}

// An empty result means that no sheet is chosen; RefreshSiteMapPreview then leaves the page file
// as it is.
QString frmExportTree::StyleSheetPath() const {
    if (Option9->isChecked()) return txtCSS->text();
    return cboStyle->currentText().isEmpty() ? QString() : StylePath(cboStyle->currentText());
}

void frmExportTree::Form_Load() {
    for (const QString& file : StyleSheets()) {
        // Cuts the four characters of ".css": "plain.css" has 9 characters and leaves "plain".
        // StylePath appends the extension again, so the two must agree.
        const QString name = file.left(file.size() - 4);
        cboStyle->addItem(name);
        // Qt makes the first entry of an empty list current, and that stays the choice when no
        // style has this name.
        if (name.toUpper() == QLatin1String("PLAIN")) cboStyle->setCurrentIndex(cboStyle->count() - 1);
    }
    Option1->setChecked(true);
    Option4->setChecked(true);
    Option8->setChecked(true);
    setCustomMode(false);
    if (cboStyle->currentIndex() < 0 && cboStyle->count() > 0) cboStyle->setCurrentIndex(0);
    RefreshSiteMapPreview();
}

// Sets both sources together, so that one looks active and the other greyed. It touches neither
// the radio buttons nor the preview; the callers see to those.
void frmExportTree::setCustomMode(bool custom) {
    paintBox(txtCSS, custom);
    btnBrowse->setEnabled(custom);
    paintBox(cboStyle, !custom);
    cboStyle->setEnabled(!custom);
}

void frmExportTree::RefreshSiteMapPreview() {
    // Without a folder for it (the user was told) the last preview stays.
    const QString page = PreviewPage();
    if (page.isEmpty()) return;
    const QString sheet = StyleSheetPath();
    // Without a sheet the page is not rewritten, yet the view still loads what is there. A failed
    // write is reported and does not stop the loading either.
    if (!sheet.isEmpty()) {
        QString error;
        writePage(page, sheet, Option9->isChecked(), &error);
        PreviewFolders::Writes writes;
        if (!error.isEmpty()) writes.Failed(page + QStringLiteral(": ") + error);
        writes.Tell();
    }
    showPreview();
}

// ---------------------------------------------------------------- handlers

void frmExportTree::cboStyle_Click() { RefreshSiteMapPreview(); }

void frmExportTree::Option1_Click() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Option4, Option5, Option6, Option7, Check1})
        w->setEnabled(true);
    RefreshSiteMapPreview();
}

void frmExportTree::Option3_Click() {
    // The link choices are only disabled and keep their check marks, so they come back unchanged
    // when Option1_Click enables them again.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Option4, Option5, Option6, Option7, Check1})
        w->setEnabled(false);
    RefreshSiteMapPreview();
}

void frmExportTree::Option8_Click() {
    // After a click the button is already checked, but Option9_Click also calls this when no file
    // was picked, and then Option9 holds the mark. It has to move before the refresh, because
    // StyleSheetPath looks at Option9.
    Option8->setChecked(true);
    setCustomMode(false);
    RefreshSiteMapPreview();
}

bool frmExportTree::chooseSheet() {
    CommonDialog dlg;
    dlg.Owner = this;
    dlg.DialogTitle = QStringLiteral("Select CSS File");
    dlg.Filter = QStringLiteral("CSS Files (*.css)|*.css");
    dlg.Flags = CommonDialog::cdlOFNFileMustExist | CommonDialog::cdlOFNHideReadOnly;
    dlg.ShowOpen();
    // An empty name is taken as a cancelled dialog, and the earlier path in txtCSS is kept.
    if (dlg.FileName.isEmpty()) return false;
    txtCSS->setText(dlg.FileName);
    return true;
}

void frmExportTree::Option9_Click() {
    // The file dialog opens only while no path is known; a later return to the custom mode reuses
    // the remembered one.
    if (txtCSS->text().isEmpty() && !chooseSheet()) {
        // Nothing chosen: back to the listed styles.
        Option8->setFocus();
        Option8_Click();
        return;
    }
    setCustomMode(true);
    RefreshSiteMapPreview();
}

void frmExportTree::btnBrowse_Click() {
    if (!chooseSheet()) return;
    setCustomMode(true);
    RefreshSiteMapPreview();
}

void frmExportTree::btnApply_Click() { BeginExport(StyleSheetPath()); }

void frmExportTree::btnHelp_Click() { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, HelpContext); }

void frmExportTree::BeginExport(const QString& styleSheetPath) {
    // Edits still pending in the main window are committed before the tree is written out. Without
    // a main host the step is skipped.
    if (MainHost()) MainHost()->CommitPropertyEdits();
    CommonDialog dlg;
    dlg.Owner = this;
    dlg.Flags = CommonDialog::cdlOFNHideReadOnly;
    dlg.DialogTitle = QStringLiteral("Save Site Map As");
    dlg.InitDir = Constants::ProjectFolder;
    dlg.Filter = QStringLiteral("HTML Files (*.html)|*.html|HTM Files (*.htm)|*.htm");
    dlg.ShowSave();
    const QString target = dlg.FileName;
    if (target.isEmpty()) return;
    if (FileExists(target)) {
        const int answer =
            ShowMessageBox(QStringLiteral("The file you specified already exists. Overwrite?"), vbYesNo | vbQuestion,
                           QStringLiteral("File already exists"));
        // No ends the export without asking for another name, and the window stays open.
        if (answer == vbNo) return;
    }
    QString error;
    writePage(target, styleSheetPath, Option9->isChecked(), &error);
    if (styleSheetPath.isEmpty()) error = QStringLiteral("No style sheet is chosen.");
    if (!error.isEmpty()) {
        ShowMessageBox(QStringLiteral("Your Site Map has not been created.\r\n\r\n") + error, vbExclamation,
                       QStringLiteral("Site Map Not Created"));
        // The window stays open after a failure, so the user can change the settings and save
        // again; accept() is reached only after success.
        return;
    }
    ShowMessageBox(QStringLiteral("Your Site Map has been successfully created inside the following HTML file:\r\n") +
                       target,
                   vbOKOnly, QStringLiteral("Site Map Successfully Created"));
    accept();
}
