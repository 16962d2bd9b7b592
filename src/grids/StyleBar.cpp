/*
 * Builds a row of buttons on a grey strip, spaces them for a given width and lays the strip over
 * one row of a grid. The constructor fixes the bar's height first, since all later placing is
 * centred on it. A new style name changes the style button's width and so runs the placing again.
 * LayOver has to be called anew whenever the grid scrolls or changes size, because the bar does
 * not follow the grid by itself. Flashing is driven from outside, through a callback left with the
 * timers.
 */
#include "grids/StyleBar.h"

#include "grids/FlexGrid.h"
#include "grids/GridTimers.h"
#include "toolkit/frmTooltip.h"
#include "toolkit/orvButton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

StyleBar::StyleBar(QWidget* parent, const QPixmap& restFace, const QPixmap& flashFace)
    : QWidget(parent), restFace_(restFace), flashFace_(flashFace) {
    setObjectName(QStringLiteral("picStyleBar"));
    imgStyleBar = new QLabel(this);
    imgStyleBar->setObjectName(QStringLiteral("imgStyleBar"));
    // A child label paints the Window colour set below only when it fills its own background.
    imgStyleBar->setAutoFillBackground(true);
    QPalette grey = imgStyleBar->palette();
    grey.setColor(QPalette::Window, FlexGrid::ToQColor(0x808080));
    imgStyleBar->setPalette(grey);
    imgStyleBarRigth = new QLabel(this);
    imgStyleBarRigth->setObjectName(QStringLiteral("imgStyleBarRigth"));
    imgStyleBarRigth->setFixedWidth(4);
    imgStyleBarRigth->setAutoFillBackground(true);
    QPalette dark = imgStyleBarRigth->palette();
    dark.setColor(QPalette::Window, FlexGrid::ToQColor(0x5A5A5A));
    imgStyleBarRigth->setPalette(dark);

    QFont bold = font();
    bold.setBold(true);
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    white.setColor(QPalette::ButtonText, Qt::white);
    Label1 = new QLabel(QStringLiteral("Assigned Style:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setPalette(white);
    Label1->setFont(bold);
    // The style button prints "Assigned Style: " before the name itself.
    Label1->hide();
    butStyle = new orvButton(0, this);
    butStyle->setObjectName(QStringLiteral("butStyle"));
    butStyle->setAutoRaise(false);
    butStyle->setPictureBackground(restFace_);
    btnEditStyle = new orvButton(0, this);
    btnEditStyle->setObjectName(QStringLiteral("btnEditStyle"));
    btnEditStyle->setText(QStringLiteral("Edit Style"));
    btnEditStyle->setToolTip(QStringLiteral("Edit Style"));
    btnCustom = new orvButton(0, this);
    btnCustom->setObjectName(QStringLiteral("btnCustom"));
    btnCustom->setText(QStringLiteral("Customize"));
    btnCustom->setToolTip(QStringLiteral("Show all style values"));
    btnCustomHide = new orvButton(0, this);
    btnCustomHide->setObjectName(QStringLiteral("btnCustomHide"));
    btnCustomHide->setText(QStringLiteral("Hide"));
    btnCustomHide->setToolTip(QStringLiteral("Show only the customized values"));
    btnHelp = new QLabel(QStringLiteral("?"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("All grey values are values of the Assigned Style"));
    btnHelp->setPalette(white);
    btnHelp->setFont(bold);
    btnHelp->setCursor(Qt::PointingHandCursor);
    // A QLabel has no signal for a plain click, so eventFilter turns a press on it into
    // HelpClicked.
    btnHelp->installEventFilter(this);
    btnHelp->hide();
    for (orvButton* b : {btnEditStyle, btnCustom, btnCustomHide}) b->setPalette(white);

    // The two view buttons share one place and one size; btnCustom starts in front.
    const int viewWidth = qMax(btnCustom->sizeHint().width(), btnCustomHide->sizeHint().width());
    for (orvButton* b : {btnCustom, btnCustomHide}) b->resize(viewWidth, b->sizeHint().height());
    btnEditStyle->resize(btnEditStyle->sizeHint());
    btnHelp->resize(btnHelp->sizeHint());
    BringToFront(false);

    // The taller of the style button and the caption, with 2 pixels to spare above and below.
    const int barHeight = qMax(butStyle->sizeHint().height(), Label1->sizeHint().height()) + 4;
    // Must be set before SetBarWidth, which reads it to centre the buttons and would otherwise
    // find 0.
    barHeight_ = barHeight;
    resize(100, barHeight);
    // The hidden caption still counts: SetBarWidth starts the style button at its x. The left
    // margin equals the top one, so a caption 16 high in a bar of 28 sits at 6, 6.
    Label1->setGeometry((barHeight - Label1->sizeHint().height()) / 2, (barHeight - Label1->sizeHint().height()) / 2,
                        Label1->sizeHint().width(), Label1->sizeHint().height());
    SetBarWidth(100);
}

void StyleBar::SetStyleName(const QString& name) {
    butStyle->SetText(name);
    // A longer or shorter name changes the button's width, so everything to its right has to move.
    SetBarWidth(width());
}

void StyleBar::SetBarWidth(int barWidth) {
    const int h = barHeight_;
    resize(barWidth, height());
    imgStyleBar->setGeometry(0, 0, barWidth, h);
    imgStyleBarRigth->setGeometry(barWidth - imgStyleBarRigth->width(), 0, imgStyleBarRigth->width(), h);
    // The button follows its text but stays at least 80 wide, so an empty name still leaves
    // something to press.
    butStyle->resize(qMax(butStyle->sizeHint().width(), 80), butStyle->sizeHint().height());
    // The style button takes the caption's place; the others follow at fixed gaps.
    const int styleTop = (h - butStyle->height()) / 2;
    butStyle->move(Label1->x(), styleTop);
    auto centre = [h](QWidget* w) { return (h - w->height()) / 2; };
    // The gaps between the buttons narrow on a narrow bar, so that the buttons still fit.
    const int rest = barWidth - (butStyle->x() + butStyle->width() + btnEditStyle->width() + btnCustom->width() +
                                 btnHelp->width() + imgStyleBarRigth->width());
    // Two gaps and 8 pixels before the help mark share the rest. A rest of 60 gives 26, capped at
    // 20; 30 gives 11; 10 gives 1, raised to 4, and then helpGap is 4 as well.
    const int gap = qBound(4, (rest - 8) / 2, 20);
    const int helpGap = qMin(8, gap);
    btnEditStyle->move(butStyle->x() + butStyle->width() + gap, centre(btnEditStyle));
    btnCustom->move(btnEditStyle->x() + btnEditStyle->width() + gap, centre(btnCustom));
    btnCustomHide->move(btnCustom->pos());
    btnHelp->move(btnCustom->x() + btnCustom->width() + helpGap, centre(btnHelp));
}

void StyleBar::ShowFace(bool flashing) {
    flashing_ = flashing;
    butStyle->setPictureBackground(flashing ? flashFace_ : restFace_);
    butStyle->SetText(butStyle->Text());
}

void StyleBar::LayOver(const FlexGrid* grid, int row, bool allowed, int scrollBarTwips) {
    SetBarWidth(qMax(0, grid->width() - FlexGrid::ToPixels(scrollBarTwips)));
    // The bar shows whole or not at all: a row cut by the grid's lower edge
    // hides it until the grid is scrolled or made taller.
    const int top = FlexGrid::ToPixels(grid->RowPos(row));
    // A negative RowPos means the row begins above the view, and a height of 0 means it is hidden.
    // In a grid 200 high a bar of 28 still shows at top 172 but not at 173.
    const bool shown = allowed && grid->TopRow() <= row && grid->RowHeight(row) > 0 && grid->RowPos(row) >= 0 &&
                       top + barHeight_ <= grid->height();
    setVisible(shown);
    if (!shown) return;
    // The grid's position is in its parent's coordinates, so bar and grid must share one parent.
    move(grid->x(), grid->y() + top);
    resize(width(), barHeight_);
    raise();
}

void StyleBar::PaintGridFrame(QPainter& p, const QWidget* sheet, int titleLineY) {
    // This too is in the parent's coordinates, so the painter must be open on the sheet's parent.
    const QRect g = sheet->geometry().adjusted(-1, -1, 0, 0);
    p.setPen(FlexGrid::ToQColor(0x6B5448));
    p.drawLine(g.topLeft(), g.topRight());
    p.drawLine(g.topLeft(), g.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(g.bottomLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomRight());
    // A negative value stands for no title; the group grids pass -1 while theirs is hidden.
    if (titleLineY < 0) return;
    p.setPen(Qt::black);
    p.drawLine(1, titleLineY, sheet->width() + 2, titleLineY);
}

void StyleBar::DriveFlashing(GridTimers* timers) {
    // The callback holds a bare pointer to this bar, so the timers must not call it once the bar
    // is gone.
    timers->ShowFace = [this](bool flashing) { ShowFace(flashing); };
}

void StyleBar::BringToFront(bool customHide) {
    // The button behind is covered whole: only the one in front shows.
    orvButton* front = customHide ? btnCustomHide : btnCustom;
    orvButton* back = customHide ? btnCustom : btnCustomHide;
    front->raise();
    front->show();
    back->hide();
    // Raising the front button put it above the right end, which has to cover it again on a narrow
    // bar.
    imgStyleBarRigth->raise();
}

// raise() moves a widget to the end of its parent's child list, so the later of the two lies in
// front. Unlike a visibility test, this also answers while the whole bar is hidden.
bool StyleBar::CustomInFront() const {
    const QObjectList& order = children();
    return order.indexOf(btnCustom) > order.indexOf(btnCustomHide);
}

void StyleBar::ShowHint(QWidget* owner, const QString& text, const QPoint& pointer) {
    frmTooltip* hint = frmTooltip::Load(owner);
    hint->Label1->setText(text);
    // The size must be settled before the move, which subtracts the height: a pointer at y 300 and
    // a hint 40 high put its top at 260.
    hint->adjustSize();
    hint->move(pointer.x(), pointer.y() - hint->height());
    hint->show();
}

bool StyleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btnHelp && event->type() == QEvent::MouseButtonPress) {
        emit HelpClicked();
        // The press is used up here and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
