// The item grid's creation, design data, contract members, layout and
// painting.
#include "grids/item/orvItemGrid.h"

#include "app/frmResource.h"
#include "base/OrvError.h"
#include "grids/FlexGrid.h"
#include "toolkit/orvButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
constexpr qint32 HeaderBack = 0x8F7466;
constexpr qint32 HeaderText = 0xEBDFD9;
constexpr qint32 PlainCaptionBack = 0xD0D0D0;
constexpr qint32 ShadedBack = 0xEEEEEE;
constexpr qint32 HeaderFooterBack = 0xE3EFFA;
constexpr int Px = FlexGrid::TwipsPerPixel;

const QString FiveSpaces = QStringLiteral("     ");
} // namespace

orvItemGrid::orvItemGrid(const QString& name, QWidget* parent, const QVariantMap& designData) : QWidget(parent) {
    setObjectName(name);
    lblTitle_ = new QLabel(QStringLiteral("Item Properties"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    lblTitle_->setFont(bold);

    grid_ = new FlexGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->SetTabCells(true);

    txtFrame2_ = new QWidget(this);
    txtFrame2_->setObjectName(QStringLiteral("txtFrame2"));
    txtFrame2_->setAutoFillBackground(true);
    txtFrame_ = new QWidget(txtFrame2_);
    txtEntry_ = new QPlainTextEdit(txtFrame_);
    txtEntry_->setObjectName(QStringLiteral("txtEntry"));
    txtEntry_->setFrameShape(QFrame::NoFrame);
    txtEntry_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEntry_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEntry_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEntry_->setTabChangesFocus(false);
    txtEntry_->document()->setDocumentMargin(1);
    txtEntry_->installEventFilter(this);
    txtFrame2_->hide();

    btnButton_ = new orvButton(0, this);
    btnButton_->setObjectName(QStringLiteral("btnButton"));
    btnButton_->setText(QStringLiteral("..."));
    btnButton_->hide();
    btnReplicate_ = new orvButton(0, this);
    btnReplicate_->setObjectName(QStringLiteral("btnReplicate"));
    btnReplicate_->setPictureBackground(frmResource::Picture1());
    btnReplicate_->hide();

    picGreen2_ = new QLabel(this);
    picGreen2_->setObjectName(QStringLiteral("picGreen2"));
    picGreen2_->setPixmap(frmResource::picGreen());
    picGreen2_->setToolTip(
        QStringLiteral("Remove customization (Click) or Pass customization to Assigned Style (SHIFT-Click)"));
    picGreen2_->hide();
    PictBox2_ = new QLabel(this);
    PictBox2_->setObjectName(QStringLiteral("PictBox2"));
    PictBox2_->hide();

    picStyleBar_ = new QWidget(this);
    picStyleBar_->setObjectName(QStringLiteral("picStyleBar"));
    imgStyleBar_ = new QLabel(picStyleBar_);
    imgStyleBar_->setAutoFillBackground(true);
    {
        QPalette pal = imgStyleBar_->palette();
        pal.setColor(QPalette::Window, FlexGrid::ToQColor(0x808080));
        imgStyleBar_->setPalette(pal);
    }
    imgStyleBarRigth_ = new QLabel(picStyleBar_);
    imgStyleBarRigth_->setFixedWidth(4);
    Label1_ = new QLabel(QStringLiteral("Assigned Style:"), picStyleBar_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    {
        QPalette pal = Label1_->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        Label1_->setPalette(pal);
        Label1_->setFont(bold);
    }
    Label1_->hide();
    butStyle_ = new orvButton(0, picStyleBar_);
    butStyle_->setObjectName(QStringLiteral("butStyle"));
    butStyle_->setAutoRaise(false);
    butStyle_->setPictureBackground(frmResource::picB());
    btnEditStyle_ = new orvButton(0, picStyleBar_);
    btnEditStyle_->setObjectName(QStringLiteral("btnEditStyle"));
    btnEditStyle_->setText(QStringLiteral("Edit Style"));
    btnEditStyle_->setToolTip(QStringLiteral("Edit the Assigned Style"));
    btnCustom_ = new orvButton(0, picStyleBar_);
    btnCustom_->setObjectName(QStringLiteral("btnCustom"));
    btnCustom_->setText(QStringLiteral("Customize"));
    btnCustom_->setToolTip(QStringLiteral("Show all style values"));
    btnCustomHide_ = new orvButton(0, picStyleBar_);
    btnCustomHide_->setObjectName(QStringLiteral("btnCustomHide"));
    btnCustomHide_->setText(QStringLiteral("Hide"));
    btnCustomHide_->setToolTip(QStringLiteral("Show only the customized values"));
    btnCustomHide_->hide();
    btnHelp_ = new QLabel(QStringLiteral("?"), picStyleBar_);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));
    btnHelp_->setToolTip(QStringLiteral("All grey values are values of the Assigned Style"));
    {
        QPalette pal = btnHelp_->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        btnHelp_->setPalette(pal);
        btnHelp_->setFont(bold);
    }
    btnHelp_->hide();
    for (QWidget* w : {static_cast<QWidget*>(btnEditStyle_), static_cast<QWidget*>(btnCustom_),
                       static_cast<QWidget*>(btnCustomHide_)})
        w->setPalette(Label1_->palette());

    Timer3_ = new QTimer(this);
    Timer3_->setInterval(200);

    connect(grid_, &FlexGrid::EnterCell, this, &orvItemGrid::Grid_EnterCell);
    connect(grid_, &FlexGrid::LeaveCell, this, &orvItemGrid::Grid_LeaveCell);
    connect(grid_, &FlexGrid::Scroll, this, &orvItemGrid::Grid_Scroll);
    connect(grid_, &FlexGrid::KeyDown, this, &orvItemGrid::Grid_KeyDown);
    connect(grid_, &FlexGrid::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Shift) shiftDown_ = false;
    });
    connect(grid_, &FlexGrid::MouseDown, this, &orvItemGrid::Grid_MouseDown);
    connect(Timer3_, &QTimer::timeout, this, &orvItemGrid::Timer3_Timer);
    connect(btnButton_, &orvButton::Click, this, [this] { btnButton_Click(); });
    connect(btnCustom_, &orvButton::Click, this, [this] { setAdvancedMode(true); });
    connect(btnCustomHide_, &orvButton::Click, this, [this] { setAdvancedMode(false); });

    Initialize();
    ReadProperties(designData);
}

orvItemGrid::~orvItemGrid() = default;

orvItemGrid::PropertyRow& orvItemGrid::rowAt(int row) {
    if (row < 0 || row >= RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)];
}

// ---------------------------------------------------------------- creation

void orvItemGrid::Initialize() {
    UseEnabledFeature = false;
    FillPropertyArray();
    BuildRowGroups();

    // A row fits the font with a small margin; the colour samples are squares
    // a little taller than that.
    const int rowHeight = FlexGrid::ToTwips(QFontMetrics(font()).height() + 6);
    grid_->SetCols(6);
    grid_->SetRows(RowCount + 1);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetRowHeightMin(rowHeight);
    for (int r = 0; r <= RowCount; ++r) grid_->SetRowHeight(r, rowHeight);

    // Style bar: a strip with the label, the style button and the view buttons
    // centred vertically.
    const int barHeight = qMax(butStyle_->sizeHint().height(), Label1_->sizeHint().height()) + 4;
    picStyleBar_->setGeometry(2, 0, 100, barHeight);
    imgStyleBar_->setGeometry(0, 0, 100, barHeight);
    auto centre = [barHeight](QWidget* w) { return (barHeight - w->sizeHint().height()) / 2; };
    Label1_->setGeometry(centre(Label1_), centre(Label1_), Label1_->sizeHint().width(), Label1_->sizeHint().height());
    for (orvButton* b : {btnEditStyle_, btnCustom_, btnCustomHide_}) b->resize(b->sizeHint());
    btnHelp_->resize(btnHelp_->sizeHint());
    SetStyle(QString());

    refreshing_ = true;
    for (int c : {1, 3, 5})
        for (int r = 0; r <= RowCount; ++r) grid_->SetCellAlignment(r, c, FlexGrid::AlignLeftCenter);
    nameColumnWidth_ = 0;
    for (int c = 0; c <= 5; ++c) grid_->SetCellBackColor(0, c, HeaderBack);
    const char* heads[] = {"", "Normal", "", "Mouse Over", "", "Mouse Click"};
    for (int c : {1, 3, 5}) {
        grid_->SetTextMatrix(0, c, QLatin1String(heads[c]));
        grid_->SetCellFontBold(0, c, true);
        grid_->SetCellAlignment(0, c, FlexGrid::AlignCenterCenter);
        grid_->SetCellForeColor(0, c, HeaderText);
    }
    for (int r = 1; r <= RowCount; ++r) {
        const PropertyRow& p = rows_[std::size_t(r - 1)];
        grid_->SetTextMatrix(r, 0, p.Kind == 12 ? p.Name : FiveSpaces + p.Name);
        if (!p.IsStyle) grid_->SetCellBackColor(r, 0, PlainCaptionBack);
        if (p.Kind == 12) {
            grid_->SetCellFontBold(r, 0, true);
            grid_->SetCellBackColor(r, 0, 0x808080);
            grid_->SetCellForeColor(r, 0, 0xFFFFFF);
            for (int c = 1; c <= 5; ++c) grid_->SetCellBackColor(r, c, PlainCaptionBack);
            grid_->SetRowHeight(r, FlexGrid::ToTwips(barHeight));
        }
        if (p.Kind == 13) {
            grid_->SetCellPicture(r, 0, frmResource::Pic1(1));
            for (int c = 1; c <= 5; ++c) grid_->SetCellBackColor(r, c, ShadedBack);
        }
        if (p.OnlyState != 0)
            for (int c = 1; c <= 5; ++c)
                if (c != p.OnlyState) grid_->SetCellBackColor(r, c, ShadedBack);
    }
    const int side = FlexGrid::ToPixels(rowHeight) + 2;
    btnButton_->setFixedSize(side, side);
    btnReplicate_->setFixedSize(side, side);
    cellEntered_ = false;
    shiftDown_ = false;
    refreshing_ = false;
}

void orvItemGrid::measureCaption(const QString& caption) {
    const int width = FlexGrid::ToTwips(QFontMetrics(font()).horizontalAdvance(caption));
    if (8 * Px + width > nameColumnWidth_) nameColumnWidth_ = 10 * Px + width;
}

void orvItemGrid::ReadProperties(const QVariantMap& bag) {
    Grid_LeaveCell();
    advancedMode_ = false;
    isStyleEditor_ = bag.value(QStringLiteral("isStyleEditor"), false).toBool();
    setIsHeaderFooter(bag.value(QStringLiteral("isHeaderFooter"), false).toBool());
    if (!isStyleEditor_) {
        refreshing_ = true;
        grid_->SetCell(4, 0);
        ToggleRowGroup(4);
        refreshing_ = false;
    } else {
        setAdvancedMode(true);
        HideNonStyleRows();
        for (int r = 1; r <= RowCount; ++r) {
            const PropertyRow& p = rows_[std::size_t(r - 1)];
            if (p.IsStyle) grid_->SetTextMatrix(r, 0, QStringLiteral("  ") + p.Name.trimmed());
        }
        lblTitle_->hide();
    }
    for (int r = 1; r <= RowCount; ++r) measureCaption(grid_->TextMatrix(r, 0));
    UserControl_Resize();
}

void orvItemGrid::WriteProperties(QVariantMap& bag) const {
    bag.insert(QStringLiteral("isStyleEditor"), isStyleEditor_);
    bag.insert(QStringLiteral("isHeaderFooter"), isHeaderFooter_);
}

void orvItemGrid::setIsStyleEditor(bool on) { isStyleEditor_ = on; }

void orvItemGrid::setIsHeaderFooter(bool on) {
    isHeaderFooter_ = on;
    if (!on) return;
    backColor_ = HeaderFooterBack;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FlexGrid::ToQColor(HeaderFooterBack));
    setPalette(pal);
    picGreen2_->setToolTip(QStringLiteral("Remove customization (Click)"));
}

void orvItemGrid::setAdvancedMode(bool on) {
    advancedMode_ = on;
    ShowStyleRows(on);
    btnHelp_->setVisible(on);
    btnCustom_->setVisible(!on);
    btnCustomHide_->setVisible(on);
    UserControl_Resize();
}

void orvItemGrid::OpenCustomizeView() { setAdvancedMode(true); }

// ---------------------------------------------------------------- contract

void orvItemGrid::SetProperty(qint16 row, quint8 state, const QVariant& value) {
    PropertyRow& r = rowAt(row);
    if (state < 1 || state > 5) RaiseError(ErrNo::SubscriptOutOfRange);
    r.Value[state] = value;
}

QVariant orvItemGrid::GetProperty(qint16 row, qint16 state) {
    const PropertyRow& r = rowAt(row);
    if (state < 1 || state > 5) RaiseError(ErrNo::SubscriptOutOfRange);
    return r.Value[std::size_t(state)];
}

void orvItemGrid::SetEnabled(qint16 row, bool flag) { rowAt(row).Enabled = flag; }

bool orvItemGrid::GetEnabled(qint16 row) { return rowAt(row).Enabled; }

bool orvItemGrid::GetIsStyle(qint16 row) const {
    if (row < 0 || row >= RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)].IsStyle;
}

qint32 orvItemGrid::GetHelpID() const {
    if (!cellEntered_ || !isPropertyRow(grid_->Row())) return 0;
    return qint32(qRound(rows_[std::size_t(grid_->Row() - 1)].HelpID));
}

QString orvItemGrid::GetExampleFileName() const {
    if (!cellEntered_ || !isPropertyRow(grid_->Row())) return QString();
    return rows_[std::size_t(grid_->Row() - 1)].ExampleFile;
}

QString orvItemGrid::GetPropertyName() const {
    return isPropertyRow(grid_->Row()) ? rows_[std::size_t(grid_->Row() - 1)].Name : QString();
}

qint16 orvItemGrid::GetCurrentRow() const { return qint16(grid_->Row() - 1); }

void orvItemGrid::SetStyle(const QString& styleName) {
    styleName_ = styleName;
    butStyle_->SetText(styleName);
    placeStyleBar();
}

void orvItemGrid::EnableControl() { grid_->setEnabled(true); }

void orvItemGrid::DisableControl() { grid_->setEnabled(false); }

// ---------------------------------------------------------------- layout

std::array<int, 6> orvItemGrid::ColumnWidths(int W, int S, int B, int nameWidth) {
    std::array<int, 6> c{};
    // Halves go to the even neighbour, as the old runtime rounds.
    auto round = [](double v) { return int(std::nearbyint(v)); };
    c[0] = round((W - S - B) / 4.0);
    if (c[0] > nameWidth) c[0] = nameWidth;
    c[1] = round((W - c[0] - S - 2 * B) / 3.0);
    c[2] = B;
    c[3] = c[1];
    c[4] = B;
    c[5] = W - c[0] - c[1] - c[3] - 2 * B - S;
    return c;
}

int orvItemGrid::GetGridScrollBarWidth() const { return grid_->VerticalBarShown() ? grid_->VerticalBarWidth() : 0; }

void orvItemGrid::ArrangeGridColumns() {
    const int titleHeight = lblTitle_->height() * Px;
    const int width = qMax(0, this->width() * Px - 45);
    const int height = qMax(0, this->height() * Px - titleHeight - 150);
    grid_->setGeometry(2, (titleHeight + 120) / Px, width / Px, height / Px);
    const int W = grid_->width() * Px;
    const int B = btnReplicate_->width() * Px;
    const std::array<int, 6> widths = ColumnWidths(W, GetGridScrollBarWidth(), B, nameColumnWidth_);
    for (int c = 0; c < 6; ++c) grid_->SetColWidth(c, widths[std::size_t(c)]);
    // The column widths may have changed whether the bar is needed: once more.
    const std::array<int, 6> again = ColumnWidths(W, GetGridScrollBarWidth(), B, nameColumnWidth_);
    if (again != widths)
        for (int c = 0; c < 6; ++c) grid_->SetColWidth(c, again[std::size_t(c)]);
    Grid_Scroll();
}

void orvItemGrid::placeStyleBar() {
    const int barWidth = qMax(0, grid_->width() - FlexGrid::ToPixels(GetGridScrollBarWidth()));
    const int h = picStyleBar_->height();
    picStyleBar_->resize(barWidth, h);
    imgStyleBar_->resize(barWidth, h);
    imgStyleBarRigth_->setGeometry(barWidth - imgStyleBarRigth_->width(), 0, imgStyleBarRigth_->width(), h);
    butStyle_->resize(qMax(butStyle_->sizeHint().width(), 80), butStyle_->sizeHint().height());
    const int styleTop = (h - butStyle_->height()) / 2;
    // The style button prints "Assigned Style: " before the name itself.
    butStyle_->move(Label1_->x(), styleTop);
    auto centre = [h](QWidget* w) { return (h - w->height()) / 2; };
    btnEditStyle_->move(butStyle_->x() + butStyle_->width() + 20, centre(btnEditStyle_));
    btnCustom_->move(btnEditStyle_->x() + btnEditStyle_->width() + 20, centre(btnCustom_));
    btnCustomHide_->move(btnCustom_->pos());
    btnHelp_->move(btnCustom_->x() + qMax(btnCustom_->width(), btnCustomHide_->width()) + 8, centre(btnHelp_));
    // The bar lies over the "Item Style" row while that row is on view.
    const int row = 10;
    const bool shown = grid_->RowHeight(row) > 0 && grid_->RowPos(row) >= 0 &&
                       FlexGrid::ToPixels(grid_->RowPos(row)) < grid_->height();
    picStyleBar_->setVisible(shown);
    if (shown) {
        picStyleBar_->move(grid_->x(), grid_->y() + FlexGrid::ToPixels(grid_->RowPos(row)));
        picStyleBar_->raise();
    }
}

void orvItemGrid::UserControl_Resize() {
    Grid_LeaveCell();
    lblTitle_->setGeometry(2, 0, qMax(0, width() - 4), lblTitle_->sizeHint().height() + 2);
    ArrangeGridColumns();
    update();
}

void orvItemGrid::resizeEvent(QResizeEvent*) { UserControl_Resize(); }

void orvItemGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backColor_ >= 0) p.fillRect(rect(), FlexGrid::ToQColor(backColor_));
    const QRect g = grid_->geometry().adjusted(-1, -1, 0, 0);
    p.setPen(FlexGrid::ToQColor(0x6B5448));
    p.drawLine(g.topLeft(), g.topRight());
    p.drawLine(g.topLeft(), g.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(g.bottomLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomRight());
    if (!isStyleEditor_) {
        p.setPen(Qt::black);
        const int y = lblTitle_->height() + 2;
        p.drawLine(1, y, grid_->width() + 2, y);
    }
}

bool orvItemGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Shift) shiftDown_ = true;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            Grid_KeyDown(key->key(), key->modifiers());
            return true;
        }
    }
    if (watched == txtEntry_ && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
        shiftDown_ = false;
    return QWidget::eventFilter(watched, event);
}
