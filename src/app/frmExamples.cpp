/*
 * Lets the user browse example projects, opening each chosen one in the main window and showing
 * its preview in an embedded browser. A radio button picks the set, fillSet lists it and selects
 * the first entry, and the selection signal runs cboExample_Click, which finds the file, opens it
 * and loads the preview page. The constructor already goes through this path, so creating the
 * dialog replaces the loaded project, and the menu command at the end must settle unsaved changes
 * first. Form_Resize places the controls by hand in twips.
 */
#include "app/frmExamples.h"
#include "publish/orvBrowser.h"
#include "publish/preview/BrowserView.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/DialogUnits.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "app/ProjectOpening.h"
#include "app/frmMain.h"
#include "toolkit/orvTabStrip.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Rounds down, so converting to pixels and back can lose up to a pixel: at 15 twips per pixel,
// 5000 twips give 333 pixels, which is only 4995 twips. qMax keeps a zero scale from causing a
// division by zero.
int px(long twips, int tpp) { return static_cast<int>(twips / qMax(1, tpp)); }
// The fewest pixels that make at least `twips`.
int pxAtLeast(long twips, int tpp) { return static_cast<int>((twips + qMax(1, tpp) - 1) / qMax(1, tpp)); }
long tw(int pixels, int tpp) { return static_cast<long>(pixels) * qMax(1, tpp); }

// Run in each page after it has loaded. Hiding by visibility keeps the element's space on the
// page, and a page without that element is left as it is.
const char* const HideMaster =
    "(function(){var m=document.getElementById('master');if(m)m.style.visibility='hidden';})();";
} // namespace

frmExamples::frmExamples(QWidget* owner)
    : QDialog(owner),
      Label1(new QLabel(QStringLiteral("Choose Example:"), this)),
      cboExample(new QComboBox(this)),
      WebBrowser(new QWebEngineView(this)),
      Option2(new QRadioButton(QStringLiteral("Theme-based examples "), this)),
      Option1(new QRadioButton(QStringLiteral("General examples "), this)),
      btnCancel(new QPushButton(QStringLiteral("&OK"), this)),
      lbl2tv(new LinkLabel(QStringLiteral("download more examples"), this)),
      Label2(new QLabel(QStringLiteral("Looking for more ready-made menus?"), this)),
      Label3(new QLabel(QStringLiteral("New themes and examples are on our web site:"), this)) {
    setObjectName(QStringLiteral("frmExamples"));
    setWindowTitle(QStringLiteral("Open Example"));
    // The examples show as the preview does.
    WebBrowser->setPage(new QWebEnginePage(BrowserViews::PreviewProfile(), WebBrowser));
    for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{{Label1, "Label1"},
                                                                                  {cboExample, "cboExample"},
                                                                                  {WebBrowser, "WebBrowser"},
                                                                                  {Option2, "Option2"},
                                                                                  {Option1, "Option1"},
                                                                                  {btnCancel, "btnCancel"},
                                                                                  {lbl2tv, "lbl2tv"},
                                                                                  {Label2, "Label2"},
                                                                                  {Label3, "Label3"}})
        w->setObjectName(QLatin1String(name));
    SetBackColor(this, DialogBackColor);
    SetBackColor(lbl2tv, 0xCBBAB1);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // Sizes the controls to their texts once the bold font is set, because Form_Resize reads these
    // widths and heights back and keeps them.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Option1, Option2, btnCancel, lbl2tv, Label2, Label3})
        w->adjustSize();
    const int tx = Constants::TwipsPerPixelX, ty = Constants::TwipsPerPixelY;
    Label1->move(px(90, tx), px(120, ty));
    // Form_Resize keeps this top position and works out the left edge and the width again.
    cboExample->move(0, px(90, ty));
    WebBrowser->move(px(90, tx), px(480, ty));
    // Must be set before Form_Load, since cboExample_Click reads the radio buttons to choose the
    // folder. Checking from code does not emit clicked, so the list is not filled here.
    Option2->setChecked(true);
    // The design's size, grown with the window's font.
    setMinimumSize(pxAtLeast(5000, tx), pxAtLeast(5000, ty));
    resize(DialogUnits::ToPixelsX(9000, this), DialogUnits::ToPixelsY(7500, this));

    connect(cboExample, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the list also changes the index, as a combo box selects the first item added to
        // an empty list. Without filling_ that would open an example halfway through; index -1
        // means nothing is selected.
        if (!filling_ && index >= 0) cboExample_Click();
    });
    connect(Option1, &QRadioButton::clicked, this, &frmExamples::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmExamples::Option2_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmExamples::btnCancel_Click);
    connect(lbl2tv, &LinkLabel::Clicked, this, &frmExamples::lbl2tv_Click);
    connect(WebBrowser, &QWebEngineView::loadFinished, this, &frmExamples::WebBrowser_NavigateComplete);
    Form_Load();
}

QString frmExamples::SetFolder(bool general) {
    return general ? QStringLiteral("Examples") : QStringLiteral("Theme Gallery");
}

QStringList frmExamples::ExampleNames(bool general) {
    // The program's examples, then any the user has of their own (a user's
    // copy of a program example is the same example).
    QStringList names;
    // The program's folder comes first, so its examples lead the list and a user's file of the
    // same name adds no second entry. A folder that does not exist gives an empty list.
    for (const QString& base : {Constants::ProgramFolder(), Constants::UserDataFolder()}) {
        const QStringList files =
            QDir(base + u'/' + SetFolder(general)).entryList({QStringLiteral("*.orv")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            // Cuts the four characters of ".orv", so "Blue.orv" is listed as "Blue";
            // cboExample_Click adds them again.
            const QString name = f.left(f.size() - 4);
            if (!names.contains(name)) names << name;
        }
    }
    return names;
}

QString frmExamples::NoExamplesPage() { return Constants::ProgramFolder() + QStringLiteral("/noexamples.html"); }

void frmExamples::navigate(const QString& path) { WebBrowser->load(QUrl::fromLocalFile(path)); }

void frmExamples::Form_Load() { Option2_Click(); }

void frmExamples::Form_Activate() {
    // The constructor has normally filled the list and selected an entry by now, and then nothing
    // happens here. An empty list shows the substitute page, and a list without a selection gets
    // its first entry, which opens it.
    if (cboExample->count() == 0) {
        navigate(NoExamplesPage());
        cboExample->setEnabled(false);
    } else if (cboExample->currentIndex() < 0) {
        cboExample->setCurrentIndex(0);
    }
}

void frmExamples::fillSet(bool general) {
    // Covers clear, addItems and the reset to -1, so that none of their index changes opens a
    // project. It has to be false again before the final selection, which is meant to open one.
    filling_ = true;
    cboExample->clear();
    cboExample->addItems(ExampleNames(general));
    // A filled list selects nothing yet.
    cboExample->setCurrentIndex(-1);
    filling_ = false;
    // With an empty set no example is opened, so the project loaded before stays in place.
    if (cboExample->count() == 0) {
        navigate(NoExamplesPage());
        cboExample->setEnabled(false);
        return;
    }
    cboExample->setEnabled(true);
    // Selecting the first entry opens it.
    cboExample->setCurrentIndex(0);
}

void frmExamples::Option1_Click() { fillSet(true); }
void frmExamples::Option2_Click() { fillSet(false); }

void frmExamples::cboExample_Click() {
    // Stays true through the opening and the writing of the preview, and is cleared on the last
    // line. A return added in between would leave it set.
    Constants::ExampleOpening = true;
    const QString set = SetFolder(Option1->isChecked());
    const QString fileName = cboExample->currentText() + QStringLiteral(".orv");
    const QString userFolder = Constants::UserDataFolder() + u'/' + set;
    const QString programFolder = Constants::ProgramFolder() + u'/' + set;
    // The user's copy wins.  An example of an older format is converted, and
    // the program folder is not ours to write: it is converted in a copy of
    // the user's.
    QString folder = programFolder;
    if (FileExists(userFolder + u'/' + fileName)) {
        folder = userFolder;
    } else if (ProjectOpening::IsOlderProjectFile(programFolder + u'/' + fileName)) {
        CreateFolderPath(userFolder);
        // QFile::copy does not overwrite, but this branch runs only when the user has no such
        // file. If the copy fails, folder still names the program's folder and the example is
        // opened from there.
        if (QFile::copy(programFolder + u'/' + fileName, userFolder + u'/' + fileName)) folder = userFolder;
    }
    if (FileExists(folder + u'/' + fileName)) {
        ProjectOpening::OpenIntoMainWindow(folder, fileName);
    } else {
        ShowMessageBox(QStringLiteral("The file you specified cannot be found."), vbOKOnly | vbExclamation,
                       QStringLiteral("File Not Found"));
    }
    // The preview must be written before the browser loads it. This also runs after the "File Not
    // Found" message, and then shows the project that is still loaded.
    if (MainForm) MainForm->CreatePreviewFile();
    if (!Constants::PreviewFolder.isEmpty()) navigate(Constants::PreviewFolder + QStringLiteral("/preview/preview.html"));
    Constants::ExampleOpening = false;
}

void frmExamples::btnCancel_Click() {
    // Despite its name this is the OK button. The example chosen last remains the open project,
    // and it is the one entered in the list of recent files; the examples looked at before it are
    // not added here.
    accept();
    if (!MainForm) return;
    MainForm->UpdateMRUList(Constants::ProjectFolder, Constants::ProjectFileName);
    MainForm->CreatePreviewFile();
}

void frmExamples::lbl2tv_Click() { HelpService::OpenMakerPage(QStringLiteral("/orvthemes.php?source=app")); }

void frmExamples::WebBrowser_NavigateComplete(bool ok) {
    // A failed load has no page to change, so the script is skipped.
    if (ok) WebBrowser->page()->runJavaScript(QLatin1String(HideMaster));
}

void frmExamples::Form_Resize() {
    const int tx = Constants::TwipsPerPixelX, ty = Constants::TwipsPerPixelY;
    // Never smaller than 5000 twips each way.
    if (tw(width(), tx) < 5000 || tw(height(), ty) < 5000) {
        // Rounding up matters here: resize brings this method in again through resizeEvent, and
        // 333 pixels, or 4995 twips, would fail the test once more. With 334 pixels, or 5010
        // twips, it passes.
        resize(qMax(width(), pxAtLeast(5000, tx)), qMax(height(), pxAtLeast(5000, ty)));
    }
    const long innerW = tw(width(), tx), innerH = tw(height(), ty);
    auto geo = [&](QWidget* w, long left, long top, long width, long height) {
        // Negative sizes become 0, in case the fixed parts need more room than the window has.
        w->setGeometry(px(left, tx), px(top, ty), qMax(0, px(width, tx)), qMax(0, px(height, ty)));
    };
    auto L = [&](QWidget* w) { return tw(w->x(), tx); };
    auto T = [&](QWidget* w) { return tw(w->y(), ty); };
    auto W = [&](QWidget* w) { return tw(w->width(), tx); };
    auto H = [&](QWidget* w) { return tw(w->height(), ty); };

    // The combo box takes the width left between the label and the right margin of 90 twips.
    const long cboLeft = L(Label1) + W(Label1) + 90;
    const long btnLeft = innerW - W(btnCancel) - 90;
    geo(cboExample, cboLeft, T(cboExample), innerW - cboLeft - 90, H(cboExample));
    const long btnTop = innerH - H(btnCancel) - 90;
    geo(btnCancel, btnLeft, btnTop, W(btnCancel), H(btnCancel));
    // From here the rows are stacked upwards from the button: Label3 ends level with its lower
    // edge, and Label2, Option1 and Option2 follow above. Each top depends on the one before, so
    // the order of these steps counts.
    const long label3Top = btnTop + H(btnCancel) - H(Label3);
    geo(Label3, 90, label3Top, W(Label3), H(Label3));
    geo(lbl2tv, 90 + W(Label3) + 60, label3Top, W(lbl2tv), H(lbl2tv));
    const long label2Top = label3Top - H(Label2);
    geo(Label2, 90, label2Top, W(Label2), H(Label2));
    const long option1Top = label2Top - H(Option1) - 120;
    geo(Option1, 90, option1Top, W(Option1), H(Option1));
    const long option2Top = option1Top - H(Option2);
    geo(Option2, 90, option2Top, W(Option2), H(Option2));
    // The browser gets what remains between its fixed top at 480 and a gap of 90 above Option2, so
    // it takes up the change when the window is resized.
    geo(WebBrowser, 90, 480, innerW - 90 - 90, option2Top - 480 - 90);
}

void frmExamples::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmExamples::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

// ---------------------------------------------------------------- File > Open Example

void frmMain::mnuFileOpenExample_Click() {
    // Edits still pending in the property controls are committed first, so that the question about
    // saving takes them into account.
    CommitPropertyEdits();
    // Every example opened in the dialog replaces the project at once: a
    // changed project is saved first or the command stops.
    if (!SaveChangesQuestion()) return;
    TabStrip1->setSelectedTab(1);
    // The constructor opens the first example at once, so this line must not move above the save
    // question. The dialog lives on the stack and is gone when the command returns.
    frmExamples examples(this);
    ModalForms::ShowModal(examples);
}
