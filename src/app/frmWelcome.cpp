/*
 * Offers three ways to begin: a new project, an existing one from the recent list or a file
 * dialog, or an example. The constructor connects everything before Form_Load, so checking an
 * option during the load already sets the list's state. Continue and a double click on an option
 * end in the same three methods. The new and example choices close the dialog first, while opening
 * an existing project closes it only after success. RecentProjects runs parallel to the list's
 * rows, and the two must be filled together.
 */
#include "app/frmWelcome.h"
#include "styles/gallery/GalleryWindow.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "base/FileHandling.h"
#include "toolkit/ModalForms.h"
#include "base/OrvError.h"
#include "app/ProjectOpening.h"
#include "base/Settings.h"
#include "app/frmExamples.h"
#include "app/frmMain.h"
#include "compiler/frmCompileCompleted.h"
#include "platform/CommonDialog.h"
#include "publish/frmBrowserNew.h"
#include "styles/frmGalleryWindow.h"
#include "toolkit/orvButton.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Holds one replacement for the text measurement, shared by all instances. While it is empty,
// measure uses real font metrics.
frmWelcome::TextMeasure& measureOverride() {
    static frmWelcome::TextMeasure m;
    return m;
}

// The result is in twips, the unit of ListWidth: a text 100 pixels wide at 15 twips per pixel
// gives 1500. A replacement function must answer in twips too.
long measure(const QString& text) {
    if (measureOverride()) return measureOverride()(text);
    const QFontMetrics metrics(frmCompileCompleted::SummaryFont());
    return static_cast<long>(metrics.horizontalAdvance(text)) * Constants::TwipsPerPixelX;
}

QString showTipsKey() { return QStringLiteral("Show Tips at Startup"); }

// True when the folder holds a theme: a file matching "*.ozs" or "*.orv".
bool holdsTheme(const QString& folder) {
    // A folder that doesn't exist gives an empty list and so counts as holding no theme.
    return !QDir(folder).entryList({QStringLiteral("*.ozs"), QStringLiteral("*.orv")}, QDir::Files).isEmpty();
}
} // namespace

frmWelcome::frmWelcome(QWidget* owner)
    : QDialog(owner),
      Label1(new QLabel(QStringLiteral("What would you like to do?"), this)),
      Option1(new QRadioButton(QStringLiteral("Create a new menu project"), this)),
      Option2(new QRadioButton(QStringLiteral("Open an existing menu project"), this)),
      Option3(new QRadioButton(QStringLiteral("Open an Example"), this)),
      lstExistingMenus(new QListWidget(this)),
      cmdContinue(new orvButton(0, this)),
      Label2(new QLabel(QStringLiteral("Did you know..."), this)),
      lblTipText(new QLabel(QStringLiteral("You can fully customize your menu items in three different mouse states. "
                                           "On Normal, when mouse is away, on Mouse Over, when mouse points on the "
                                           "item and on Mouse Click, when the user clicks on the item."),
                            this)),
      chkLoadTipsAtStartup(new QCheckBox(this)),
      Label3(new QLabel(QStringLiteral("Show this dialog at startup"), this)) {
    setObjectName(QStringLiteral("frmWelcome"));
    for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
             {Label1, "Label1"},
             {Option1, "Option1"},
             {Option2, "Option2"},
             {Option3, "Option3"},
             {lstExistingMenus, "lstExistingMenus"},
             {cmdContinue, "cmdContinue"},
             {Label2, "Label2"},
             {lblTipText, "lblTipText"},
             {chkLoadTipsAtStartup, "chkLoadTipsAtStartup"},
             {Label3, "Label3"}})
        w->setObjectName(QLatin1String(name));
    SetBackColor(this, DialogBackColor);

    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2->setFont(bold);
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setMinimumHeight(80);
    // ListWidth is in twips and is divided down to pixels; qMax prevents a division by zero if the
    // scale has not been set.
    lstExistingMenus->setFixedWidth(ListWidth / qMax(1, Constants::TwipsPerPixelX));
    lstExistingMenus->setFixedHeight(90);
    lstExistingMenus->setAutoFillBackground(true);
    cmdContinue->setText(QStringLiteral("Continue"));
    cmdContinue->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdContinue->setMinimumWidth(90);
    Label3->setCursor(Qt::PointingHandCursor);

    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    auto* choices = new QGridLayout;
    choices->setColumnMinimumWidth(0, 16);
    choices->addWidget(Option1, 0, 0, 1, 2);
    choices->addWidget(Option2, 1, 0, 1, 2);
    choices->addWidget(lstExistingMenus, 2, 1);
    choices->addWidget(Option3, 3, 0, 1, 2);
    col->addLayout(choices);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    col->addWidget(line);
    col->addWidget(Label2);
    col->addWidget(lblTipText, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkLoadTipsAtStartup);
    bottom->addWidget(Label3);
    bottom->addStretch(1);
    bottom->addWidget(cmdContinue);
    col->addLayout(bottom);

    connect(cmdContinue, &orvButton::Click, this, &frmWelcome::cmdContinue_Click);
    // The signal comes both from the option switched on and from the one switched off. Only the
    // first may act, or the option being left could set the list's state last. Keyboard selection
    // takes this path too.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option3_Click();
    });
    connect(lstExistingMenus, &QListWidget::itemDoubleClicked, this, &frmWelcome::lstExistingMenus_DblClick);
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, &frmWelcome::chkLoadTipsAtStartup_Click);
    // The form sees the keys first; the options and the caption see double and single clicks.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Form_Load();
}

// Passing an empty function brings back the font metrics. Paths already in the list keep the text
// they were shortened to.
void frmWelcome::SetTextMeasure(TextMeasure m) { measureOverride() = std::move(m); }

// ---------------------------------------------------------------- loading

void frmWelcome::Form_Load() {
    if (MainForm) setWindowIcon(MainForm->windowIcon());
    // A missing setting yields each call's own default and so counts as on; stored values other
    // than "1" and "True" count as off.
    const bool on = Settings::Get(showTipsKey(), QStringLiteral("1")) == QLatin1String("1") ||
                    Settings::Get(showTipsKey(), QStringLiteral("True")) == QLatin1String("True");
    chkLoadTipsAtStartup->setChecked(on);
    Tips.ShowIn(lblTipText, TipFile::ProgramTipFile());
    // Emits toggled, which runs Option1_Click and so disables the list before it is filled.
    Option1->setChecked(true);
    setWindowTitle(QStringLiteral("Welcome to Orvanta PRO ver ") + QString::number(Constants::AppMajor) + u'.' +
                   QString::number(Constants::AppMinor));
    FillRecentProjects();
}

void frmWelcome::FillRecentProjects() {
    lstExistingMenus->clear();
    // Row 0 is always the browse entry, so the project in row r has its folder at index 2r − 2 and
    // its file name at 2r − 1 of RecentProjects.
    lstExistingMenus->addItem(QStringLiteral("Browse for more files..."));
    RecentProjects.clear();
    for (int k = 1; k <= 4; ++k) {
        const QString folder = Settings::GetMruFolder(k);
        const QString file = Settings::GetMruFileName(k);
        // Empty slots are left out and the rest move up: with only slots 1 and 3 filled, the
        // projects stand in rows 1 and 2. A slot with just one of the two values is kept.
        if (folder.isEmpty() && file.isEmpty()) continue;
        RecentProjects << folder << file;
    }
    // The shortened text is for display only; opening uses the full names in RecentProjects.
    for (int i = 0; i + 1 < RecentProjects.size(); i += 2)
        lstExistingMenus->addItem(ShortenPathToWidth(RecentProjects[i] + u'/' + RecentProjects[i + 1], ListWidth));
}

// Takes one character out of the middle per pass and marks the gap with "...", until the text fits
// the width in twips. "abcdefgh" becomes "abc...efgh", then "ab...efgh", then "ab...fgh". The
// start and the end of the path, where the drive and file name stand, thus last longest.
QString frmWelcome::ShortenPathToWidth(const QString& text, qint16 width) {
    QString s = text;
    while (measure(s) > width) {
        QString core = s;
        // The mark of the previous pass is removed first, so only real characters are counted and
        // halved. This makes the text shorter by one each time and guarantees that the loop ends.
        core.remove(QStringLiteral("..."));
        // Fewer than two characters left: nothing more can give way.
        if (core.size() < 2) return s;
        const qsizetype h = core.size() / 2;
        s = core.left(h - 1) + QStringLiteral("...") + core.mid(h);
    }
    return s;
}

// ---------------------------------------------------------------- keys and clicks

void frmWelcome::Form_KeyPress(int keyAscii) {
    // 27 is the Escape character; other keys are ignored here.
    if (keyAscii == 27) reject();
}

void frmWelcome::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        Form_KeyPress(27);
    else
        QDialog::keyPressEvent(e);
}

// Escape pressed in a child closes the dialog from here, and returning true keeps the key from
// also reaching the child and keyPressEvent. A double click on an option is consumed as well,
// since its handler may already have closed the dialog.
bool frmWelcome::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == Option1) Option1_DblClick();
        else if (watched == Option2) Option2_DblClick();
        else if (watched == Option3) Option3_DblClick();
        if (watched == Option1 || watched == Option2 || watched == Option3) return true;
    }
    // The caption acts as part of the check box. The event is not consumed, so the label still
    // gets it.
    if (e->type() == QEvent::MouseButtonRelease && watched == Label3) Label3_Click();
    return QDialog::eventFilter(watched, e);
}

// Colours the list as well as enabling it: white or the theme's base colour when usable, the
// dialog's own colour when not. DialogBackColor is packed with red in the lowest byte, then green,
// then blue. A selection of -1 leaves no current row.
void frmWelcome::setListState(bool enabled, int selection) {
    lstExistingMenus->setEnabled(enabled);
    QPalette pal = lstExistingMenus->palette();
    const QColor back = enabled ? palette().color(QPalette::Active, QPalette::Base)
                                : QColor(DialogBackColor & 0xFF, (DialogBackColor >> 8) & 0xFF,
                                         (DialogBackColor >> 16) & 0xFF);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Disabled, QPalette::Base, back);
    lstExistingMenus->setPalette(pal);
    lstExistingMenus->setCurrentRow(selection);
    if (selection < 0) lstExistingMenus->clearSelection();
}

void frmWelcome::Option1_Click() { setListState(false, -1); }
void frmWelcome::Option2_Click() { setListState(true, 0); }
void frmWelcome::Option3_Click() { setListState(false, -1); }

void frmWelcome::Option1_DblClick() {
    // If the option is already checked, setChecked emits nothing, so the click handler is called
    // explicitly to put the list in the right state.
    Option1->setChecked(true);
    Option1_Click();
    StartNewProject();
}

void frmWelcome::Option2_DblClick() {
    Option2->setChecked(true);
    // Selects row 0 again, so a double click on this option always leads to the file dialog, even
    // if a recent project was selected before.
    Option2_Click();
    OpenExistingProject();
}

void frmWelcome::Option3_DblClick() {
    Option3->setChecked(true);
    Option3_Click();
    OpenExampleProject();
}

// The double click has already made its row current, and OpenExistingProject reads that row.
void frmWelcome::lstExistingMenus_DblClick() { OpenExistingProject(); }

void frmWelcome::cmdContinue_Click() {
    if (Option3->isChecked())
        OpenExampleProject();
    else if (Option1->isChecked())
        StartNewProject();
    else if (Option2->isChecked())
        OpenExistingProject();
}

void frmWelcome::chkLoadTipsAtStartup_Click() {
    const bool on = chkLoadTipsAtStartup->isChecked();
    Settings::SaveBool(showTipsKey(), on);
    // Keeps the menu mark in step; frmTip writes the same setting and mark.
    if (MainForm) MainForm->mnuToolsShowTipOnStartup->setChecked(on);
}

// Goes through the box, so its toggled signal saves the setting.
void frmWelcome::Label3_Click() { chkLoadTipsAtStartup->setChecked(!chkLoadTipsAtStartup->isChecked()); }

// ---------------------------------------------------------------- the three choices

void frmWelcome::StartNewProject() {
    // The welcome dialog is finished before the gallery opens. The returns below then simply leave
    // the user in the main window.
    accept();
    if (!Constants::UseSampleItems) return;
    const QString gallery = QStringLiteral("/Theme Gallery");
    // A theme in either the program's or the user's folder is enough; with none in both, the
    // gallery would have nothing to offer and is skipped.
    if (!holdsTheme(Constants::ProgramFolder() + gallery) && !holdsTheme(Constants::UserDataFolder() + gallery))
        return;
    ThemeGallery::GalleryFromCommand = false;
    frmGallery::Load();
    frmGallery::Option1 = true;
    frmGallery::Option2 = false;
    frmGallery::Show();
}

void frmWelcome::OpenExampleProject() {
    accept();
    // Owned by the main window, not by this dialog, which has just been closed. The object lives
    // on the stack for the length of the modal call.
    frmExamples examples(MainForm);
    ModalForms::ShowModal(examples);
}

// The recent list and the previews are touched only once the project has opened; on failure they
// stay as they were.
bool frmWelcome::openProject(const QString& folder, const QString& fileName) {
    if (!ProjectOpening::OpenIntoMainWindow(folder, fileName)) return false;
    if (MainForm) {
        MainForm->UpdateMRUList(folder, fileName);
        MainForm->CreatePreviewFile();
    }
    frmBrowserNew::Instance()->RefreshPreview();
    return true;
}

void frmWelcome::OpenExistingProject() {
    const int row = lstExistingMenus->currentRow();
    // Browsing may change the global project folder before anything is opened, so both names are
    // kept here for the ways out that open nothing.
    const QString previousFolder = Constants::ProjectFolder;
    const QString previousFile = Constants::ProjectFileName;
    QString folder;
    QString fileName;
    // Covers the browse row and also -1, when no row is selected.
    if (row <= 0) {
        // Browse: cancelling the file dialog, or any other failure, ends the
        // action quietly and leaves the dialog open.
        try {
            // The first browse starts in the Examples folder. The setting is cleared before the
            // dialog appears, so even a cancelled attempt uses up the first time.
            if (Settings::GetFirstOpen()) {
                Constants::ProjectFolder = Constants::ProgramFolder() + QStringLiteral("/Examples");
                Settings::Save(QStringLiteral("FirstOpen"), QStringLiteral("0"));
            }
            CommonDialog dlg;
            dlg.Owner = this;
            dlg.Flags = CommonDialog::cdlOFNHideReadOnly;
            dlg.DialogTitle = QStringLiteral("Open Menu");
            // Makes cancelling arrive as an OrvError, which the handler below catches.
            dlg.CancelError = true;
            dlg.InitDir = Constants::ProjectFolder;
            dlg.FileName.clear();
            dlg.Filter = QStringLiteral("Orvanta Files (*.orv)|*.orv");
            dlg.ShowOpen();
            fileName = dlg.FileTitle;
            // Cuts off the file name and the separator before it: "C:/Menus/a.orv" has 14
            // characters and "a.orv" 5, so the left 8 remain, "C:/Menus".
            folder = dlg.FileName.left(dlg.FileName.size() - (fileName.size() + 1));
        } catch (const OrvError&) {
            // Nothing was opened: the names stay those of the open project.
            Constants::ProjectFolder = previousFolder;
            Constants::ProjectFileName = previousFile;
            return;
        }
    } else {
        // Guards both indexes below: row 2 needs four entries and reads numbers 2 and 3.
        if (2 * row > RecentProjects.size()) return;
        folder = RecentProjects[2 * row - 2];
        fileName = RecentProjects[2 * row - 1];
    }
    // Checks both sources, since a recent project may have been moved or deleted since it was
    // listed.
    if (!FileExists(folder + u'/' + fileName)) {
        ShowMessageBox(QStringLiteral("The file you specified cannot be found."), vbOKOnly | vbExclamation,
                       QStringLiteral("File Not Found"));
        // Nothing was opened: the names stay those of the open project.
        Constants::ProjectFolder = previousFolder;
        Constants::ProjectFileName = previousFile;
        return;
    }
    // A project that fails to open leaves the dialog up for another choice.
    if (!openProject(folder, fileName)) return;
    // Opening a recent project also ends the first-time state; the browse path has already cleared
    // it.
    if (row > 0) Settings::Save(QStringLiteral("FirstOpen"), QStringLiteral("0"));
    accept();
}
