#include "dialogs/frmHeaderFooter.h"

#include "toolkit/HelpTopics.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "dialogs/HeaderFooterSteps.h"
#include "dialogs/PropertyDialogPort.h"
#include "grids/FlexGrid.h"
#include "grids/item/orvItemGrid.h"
#include "model/GroupRecord.h"
#include "editor/RecordGridBinding.h"
#include "model/ItemObj.h"
#include "styles/StyleCollection.h"
#include "toolkit/DialogLook.h"
#include "toolkit/orvButton.h"
#include "toolkit/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStyle>
#include <QWindow>

QString frmHeaderFooter::HeaderFooterValue;

namespace {

constexpr qint32 kBackColor = 0xE3EFFA;  // RGB(250, 239, 227)
constexpr int Px = FlexGrid::TwipsPerPixel;
// The grid's place (twips): its left edge and the margins around it, and the
// top band of the grid that the cover leaves free.
constexpr int kGridLeft = 120 / Px;
constexpr int kGridTop = 360 / Px;
constexpr int kSideMargins = 240 / Px;
constexpr int kBottomMargin = 120 / Px;
constexpr int kUncovered = 300 / Px;
constexpr int kEdge = 4;  // twips

const QString kYesHeader = QStringLiteral("Yes, Show Header");
const QString kNoHeader = QStringLiteral("No, Do not show Header");
const QString kYesFooter = QStringLiteral("Yes, Show Footer");
const QString kNoFooter = QStringLiteral("No, Do not show Footer");

// Dots that show where the window can be taken to move it.
QPixmap gripPicture() {
    QPixmap pm(10, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int y = 2; y < 16; y += 4)
        for (int x = 2; x < 10; x += 4) {
            p.fillRect(x + 1, y + 1, 2, 2, QColor(255, 255, 255));
            p.fillRect(x, y, 2, 2, QColor(0x90, 0x80, 0x70));
        }
    return pm;
}

// A brightened, low-contrast copy of a picture.
QImage washedOut(const QImage& source) {
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            auto wash = [](int v) { return 255 - (255 - v) * 2 / 5; };
            line[x] = qRgb(wash(qRed(c)), wash(qGreen(c)), wash(qBlue(c)));
        }
    }
    return img;
}

// The editor's handlers run from the controls' and the grid's signals: an
// error (a record or style that is not there) is told, and goes no further.
template <class F>
void reportingErrors(F&& f) {
    try {
        f();
    } catch (const OrvError& e) {
        ShowMessageBox(e.Description, vbOKOnly | vbExclamation, QString());
    }
}

} // namespace

// The one window.  It belongs to the application: it goes while the
// application is being destroyed, with the statics its grid registers with
// still there.  The pointer itself is never destroyed, so a window alive at
// the end of a program whose application is never destroyed is left to the
// system, untouched by the statics' destruction.
struct HeaderFooterHolder {
    static frmHeaderFooter*& Window() {
        static frmHeaderFooter* window = nullptr;
        return window;
    }
    static frmHeaderFooter* Create() {
        // Once in the application's list, however often the window comes back.
        qRemovePostRoutine(&frmHeaderFooter::Unload);
        qAddPostRoutine(&frmHeaderFooter::Unload);
        auto* w = new frmHeaderFooter();
        // Whatever destroys it, the holder lets it go.
        QObject::connect(w, &QObject::destroyed, [w] {
            if (Window() == w) Window() = nullptr;
        });
        return w;
    }
};

namespace {
// The records' header and footer items are shown in this window's grid.
[[maybe_unused]] const bool sourceSet = (RecordGridBinding::SetHeaderFooterSource(&frmHeaderFooter::prctlItem), true);
} // namespace

frmHeaderFooter::frmHeaderFooter()
    : PropertyDialog(QLatin1String(FormName)), Label2(new QLabel(QStringLiteral("Has Header:"), this)),
      Option2(new QRadioButton(QStringLiteral("Yes"), this)), Option1(new QRadioButton(QStringLiteral("No"), this)),
      Label1(new QLabel(QStringLiteral("Header Style:"), this)), Picture3(new QLabel(this)),
      MaskPicture(new QLabel(this)),
      grid_(new orvItemGrid(QStringLiteral("prctlItem"), this,
                            {{QStringLiteral("isStyleEditor"), true}, {QStringLiteral("isHeaderFooter"), true}})) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    Label2->setObjectName(QStringLiteral("Label2"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Picture3->setObjectName(QStringLiteral("Picture3"));
    MaskPicture->setObjectName(QStringLiteral("MaskPicture"));
    grid_->UseEnabledFeature = true;
    grid_->SetDialogPort(&PropertyDialogPort::Program());
    SetBackColor(this, kBackColor);

    Picture3->setPixmap(gripPicture());
    Picture3->setCursor(Qt::SizeAllCursor);
    Picture3->setToolTip(QStringLiteral("Drag to move"));
    // The top band: the grip, the question and its two options.
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("band"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(kGridLeft - 2, 2, kGridLeft, 0);
    row->setSpacing(8);
    row->addWidget(Picture3);
    row->addWidget(Label2);
    row->addWidget(Option2);
    row->addWidget(Option1);
    row->addStretch(1);
    band_ = band;
    // The caption of the item's style rows, in the free band at the grid's top.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    MaskPicture->setFocusPolicy(Qt::StrongFocus);
    MaskPicture->setCursor(Qt::ForbiddenCursor);
    MaskPicture->hide();
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Picture3), static_cast<QWidget*>(MaskPicture)})
        w->installEventFilter(this);
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("grip"));
    grip_ = grip;

    connect(Option1, &QRadioButton::clicked, this, &frmHeaderFooter::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmHeaderFooter::Option2_Click);
    connect(grid_, &orvItemGrid::Change, this, &frmHeaderFooter::prctlItem_Change);
    connect(grid_, &orvItemGrid::ChangeEnabled, this, &frmHeaderFooter::prctlItem_ChangeEnabled);

    gridTop_ = qMax(kGridTop, band->sizeHint().height() + 2);
    // Wide enough that the grid gives its captions their whole width: it
    // gives the name column at most a quarter of its width.
    grid_->ChangeGridLabels(QStringLiteral("Header"));
    const int gridWidth = grid_->NameColumnWidth() / Px * 4 + grid_->btnReplicate()->width() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 45 / Px;
    resize(qMax(gridWidth + kSideMargins, band->sizeHint().width() + 2 * kGridLeft), 440);
    // The grid takes its size now, not at the window's first showing: its
    // resizing ends the edit of its current cell, and a cell opened while
    // the window was hidden stays open when it comes on screen.
    arrange();
    if (grid_->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent sized(grid_->size(), QSize());
        QCoreApplication::sendEvent(grid_, &sized);
        grid_->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    PropertyDialogs::Register(QLatin1String(FormName), this);
}

void frmHeaderFooter::paintEvent(QPaintEvent* e) {
    PropertyDialog::paintEvent(e);
    // Without a title bar the window draws its own thin edge.
    QPainter p(this);
    p.setPen(QColor(0x8C, 0x7A, 0x68));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- the one window

frmHeaderFooter* frmHeaderFooter::Instance() {
    frmHeaderFooter*& window = HeaderFooterHolder::Window();
    if (!window) window = HeaderFooterHolder::Create();
    // Kept findable by name for the program-wide unloading.
    if (PropertyDialogs::Find(QLatin1String(FormName)) != window) PropertyDialogs::Register(QLatin1String(FormName), window);
    return window;
}

IItemGrid* frmHeaderFooter::prctlItem() { return Instance()->grid_; }

bool frmHeaderFooter::IsLoaded() { return HeaderFooterHolder::Window() != nullptr; }

void frmHeaderFooter::Show() { Instance()->show(); }

void frmHeaderFooter::Hide() {
    if (IsLoaded()) HeaderFooterHolder::Window()->hide();
}

bool frmHeaderFooter::Visible() { return IsLoaded() && HeaderFooterHolder::Window()->isVisible(); }

void frmHeaderFooter::Unload() {
    frmHeaderFooter* w = HeaderFooterHolder::Window();
    HeaderFooterHolder::Window() = nullptr;
    delete w;
}

frmHeaderFooter* frmHeaderFooter::Open(QWidget* button, const QString& cellText, IPropertyDialogTarget* refObj,
                                       bool header) {
    frmHeaderFooter::HeaderFooterValue = cellText.trimmed();
    frmHeaderFooter* w = Instance();
    APIsConstants::PositionFormNearWindow(button, w);
    w->RefObj = refObj;
    w->isHeader = header;
    w->Initialize();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// ---------------------------------------------------------------- opening

void frmHeaderFooter::Initialize() {
    IsLoading = true;
    // The window outlives its openings: a cell left open from an earlier
    // item is closed before the next item comes, and reaches no item.
    EditedItem.reset();
    grid_->LeaveCell();
    const bool menuView = HeaderFooterSteps::MenuViewShown();
    // Customising rows against the style is offered in the menu view only.
    grid_->UseEnabledFeature = menuView;
    Label2->setText(isHeader ? QStringLiteral("Has Header:") : QStringLiteral("Has Footer:"));
    Label1->setText(isHeader ? QStringLiteral("Header Style:") : QStringLiteral("Footer Style:"));
    Label1->adjustSize();
    grid_->ChangeGridLabels(isHeader ? QStringLiteral("Header") : QStringLiteral("Footer"));
    std::shared_ptr<GroupRecord> group = menuView ? HeaderFooterSteps::CurrentGroup() : HeaderFooterSteps::SelectedGroupStyle();
    EditedItem = isHeader ? group->HeaderItemPtr() : group->FooterItemPtr();
    if (!EditedItem) EditedItem = std::make_shared<ItemObj>();
    HelpContextID = isHeader ? 3150 : 3160;
    EditedItem->RefObj = RecordGrid::HeaderFooter;
    EditedItem->PutValuesToPropertyControl(*grid_);
    const bool yes = frmHeaderFooter::HeaderFooterValue == (isHeader ? kYesHeader : kYesFooter);
    (yes ? Option2 : Option1)->setChecked(true);
    yes ? Option2_Click() : Option1_Click();
    IsLoading = false;
}

// ---------------------------------------------------------------- Yes and No

void frmHeaderFooter::placeMask() {
    const QRect g = grid_->geometry();
    MaskPicture->setGeometry(g.x(), g.y() + kUncovered, g.width(), qMax(0, g.height() - kUncovered));
}

void frmHeaderFooter::Option1_Click() {
    placeMask();
    grid_->LeaveCell();
    if (IsLoading) return;
    if (RefObj) RefObj->changeTxtEntry(isHeader ? kNoHeader : kNoFooter);
    applyShow(0);
    HeaderFooterSteps::SetIsDirty();
    HeaderFooterSteps::CreateStylePreviewFile();
    ShowGridMask();
}

void frmHeaderFooter::Option2_Click() {
    grid_->LeaveCell();
    if (!IsLoading) {
        if (RefObj) RefObj->changeTxtEntry(isHeader ? kYesHeader : kYesFooter);
        applyShow(1);
        HeaderFooterSteps::SetIsDirty();
        HeaderFooterSteps::CreateStylePreviewFile();
    }
    MaskPicture->hide();
}

void frmHeaderFooter::applyShow(quint8 value) {
    reportingErrors([&] {
        if (HeaderFooterSteps::MenuViewShown())
            HeaderFooterSteps::ApplyShowInMenu(isHeader, value);
        else
            HeaderFooterSteps::ApplyShowInStyles(isHeader, value);
    });
}

void frmHeaderFooter::ShowGridMask() {
    placeMask();
    const QRect covered(0, kUncovered, grid_->width(), qMax(0, grid_->height() - kUncovered));
    MaskPicture->setPixmap(covered.isEmpty() ? QPixmap() : QPixmap::fromImage(washedOut(grid_->grab(covered).toImage())));
    MaskPicture->show();
    MaskPicture->raise();
    // The keys go to the cover, not to a cell of the grid below it.
    if (QWidget* f = focusWidget(); !f || f == grid_ || grid_->isAncestorOf(f)) MaskPicture->setFocus();
}

void frmHeaderFooter::Form_Activate() {
    if (Option1->isChecked()) ShowGridMask();
}

// ---------------------------------------------------------------- window

void frmHeaderFooter::closeEvent(QCloseEvent* e) {
    // A cell still being edited is recorded first; then the dialogs opened
    // from the grid go.  The window itself is only hidden.
    grid_->LeaveCell();
    PropertyDialogs::UnloadAll();
    e->accept();
}

void frmHeaderFooter::resizeEvent(QResizeEvent* e) {
    PropertyDialog::resizeEvent(e);
    arrange();
}

void frmHeaderFooter::arrange() {
    band_->setGeometry(0, 0, width(), gridTop_);
    grid_->setGeometry(kGridLeft, gridTop_, qMax(0, width() - kSideMargins), qMax(0, height() - gridTop_ - kBottomMargin));
    grip_->setGeometry(width() - kBottomMargin, height() - kBottomMargin, kBottomMargin, kBottomMargin);
    Label1->adjustSize();
    Label1->move(kGridLeft + 4, gridTop_ + qMax(0, (kUncovered - Label1->height()) / 2));
    Label1->raise();
    placeMask();
}

bool frmHeaderFooter::moveFrom(const QPoint& at, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return false;
    // In twips, as the window's lengths are given.
    const int x = at.x() * Px, y = at.y() * Px;
    if (x < kEdge || y < kEdge || x + kEdge >= width() * Px || y + kEdge >= height() * Px) return false;
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return true;
    // No move by the system: the window follows the pointer itself.
    dragFrom_ = QCursor::pos() - pos();
    dragging_ = true;
    return true;
}

void frmHeaderFooter::mousePressEvent(QMouseEvent* e) {
    if (!moveFrom(e->position().toPoint(), e->button())) PropertyDialog::mousePressEvent(e);
}

void frmHeaderFooter::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, HelpContextID);
        return;
    }
    PropertyDialog::keyPressEvent(e);
}

bool frmHeaderFooter::eventFilter(QObject* watched, QEvent* e) {
    if (PropertyDialog::eventFilter(watched, e)) return true;  // Esc
    if (watched == MaskPicture) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;  // the covered grid takes nothing
        default:
            return false;
        }
    }
    if (watched == Label1 || watched == Label2 || watched == Picture3) {
        // Only mouse events are read as such: the labels see every other kind too.
        if (e->type() == QEvent::MouseButtonPress) {
            // The labels hand on their own coordinates, as the window's;
            // a press they do not turn into a move goes no further.
            const auto* me = static_cast<QMouseEvent*>(e);
            moveFrom(me->position().toPoint(), me->button());
            return true;
        }
        if (e->type() == QEvent::MouseMove && dragging_ &&
            (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            move(QCursor::pos() - dragFrom_);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) dragging_ = false;
    }
    return false;
}

void frmHeaderFooter::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ && (e->buttons() & Qt::LeftButton)) move(QCursor::pos() - dragFrom_);
    PropertyDialog::mouseMoveEvent(e);
}

void frmHeaderFooter::mouseReleaseEvent(QMouseEvent* e) {
    dragging_ = false;
    PropertyDialog::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- the embedded grid's events

void frmHeaderFooter::prctlItem_Change(qint16 row) {
    reportingErrors([&] {
        if (!IsLoading && EditedItem) {
            if (HeaderFooterSteps::MenuViewShown())
                HeaderFooterSteps::ItemChangedInMenu(isHeader, *EditedItem, row, grid_->GetPropertyName());
            else
                HeaderFooterSteps::ItemChangedInStyles(isHeader, *EditedItem, row, grid_->GetPropertyName());
        }
        HeaderFooterSteps::CreateStylePreviewFile();
        HeaderFooterSteps::SetIsDirty();
    });
}

void frmHeaderFooter::prctlItem_ChangeEnabled(qint16 row) {
    if (!EditedItem) return;
    reportingErrors(
        [&] { HeaderFooterSteps::ItemCustomisationChanged(isHeader, *EditedItem, row, grid_->GetPropertyName()); });
}
