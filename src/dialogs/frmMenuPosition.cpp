/*
 * Lets the user choose whether the main menu appears automatically at a corner of the window or of
 * a page element, or whether groups are triggered by hand. The constructor builds the controls and
 * fills them from the main menu's record; Initialize then sets the grid that receives the value.
 * User changes end in ApplyValue, which composes the value text, stores it in
 * Constants::PropertyValue and writes it back. setAutomatic switches the two sections, and
 * elementRule afterwards narrows the automatic one. A small picture previews the corners, and
 * links mark offsets that differ by browser.
 */
#include "dialogs/frmMenuPosition.h"

#include "project/Project.h"
#include "toolkit/HelpTopics.h"
#include "publish/frmLiveExamples.h"
#include "base/APIsConstants.h"
#include "base/Conversions.h"
#include "base/HelpService.h"
#include "dialogs/Corners.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/SpinField.h"
#include "dialogs/frmAdvMenuPosition.h"
#include "dialogs/frmAnchor.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainActions.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/StandardIcons.h"
#include "toolkit/WindowHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// Twips are 1/1440 inch, so 15 make one pixel at 96 dots per inch. Distances are multiplied by
// this on the way into the placement and hit-test code and divided by it on the way out.
constexpr int TwipsPerPixel = 15;

// A browser window: its frame, its content area from 8 and 32 pixels in
// (2700 × 2100 twips) and a page element at 1230, 1320 twips (900 × 675).
QPixmap illustration() {
    // In pixels the content area is 180 × 140 and the page element 60 × 45 at 82, 88. The markers
    // are children of the label showing this picture, so they share its coordinates.
    QPixmap pm(247, 227);
    pm.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter p(&pm);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, 246, 226);
    p.fillRect(1, 1, 245, 22, QColor(0x60, 0x80, 0xB0));
    p.setBrush(Qt::white);
    p.drawRect(8 + 6, 32 + 6, 2700 / TwipsPerPixel, 2100 / TwipsPerPixel);
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.setPen(QColor(0x30, 0x50, 0x90));
    p.drawRect(1230 / TwipsPerPixel, 1320 / TwipsPerPixel, 900 / TwipsPerPixel, 675 / TwipsPerPixel);
    return pm;
}

LinkLabel* link(const char* name, const QString& text, QWidget* parent) {
    auto* l = new LinkLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* wrapped(const QString& text, QWidget* parent) { return WrappedLabel(text, parent); }
} // namespace

// Members are initialised in the order of their declaration, so Picture3 has to be declared before
// Image1 and Image2, which take it as parent. The other controls start as children of the dialog
// and move to their group box when a layout there takes them in.
frmMenuPosition::frmMenuPosition()
    : PropertyDialog(QLatin1String(FormName)),
      Option1(new QRadioButton(QStringLiteral(" Automatically show Main Menu on page load"), this)),
      Option2(new QRadioButton(QStringLiteral(" Manually trigger Groups as popup menus"), this)),
      cmbMethod(new QComboBox(this)), cmbPos(new QComboBox(this)), cmbAnchor(new QComboBox(this)),
      txtLeft(new QLineEdit(this)), scrollLeft(new QScrollBar(Qt::Vertical, this)), txtTop(new QLineEdit(this)),
      scrollTop(new QScrollBar(Qt::Vertical, this)), lblX(link("lblX", QStringLiteral("browser specific"), this)),
      lblY(link("lblY", QStringLiteral("browser specific"), this)),
      Label4(new QLabel(QStringLiteral("\"ID\" for attaching the Main Menu to the element:"), this)),
      Label8(new QLabel(QStringLiteral("Main Menu Group Corner"), this)), txtID(new QLineEdit(this)),
      cmdCopy(NamedButton(this, "cmdCopy", QString())), cmdOffsets(NamedButton(this, "cmdOffsets", QString())),
      Label5(link("Label5", QStringLiteral("Click here to get the \"ID\" and \"Trigger Code\" for your Groups"), this)),
      Label6(link("Label6", QStringLiteral("Live Example"), this)),
      Label7(link("Label7", QStringLiteral("Live Example"), this)), Label12(link("Label12", QStringLiteral("compile"), this)),
      Label13(link("Label13", QStringLiteral("linked"), this)),
      Label14(link("Label14", QStringLiteral("Click here for detailed instructions on menu positioning"), this)),
      Label15(link("Label15", QStringLiteral("Help"), this)), Label16(link("Label16", QStringLiteral("Help"), this)),
      Picture3(new QLabel(this)), Image1(new QLabel(Picture3)), Image2(new QLabel(Picture3)) {
    // Without a frame the window has no title bar to drag, which is why pressed starts the move
    // itself.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    cmbMethod->setObjectName(QStringLiteral("cmbMethod"));
    cmbPos->setObjectName(QStringLiteral("cmbPos"));
    cmbAnchor->setObjectName(QStringLiteral("cmbAnchor"));
    txtID->setObjectName(QStringLiteral("txtID"));
    txtLeft->setObjectName(QStringLiteral("txtLeft"));
    scrollLeft->setObjectName(QStringLiteral("scrollLeft"));
    txtTop->setObjectName(QStringLiteral("txtTop"));
    scrollTop->setObjectName(QStringLiteral("scrollTop"));
    txtID->setReadOnly(true);
    cmdCopy->setIcon(StandardIcons::Get(style(), QStyle::SP_DialogSaveButton));
    cmdCopy->setToolTip(QStringLiteral("Copy"));
    cmdOffsets->setText(QStringLiteral("Offsets..."));
    cmdOffsets->setToolTip(QStringLiteral("Browser specific offsets"));
    Picture3->setPixmap(illustration());
    Picture3->setFixedSize(247, 227);
    Picture3->installEventFilter(this);
    Image1->setPixmap(Corners::FramedBox(QSize(64, 49), QColor(0xF0, 0xE0, 0xB0), QColor(0x80, 0x60, 0x20)));
    Image1->setFixedSize(64, 49);
    Image2->setPixmap(Corners::FramedBox(QSize(13, 13), QColor(0xC0, 0, 0), QColor(0x60, 0, 0)));
    Image2->setFixedSize(13, 13);
    // The two options sit in different boxes: one group makes them exclusive.
    auto* modes = new QButtonGroup(this);
    modes->addButton(Option1);
    modes->addButton(Option2);
    // setChecked does not emit clicked, so choosing an option in code never runs its handler. The
    // manual case further down therefore calls Option2_Click itself.
    Option1->setChecked(true);

    // Offsets run from 0 to 9999, and four characters are just enough for the largest.
    SpinField::Policy distance;
    distance.Min = 0;
    distance.Max = 9999;
    distance.MaxLength = 4;
    distance.CheckOnLeave = true;
    distance.EmptyKeyText = QStringLiteral("1");
    OffsetX = new SpinField(txtLeft, scrollLeft, distance, [this] { ApplyValue(); }, this);
    OffsetY = new SpinField(txtTop, scrollTop, distance, [this] { ApplyValue(); }, this);
    // The order matters: index 1 is tested as the element method in elementRule, in
    // UpdateExamplePicture and when the record is loaded.
    cmbMethod->addItems({QStringLiteral("Window"), ElementMethod});

    // The automatic section.
    auto* autoBox = new QGroupBox(this);
    auto* a = new QGridLayout(autoBox);
    auto* label1 = new QLabel(QStringLiteral("Select the following attachment parameters:"), autoBox);
    QLabel* label2[6];
    const char* texts2[6] = {"Window or Element Corner", "Offset X", "Offset Y", "px", "px", "Main Menu Attached to"};
    // The texts are not in row order. The grid below picks them by index, so number 5 labels the
    // first list and the two "px" labels follow the offset boxes.
    for (int i = 0; i < 6; ++i) label2[i] = new QLabel(QLatin1String(texts2[i]), autoBox);
    a->addWidget(Option1, 0, 0, 1, 4);
    a->addWidget(label1, 1, 0, 1, 4);
    a->addWidget(label2[5], 2, 0);
    a->addWidget(cmbMethod, 2, 1, 1, 3);
    a->addWidget(label2[0], 3, 0);
    a->addWidget(cmbPos, 3, 1, 1, 3);
    a->addWidget(label2[1], 4, 0);
    a->addWidget(OffsetX->Pair(autoBox), 4, 1);
    a->addWidget(label2[3], 4, 2);
    a->addWidget(lblX, 4, 3);
    a->addWidget(label2[2], 5, 0);
    a->addWidget(OffsetY->Pair(autoBox), 5, 1);
    a->addWidget(label2[4], 5, 2);
    a->addWidget(lblY, 5, 3);
    a->addWidget(Label8, 6, 0);
    a->addWidget(cmbAnchor, 6, 1, 1, 3);
    a->addWidget(Label4, 7, 0, 1, 4);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtID, 1);
    idRow->addWidget(cmdCopy);
    a->addLayout(idRow, 8, 0, 1, 4);
    auto* autoLinks = new QHBoxLayout;
    autoLinks->addStretch(1);
    autoLinks->addWidget(Label6);
    autoLinks->addSpacing(12);
    autoLinks->addWidget(Label16);
    a->addLayout(autoLinks, 9, 0, 1, 4);
    a->setColumnStretch(3, 1);

    // The manual section.
    auto* manualBox = new QGroupBox(this);
    auto* m = new QVBoxLayout(manualBox);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(Option2);
    optionRow->addWidget(new QLabel(QStringLiteral("(advanced)"), manualBox));
    optionRow->addStretch(1);
    m->addLayout(optionRow);
    QLabel* label10 = wrapped(QStringLiteral("(this method does not show Main Menu on page load)"), manualBox);
    QLabel* label3 = wrapped(QStringLiteral("Attach Groups to specific elements of your page such as images, text, etc. "
                                            "and trigger their appearance."),
                             manualBox);
    QLabel* label11 = wrapped(QStringLiteral("You need to add specific \"ID\" and \"Trigger Code\" on these elements in "
                                             "order to \"trigger\" their attached Groups as popup menus."),
                              manualBox);
    for (QLabel* l : {label10, label3, label11}) m->addWidget(l);
    m->addWidget(Label5);
    auto* manualLinks = new QHBoxLayout;
    manualLinks->addStretch(1);
    manualLinks->addWidget(Label7);
    manualLinks->addSpacing(12);
    manualLinks->addWidget(Label15);
    m->addLayout(manualLinks);

    // The right column.
    auto* notes = new QGroupBox(this);
    auto* n = new QVBoxLayout(notes);
    n->addWidget(wrapped(QStringLiteral("For positioning to take effect on your web page(s), please make sure that:"), notes));
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(new QLabel(QStringLiteral("1. You"), notes));
    first->addWidget(Label12);
    first->addWidget(new QLabel(QStringLiteral("your menu"), notes));
    first->addStretch(1);
    n->addLayout(first);
    n->addWidget(new QLabel(QStringLiteral("2. You have your menu already"), notes));
    auto* second = new QHBoxLayout;
    second->setSpacing(4);
    // Indents the continuation by the width of "2. ", so that it lines up with the words after the
    // number above it.
    second->addSpacing(QFontMetrics(font()).horizontalAdvance(QStringLiteral("2. ")));
    second->addWidget(Label13);
    second->addWidget(new QLabel(QStringLiteral("to your page(s)"), notes));
    second->addStretch(1);
    n->addLayout(second);
    Label14->setWordWrap(true);
    n->addWidget(Label14);

    auto* left = new QVBoxLayout;
    left->addWidget(autoBox);
    left->addWidget(manualBox);
    auto* right = new QVBoxLayout;
    right->addWidget(Picture3, 0, Qt::AlignHCenter);
    right->addWidget(cmdOffsets, 0, Qt::AlignLeft);
    right->addWidget(notes);
    right->addStretch(1);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* row = new QHBoxLayout(frame);
    row->addLayout(left, 1);
    row->addLayout(right);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Picture3 already has its fixed size here, so the notes become 247 + 16 = 263 pixels wide and
    // their long texts wrap instead of widening the column.
    notes->setFixedWidth(Picture3->width() + 16);

    // These two lists are what setAutomatic enables and disables. The option buttons are in
    // neither, since a disabled option could not be chosen again; cmdCopy is shown or hidden
    // instead.
    automatic_ = {cmbPos, cmbAnchor, cmbMethod, txtLeft, txtTop, scrollLeft, scrollTop, txtID, label1, Label4,
                  Label6, Label8, Label16, lblX, lblY};
    for (QLabel* l : label2) automatic_ << l;
    manual_ = {label3, Label5, Label7, label10, label11, Label15};

    connect(Option1, &QRadioButton::clicked, this, &frmMenuPosition::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmMenuPosition::Option2_Click);
    // activated reports choices by the user and not setCurrentIndex, so filling the lists below
    // does not run these handlers. Both corner lists share one handler because either change needs
    // the same redraw and write.
    connect(cmbPos, &QComboBox::activated, this, &frmMenuPosition::cmbPos_Click);
    connect(cmbAnchor, &QComboBox::activated, this, &frmMenuPosition::cmbPos_Click);
    connect(cmbMethod, &QComboBox::activated, this, &frmMenuPosition::cmbMethod_Click);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { CopyTextToClipboard(txtID); });
    connect(cmdOffsets, &QPushButton::clicked, this, &frmMenuPosition::cmdOffsets_Click);
    connect(lblX, &LinkLabel::Clicked, this, &frmMenuPosition::cmdOffsets_Click);
    connect(lblY, &LinkLabel::Clicked, this, &frmMenuPosition::cmdOffsets_Click);
    connect(Label5, &LinkLabel::Clicked, this, [] { frmAnchor::ShowAnchor(); });
    connect(Label6, &LinkLabel::Clicked, this, [] {
        frmLiveExamples::ShowExample(QStringLiteral("LE_group_positioning_option_1.html"), QStringLiteral("Positioning"));
    });
    connect(Label7, &LinkLabel::Clicked, this, [] {
        frmLiveExamples::ShowExample(QStringLiteral("LE_group_positioning_option_2.html"), QStringLiteral("Positioning"));
    });
    for (LinkLabel* help : {Label14, Label16})
        connect(help, &LinkLabel::Clicked, this, [] { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, 1040, true); });
    connect(Label15, &LinkLabel::Clicked, this, [] { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, 1041, true); });
    connect(Label12, &LinkLabel::Clicked, this, &frmMenuPosition::Label12_Click);
    connect(Label13, &LinkLabel::Clicked, this, &frmMenuPosition::Label13_Click);

    // The opening reads the main menu's record, not the value text.
    setAutomatic(true);
    lblX->hide();
    lblY->hide();
    ShowBrowserSpecificMarks();
    cmdCopy->show();
    // Option2_Click below ends in ApplyValue. Without this flag, opening the dialog would write a
    // value before Initialize has set the target grid.
    IsLoading = true;
    // Just the manual case is read from the value text; corners, offsets and method come from the
    // model.
    const bool manual = Constants::PropertyValue == Manual;
    std::shared_ptr<MenuObj> main;
    // The pointer stays null when there is no "M0" or it is not a MenuObj. The offsets then start
    // at "0" and the corner list stays on its first entry.
    if (Constants::ElementColl.Contains(QStringLiteral("M0")))
        main = std::dynamic_pointer_cast<MenuObj>(Constants::ElementColl.Item(QStringLiteral("M0")));
    cmbMethod->setCurrentIndex(0);
    // The names must be in the lists before an index is set, as an empty list cannot take one. The
    // index doubles as the corner number. cmbAnchor is the corner of the menu itself, cmbPos the
    // corner of the window or element it is attached to.
    cmbAnchor->addItems(Corners::Names());
    cmbPos->addItems(Corners::Names());
    cmbAnchor->setCurrentIndex(Constants::RelativeCorner);
    if (main) cmbPos->setCurrentIndex(main->CornerForPositioning);
    // A manual value leaves the method on "Window", whatever the record says.
    if (!manual && main && main->MenuElementRel == 1) cmbMethod->setCurrentIndex(1);
    txtLeft->setText(main ? Conv::CStr(double(main->HorizontalDistanceFromCorner)) : QStringLiteral("0"));
    txtTop->setText(main ? Conv::CStr(double(main->VerticalDistanceFromCorner)) : QStringLiteral("0"));
    if (manual) {
        Option2->setChecked(true);
        Option2_Click();
    }
    // With no compiled name the box reads id="orvAnchor-menu", ready to be pasted into an
    // element's tag.
    const QString menu = Constants::CompiledMenuName.isEmpty() ? QStringLiteral("menu") : Constants::CompiledMenuName;
    txtID->setText(QStringLiteral("id=\"orvAnchor-") + menu + u'"');
    for (QComboBox* list : {cmbAnchor, cmbPos}) list->setMaxVisibleItems(13);
    UpdateExamplePicture();
    // ApplyValue normally runs this rule, but nothing has applied a value during loading, so the
    // ID controls need it here to match the chosen method.
    if (!manual) elementRule();
    IsLoading = false;
    adjustSize();
}

void frmMenuPosition::Initialize() {
    // The position belongs to the main menu, so the target is named outright instead of being
    // taken from the active window as in the margin and padding dialogs.
    TargetGrid = PropertyDialogBinding::BindFixed(PropertyDialogBinding::Grid::MainMenu);
}

// The browser offsets may have been edited in their own window in the meantime, so the marks are
// worked out again on return.
void frmMenuPosition::Form_Activate() { ShowBrowserSpecificMarks(); }

// Switching on enables the ID controls too, even for the "Window" method. elementRule has to run
// afterwards to take them back; in the other order they would stay enabled.
void frmMenuPosition::setAutomatic(bool on) {
    for (QWidget* w : automatic_) w->setEnabled(on);
    for (QWidget* w : manual_) w->setEnabled(!on);
    cmdCopy->setVisible(on);
}

void frmMenuPosition::Option1_Click() {
    setAutomatic(true);
    // Besides redrawing the picture, this reaches ApplyValue and through it elementRule, which
    // corrects what setAutomatic has just enabled.
    cmbPos_Click();
    ApplyValue();
}

void frmMenuPosition::Option2_Click() {
    // The automatic controls are disabled but keep their entries, so going back to Option1 builds
    // the value from them again.
    setAutomatic(false);
    ApplyValue();
}

void frmMenuPosition::cmbPos_Click() {
    UpdateExamplePicture();
    ApplyValue();
}

void frmMenuPosition::cmbMethod_Click() {
    ApplyValue();
    UpdateExamplePicture();
}

// The ID, its copy button and the menu's own corner apply just to attachment to an element. A
// disabled cmbAnchor still supplies its text to the value.
void frmMenuPosition::elementRule() {
    const bool element = cmbMethod->currentIndex() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{txtID, Label4, cmbAnchor, Label8}) w->setEnabled(element);
    cmdCopy->setVisible(element);
}

// The automatic value has six parts: the word "Automatically", menu corner, window or element
// corner, X, Y and method. Offsets 10 and 20 with the first method end it in ", 10, 20, Window".
// The parts are identified by position, so their order must not change.
void frmMenuPosition::ApplyValue() {
    if (IsLoading) return;
    if (Option1->isChecked()) {
        const QString sep = QStringLiteral(", ");
        Constants::PropertyValue = QStringLiteral("Automatically, ") + cmbAnchor->currentText() + sep +
                                   cmbPos->currentText() + sep + txtLeft->text() + sep + txtTop->text() + sep +
                                   cmbMethod->currentText();
        elementRule();
    } else {
        // The constructor compares PropertyValue with this same constant to recognise a manual
        // position.
        Constants::PropertyValue = Manual;
    }
    WriteBack(Constants::PropertyValue);
    ShowBrowserSpecificMarks();
}

void frmMenuPosition::UpdateExamplePicture() {
    Image1->hide();
    Image2->hide();
    // The placement code works in twips: the 13-pixel marker goes in as 195 × 195 and the 64 × 49
    // menu as 960 × 735. Its results are divided by 15 and rounded to whole pixels, so 1230 twips
    // become 82.
    const QSizeF marker(Image2->width() * TwipsPerPixel, Image2->height() * TwipsPerPixel);
    const QSizeF menu(Image1->width() * TwipsPerPixel, Image1->height() * TwipsPerPixel);
    const Corners::MenuExample place = Corners::PlaceMenuExample(cmbMethod->currentIndex() == 1,
                                                                 cmbPos->currentIndex(), cmbAnchor->currentIndex(),
                                                                 marker, menu);
    Image2->move((place.Marker / TwipsPerPixel).toPoint());
    Image1->move((place.Menu / TwipsPerPixel).toPoint());
    Image1->show();
    Image2->show();
}

// A link is shown as soon as one browser has a nonzero offset on that axis. If one browser has X 5
// and the Y offsets are all 0, lblX appears and lblY stays hidden.
void frmMenuPosition::ShowBrowserSpecificMarks() {
    bool x = false;
    bool y = false;
    const Project::SettingValues& settings = CurrentProject().Settings;
    for (int i = 0; i < frmAdvMenuPosition::Browsers; ++i) {
        x = x || settings.OffsetX[std::size_t(i)] != 0;
        y = y || settings.OffsetY[std::size_t(i)] != 0;
    }
    lblX->setVisible(x);
    lblY->setVisible(y);
}

void frmMenuPosition::cmdOffsets_Click() {
    ShowBrowserSpecificMarks();
    const QRect button(cmdOffsets->mapToGlobal(QPoint(0, 0)), cmdOffsets->size());
    auto* offsets = PropertyDialogs::Instance<frmAdvMenuPosition>(QLatin1String(frmAdvMenuPosition::FormName));
    // The window's lower edge meets the top of the button and its left edge lies 31 pixels further
    // left. For a button at 400, 500 and a height of 200 it goes to 369, 300. The height is read
    // before show, so it must already be final.
    offsets->move(button.left() - 31, button.top() - offsets->height());
    offsets->show();
    offsets->raise();
    offsets->activateWindow();
}

void frmMenuPosition::Label12_Click() {
    // The dialog closes before the command starts, and nothing after Unload uses a member of it.
    Unload();
    MainActions::Run(QStringLiteral("mnuToolsCompileMenu"));
}

void frmMenuPosition::Label13_Click() {
    Unload();
    MainActions::Run(QStringLiteral("mnuToolsInsertMenuIntoWebpage"));
}

// Sorts a point into outside (0), body (1) or one of eight border zones, numbered like the Windows
// hit-test results. The border is 4 units wide in whatever unit the caller passes: with a width of
// 100, x from 0 to 3 is left and from 96 to 99 is right.
int frmMenuPosition::HitTestCode(int x, int y, int w, int h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const bool left = x < 4;
    const bool right = x + 4 >= w;
    const bool top = y < 4;
    const bool bottom = y + 4 >= h;
    // Corners come before sides, because a corner point also meets both side tests and would
    // otherwise be reported as a plain edge.
    if (top && left) return 13;
    if (top && right) return 14;
    if (bottom && left) return 16;
    if (bottom && right) return 17;
    if (left) return 10;
    if (right) return 11;
    if (top) return 12;
    if (bottom) return 15;
    return 1;
}

// A press on the body: the offsets window goes (writing its values), the
// marks follow, and the left button drags the window as a title bar would.
void frmMenuPosition::pressed(Qt::MouseButton button, QPoint at, QSize area) {
    // The form name identifies the class, which is what makes the static_cast valid. Any mouse
    // button closes the window, and it must go before the marks are refreshed, since closing
    // writes the offsets they are based on.
    if (QWidget* offsets = PropertyDialogs::Find(QLatin1String(frmAdvMenuPosition::FormName)))
        static_cast<frmAdvMenuPosition*>(offsets)->Unload();
    ShowBrowserSpecificMarks();
    if (button != Qt::LeftButton) return;
    // Positions are scaled to twips, so pixel column 0 is in the left border while column 1, at
    // 15, is past it. A press on the body hands the drag to the window system; windowHandle is
    // null until a native window exists.
    if (HitTestCode(at.x() * TwipsPerPixel, at.y() * TwipsPerPixel, area.width() * TwipsPerPixel,
                    area.height() * TwipsPerPixel) == 1)
        if (QWindow* w = windowHandle()) w->startSystemMove();
}

void frmMenuPosition::mousePressEvent(QMouseEvent* e) {
    pressed(e->button(), e->position().toPoint(), size());
    PropertyDialog::mousePressEvent(e);
}

bool frmMenuPosition::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Picture3 && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Position and size are both the picture's own, so the border test applies to the edges of
        // the picture here, not to those of the dialog.
        pressed(m->button(), m->position().toPoint(), Picture3->size());
    }
    // The press is not swallowed: the base class decides whether the event goes on to the picture.
    return PropertyDialog::eventFilter(watched, e);
}
