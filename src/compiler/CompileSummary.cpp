/*
 * Builds and runs the window shown after a successful compile. The constructor lays out the panel
 * of created files from top to bottom with a running design coordinate, adds the frame of next
 * steps below it, connects the controls and finally calls Form_Load, which fills in the paths from
 * the project's Constants. On the way it records which widgets form the images row and which lie
 * below it, so that Form_Load can close the gap when libraries and images share a folder. Loading
 * also starts an update check the user asked for earlier. From here the user goes on to the
 * linking dialog, the site folder or the help.
 */
#include "compiler/CompileSummary.h"
#include "compiler/frmCheckForUpdates.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/DialogUnits.h"
#include "base/FileHandling.h"
#include "toolkit/HelpTopics.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "compiler/CompileCommand.h"
#include "compiler/CompileSettings.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "toolkit/orvButton.h"
#include "toolkit/StandardIcons.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {

constexpr qint32 PositionHelpContext = 1040;
constexpr qint32 WhatsThisHelpContext = 1700;
constexpr qint32 PanelColor = 0xF7F0EC;
// The design, in pixels of the dialog font (15 twips each); every measure
// goes through DialogUnits, so the window grows with its font.
constexpr int Width = 520;
constexpr int RowHeight = 20;
// 330, measured inside the frame of next steps: a button 160 wide ends at 490, within the frame's
// width of 500.
constexpr int ButtonLeft = Width - 190;

// X and Y turn one design measure into real pixels, for places that mix it with measured sizes.
// Design values and real pixels must not be added together without this step.
int X(int design, const QWidget* w) { return DialogUnits::ToPixelsX(design * DialogUnits::DesignTwipsPerPixel, w); }
int Y(int design, const QWidget* w) { return DialogUnits::ToPixelsY(design * DialogUnits::DesignTwipsPerPixel, w); }
// Takes design pixels, relative to the widget's parent. Pass unconverted values, or they are
// scaled twice.
void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(DialogUnits::ToPixels(x * 15.0, y * 15.0, width * 15.0, height * 15.0, w));
}

QLabel* label(const QString& text, QWidget* parent, int x, int y, int w = Width - 40) {
    auto* l = new QLabel(text, parent);
    place(l, x, y, w, RowHeight);
    return l;
}

} // namespace

// The request is cleared before the timer is enabled, so one request starts one check and a later
// summary does not repeat it. Without a request nothing happens.
void CompileSummary::StartRequestedUpdateCheck() {
    if (!frmCheckForUpdates::UpdateCheckRequested) return;
    frmCheckForUpdates::UpdateCheckRequested = false;
    CompileCommand::Host().EnableUpdateCheckTimer();
}

QFont CompileSummary::SummaryFont() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// The path is relative to Site_Root. With subfolder "menus", name "nav" and ending ".js" it gives
// "menus/nav.js". An empty subfolder first gives "/nav.js", and the leading slash is dropped
// because the row already shows its own "/" label.
QString CompileSummary::CompiledPath(const QString& ending) {
    QString path = Constants::MenuSubfolder + u'/' + Constants::CompiledMenuName + ending;
    if (path.startsWith(u'/')) path.remove(0, 1);
    return path;
}

// step is the height of the images row in design pixels. The layout below adds it as it stands,
// while step_ keeps it converted, because Form_Load moves finished geometry in real pixels.
CompileSummary::CompileSummary(QWidget* owner, const Texts& texts, bool crossFrame, int step)
    : QDialog(owner), crossFrame_(crossFrame), step_(Y(step, this)) {
    setWindowTitle(QStringLiteral("Menu compiled successfully!"));
    SetBackColor(this, DialogBackColor);
    setWindowIcon(QApplication::windowIcon());

    auto* header = label(QStringLiteral("Created files:"), this, 0, 0, Width);
    header->setFont(SummaryFont());
    header->setContentsMargins(10, 0, 0, 0);
    SetBackColor(header, 0xA47B5B);
    QPalette headerText = header->palette();
    headerText.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(headerText);
    picFiles = new QFrame(this);
    picFiles->setObjectName(QStringLiteral("picFiles"));
    SetBackColor(picFiles, PanelColor);

    // A row of a produced file or folder: "Site_Root", "/" and a read-only box.
    auto fileRow = [this](int y, const char* name) {
        label(QStringLiteral("Site_Root"), picFiles, 30, y, 60);
        label(QStringLiteral("/"), picFiles, 92, y, 10);
        auto* box = new QLineEdit(picFiles);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        place(box, 104, y, Width - 130, RowHeight);
        return box;
    };
    // y is the running top edge in design pixels, relative to the panel. After the menu rows it
    // stands at 56 for a one-file menu and at 122 for a cross-frame one, whose two headings and
    // second path box take 66 more.
    int y = 8;
    // The one-file heading ends with a line break: set at the top of its
    // row, its text is not centred half out of the label.
    label(texts.MenuHeading, picFiles, 10, y)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    y += RowHeight;
    if (crossFrame) {
        label(texts.MainMenuHeading, picFiles, 20, y);
        lblCompiledPath = fileRow(y + RowHeight, "lblCompiledPath");
        y += 2 * RowHeight + 6;
        label(texts.SubmenusHeading, picFiles, 20, y);
        // This box exists for a cross-frame menu alone, which is why Form_Load tests the pointer
        // before filling it.
        lblCompiledPath2 = fileRow(y + RowHeight, "lblCompiledPath2");
        y += 2 * RowHeight + 8;
    } else {
        lblCompiledPath = fileRow(y, "lblCompiledPath");
        y += RowHeight + 8;
    }
    lblLibrariesTitle = label(texts.LibrariesHeading, picFiles, 10, y);
    lblLibrariesTitle->setObjectName(QStringLiteral("lblLibrariesTitle"));
    lblLibraries = fileRow(y + RowHeight, "lblLibraries");
    y += 2 * RowHeight + 8;
    // The images row takes exactly one step, so hiding it moves what follows by one.
    const QList<QObject*> before = picFiles->children();
    lblImagesTitle = label(texts.ImagesHeading, picFiles, 10, y);
    lblImagesTitle->setObjectName(QStringLiteral("lblImagesTitle"));
    lblImages = fileRow(y + RowHeight, "lblImages");
    // The images row is whatever was added to the panel since the copy in before: the title, the
    // two small labels and the box. before has to be a copy, as a reference to the live list would
    // already contain them. The cast holds because these additions are all widgets.
    for (QObject* o : picFiles->children())
        if (!before.contains(o)) imagesRow_ << static_cast<QWidget*>(o);
    y += step;

    // The upload note and the site root, inside the panel.
    int x = X(10, picFiles);
    // The sentence is set as separate labels side by side. Each is shrunk to its text, and x, in
    // real pixels, advances by the measured width. "All" has no trailing space and gets a gap of 4
    // design pixels instead; the other pieces bring their own space.
    for (const char* piece : {"All", "the above files and folders ", "must be uploaded at exactly the same directory "
                              "structure ", "on your server. "}) {
        QLabel* l = label(QLatin1String(piece), picFiles, 10, y, 10);
        l->adjustSize();
        l->setFixedHeight(Y(RowHeight, l));
        l->move(x, Y(y, l));
        x += l->width() + (QLatin1String(piece).endsWith(u' ') ? 0 : X(4, l));
        // Whatever is placed below the images row must be added to this list, or it stays behind
        // when Form_Load hides the row.
        belowImages_ << l;
    }
    y += RowHeight + 4;
    belowImages_ << label(QStringLiteral("Site_Root"), picFiles, 10, y, 60)
                 << label(QStringLiteral("="), picFiles, 72, y, 12);
    lblWebRoot = new LinkLabel(Constants::SiteRootFolder, picFiles);
    lblWebRoot->setObjectName(QStringLiteral("lblWebRoot"));
    place(lblWebRoot, 86, y, Width - 110, RowHeight);
    belowImages_ << lblWebRoot;
    y += RowHeight + 10;
    // The panel can be sized only now, when y has become its full height. A one-file menu with a
    // step of 48, for example, ends at 206.
    place(picFiles, 0, RowHeight + 4, Width, y);

    // What's next
    const int top = RowHeight + 4 + y + 8;
    // top is relative to the window, so it adds the header, the panel and a gap: 24 + 206 + 8 =
    // 238 in the same example.
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    place(line, 10, top, Width - 20, 2);
    auto* next = new QFrame(this);
    next->setObjectName(QStringLiteral("fraNext"));
    next->setFrameShape(QFrame::StyledPanel);
    place(next, 10, top + 8, Width - 20, 162);
    // The line and the frame are enough here, since the frame's children move with it.
    belowImages_ << line << next;
    QLabel* title = label(QStringLiteral("What's Next?"), next, 10, 6);
    title->setFont(SummaryFont());
    label(QStringLiteral("You must now link the compiled menu to your web pages."), next, 10, 28);
    // The choices' texts end before the buttons beside them.
    constexpr int choiceWidth = ButtonLeft - 10 - 18;
    label(QStringLiteral("-  Yes, I want to link the generated menu to my web pages"), next, 10, 52, choiceWidth);
    label(texts.RequiredNote, next, 24, 72, choiceWidth - 14);
    btnAttach = new orvButton(0, next);
    btnAttach->setObjectName(QStringLiteral("btnAttach"));
    btnAttach->setText(QStringLiteral("Link menu to web pages"));
    btnAttach->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnAttach->setFocusPolicy(Qt::StrongFocus);
    place(btnAttach, ButtonLeft, 56, 160, 26);
    auto* done = label(QStringLiteral("-  I'm done. This is just a recompilation, I have already linked the menu to my "
                                      "pages before."),
                       next, 10, 98, choiceWidth);
    done->setWordWrap(true);
    done->setFixedHeight(Y(2 * RowHeight, done));
    btnClose = new orvButton(1, next);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("Close"));
    btnClose->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnClose->setFocusPolicy(Qt::StrongFocus);
    place(btnClose, ButtonLeft, 100, 160, 26);
    helpPic = new LinkLabel(QString(), next);
    helpPic->setObjectName(QStringLiteral("helpPic"));
    helpPic->setPixmap(StandardIcons::Get(style(), QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
    helpPic->setToolTip(QStringLiteral("What's this"));
    helpPic->setGeometry(X(10, next), Y(140, next), 18, 18);
    lblPosition = new LinkLabel(QStringLiteral("View full instructions on how to position your menu on your pages"), next);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    place(lblPosition, 32, 139, Width - 70, RowHeight);
    // The icon keeps a fixed size of 18 pixels while the text's position is scaled, so the label
    // is pushed right if the two would touch. At a scale of one the icon ends at 27, the limit is
    // 31 and the label stays at 32.
    lblPosition->move(qMax(lblPosition->x(), helpPic->geometry().right() + 4), lblPosition->y());
    setFixedSize(X(Width, this), next->geometry().bottom() + Y(10, this));

    connect(btnAttach, &orvButton::Click, this, [this] { btnAttach_Click(); });
    connect(btnClose, &orvButton::Click, this, &CompileSummary::btnClose_Click);
    connect(lblWebRoot, &LinkLabel::Clicked, this, &CompileSummary::lblWebRoot_Click);
    connect(lblPosition, &LinkLabel::Clicked, this, &CompileSummary::lblPosition_Click);
    connect(helpPic, &LinkLabel::Clicked, this, &CompileSummary::helpPic_Click);
    // Comes last because it fills and moves the widgets made above.
    Form_Load();
}

// Meant to run once per window: it appends to the library title and shifts geometry, so a second
// run would do both again. The folder names are compared as exact strings, so a difference in case
// alone counts as two folders and keeps the images row.
void CompileSummary::Form_Load() {
    using namespace Constants;
    lblCompiledPath->setText(CompiledPath(QStringLiteral(".js")));
    if (lblCompiledPath2) lblCompiledPath2->setText(CompiledPath(QStringLiteral("_sub.js")));
    lblLibraries->setText(LibrariesSubfolder);
    lblImages->setText(ImagesSubfolder);
    lblWebRoot->setText(SiteRootFolder);
    if (LibrariesSubfolder != ImagesSubfolder) {
        lblLibrariesTitle->setText(lblLibrariesTitle->text() + u':');
    } else {
        // One folder for both: the images row goes and the window shrinks by a step.
        for (QWidget* w : imagesRow_) w->hide();
        // Items below the row, the panel and the window all change by the same step_, which keeps
        // the gaps between them and the bottom margin as laid out.
        for (QWidget* w : belowImages_) w->move(w->x(), w->y() - step_);
        picFiles->resize(picFiles->width(), picFiles->height() - step_);
        setFixedSize(width(), height() - step_);
        lblLibrariesTitle->setText(lblLibrariesTitle->text() + QStringLiteral(" and any menu images:"));
    }
    StartRequestedUpdateCheck();
}

void CompileSummary::Form_Activate() { btnAttach->setFocus(); }

// Runs at every show event, so the link button gets the focus again whenever the window is shown
// anew.
void CompileSummary::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void CompileSummary::btnAttach_Click() {
    using namespace Constants;
    frmInsertIntoWebPage1 linking;
    linking.isDynMenu = false;
    const QString location = CompileSettings::MenuLocationOf(SiteRootFolder, MenuSubfolder);
    linking.lblMenuDestination->setText(location + CompiledMenuName + QStringLiteral(".js"));
    linking.lblSubmenusDestination->setText(crossFrame_ ? location + CompiledMenuName + QStringLiteral("_sub.js")
                                                        : QString());
    // done hides the summary but does not end this function, so the linking dialog opens after the
    // summary has gone. Its destination texts are filled before that; the submenus one is empty
    // for a one-file menu.
    done(QDialog::Accepted);
    ModalForms::ShowModal(linking);
}

void CompileSummary::btnClose_Click() { done(QDialog::Rejected); }

// The folder is checked at the click, as it may have been removed since the compile; if it does
// not exist, the click does nothing.
void CompileSummary::lblWebRoot_Click() {
    const QString folder = lblWebRoot->text();
    if (FileHandling::FolderExists(folder)) OpenWithShell(folder);
}

void CompileSummary::lblPosition_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, PositionHelpContext, true);
}

void CompileSummary::helpPic_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, WhatsThisHelpContext, true);
}
