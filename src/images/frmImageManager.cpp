/*
 * Runs the window in which the user picks an image for a menu property, from the project's own
 * images or from one of four gallery lists. The caller sets TypeOfImage and the window title, then
 * InitializeForm loads the lists and splits the global PropertyValue into an image name and its
 * options. Selecting a row decodes the file into the hidden Picture2, and a scaled copy goes to
 * Picture1. cmdSelect_Click joins name and options back into PropertyValue, so both methods must
 * agree on the text format. The single instance is hidden between uses, and its state carries over
 * to the next opening.
 */
#include "images/frmImageManager.h"
#include "toolkit/MainActions.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/TextFit.h"

#include "images/PngPicture.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "editor/EditCommands.h"
#include "model/CImageInfo.h"
#include "model/ImagesObj.h"
#include "platform/PictureBox.h"
#include "publish/frmWait.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QCloseEvent>
#include "toolkit/modSubCombo1.h"
#include "toolkit/StandardIcons.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using Constants::PropertyValue;

namespace {
// Geometry here is kept in twips, at 15 to the pixel, and is converted with Px just before it
// reaches a widget.
constexpr int TwipsPerPixel = 15;
// Integer division drops the remainder: Px(2500) is 166, not 167.
int Px(int twips) { return twips / TwipsPerPixel; }
constexpr int PreviewWidth = 2500, PreviewHeight = 1900;  // twips
constexpr int ThumbSquare = 1200;                         // twips
// 1200 / 15 gives thumbnails 80 pixels square.
constexpr int ThumbPixels = ThumbSquare / TwipsPerPixel;
// Compared with a row's RowKeyRole data, not with its visible name, so the row without an image is
// recognised whatever its text says.
const QString NoImage = QStringLiteral("[no image]");
// The largest picture the window decodes for a thumbnail, the gallery or the
// preview; a bigger one is listed with its dimensions and a blank thumbnail,
// and shown as not readable.  Decoding takes time in step with the pixels,
// whatever the file's size (a 33 KB PNG of 16384 x 16384 one-bit pixels
// decodes for seconds), so the limit is on the pixel count: 4096 x 4096, far
// above any picture of a web menu, decodes in a fraction of a second.
constexpr qint64 MaxDecodedPixels = qint64(4096) * 4096;
// The longest side the system's readers decode (GIF, JPEG and the others).
constexpr int MaxSide = 8192;

// The handler lives in a function-local static, built on first use and shared by the whole
// program. Returning a reference lets SetPopupHandler replace it.
frmImageManager::PopupHandler& popupHandler() {
    static frmImageManager::PopupHandler h;
    return h;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

// An option whose long caption wraps: the radio button carries the caption
// as its text for readers, and a wrapped label beside it shows it.
QRadioButton* WrappedOption(const QString& caption, QWidget* parent, QVBoxLayout* col, const char* name,
                            QObject* filter) {
    // The button and its caption share the frame as parent, so Qt's automatic exclusion of radio
    // buttons works within one frame and leaves the other frames' choices alone.
    auto* row = new QHBoxLayout;
    auto* option = new QRadioButton(parent);
    option->setObjectName(QLatin1String(name));
    option->setAccessibleName(caption);
    option->setProperty("caption", caption);
    auto* label = WrappedLabel(caption, parent, name);
    // WrappedLabel has just given the label the button's own name. It is renamed so that a lookup
    // by object name finds the button alone.
    label->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    // The label carries a pointer to its button. eventFilter reads this property when the caption
    // is pressed and clicks the button, so the filter needs no list of captions.
    label->setProperty("option", QVariant::fromValue<QObject*>(option));
    label->installEventFilter(filter);
    row->addWidget(option, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    col->addLayout(row);
    return option;
}

// The small help icon beside a help link; a click opens the same topic.
QLabel* HelpIcon(QWidget* parent, const char* name, QObject* filter) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QLatin1String(name));
    icon->setPixmap(StandardIcons::Get(parent->style(), QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
    icon->setFixedSize(16, 16);
    icon->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press on the icon is caught by the filter object.
    icon->installEventFilter(filter);
    return icon;
}

QHBoxLayout* HelpRow(QLabel* icon, QLabel* link) {
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(link, 1);
    return row;
}

QFrame* OptionFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}
} // namespace

// ====================================================================== instance

frmImageManager* frmImageManager::Instance() {
    // The form is created on the first call, as a child of the main window. Later calls return the
    // same object with its selection, tab and options as they were left.
    if (!FormInstanceSlot<frmImageManager>())
        FormInstanceSlot<frmImageManager>() = new frmImageManager(MainWindowParent());
    return FormInstanceSlot<frmImageManager>();
}

bool frmImageManager::IsLoaded() { return !FormInstanceSlot<frmImageManager>().isNull(); }

void frmImageManager::Unload() {
    if (frmImageManager* form = FormInstanceSlot<frmImageManager>().data()) {
        // Set before the deletion, so that a close event arriving from here on is accepted instead
        // of being turned into a hide.
        form->closing_ = true;
        delete form;
    }
}

void frmImageManager::SetPopupHandler(PopupHandler handler) { popupHandler() = std::move(handler); }

// ====================================================================== layout

frmImageManager::frmImageManager(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmImageManager"));
    setWindowTitle(QStringLiteral("Image Manager"));
    galleryFolder_ = Constants::ProgramFolder() + QStringLiteral("/Image Gallery/");
    if (owner) setWindowIcon(owner->windowIcon());

    // Two columns: the left one, with the tabs, lists and buttons, takes the spare width, and the
    // right one keeps a fixed width.
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    TabImgNew = new orvTabStrip(this);
    TabImgNew->setObjectName(QStringLiteral("TabImgNew"));
    {
        // The tab strip takes its design from a property bag. Its keys count from 1 while the
        // array counts from 0, so captions[0] becomes tabcaption1. The same numbering holds in the
        // handlers: tab 1 is the project, and tabs 2 to 5 are gallery indexes 0 to 3.
        PropertyBag design;
        const char* captions[] = {"Project Assets", "Gallery Bullets", "Gallery Buttons", "TSL Buttons",
                                  "Gallery Textures"};
        design.WriteProperty(QStringLiteral("tabcount"), 5, QVariant());
        design.WriteProperty(QStringLiteral("tabhigh"), 25, QVariant());
        for (int i = 0; i < 5; ++i)
            design.WriteProperty(QStringLiteral("tabcaption%1").arg(i + 1), QLatin1String(captions[i]), QVariant());
        design.WriteProperty(QStringLiteral("tabcolor"), 0xCBBAB1, QVariant());
        design.WriteProperty(QStringLiteral("tabcoloractive"), 0xEFE5DF, QVariant());
        design.WriteProperty(QStringLiteral("textcolor"), 0, QVariant());
        design.WriteProperty(QStringLiteral("textcoloractive"), qint32(0x80000012), QVariant());
        QFont active = TabImgNew->font();
        active.setBold(true);
        design.WriteProperty(QStringLiteral("tabfont"), TabImgNew->font(), QVariant());
        design.WriteProperty(QStringLiteral("tabfontactive"), active, QVariant());
        TabImgNew->ReadProperties(design);
        // Every tab caption stays whole: a tab is as wide as the widest bold caption needs.
        int widest = 85;
        // Measured after ReadProperties, which hands the strip its bold active font. The extra 10
        // pixels are padding: a widest caption of 120 pixels gives tabs of 130, and short captions
        // never go below 85.
        const QFontMetrics bold(TabImgNew->TabFontActive());
        for (const char* caption : captions) widest = qMax(widest, bold.horizontalAdvance(QLatin1String(caption)) + 10);
        TabImgNew->setTabsWidth(widest);
    }
    TabImgNew->setMinimumHeight(TabImgNew->TabsHeight() + 6);
    TabImgNew->setMinimumWidth(5 * TabImgNew->TabsWidth() + 2);
    left->addWidget(TabImgNew);

    LView = new QTreeWidget(this);
    LView->setObjectName(QStringLiteral("LView"));
    LView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Dimensions"), QStringLiteral("Size"),
                            QStringLiteral("# of Links")});
    LView->setRootIsDecorated(false);
    // Automatic sorting stays off because it would move rows whenever their text changes, and
    // LView_Click can blank a row's texts. Header clicks are therefore made possible separately
    // and sorted by the lambda connected further down.
    LView->setSortingEnabled(false);
    LView->header()->setSectionsClickable(true);
    LView->header()->setSortIndicatorShown(true);
    // Twips again: the columns come to 173, 86, 53 and 86 pixels.
    const int widths[] = {2600, 1300, 800, 1300};
    for (int c = 0; c < 4; ++c) LView->setColumnWidth(c, Px(widths[c]));
    // Two filters are needed: mouse presses are delivered to the tree's viewport, while key
    // presses such as Delete go to the tree itself.
    LView->viewport()->installEventFilter(this);
    LView->installEventFilter(this);
    left->addWidget(LView, 1);
    buildGalleryLists(left);

    Picture7 = new QFrame(this);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    auto* folderRow = new QHBoxLayout(Picture7);
    folderRow->setContentsMargins(Px(90), 0, 0, 0);
    Label5 = new QLabel(QStringLiteral("(project not saved yet: the associated Project Assets folder cannot be accessed)"),
                        Picture7);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    folderRow->addWidget(Label5, 1);
    left->addWidget(Picture7);

    auto* buttons = new QHBoxLayout;
    cmdInsert = new QPushButton(QStringLiteral("Add New Image"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdTSL = new orvButton(0, this);
    cmdTSL->setObjectName(QStringLiteral("cmdTSL"));
    cmdTSL->setText(QStringLiteral("Edit with Peltrix Tessorel"));
    cmdTSL->hide();
    cmbView = new QComboBox(this);
    cmbView->setObjectName(QStringLiteral("cmbView"));
    cmbView->addItems({QStringLiteral("Thumbnails"), QStringLiteral("List"), QStringLiteral("Details")});
    buttons->addWidget(cmdInsert);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdTSL);
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("View:"), this));
    buttons->addWidget(cmbView);
    left->addLayout(buttons);

    // The right column: the preview, the option frame, the dialog buttons.
    auto* column = new QWidget(this);
    // 184 pixels to start with. The final width is set once the dialog buttons are laid out and
    // their size hint is known.
    column->setFixedWidth(Px(2740) + 2);
    auto* right = new QVBoxLayout(column);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(Px(240));
    Frame1 = new QGroupBox(QStringLiteral("Preview"), column);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // At least the design's width: the column grows when its buttons' captions need more.
    Frame1->setMinimumWidth(Px(2740));
    Frame1->setFixedHeight(Px(2560));
    // The visible preview. No layout manages it; ShowPreview places it inside Frame1 for each
    // picture.
    Picture1 = new PictureBox(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->SetBorderStyle(0);
    Picture1->hide();
    lblDim = new QLabel(Frame1);
    lblDim->setObjectName(QStringLiteral("lblDim"));
    lblDim->setAlignment(Qt::AlignCenter);
    lblDim->setGeometry(Px(120), Px(2180), Px(2500), Px(300));
    // A hidden work box that holds the decoded picture at its natural size. Its width and height
    // serve as the picture's dimensions when the preview is scaled.
    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->SetBorderStyle(0);
    Picture2->hide();
    right->addWidget(Frame1);
    buildOptionFrames(column);
    right->addStretch(1);
    auto* dialogButtons = new QHBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("Select"), column);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), column);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("Help"), column);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    dialogButtons->addWidget(cmdSelect);
    dialogButtons->addWidget(cmdCancel);
    dialogButtons->addWidget(cmdHelp);
    right->addLayout(dialogButtons);
    // The design's width, or more where the dialog buttons' captions need it.
    column->setFixedWidth(qMax(Px(2740) + 2, dialogButtons->sizeHint().width()));
    outer->addWidget(column);

    connect(TabImgNew, &orvTabStrip::TabClick, this, &frmImageManager::TabImgNew_TabClick);
    connect(cmdSelect, &QPushButton::clicked, this, &frmImageManager::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImageManager::cmdCancel_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmImageManager::cmdRefresh_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &frmImageManager::AddImageFromFile);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { OpenHelp(3210); });
    connect(cmdTSL, &orvButton::Click, this, [] {
        MainActions::Run(QStringLiteral("mnuEdiTSL"));
    });
    connect(cmbView, &QComboBox::currentIndexChanged, this, &frmImageManager::cmbView_Click);
    connect(LView, &QTreeWidget::itemSelectionChanged, this, &frmImageManager::LView_Click);
    connect(LView, &QTreeWidget::itemDoubleClicked, this, &frmImageManager::LView_DblClick);
    connect(LView->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Clicking the current sort column again flips the order, while another column takes over
        // the order in force. After name has been turned to descending, a click on size sorts size
        // descending too. The indicator is then set from the same two fields, so the arrow matches
        // the rows.
        if (column == sortColumn_)
            sortOrder_ = sortOrder_ == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
        sortColumn_ = column;
        LView->sortItems(column, sortOrder_);
        LView->header()->setSortIndicator(column, sortOrder_);
    });
    // The combo box already stands at 0 after its items were added, so this emits no change
    // signal. The direct call that follows is what applies the initial view.
    cmbView->setCurrentIndex(0);
    cmbView_Click();
    // Taken after the contents are in place, so that the hint covers them. The minimum is at least
    // 666 x 466 pixels, and it must be set before the resize below, which reads it back for a
    // starting size of at least 800 x 560.
    const QSize least = minimumSizeHint();
    setMinimumSize(qMax(Px(10000), least.width()), qMax(Px(7000), least.height()));
    resize(qMax(Px(12000), minimumWidth()), qMax(Px(8400), minimumHeight()));
    // The window's combo boxes are painted flat.
    modSubCombo1::SubclassFormCombos(this, false);
}

void frmImageManager::buildOptionFrames(QWidget* column) {
    // The column must already have its vertical layout, or this cast yields null. The constructor
    // creates that layout before calling here.
    auto* col = qobject_cast<QVBoxLayout*>(column->layout());

    ItemImageFrame = OptionFrame(column, "ItemImageFrame");
    auto* l = new QVBoxLayout(ItemImageFrame);
    Label2 = WrappedLabel(QStringLiteral("Image Placement"), ItemImageFrame, "Label2");
    Label2->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label3 = WrappedLabel(QStringLiteral("Choose how the image is displayed on the item:"), ItemImageFrame, "Label3");
    cmbAlign = new QComboBox(ItemImageFrame);
    cmbAlign->setObjectName(QStringLiteral("cmbAlign"));
    cmbAlign->addItems({QStringLiteral("Above Text"), QStringLiteral("Right of Text"), QStringLiteral("Below Text"),
                        QStringLiteral("Left of Text"), QStringLiteral("Image only")});
    cmbAlign->setCurrentText(QStringLiteral("Image only"));
    Label13 = WrappedLabel(QStringLiteral("Note:"), ItemImageFrame, "Label13");
    Label13->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label12 = WrappedLabel(QStringLiteral("<Foreground Image> is not shown if the Item also uses the <Image> property."),
                           ItemImageFrame, "Label12");
    // Plain text keeps the angle brackets visible; with automatic detection the label could take
    // them for markup.
    Label12->setTextFormat(Qt::PlainText);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(cmbAlign),
                       static_cast<QWidget*>(Label13), static_cast<QWidget*>(Label12)})
        l->addWidget(w);
    // Needed as well because InitializeForm may later give this label a text with angle brackets.
    Label2->setTextFormat(Qt::PlainText);

    HasSubmenuFrame = OptionFrame(column, "HasSubmenuFrame");
    l = new QVBoxLayout(HasSubmenuFrame);
    Label7 = WrappedLabel(QStringLiteral("<\"Has Submenu\" Image> Appearance"), HasSubmenuFrame, "Label7");
    Label7->setTextFormat(Qt::PlainText);
    Label7->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label6 = WrappedLabel(QStringLiteral("Choose when the image is displayed on the item:"), HasSubmenuFrame, "Label6");
    l->addWidget(Label7);
    l->addWidget(Label6);
    ItemHasOption1 = WrappedOption(QStringLiteral("Only when item has submenu "), HasSubmenuFrame, l, "ItemHasOption1", this);
    ItemHasOption2 = WrappedOption(QStringLiteral("Always"), HasSubmenuFrame, l, "ItemHasOption2", this);

    LeftRightFrame = OptionFrame(column, "LeftRightFrame");
    l = new QVBoxLayout(LeftRightFrame);
    Label8 = WrappedLabel(QStringLiteral("Background Image 1"), LeftRightFrame, "Label8");
    Label8->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label9 = WrappedLabel(QStringLiteral("Size"), LeftRightFrame, "Label9");
    l->addWidget(Label8);
    l->addWidget(Label9);
    LeftRightOption1 = WrappedOption(QStringLiteral("Auto"), LeftRightFrame, l, "LeftRightOption1", this);
    LeftRightOption2 = WrappedOption(QStringLiteral("Custom"), LeftRightFrame, l, "LeftRightOption2", this);
    Label10 = WrappedLabel(QStringLiteral("Width  x  Height"), LeftRightFrame, "Label10");
    l->addWidget(Label10);
    auto* sizeRow = new QHBoxLayout;
    txtWidth = new QLineEdit(LeftRightFrame);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtHeight = new QLineEdit(LeftRightFrame);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    cmdReset = new orvButton(0, LeftRightFrame);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setText(QStringLiteral("Reset"));
    // Stays hidden until the Custom size is chosen.
    cmdReset->hide();
    sizeRow->addWidget(txtWidth);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), LeftRightFrame));
    sizeRow->addWidget(txtHeight);
    sizeRow->addWidget(cmdReset);
    l->addLayout(sizeRow);
    auto* ownRow = new QHBoxLayout;
    // These two labels keep the natural size of the previewed picture. ShowPreview fills them, and
    // the Custom and Reset handlers copy from them.
    lblWidth = new QLabel(LeftRightFrame);
    lblWidth->setObjectName(QStringLiteral("lblWidth"));
    lblHeight = new QLabel(LeftRightFrame);
    lblHeight->setObjectName(QStringLiteral("lblHeight"));
    ownRow->addWidget(lblWidth);
    ownRow->addWidget(lblHeight);
    l->addLayout(ownRow);
    Label1 = WrappedLabel(QStringLiteral("<a href=\"#\">Help on Background Functionality</a>"), LeftRightFrame, "Label1");
    Picture8 = HelpIcon(LeftRightFrame, "Picture8", this);
    l->addLayout(HelpRow(Picture8, Label1));
    // Lets eventFilter notice focus entering either box and switch the choice to Custom.
    for (QLineEdit* box : {txtWidth, txtHeight}) box->installEventFilter(this);

    BGFrame = OptionFrame(column, "BGFrame");
    l = new QVBoxLayout(BGFrame);
    Label11 = WrappedLabel(QStringLiteral("Tiling Option"), BGFrame, "Label11");
    Label11->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label14 = WrappedLabel(QStringLiteral("What happens if <Background Image 1> or <Background Image 2> exist?"), BGFrame,
                           "Label14");
    Label14->setTextFormat(Qt::PlainText);
    l->addWidget(Label11);
    l->addWidget(Label14);
    BGOption1 = WrappedOption(QStringLiteral("Tiles behind them, covering the entire BG area"), BGFrame, l, "BGOption1", this);
    BGOption2 = WrappedOption(QStringLiteral("Tiles between them only"), BGFrame, l, "BGOption2", this);
    BGOption1->setChecked(true);
    Label4 = WrappedLabel(QStringLiteral("<a href=\"#\">Read help on how this works</a>"), BGFrame, "Label4");
    Picture9 = HelpIcon(BGFrame, "Picture9", this);
    l->addLayout(HelpRow(Picture9, Label4));

    BGGroupFrame = OptionFrame(column, "BGGroupFrame");
    l = new QVBoxLayout(BGGroupFrame);
    Label17 = WrappedLabel(QStringLiteral("Note:"), BGGroupFrame, "Label17");
    Label17->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label18 = WrappedLabel(QStringLiteral("Group background may be covered by Item background, if Background values exist on Items."),
                           BGGroupFrame, "Label18");
    l->addWidget(Label17);
    l->addWidget(Label18);

    // The five frames share one place in the column. They start hidden, and InitializeForm shows
    // at most one, chosen by TypeOfImage.
    for (QFrame* f : {ItemImageFrame, HasSubmenuFrame, LeftRightFrame, BGFrame, BGGroupFrame}) {
        col->addWidget(f);
        f->hide();
    }
    // The signal is clicked, not toggled, so setChecked from code does not run these handlers.
    // Code that wants their effect has to call them itself, as eventFilter does.
    connect(LeftRightOption1, &QRadioButton::clicked, this, &frmImageManager::LeftRightOption1_Click);
    connect(LeftRightOption2, &QRadioButton::clicked, this, &frmImageManager::LeftRightOption2_Click);
    connect(cmdReset, &orvButton::Click, this, &frmImageManager::cmdReset_Click);
    connect(Label1, &QLabel::linkActivated, this, &frmImageManager::Picture8_Click);
    connect(Label4, &QLabel::linkActivated, this, &frmImageManager::Picture9_Click);
    // editingFinished comes on Enter and on loss of focus, so a half-typed number is not judged
    // while the user is still typing.
    connect(txtWidth, &QLineEdit::editingFinished, this, [this] { ValidateSize(txtWidth); });
    connect(txtHeight, &QLineEdit::editingFinished, this, [this] { ValidateSize(txtHeight); });
}

// ====================================================================== opening

void frmImageManager::RunWait(const QString& task, int category) {
    // The loading work is named by a task string and done under a modal wait window that lives
    // just for this call. Callers read the filled lists as soon as this returns. The category
    // travels as text and matters to the gallery task, which gets the 0-based gallery index.
    frmWait wait(this);
    wait.loadProcedure = task;
    wait.c = QString::number(category);
    wait.Label1->setText(QStringLiteral("Please wait while loading Images..."));
    ModalForms::ShowModal(wait);
}

// TypeOfImage, the window title and PropertyValue must be set before this call. The rows are
// loaded first because the stored name is looked up among them at the end.
void frmImageManager::InitializeForm() {
    RunWait(QStringLiteral("LoadAssets"));
    // The handler takes its arguments by reference, so named variables are needed. It reads the
    // second one, the new tab.
    int one = 1, also = 1;
    TabImgNew_TabClick(one, also);
    TabImgNew->setSelectedTab(1);
    for (QFrame* f : {ItemImageFrame, HasSubmenuFrame, LeftRightFrame, BGFrame, BGGroupFrame}) f->hide();
    // Types 0 and 2 offer a placement, 1 a display condition, 3 and 4 a size, and 5 the tiling
    // choice; 6 shows just a note. Any other type leaves the frames hidden.
    switch (TypeOfImage) {
    case 0: case 2: ItemImageFrame->show(); break;
    case 1: HasSubmenuFrame->show(); break;
    case 3: case 4: LeftRightFrame->show(); break;
    case 5: BGFrame->show(); break;
    case 6: BGGroupFrame->show(); break;
    default: break;
    }
    const QString value = PropertyValue;
    imageName_ = value;
    // The window is reused, so the default is put back before the value is parsed; otherwise the
    // choice from an earlier opening would remain.
    ItemHasOption1->setChecked(true);
    const QString caption = windowTitle();
    // The title picks a default placement. One stored in the value overrides it further down.
    if (caption.contains(QLatin1String("Foreground Image"))) cmbAlign->setCurrentText(QStringLiteral("Left of Text"));
    if (caption.contains(QLatin1String("Select Image"))) cmbAlign->setCurrentText(QStringLiteral("Image only"));
    const bool foreground = TypeOfImage == 2;
    Label2->setText(foreground ? QStringLiteral("<Foreground Image> Placement") : QStringLiteral("Image Placement"));
    Label12->setVisible(foreground);
    Label13->setVisible(foreground);
    Label8->setText(TypeOfImage == 4 ? QStringLiteral("Background Image 2") : QStringLiteral("Background Image 1"));

    // With no image stored there is nothing to parse, and the first row is selected if there is
    // one.
    if (value.toLower().startsWith(QLatin1String("[no image")) || value.trimmed().isEmpty()) {
        if (LView->topLevelItemCount() > 0) LView->setCurrentItem(LView->topLevelItem(0));
    } else {
        QString name = value;
        switch (TypeOfImage) {
        case 0: case 2:
            name = APIsConstants::GetItemImageName(value);
            if (value != name) {
                // The 2 skips the comma and space after the name. For "logo.gif, Left of Text"
                // with the name "logo.gif", 8 characters long, mid(10) gives "Left of Text". A
                // placement the list does not know is ignored, and the default stands.
                const QString placement = value.mid(name.size() + 2);
                if (cmbAlign->findText(placement) >= 0) cmbAlign->setCurrentText(placement);
            }
            break;
        case 1:
            name = APIsConstants::GetSubmenuImageName(value);
            // Any suffix other than "Always" leaves the first option on, as set above.
            if (value != name && value.mid(name.size() + 2) == QLatin1String("Always")) ItemHasOption2->setChecked(true);
            break;
        case 3: case 4: {
            name = APIsConstants::GetImageFileName(value);
            const QString dims = APIsConstants::GetImageDimensions(value);
            if (dims != QLatin1String("[No Dims]")) {
                LeftRightOption2->setChecked(true);
                // "120,40" has its comma at 3, so the width is "120" and the height "40". Without
                // a comma the whole text goes to the width and the height stays blank.
                const qsizetype comma = dims.indexOf(u',');
                txtWidth->setText(comma < 0 ? dims : dims.left(comma));
                txtHeight->setText(comma < 0 ? QString() : dims.mid(comma + 1));
            } else {
                LeftRightOption1->setChecked(true);
                txtHeight->clear();
                txtWidth->clear();
            }
            break;
        }
        case 5:
            name = APIsConstants::GetBackgroundImageName(value);
            (value != name ? BGOption2 : BGOption1)->setChecked(true);
            break;
        default: break;
        }
        imageName_ = name;
        // A name with no row selects none, and Select stays off until the user picks one.
        QTreeWidgetItem* row = Row(name);
        LView->setCurrentItem(row);
        if (!row) {
            LView->clearSelection();
            // With no row selected, LView_Click returns without touching this button, so it has to
            // be disabled here.
            cmdSelect->setEnabled(false);
        }
    }
    // The gallery is read only from the program folder.
    galleryFolder_ = Constants::ProgramFolder() + QStringLiteral("/Image Gallery/");
}

// Runs the project tab's handler again on each showing, so the preview, the file check and the
// folder label reflect the present state and not that of the last use.
void frmImageManager::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (TabImgNew->SelectedTab() == 1) {
        int one = 1, also = 1;
        TabImgNew_TabClick(one, also);
        LView->setFocus();
    }
}

void frmImageManager::hideWindow(int result) {
    // Ends the modal loop with the given result. The object itself is kept for the next Instance
    // call.
    done(result);
    hide();
}

void frmImageManager::closeEvent(QCloseEvent* e) {
    // Only the owner's closing unloads the window; otherwise it is hidden.
    if (closing_) {
        e->accept();
        return;
    }
    // The close is refused and handled as a cancel, so the window's close button leaves
    // PropertyValue as it was.
    e->ignore();
    hideWindow(QDialog::Rejected);
}

void frmImageManager::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The folder label is shortened again to its new room.
    if (!FolderLabelText.isEmpty()) ShowFolderLabel();
}

void frmImageManager::cmdCancel_Click() { hideWindow(QDialog::Rejected); }

void frmImageManager::keyPressEvent(QKeyEvent* e) {
    // A plain F5 refreshes; with Shift, Ctrl or Alt held, the key goes on to the dialog.
    if (e->key() == Qt::Key_F5 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        cmdRefresh_Click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ====================================================================== tabs and views

void frmImageManager::TabImgNew_TabClick(int&, int& newTab) {
    // Tab 1 is the project list; a higher tab t shows gallery list t - 2. The first parameter is
    // not read, so callers may pass the same variable twice.
    const int t = newTab;
    LView->setVisible(t == 1);
    for (std::size_t i = 0; i < lvGallery.size(); ++i) lvGallery[i]->setVisible(t == int(i) + 2);
    // Hidden for the project tab at first. LView_Click, called below, shows it again when a row
    // with an image is selected.
    Picture7->setVisible(t != 1);
    cmdTSL->setVisible(t == 4);
    if (t == 1) {
        cmdInsert->setEnabled(true);
        try {
            LView_Click();
        } catch (const std::exception&) {
            // The project tab shows what it can.
        }
        LView->setFocus();
        return;
    }
    const int index = t - 2;
    // Guards the array accesses below against a tab number with no gallery list.
    if (index < 0 || index >= int(lvGallery.size())) return;
    // Adding files applies to the project list alone. The preview and Select are reset before
    // loading, so a gallery with no pictures leaves nothing to choose.
    cmdInsert->setEnabled(false);
    Picture1->hide();
    lblDim->clear();
    cmdSelect->setEnabled(false);
    FolderLabelText = GalleryFolder(index);
    ShowFolderLabel();
    const auto i = std::size_t(index);
    // A gallery is read when its tab is first opened, not when the window opens. cmdRefresh_Click
    // clears the flag to force another reading.
    if (!GalleryLoaded[i]) RunWait(QStringLiteral("LoadPictures"), index);
    QListWidget* list = lvGallery[i];
    if (list->count() > 0) {
        // The remembered position counts from 1: a stored 3 selects row 2. A 0, or a position past
        // the end of a list that has shrunk, falls back to row 0.
        const int last = GallerySelIndex[i];
        {
            // Keeps the list's own change signal quiet, so that the explicit call after this block
            // is the one that handles the selection.
            const QSignalBlocker quiet(list);
            list->setCurrentRow(last >= 1 && last <= list->count() ? last - 1 : 0);
        }
        LView2_Click(index);
        list->setFocus();
    }
}

// Returns null on the project tab, whose index comes out as -1, so callers must test the result.
QListWidget* frmImageManager::SelectedGalleryList() const {
    const int index = TabImgNew->SelectedTab() - 2;
    return index >= 0 && index < int(lvGallery.size()) ? lvGallery[std::size_t(index)] : nullptr;
}

void frmImageManager::cmbView_Click() {
    const QString view = cmbView->currentText();
    const bool thumbnails = view == QLatin1String("Thumbnails");
    // Icons are 80 pixels square for thumbnails and 16 otherwise. The three columns after the name
    // are hidden in the List view and shown in the other two.
    LView->setIconSize(thumbnails ? QSize(ThumbPixels, ThumbPixels) : QSize(16, 16));
    for (int c = 1; c < 4; ++c) LView->setColumnHidden(c, view == QLatin1String("List"));
    for (int i = 0; i < int(lvGallery.size()); ++i) ApplyGalleryView(i);
}

// ====================================================================== the selected image

QRect frmImageManager::PreviewRect(int w, int h) {
    // All values are in twips. The picture is shrunk by the tighter of the two ratios and never
    // enlarged. For 5000 x 1900 the width is twice the limit, so the factor is 0.5 and the size
    // 2500 x 950. Centring adds 0 and 475, and the preview area's offset in Frame1 makes the
    // corner (120, 715).
    double factor = 1.0;
    if (w > PreviewWidth || h > PreviewHeight)
        factor = double(w) / PreviewWidth >= double(h) / PreviewHeight ? double(PreviewWidth) / w : double(PreviewHeight) / h;
    const int sw = int(w * factor), sh = int(h * factor);
    return QRect((PreviewWidth - sw) / 2 + 120, (PreviewHeight - sh) / 2 + 240, sw, sh);
}

QRect frmImageManager::ThumbnailRect(int w, int h) {
    // The same shrink-only scaling for a square cell, with no offset. A picture of 2400 x 600
    // twips gets the factor 0.5 and becomes 1200 x 300, placed at (0, 450).
    double factor = 1.0;
    if (h > ThumbSquare || w > ThumbSquare)
        factor = double(w) / ThumbSquare < double(h) / ThumbSquare ? double(ThumbSquare) / h : double(ThumbSquare) / w;
    const int sw = int(w * factor), sh = int(h * factor);
    return QRect((ThumbSquare - sw) / 2, (ThumbSquare - sh) / 2, sw, sh);
}

// Whole kilobytes plus one, so an empty file reads "1 Kb", 1023 bytes also "1 Kb", and 1024 bytes
// "2 Kb".
QString frmImageManager::SizeText(qint64 bytes) { return QString::number(bytes / 1024 + 1) + QStringLiteral(" Kb"); }

// Decodes the file into Picture2 at its own size. Any failure, exceptions included, comes back as
// false, and the contents of Picture2 must not be relied on then.
bool frmImageManager::LoadNatural(const QString& path) {
    try {
        // The header first: a picture too big to decode at once is refused before any decoding.
        CImageInfo info;
        info.ReadImageInfo(path);
        // The product is formed in 64 bits because two int sides can overflow: 65536 x 65536 is
        // 4294967296. A picture of exactly 4096 x 4096 still passes.
        if (info.Width() <= 0 || info.Height() <= 0 || qint64(info.Width()) * info.Height() > MaxDecodedPixels)
            return false;
        // The choice of decoder rests on the last four characters of the path, in either case, not
        // on the file's contents.
        if (path.right(4).toUpper() == QLatin1String(".PNG")) {
            // The reader hands over a picture only when it decoded one.
            Module1::ShowPNGInPicture(path, Picture2);
            return !Picture2->Picture().isNull();
        }
        // Others' files: a reader bounded in memory.
        if (info.Width() > MaxSide || info.Height() > MaxSide) return false;
        QImageReader reader(path);
        // The limit is in megabytes, and a picture needing more makes read return a null image. At
        // four bytes a pixel, 4096 x 4096 takes 64 MB, so pictures within the pixel limit fit.
        reader.setAllocationLimit(256);
        const QImage image = reader.read();
        if (image.isNull()) return false;
        // The box is sized first because ShowPreview takes the natural dimensions from it, and
        // because a picture set into a smaller box would be cut.
        Picture2->resize(image.size());
        Picture2->Cls();
        Picture2->SetPicture(image);
        return true;
    } catch (...) {
        return false;
    }
}

// Brings the preview, folder label and buttons in line with the selected row. It runs on selection
// changes and is also called directly when the project tab is shown.
void frmImageManager::LView_Click() {
    ScaleFactor = 1.0f;
    lblWidth->clear();
    lblHeight->clear();
    QTreeWidgetItem* row = LView->currentItem();
    // Clearing the selection can leave a current item behind, so being current is not enough; the
    // row must be selected too.
    if (!row || !row->isSelected()) {
        Picture1->hide();
        lblDim->clear();
        Picture7->hide();
        return;
    }
    LView->scrollToItem(row);
    const QString name = row->text(colName);
    const bool noImage = row->data(colName, RowKeyRole).toString() == NoImage;
    // Placement and display condition mean nothing without an image, so they are disabled for that
    // row and enabled again for the others.
    for (QWidget* w : {static_cast<QWidget*>(cmbAlign), static_cast<QWidget*>(ItemHasOption1),
                       static_cast<QWidget*>(ItemHasOption2)})
        w->setEnabled(!noImage);
    if (noImage) {
        Picture1->hide();
        // No image is a valid choice: cmdSelect_Click then stores an empty value.
        cmdSelect->setEnabled(true);
        lblDim->clear();
        Picture7->hide();
        return;
    }
    Picture7->show();
    QString path;
    // The names are compared again exactly, so an entry that differs from the row's text counts as
    // not found and the path stays empty.
    if (const ImagesObj::Entry image = Constants::ProjectImages.item(name); image && image->Name == name)
        path = image->Path;
    // Cuts the file name and the separator before it. For "C:/web/assets/a.gif", 19 characters
    // with a name of 5, the first 13 remain: "C:/web/assets". This relies on the path ending in
    // the row's name.
    FolderLabelText = path.isEmpty() ? QString() : path.left(path.size() - name.size() - 1);
    ShowFolderLabel();
    Picture1->hide();
    // For a missing file the old dimensions and size are blanked so that they do not pass for
    // current ones, and Select is turned off.
    if (path.isEmpty() || !FileHandling::FileExists(path)) {
        row->setText(colDimensions, QString());
        row->setText(colSize, QString());
        cmdSelect->setEnabled(false);
        lblDim->clear();
        return;
    }
    // The result is not tested: a file that exists but cannot be decoded shows its dimensions
    // without a picture and can still be selected.
    ShowPreview(path, row->text(colDimensions));
    cmdSelect->setEnabled(true);
}

bool frmImageManager::ShowPreview(const QString& path, const QString& dims) {
    // Hidden before loading, so that a failure does not leave the previous picture beside the new
    // dimensions.
    Picture1->hide();
    lblDim->setText(dims);
    if (!LoadNatural(path)) return false;
    // The natural size in pixels is turned into twips for the calculation and back for the widget.
    // A 120 x 40 picture becomes 1800 x 600 twips, which fits unscaled, so its corner is (470,
    // 890), or 31 and 59 pixels.
    const QRect r = PreviewRect(Picture2->width() * TwipsPerPixel, Picture2->height() * TwipsPerPixel);
    // The ratio of shown to natural width, with 1 as the answer for a zero width, where the
    // division is not possible.
    ScaleFactor = Picture2->width() ? float(r.width()) / float(Picture2->width() * TwipsPerPixel) : 1.0f;
    // The box takes its new size first: a picture set into the old size would be cut to it.
    Picture1->setGeometry(Px(r.x()), Px(r.y()), Px(r.width()), Px(r.height()));
    Picture1->SetPicture(Picture2->Image().scaled(Px(r.width()), Px(r.height()), Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
    Picture1->show();
    // The picture's own size, which "Custom" and "Reset" start from.
    const qsizetype k = dims.indexOf(u'x');
    // Expects a space on each side of the x. In "120 x 40" it stands at 4, so left(3) gives "120"
    // and mid(6) gives "40". Text without an x leaves both labels untouched.
    if (k > 0) {
        lblWidth->setText(dims.left(k - 1));
        lblHeight->setText(dims.mid(k + 2));
    }
    return true;
}

QString frmImageManager::FitTextWithEllipsis(const QString& text, int widthTwips) const {
    // The leading colons reach the free function; without them the name would find this
    // two-argument member.
    return ::FitTextWithEllipsis(text, widthTwips, Label5->font());
}

void frmImageManager::ShowFolderLabel() {
    // The room is what lies right of the label's left edge, in twips, less a margin of 90. With a
    // width of 600 pixels and the label at 6, that is 594 * 15 - 90 = 8820. The tooltip keeps the
    // full path, since the label may show a shortened one.
    const int room = (Picture7->width() - Label5->x()) * TwipsPerPixel - 90;
    Label5->setText(FitTextWithEllipsis(FolderLabelText, room));
    Label5->setToolTip(FolderLabelText);
}

// Works from the stored full path, not from the label's text, which may have been cut.
void frmImageManager::Label5_Click() {
    // Only an existing folder is opened, and never through a command line.
    if (!FolderLabelText.isEmpty() && QFileInfo(FolderLabelText).isDir()) APIsConstants::OpenWithShell(FolderLabelText);
}

// ====================================================================== select

void frmImageManager::cmdSelect_Click() {
    // On a gallery tab, Select copies the image into the project and leaves the window open.
    // PropertyValue is not set here, and the project is marked changed even if the copy fails.
    if (TabImgNew->SelectedTab() != 1) {
        try {
            CopyGalleryImageToProject(TabImgNew->SelectedTab() - 2);
        } catch (const std::exception&) {
            // What was done before the failure stays done.
        }
        Constants::IsDirty = true;
        return;
    }
    QTreeWidgetItem* row = LView->currentItem();
    if (!row) return;
    const QString n = row->text(colName);
    // A list with a single row is treated like the row without an image, and the value is emptied.
    if (row->data(colName, RowKeyRole).toString() == NoImage || LView->topLevelItemCount() == 1) {
        PropertyValue.clear();
    } else if (TypeOfImage == 5 && !row->text(colDimensions).isEmpty()) {
        // Gives "bg.gif, Between BG Fixed Images" for the second tiling option and the bare name
        // for the first. InitializeForm needs just the presence of a suffix to tell them apart. A
        // row without dimensions takes the branch below, which adds nothing for this type.
        PropertyValue = n + (BGOption2->isChecked() ? QStringLiteral(", Between BG Fixed Images") : QString());
    } else {
        // These suffixes are what InitializeForm parses, so a change to a separator or wording
        // must be made in both places.
        QString added;
        switch (TypeOfImage) {
        case 0: case 2: added = QStringLiteral(", ") + cmbAlign->currentText(); break;
        case 1: added = ItemHasOption1->isChecked() ? QStringLiteral(", When Submenu Exists") : QStringLiteral(", Always"); break;
        case 3: case 4:
            // The size is written without spaces, as in "bg.gif,120,40", and only when both boxes
            // are filled. With one of them blank, the name is stored alone and the next opening
            // shows Auto.
            if (LeftRightOption2->isChecked() && !txtWidth->text().trimmed().isEmpty() && !txtHeight->text().trimmed().isEmpty())
                added = u',' + txtWidth->text() + u',' + txtHeight->text();
            break;
        default: break;
        }
        PropertyValue = n + added;
    }
    // Directly: choosing an image does not mark the previews out of date.
    Constants::IsDirty = true;
    hideWindow(QDialog::Accepted);
}

void frmImageManager::LView_DblClick() {
    // The flag comes from the last mouse press, so a press outside the rows does not select
    // anything.
    if (mouseDownOnItem_) cmdSelect_Click();
}

void frmImageManager::cmdRefresh_Click() {
    if (TabImgNew->SelectedTab() == 1) {
        MainPicturesLoaded = false;
        RunWait(QStringLiteral("LoadAssets"));
    } else if (const int index = TabImgNew->SelectedTab() - 2; index >= 0 && index < int(lvGallery.size())) {
        // The category is read again when its tab is shown.
        GalleryLoaded[std::size_t(index)] = false;
        // Replays the tab's handler, which finds the cleared flag and loads the category again,
        // then restores the selection.
        int tab = index + 2;
        TabImgNew_TabClick(tab, tab);
    }
}

// ====================================================================== size options

void frmImageManager::LeftRightOption1_Click() {
    // The boxes are greyed but not disabled: a disabled box gets no focus, and it is focus that
    // lets eventFilter switch to Custom.
    for (QLineEdit* box : {txtHeight, txtWidth}) box->setStyleSheet(QStringLiteral("background: #E0E0E0"));
    cmdReset->hide();
}

void frmImageManager::LeftRightOption2_Click() {
    for (QLineEdit* box : {txtHeight, txtWidth}) box->setStyleSheet(QStringLiteral("background: #FFFFFF"));
    // Fills only the empty boxes from the natural size, so numbers typed earlier survive a change
    // to Auto and back. Reset, in contrast, overwrites both.
    if (txtHeight->text().isEmpty()) txtHeight->setText(lblHeight->text());
    if (txtWidth->text().isEmpty()) txtWidth->setText(lblWidth->text());
    cmdReset->show();
}

void frmImageManager::cmdReset_Click() {
    txtWidth->setText(lblWidth->text());
    txtHeight->setText(lblHeight->text());
}

void frmImageManager::ValidateSize(QLineEdit* box) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) return;
    // Read as the user's locale writes numbers.
    bool ok = false;
    // Text that is no number, or a value below 1 such as "0", is cleared. Valid text is left as
    // typed, and an empty box is accepted, in which case cmdSelect_Click stores no size.
    const double v = QLocale().toDouble(t, &ok);
    if (!ok || v < 1) box->clear();
}

// The topic depends on which of the two background images is being edited.
void frmImageManager::Picture8_Click() { OpenHelp(TypeOfImage == 4 ? 3190 : 3180); }

void frmImageManager::Picture9_Click() { OpenHelp(1470); }

void frmImageManager::OpenHelp(int context) {
    try {
        HelpService::HtmlHelp(HelpService::ProgramHelpFile(), HelpService::HH_HELP_CONTEXT, context);
    } catch (...) {
        // A help page that cannot be opened is not worth a message here.
    }
}

// ====================================================================== mouse and keys

bool frmImageManager::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (watched == LView->viewport()) {
            LView_MouseDown(me->button(), me->position().toPoint());
            // A right press is consumed because LView_MouseDown has already selected the row and
            // shown the menu. A left press goes on to the tree, which does its normal selecting.
            if (me->button() == Qt::RightButton) return true;
        } else if (const int i = GalleryListOf(watched); i >= 0) {
            LView2_MouseDown(i, me->button(), me->position().toPoint());
            if (me->button() == Qt::RightButton && TabImgNew->SelectedTab() == 4) return true;
        } else if (watched == Label5 && me->button() == Qt::LeftButton) {
            Label5_Click();
            return true;
        } else if ((watched == Picture8 || watched == Picture9) && me->button() == Qt::LeftButton) {
            watched == Picture8 ? Picture8_Click() : Picture9_Click();
            return true;
        } else if (auto* option = qobject_cast<QRadioButton*>(watched->property("option").value<QObject*>())) {
            // A press on a caption, found through the property set in WrappedOption. click emits
            // the clicked signal, so the option's handler runs as if the button itself had been
            // pressed. Objects without that property fall through to the default handling.
            option->click();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (const int i = GalleryListOf(watched); i >= 0) {
            LView2_DblClick(i);
            return true;
        }
    } else if (e->type() == QEvent::KeyPress && watched == LView) {
        // Delete is caught here, before the tree sees it, and acts on the project list.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            DeleteImage();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && (watched == txtWidth || watched == txtHeight)) {
        if (!LeftRightOption2->isChecked()) {
            // setChecked does not emit clicked, so the handler is called by hand to whiten the
            // boxes, fill in the natural size and show Reset. The event is not consumed, and the
            // box still receives its focus.
            LeftRightOption2->setChecked(true);
            LeftRightOption2_Click();
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmImageManager::LView_MouseDown(Qt::MouseButton button, const QPoint& pos) {
    QAction* editTsl = MainActions::Find(QStringLiteral("mnuEdiTSL"));
    // Hidden and disabled on each press in the project list, since the action is looked up by name
    // from the main window's shared set. Without this action, no menu is shown here either.
    if (editTsl) {
        editTsl->setVisible(false);
        editTsl->setEnabled(false);
    }
    QTreeWidgetItem* row = LView->itemAt(pos);
    if (button == Qt::RightButton && editTsl) {
        QAction* deleteImage = MainActions::Find(QStringLiteral("mnuDeleteImage"));
        for (const char* name : {"mnuAddImage", "mnuRemoveUnlinkedImages", "mnuDeleteImage"})
            MainActions::Find(QLatin1String(name))->setVisible(true);
        // The caption is put back first because an earlier press on a row with a missing file may
        // have changed it.
        ChangeCaption(deleteImage, QStringLiteral("Remove Image"));
        // On empty space or on the row without an image the menu still opens, but with nothing to
        // remove.
        if (!row || row->data(colName, RowKeyRole).toString() == NoImage) {
            deleteImage->setEnabled(false);
        } else {
            // Makes the pressed row current before the menu opens, so the preview and the menu
            // refer to the same image.
            LView->setCurrentItem(row);
            if (row->text(colLinks).contains(QLatin1String("Not Found")))
                ChangeCaption(deleteImage, QStringLiteral("Clear links to missing image"));
            deleteImage->setEnabled(true);
        }
        ShowImagePopup(LView->viewport()->mapToGlobal(pos), false);
    }
    // Remembered for LView_DblClick.
    mouseDownOnItem_ = row != nullptr;
}

void frmImageManager::ShowImagePopup(const QPoint& at, bool waitForIt) {
    MainActions::ShowPopupAt(QStringLiteral("mnuImagePopup"), at, waitForIt, popupHandler());
}

// Takes the viewport, not the list, because that is where mouse events arrive. The result is a
// 0-based gallery index, or -1 for any other object, which eventFilter uses to go on to its next
// test.
int frmImageManager::GalleryListOf(const QObject* viewport) const {
    for (std::size_t i = 0; i < lvGallery.size(); ++i)
        if (viewport == lvGallery[i]->viewport()) return int(i);
    return -1;
}
