/*
 * Runs the modal theme chooser: a list of gallery themes beside a browser that shows a sample menu
 * in the chosen theme. The constructor builds and wires the widgets and ends in Form_Load, which
 * restores the stored place, builds the sample menu and fills the list; showing the window then
 * selects the first theme. A selection reads the theme into the shared ThemeRecords(), styles the
 * sample menu from it, writes the preview page and navigates to it. Select works from those same
 * records, so a selection must have been read before it is applied. Closing goes through done()
 * and Form_Unload, which clears the shared gallery state and stores the window's place.
 */
#include "styles/gallery/GalleryWindow.h"

#include "base/APIsConstants.h"
#include "editor/RecordGridBinding.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "base/Settings.h"
#include "editor/MenuEditor.h"
#include "model/GroupRecord.h"
#include "toolkit/ProjectFileHost.h"
#include "publish/EmbeddedBrowserIdentity.h"
#include "model/GalleryState.h"
#include "styles/gallery/SampleMenu.h"
#include "styles/gallery/ThemeApply.h"
#include "toolkit/DialogLook.h"
#include "toolkit/ItemChoice.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/orvTabStrip.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

namespace ThemeGallery {

bool StartupNewMenuDone = false;
bool GalleryFromCommand = false;

namespace {

using namespace APIsConstants;

// The gallery's browser profile: the embedded browser's identity, no cache.
QWebEngineProfile* galleryProfile() {
    // Built at the first call and shared by later gallery windows. Qt needs a profile to outlive
    // its pages, so it gets no parent and is not deleted here.
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QStringLiteral("OrvantaThemeGallery"));
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        EmbeddedBrowserIdentity::Apply(p);
        return p;
    }();
    return profile;
}

// The preview and the placeholder pages are local files; a theme never
// makes the window load anything from elsewhere.
class LocalPage : public QWebEnginePage {
public:
    explicit LocalPage(QObject* parent) : QWebEnginePage(galleryProfile(), parent) {}

protected:
    // Neither the navigation type nor the frame flag is looked at, so links, redirects and frames
    // get the same test: a click on a web link in the sample menu leads nowhere.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return url.isLocalFile() || url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("data");
    }
};

// A right-pointing triangle in fixed pixels that do not grow with the font. Form_Resize relies on
// the height of 8 to centre it in a text row.
QPixmap bullet() {
    QPixmap p(13, 8);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(104, 0, 0));
    const QPointF arrow[] = {{3, 0}, {10, 4}, {3, 8}};
    painter.drawPolygon(arrow, 3);
    return p;
}

// The words of a caption on as many lines as it takes to fit width pixels.
QString wrapped(const QString& caption, const QFontMetrics& fm, int width) {
    // Greedy filling. With words 40, 50 and 30 pixels wide, spaces of 5 and a width of 100, the
    // first two make 95 and share a line; the third would make 130 and starts the next.
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(u' ')) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // The first word of a line is taken even when it alone is too wide, so no empty line is
        // put out and each word is kept.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(u'\n');
}

// All four values are stored in twips: Form_Unload multiplies pixels by the twips per pixel and
// Form_Load divides again.
const QString kSettingLeft = QStringLiteral("GalleryLeft");
const QString kSettingTop = QStringLiteral("GalleryTop");
const QString kSettingWidth = QStringLiteral("GalleryWidth");
const QString kSettingHeight = QStringLiteral("GalleryHeight");

} // namespace

// ================================================================ WebBrowser

WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this)) {
    setObjectName(QStringLiteral("WebBrowser"));
    // The page is a child of the view and is deleted with it.
    view_->setPage(new LocalPage(view_));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
}

void WebBrowser::navigate(const QString& path) {
    // Set before loading begins, so LastPath() tells the page asked for, whether or not it has
    // loaded. Each preview has the same path, so a repeated path must still be loaded again.
    lastPath_ = path;
    view_->load(QUrl::fromLocalFile(path));
}

void WebBrowser::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // There is no layout here; without this the view would keep its first size.
    view_->setGeometry(rect());
}

// ================================================================ the window

GalleryWindow::GalleryWindow(bool option1, bool option2, const QString& caption, QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(QStringLiteral("Choose a theme:"), this)),
      lstStyles(new QListWidget(this)),
      Browser(new WebBrowser(this)),
      orvDown(new QPushButton(QStringLiteral("Download more Themes"), this)),
      btnApply(new QPushButton(QStringLiteral("Select"), this)),
      chkDark(new QCheckBox(QStringLiteral("Preview with dark background"), this)),
      chkRemove(new QCheckBox(QStringLiteral("Remove any Style Customizations upon application of Theme"), this)),
      chkLaunch(new QCheckBox(QStringLiteral("Launch this window and use sample items when creating new menus"), this)),
      btnDeleteStyle(new QPushButton(QStringLiteral("Delete Theme"), this)),
      Frame1(new QWidget(this)),
      lblAuthorName(new QLabel(QStringLiteral("Author Name:"), Frame1)),
      lblAuthorUrl(new QLabel(QStringLiteral("Author URL:"), Frame1)),
      lblDescr(new QLabel(QStringLiteral("Description:"), Frame1)),
      txtAuthorName(new QLabel(Frame1)),
      txtAuthorUrl(new QLabel(Frame1)),
      txtDescr(new QPlainTextEdit(Frame1)),
      Option1(option1),
      Option2(option2) {
    // Members are initialised in the order the header declares them, so Frame1 must stay declared
    // ahead of the labels and the text box that take it as parent.
    setObjectName(QStringLiteral("frmGallery"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    SetBackColor(this, DialogBackColor);
    for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
             {Label1, "Label1"}, {lstStyles, "lstStyles"}, {orvDown, "orvDown"}, {btnApply, "btnApply"},
             {chkDark, "chkDark"}, {chkRemove, "chkRemove"}, {chkLaunch, "chkLaunch"},
             {btnDeleteStyle, "btnDeleteStyle"}, {Frame1, "Frame1"}, {txtAuthorName, "txtAuthorName"},
             {txtAuthorUrl, "txtAuthorUrl"}, {txtDescr, "txtDescr"}})
        w->setObjectName(QLatin1String(name));

    const QFontMetricsF m(font());
    // The factor by which tw() and th() enlarge the design. A font 19.5 pixels high with
    // characters averaging 6.6 gives max(1, 1.5, 1.2) = 1.5; a small font never shrinks the window
    // below its design. It must be set before Form_Load, which already measures with it.
    scale_ = std::max({1.0, m.height() / 13.0, m.averageCharWidth() / 5.5});

    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    QPalette darkRed = Label1->palette();
    darkRed.setColor(QPalette::WindowText, QColor(104, 0, 0));
    Label1->setPalette(darkRed);
    for (QLabel* l : {lblAuthorName, lblAuthorUrl, lblDescr}) l->setFont(bold);
    QFont link = font();
    link.setUnderline(true);
    txtAuthorUrl->setFont(link);
    QPalette blue = txtAuthorUrl->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    txtAuthorUrl->setPalette(blue);
    // A QLabel has no click signal, so eventFilter turns the mouse release into
    // txtAuthorUrl_Click.
    txtAuthorUrl->installEventFilter(this);
    txtDescr->setReadOnly(true);
    txtDescr->setFrameShape(QFrame::NoFrame);
    txtDescr->setFocusPolicy(Qt::NoFocus);
    txtDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtDescr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette plain = txtDescr->palette();
    // Painted in the dialog's own colour and without a frame, the read-only box looks like a label
    // but can still scroll a long description.
    plain.setColor(QPalette::Base, ColorOf(DialogBackColor));
    txtDescr->setPalette(plain);
    // The bullets are named Image2 to Image4; Form_Resize finds them again by these names, so both
    // places must agree.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QLabel(Frame1);
        b->setObjectName(QStringLiteral("Image%1").arg(i + 2));
        b->setPixmap(bullet());
        b->setGeometry(0, 0, 13, 8);
    }
    // Enter chooses the selected theme: Select is the default button, and the
    // other buttons are pressed only by a click (or Space while they hold the
    // focus), never by Enter elsewhere in the window.
    for (QPushButton* b : {orvDown, btnDeleteStyle}) b->setAutoDefault(false);
    btnApply->setDefault(true);
    btnDeleteStyle->hide();
    // Form_Resize puts line breaks into the visible text. The unbroken caption is kept as a
    // property so that each resize wraps from the original and not from an earlier wrapping.
    for (QCheckBox* c : {chkRemove, chkLaunch}) c->setProperty("caption", c->text());
    lstStyles->installEventFilter(this);

    ItemChoice::Follow(lstStyles, [this](QListWidgetItem*) { lstStyles_Click(); });
    connect(btnApply, &QPushButton::clicked, this, &GalleryWindow::btnApply_Click);
    connect(btnDeleteStyle, &QPushButton::clicked, this, &GalleryWindow::btnDeleteStyle_Click);
    connect(orvDown, &QPushButton::clicked, this, &GalleryWindow::orvDown_Click);
    // The check boxes are wired to clicked, not toggled: clicked is not sent by setChecked, so the
    // values Form_Load puts in do not run these handlers or write settings.
    connect(chkDark, &QCheckBox::clicked, this, &GalleryWindow::chkDark_Click);
    connect(chkLaunch, &QCheckBox::clicked, this, &GalleryWindow::chkLaunch_Click);
    connect(chkRemove, &QCheckBox::clicked, this, &GalleryWindow::chkRemove_Click);
    // Comes last because it lays out and fills the widgets made above.
    Form_Load();
}

// Covers a window destroyed without done(); after done() the second call returns at once.
GalleryWindow::~GalleryWindow() { Form_Unload(); }

// Rounds to the nearest pixel for positive lengths: at 15 twips per pixel 1305 gives 87, and with
// scale_ 1.5 it gives 130.5, rounded to 131. The lower bound of 1 guards the division against a
// zero resolution.
int GalleryWindow::tw(int twips) const {
    return int(twips * scale_ / std::max<int>(1, Constants::TwipsPerPixelX) + 0.5);
}
int GalleryWindow::th(int twips) const {
    return int(twips * scale_ / std::max<int>(1, Constants::TwipsPerPixelY) + 0.5);
}

void GalleryWindow::Form_Load() {
    setWindowIcon(QApplication::windowIcon());
    // Shared state that code outside the window reads; Form_Unload takes it back.
    GalleryState::isGallery = true;

    setMinimumSize(tw(MinWidthTwips), th(MinHeightTwips));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1280, 1024);
    const int tx = std::max<int>(1, Constants::TwipsPerPixelX), ty = std::max<int>(1, Constants::TwipsPerPixelY);
    const QSize designed(tw(6150), th(6885));
    // Reads a stored length in twips and returns pixels: "6000" at 15 twips per pixel becomes 400.
    // The fallback is already in pixels and is returned undivided.
    const auto setting = [&](const QString& key, int fallback, int tpp) {
        bool ok = false;
        const double twips = Settings::Get(key).toDouble(&ok);
        // A setting that is no number counts as missing.
        return ok ? int(twips / tpp) : fallback;
    };
    // The size is read before the position because a missing position is worked out by centring
    // this size on the screen.
    const int width = setting(kSettingWidth, designed.width(), tx);
    const int height = setting(kSettingHeight, designed.height(), ty);
    const int left = setting(kSettingLeft, screen.x() + (screen.width() - width) / 2, tx);
    const int top = setting(kSettingTop, screen.y() + (screen.height() - height) / 2, ty);
    move(left, top);
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    // A large font or scale factor, or a stored place, never puts the window past the screen's edges.
    APIsConstants::FitWindowOntoScreen(this);
    // Qt holds back the resize event of a hidden window until it is shown, so the first layout is
    // done by hand.
    Form_Resize();

    chkRemove->setChecked(Settings::Get(QStringLiteral("RemoveCustomization"), QStringLiteral("0")) == QLatin1String("1"));
    // Starts ticked at each opening, whatever "Use Sample Items" holds; the setting is written
    // only when the user clicks the box.
    chkLaunch->setChecked(true);
    chkDark->setChecked(false);
    txtAuthorName->clear();
    txtAuthorUrl->clear();
    txtDescr->clear();
    // The sample records must exist before a theme can be selected, since StyleSampleMenu looks
    // them up by key. The scan itself leaves no row selected; Form_Activate picks one when the
    // window shows.
    BuildSampleMenu();
    ScanThemeGallery();
    txtAuthorUrl->setCursor(Qt::ArrowCursor);
    btnDeleteStyle->setVisible(ThemeGallery::GalleryFromCommand);
    if (ThemeGallery::GalleryFromCommand) {
        chkLaunch->hide();
    } else {
        chkLaunch->setVisible(!Constants::FPMode);
        btnApply->setEnabled(true);
    }
    // Offered only when the Theme menu opened the gallery to restyle the whole menu. The same
    // condition stands in Form_Activate, and the two must be kept alike.
    chkRemove->setVisible(!Constants::FPMode && Option1 && ThemeGallery::GalleryFromCommand);
}

void GalleryWindow::Form_Unload() {
    // Both done() and the destructor come here; the flag lets the state be reset and the place
    // stored once.
    if (unloaded_) return;
    unloaded_ = true;
    GalleryState::isGallery = false;
    GalleryState::ThemeImageFolder.clear();
    // The geometry of a minimized window is not stored, so the earlier settings stay. The shared
    // state above is reset in either case.
    if (isMinimized()) return;
    const int tx = std::max<int>(1, Constants::TwipsPerPixelX), ty = std::max<int>(1, Constants::TwipsPerPixelY);
    // The position is that of the outer frame and the size that of the inner area, matching what
    // move() and resize() take in Form_Load. Mixing them would make the window creep or grow at
    // each opening.
    const QRect outer = frameGeometry();
    Settings::Save(kSettingLeft, QString::number(outer.x() * tx));
    Settings::Save(kSettingTop, QString::number(outer.y() * ty));
    Settings::Save(kSettingWidth, QString::number(width() * tx));
    Settings::Save(kSettingHeight, QString::number(height() * ty));
}

void GalleryWindow::done(int result) {
    // accept(), reject() and the close box all end here, while the window still has the geometry
    // to be stored.
    Form_Unload();
    QDialog::done(result);
}

void GalleryWindow::ScanThemeGallery() {
    // Clearing and filling would otherwise send selection signals while Entries and the rows do
    // not yet match.
    const QSignalBlocker block(lstStyles);
    lstStyles->clear();
    // The namespace's function of the same name, hence the qualifier. Row i of the list must stand
    // for Entries[i], as SelectedEntry reads the entry by row number.
    Entries = ThemeGallery::ScanThemeGallery();
    for (const ThemeEntry& e : Entries) lstStyles->addItem(e.Text);
    lstStyles->setCurrentRow(-1);
}

const ThemeEntry* GalleryWindow::SelectedEntry() const {
    const int row = lstStyles->currentRow();
    // The pointer leads into Entries and is good only until the next scan; callers that go on to
    // rescan or run other code take a copy first.
    return row >= 0 && row < Entries.size() ? &Entries.at(row) : nullptr;
}

bool GalleryWindow::SelectTheme(const QString& text) {
    for (int i = 0; i < Entries.size(); ++i) {
        if (Entries.at(i).Text != text) continue;
        // Setting the row that is already current sends no change signal, so the handler is called
        // directly. With equal texts the first entry wins, and letter case counts.
        if (lstStyles->currentRow() == i)
            lstStyles_Click();
        else
            lstStyles->setCurrentRow(i);
        return true;
    }
    return false;
}

// Runs when the window shows, each time it becomes active and after a deletion, so it must be
// repeatable: a theme already selected is left alone.
void GalleryWindow::Form_Activate() {
    const bool empty = Entries.isEmpty();
    if (empty) {
        Browser->navigate(Constants::ProgramFolder() + QStringLiteral("/nostyles.html"));
        btnApply->setEnabled(false);
        Frame1->setEnabled(false);
        btnDeleteStyle->setEnabled(false);
        lstStyles->setEnabled(false);
    } else if (!SelectedEntry()) {
        lstStyles->setCurrentRow(0);
    }
    if (!empty) lstStyles->setFocus();
    chkRemove->setVisible(!Constants::FPMode && Option1 && ThemeGallery::GalleryFromCommand);
}

void GalleryWindow::showTheme() {
    ThemeRecordSet& t = ThemeRecords();
    txtAuthorName->setText(t.AuthorName);
    txtAuthorUrl->setText(t.AuthorUrl);
    // Shrinks the label to its text, so that only the text and not the whole row reacts to the
    // mouse. The maximum width set in Form_Resize still caps it.
    txtAuthorUrl->adjustSize();
    txtAuthorUrl->setCursor(t.AuthorUrl.trimmed().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    txtDescr->setPlainText(t.ThemeFileInvalid ? t.Problem : t.Description);
}

void GalleryWindow::lstStyles_Click() {
    const ThemeEntry* selected = SelectedEntry();
    if (!selected) return;
    // A copy, so the entry stays valid whatever happens to Entries while the theme is read.
    const ThemeEntry entry = *selected;
    txtAuthorName->clear();
    txtAuthorUrl->clear();
    txtDescr->clear();
    // A theme of the program folder is read-only; "(Default)" always stays.
    btnDeleteStyle->setEnabled(entry.Text != QLatin1String("(Default)") && !entry.BuiltIn);
    // Fills ThemeRecords(), which showTheme, the sample menu, the dark-background box and Select
    // all work from.
    ReadSelectedTheme(entry);
    showTheme();
    if (ThemeRecords().ThemeFileInvalid) {
        // An unusable theme leaves the sample menu as it was; the reason appears in the
        // description box, put there by showTheme.
        btnApply->setEnabled(false);
        Browser->navigate(Constants::ProgramFolder() + QStringLiteral("/invalidstyle.html"));
        return;
    }
    btnApply->setEnabled(true);
    // Styling comes first because the preview script is generated from the sample records.
    StyleSampleMenu();
    refreshPreview();
}

void GalleryWindow::refreshPreview() {
    // Without a folder for it (the user was told) the window keeps what it shows.
    if (const QString page = WriteThemePreview(chkDark->isChecked()); !page.isEmpty()) Browser->navigate(page);
}

void GalleryWindow::chkDark_Click() {
    // The background is part of the page alone, so the sample menu needs no new styling. For an
    // unusable theme the notice page stays.
    if (SelectedEntry() && !ThemeRecords().ThemeFileInvalid) refreshPreview();
}

void GalleryWindow::chkLaunch_Click() {
    const bool on = chkLaunch->isChecked();
    // The main menu's tick, the running value and the stored setting are kept the same; the tick
    // is skipped when there is no such action.
    if (QAction* sampleItems = MainActions::Find(QStringLiteral("mnuUseSampleItems"))) sampleItems->setChecked(on);
    Constants::UseSampleItems = on ? 1 : 0;
    Settings::Save(QStringLiteral("Use Sample Items"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void GalleryWindow::chkRemove_Click() {
    Settings::Save(QStringLiteral("RemoveCustomization"), chkRemove->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void GalleryWindow::txtAuthorUrl_Click() {
    const QString url = txtAuthorUrl->text().trimmed();
    if (url.isEmpty()) return;
    // Themes come from anywhere: their link may only lead to a web page or a
    // mail address, never to a document or program on this computer.
    const QString scheme = QUrl(url).scheme().toLower();
    // An address written without its scheme has an empty one and so does nothing.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) return;
    OpenWithShell(url);
}

void GalleryWindow::orvDown_Click() { HelpService::OpenMakerPage(QStringLiteral("/orvthemes.php?source=app")); }

void GalleryWindow::btnDeleteStyle_Click() {
    const ThemeEntry* selected = SelectedEntry();
    // The Del key reaches this too, so the read-only themes are refused here as well as by the
    // disabled button.
    if (!selected || !btnDeleteStyle->isEnabled() || selected->BuiltIn) return;
    // Copied because the question runs an event loop and the scan below replaces Entries.
    const ThemeEntry entry = *selected;
    // The second button, No, is the default, so a stray Enter deletes nothing.
    const int answer = ShowMessageBox(
        QStringLiteral("You are about to permanently remove the selected theme from Gallery.\rProceed?"),
        vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Remove Theme from Gallery"));
    if (answer != vbYes) return;
    QFile::remove(entry.Path);
    // Exactly the theme's own image folder: its plain files, never what a
    // link points at; the folder goes only when that empties it.
    QString folder = entry.ImageFolder();
    // The last character is cut, so ImageFolder() must end in a separator. The path then names the
    // folder itself, which the link test and rmdir need.
    folder.chop(1);
    const QFileInfo info(folder);
    if (info.isDir() && !info.isSymLink()) {
        QDir dir(folder);
        // Hidden and system files are included, as one left behind would keep rmdir from
        // succeeding. Subfolders are not entered, and a folder holding one stays.
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (f.isFile() && !f.isSymLink()) QFile::remove(f.absoluteFilePath());
        QDir().rmdir(folder);
    }
    // The list is read anew, which leaves nothing selected; Form_Activate then takes the first
    // theme, or shows the empty-gallery page when none is left.
    ScanThemeGallery();
    Form_Activate();
}

void GalleryWindow::btnApply_Click() {
    const ThemeEntry* selected = SelectedEntry();
    if (!selected || ThemeRecords().ThemeFileInvalid) return;
    // Noted before the theme is applied, so that the same node can be shown again afterwards.
    const QString remembered = Constants::CurrentNode;
    // Asked only when an existing menu is restyled from the Theme menu. No keeps the window open
    // with the theme still selected.
    if (ThemeGallery::GalleryFromCommand && Option1 && !Constants::FPMode) {
        const int answer = ShowMessageBox(
            QStringLiteral("You are about to apply the selected theme to your entire menu.\r\n"
                           "NOTE: This action will delete all your current styles from the Style Editor.\r\n\r\n"
                           "Proceed?"),
            vbYesNo | vbExclamation, QStringLiteral("Apply Theme to Entire Menu"));
        if (answer != vbYes) return;
    }
    ImportPrefix = ImportPrefixOf(selected->Text);
    if (!Option1) {
        ImportThemeToStyleEditor(ImportPrefix);
    } else {
        // Visibility is tested as well as the tick: the stored tick is loaded even where the box
        // is hidden, and must not count there.
        const QString problem = ApplyThemeToMenu(chkRemove->isVisible() && chkRemove->isChecked());
        // A failure is told and the window stays open, so another theme can be chosen.
        if (!problem.isEmpty()) {
            ShowMessageBox(problem, vbOKOnly | vbExclamation, QStringLiteral("Apply Theme to Entire Menu"));
            return;
        }
    }
    // The node may be gone after the theme was applied, so it is looked up before use.
    if (!remembered.isEmpty() && Constants::ElementColl.Contains(remembered)) {
        // The grids are hidden, given the node's record and shown again, so that they do not keep
        // the old style values. Each step stands alone: an error in one does not stop the next.
        SkipOnError([&] { TreeEditor::Detail::HideGrids(); });
        SkipOnError([&] { RecordGridBinding::Put(*Constants::ElementColl.Item(remembered)); });
        SkipOnError([&] { TreeEditor::Detail::ShowGridOf(remembered); });
    }
    if (Option2 && MainHost()) MainHost()->SelectTab(2);
    ProjectFile::Host().ClearMainPicturesLoaded();
    accept();
}

// ---------------------------------------------------------------- events

void GalleryWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window manager's frame is known once the window shows.
    APIsConstants::FitWindowOntoScreen(this);
    // Once more after the pending events have been handled. With this as context, the timer is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { APIsConstants::FitWindowOntoScreen(this); });
    Form_Activate();
}

void GalleryWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Qt sends this event on losing activation too; only gaining it counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void GalleryWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject on Esc by itself; it is caught here to set the flag. The close box
        // does not pass this way and leaves the flag alone.
        ThemeGallery::StartupNewMenuDone = true;
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool GalleryWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstStyles && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // Tests the enabled state, which lstStyles_Click sets for each theme, because the button
        // itself lies outside the window. The key is swallowed even when nothing may be deleted.
        if (btnDeleteStyle->isEnabled()) btnDeleteStyle_Click();
        return true;
    }
    if (watched == txtAuthorUrl && e->type() == QEvent::MouseButtonRelease) txtAuthorUrl_Click();
    return QDialog::eventFilter(watched, e);
}

void GalleryWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void GalleryWindow::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    // The header band with the window's title, a light band, then the body.
    QPainter p(this);
    // The bands take 700 and 60 twips, so the body begins at 760, above the "Choose a theme:"
    // label at 900. The title starts at the same 550 twips from the left as that label.
    const int band = th(700);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(47, 63, 102));
    g.setColorAt(1, QColor(96, 112, 156));
    p.fillRect(0, 0, width(), band, g);
    p.fillRect(0, band, width(), th(60), QColor(232, 235, 242));
    QFont title = font();
    title.setItalic(true);
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.8);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(tw(550), 0, width() - tw(550), band), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Theme Selection"));
}

// Places everything from the bottom-right corner: Select first, the author frame above it, the
// dark-background box above that, and the list and browser get the height that remains. The order
// matters, as each step reads the geometry set before it. Size hints widen the design values where
// a large font needs more room.
void GalleryWindow::Form_Resize() {
    const int W = width(), H = height();
    // Parked outside the visible area even when shown; deletion is reached through the Del key in
    // the list.
    btnDeleteStyle->move(-tw(3000), -th(3000));
    Label1->adjustSize();
    Label1->move(tw(550), th(900));

    const QSize applyHint = btnApply->sizeHint();
    const QSize downHint = orvDown->sizeHint();
    const QSize darkHint = chkDark->sizeHint();
    const int listWidth = std::max(tw(1935), downHint.width());
    const int listLeft = Label1->x() - tw(20);
    const int listTop = Label1->y() + Label1->height() + th(120);

    const int applyW = std::max(tw(1305), applyHint.width());
    const int applyH = std::max(th(255), applyHint.height());
    btnApply->setGeometry(W - applyW - tw(300), H - applyH - th(180), applyW, applyH);

    const int browserLeft = listLeft + listWidth;
    const int browserWidth = btnApply->x() + btnApply->width() - browserLeft;

    // Three rows of label and text, the description two lines high.
    const QFontMetrics fm(font());
    const int row = std::max(th(240), fm.height() + 2);
    const int descrHeight = std::max(th(400), 2 * fm.lineSpacing() + 6);
    // At 15 twips per pixel, scale 1 and a font 13 pixels high and spaced, row is max(16, 15) = 16
    // and descrHeight max(27, 32) = 32, so the frame gets max(66, 64) = 66 and the description the
    // 34 left below two rows.
    const int frameHeight = std::max(th(985), 2 * row + descrHeight);
    Frame1->setGeometry(listLeft, btnApply->y() - frameHeight, W - tw(120) - listLeft, frameHeight);

    const int darkH = std::max(th(255), darkHint.height());
    chkDark->setGeometry(btnApply->x() + btnApply->width() - darkHint.width(), Frame1->y() - darkH - th(30),
                         darkHint.width(), darkH);

    // The two options share the bottom-left place and wrap onto a second line.
    const int checkWidth = btnApply->x() - listLeft - tw(120);
    // At most one of the two shows: chkRemove needs GalleryFromCommand and chkLaunch its opposite.
    for (QCheckBox* c : {chkRemove, chkLaunch}) {
        c->setText(wrapped(c->property("caption").toString(), c->fontMetrics(), checkWidth - 24));
        c->setGeometry(listLeft, btnApply->y() - th(45), checkWidth, std::max(th(435), c->sizeHint().height()));
    }

    // Kept from going negative in a very low window; the list and the browser share this height.
    const int browserHeight = std::max(0, chkDark->y() - listTop - 6);
    Browser->setGeometry(browserLeft, listTop, std::max(0, browserWidth), browserHeight);
    lstStyles->setGeometry(listLeft, listTop, listWidth, browserHeight);
    orvDown->setGeometry(listLeft, listTop + browserHeight, listWidth, darkH);

    // Inside the frame: bullets, bold captions, then the values.
    int labelWidth = tw(1305);
    // The widest bold caption sets the column, so the three values line up.
    for (QLabel* l : {lblAuthorName, lblAuthorUrl, lblDescr}) labelWidth = std::max(labelWidth, l->sizeHint().width());
    const int valueLeft = std::max(tw(1560), tw(360) + labelWidth + 6);
    const QList<QLabel*> labels = {lblAuthorName, lblAuthorUrl, lblDescr};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setGeometry(tw(360), i * row, labelWidth, row);
        if (auto* b = Frame1->findChild<QLabel*>(QStringLiteral("Image%1").arg(i + 2)))
            b->move(0, i * row + (row - 8) / 2);
    }
    const int valueWidth = std::max(0, Frame1->width() - valueLeft - 12);
    txtAuthorName->setGeometry(valueLeft, 0, valueWidth, row);
    txtAuthorUrl->move(valueLeft, row);
    txtAuthorUrl->setFixedHeight(row);
    // The maximum is set before adjustSize, so a long address is cut at the frame's edge.
    txtAuthorUrl->setMaximumWidth(valueWidth);
    txtAuthorUrl->adjustSize();
    // Qt indents the text of a text box by a document margin of 4 pixels by default; starting 4
    // pixels further left lines it up with the labels above.
    txtDescr->setGeometry(valueLeft - 4, 2 * row, valueWidth + 4, frameHeight - 2 * row);
    // The header gradient spans the whole width, so it is painted afresh and not only where the
    // window grew.
    update();
}

} // namespace ThemeGallery
