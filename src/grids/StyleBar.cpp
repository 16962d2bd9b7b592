#include "grids/StyleBar.h"

#include "dialogs/frmTooltip.h"
#include "grids/FlexGrid.h"
#include "toolkit/orvButton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

StyleBar::StyleBar(QWidget* parent, const QPixmap& restFace, const QPixmap& flashFace)
    : QWidget(parent), restFace_(restFace), flashFace_(flashFace) {
    setObjectName(QStringLiteral("picStyleBar"));
    imgStyleBar = new QLabel(this);
    imgStyleBar->setObjectName(QStringLiteral("imgStyleBar"));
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
    butStyle = new orvButton(0, this);
    butStyle->setObjectName(QStringLiteral("butStyle"));
    butStyle->setAutoRaise(false);
    butStyle->setPictureBackground(restFace_);
    btnEditStyle = new orvButton(0, this);
    btnEditStyle->setObjectName(QStringLiteral("btnEditStyle"));
    btnEditStyle->SetText(QStringLiteral("Edit Style"));
    btnEditStyle->setToolTip(QStringLiteral("Edit Style"));
    btnCustom = new orvButton(0, this);
    btnCustom->setObjectName(QStringLiteral("btnCustom"));
    btnCustom->SetText(QStringLiteral("Customize"));
    btnCustom->setToolTip(QStringLiteral("Show all style values"));
    btnCustomHide = new orvButton(0, this);
    btnCustomHide->setObjectName(QStringLiteral("btnCustomHide"));
    btnCustomHide->SetText(QStringLiteral("Hide"));
    btnCustomHide->setToolTip(QStringLiteral("Show only the customized values"));
    btnHelp = new QLabel(QStringLiteral("?"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("All grey values are values of the Assigned Style"));
    btnHelp->setPalette(white);
    btnHelp->setFont(bold);
    btnHelp->setCursor(Qt::PointingHandCursor);
    btnHelp->installEventFilter(this);
    btnHelp->hide();
    for (orvButton* b : {btnEditStyle, btnCustom, btnCustomHide}) b->setPalette(white);

    // The two view buttons share one place and one size; btnCustom starts in front.
    const int viewWidth = qMax(btnCustom->sizeHint().width(), btnCustomHide->sizeHint().width());
    for (orvButton* b : {btnCustom, btnCustomHide}) b->resize(viewWidth, b->sizeHint().height());
    btnEditStyle->resize(btnEditStyle->sizeHint());
    btnHelp->resize(btnHelp->sizeHint());
    BringToFront(false);

    const int barHeight = qMax(butStyle->sizeHint().height(), Label1->sizeHint().height()) + 4;
    resize(100, barHeight);
    Label1->setGeometry((barHeight - Label1->sizeHint().height()) / 2, (barHeight - Label1->sizeHint().height()) / 2,
                        Label1->sizeHint().width(), Label1->sizeHint().height());
    SetBarWidth(100);
}

void StyleBar::SetStyleName(const QString& name) {
    butStyle->SetText(name);
    SetBarWidth(width());
}

void StyleBar::SetBarWidth(int barWidth) {
    const int h = height();
    resize(barWidth, h);
    imgStyleBar->setGeometry(0, 0, barWidth, h);
    imgStyleBarRigth->setGeometry(barWidth - imgStyleBarRigth->width(), 0, imgStyleBarRigth->width(), h);
    butStyle->resize(qMax(butStyle->sizeHint().width(), 80), butStyle->sizeHint().height());
    // The style button keeps the left margin of its top margin; the others follow at fixed gaps.
    const int styleTop = (h - butStyle->height()) / 2;
    butStyle->move(Label1->x() + Label1->width() + styleTop, styleTop);
    auto centre = [h](QWidget* w) { return (h - w->height()) / 2; };
    btnEditStyle->move(butStyle->x() + butStyle->width() + 20, centre(btnEditStyle));
    btnCustom->move(btnEditStyle->x() + btnEditStyle->width() + 20, centre(btnCustom));
    btnCustomHide->move(btnCustom->pos());
    btnHelp->move(btnCustom->x() + btnCustom->width() + 8, centre(btnHelp));
}

void StyleBar::ShowFace(bool flashing) {
    flashing_ = flashing;
    butStyle->setPictureBackground(flashing ? flashFace_ : restFace_);
    butStyle->SetText(butStyle->Text());
}

void StyleBar::BringToFront(bool customHide) {
    // The button behind is covered whole: only the one in front shows.
    orvButton* front = customHide ? btnCustomHide : btnCustom;
    orvButton* back = customHide ? btnCustom : btnCustomHide;
    front->raise();
    front->show();
    back->hide();
    imgStyleBarRigth->raise();
}

bool StyleBar::CustomInFront() const {
    const QObjectList& order = children();
    return order.indexOf(btnCustom) > order.indexOf(btnCustomHide);
}

void StyleBar::ShowHint(QWidget* owner, const QString& text, const QPoint& pointer) {
    frmTooltip* hint = frmTooltip::Load(owner);
    hint->Label1->setText(text);
    hint->adjustSize();
    hint->move(pointer.x(), pointer.y() - hint->height());
    hint->show();
}

bool StyleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btnHelp && event->type() == QEvent::MouseButtonPress) {
        emit HelpClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
