/*
 * Builds a dialog around a list of page paths that its user fills through List1 before showing it.
 * The first show runs Form_Activate, which picks a starting row, reads the menu element stored
 * under "M0" and decides from it which of two hidden notices appears, if either. Preview and a
 * double-click share one slot, which hands the current row's text to the shell.
 */
#include "publish/linking/frmPreviewPages.h"

#include "toolkit/HelpTopics.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "toolkit/DialogLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qint32 PositioningHelpContext = 1040;
// The shorter notice leaves this many pixels of the notice area empty.
constexpr int ShorterNotice = 13;
} // namespace

frmPreviewPages::frmPreviewPages(QWidget* owner)
    : QDialog(owner), List1(new QListWidget(this)), cmdPreview(new QPushButton(QStringLiteral("Preview Page"), this)),
      cmdClose(new QPushButton(QStringLiteral("Close"), this)),
      Label4(WrappedLabel(QStringLiteral("You have selected the \"Manually trigger Groups as popup menus\" option, in "
                                         "the <Positioning> property. Unless you put the correct Trigger and "
                                         "Positioning Code, the menu will not be displayed."),
                          this)),
      Label5(WrappedLabel(QStringLiteral("You have selected the \"Element\" attachment method, in the <Positioning> "
                                         "property. Unless you put the correct Positioning Code, the menu will not be "
                                         "displayed."),
                          this)),
      Label6(new LinkLabel(QStringLiteral("Click here for more info on positioning options"), this)) {
    setObjectName(QStringLiteral("frmPreviewPages"));
    setWindowTitle(QStringLiteral("Preview Web Pages"));
    SetBackColor(this, DialogBackColor);
    List1->setObjectName(QStringLiteral("List1"));
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    // The notices contain "<Positioning>"; read as rich text, that word would be taken for a tag
    // and dropped from the sentence.
    Label4->setTextFormat(Qt::PlainText);
    Label5->setTextFormat(Qt::PlainText);
    Label4->hide();
    Label5->hide();
    // The notice area keeps the longer notice's height until Form_Activate decides.
    const int width = fontMetrics().averageCharWidth() * 60;
    // One width serves the list and both notices: with an average character of 7 pixels it is 420.
    // Fixing it on the labels lets Form_Activate ask for their wrapped height.
    List1->setMinimumWidth(width);
    Label4->setFixedWidth(width);
    Label5->setFixedWidth(width);

    auto* col = new QVBoxLayout(this);
    col->addWidget(List1, 1);
    col->addWidget(Label4);
    col->addWidget(Label5);
    col->addWidget(Label6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdClose);
    col->addLayout(buttons);

    connect(cmdPreview, &QPushButton::clicked, this, &frmPreviewPages::cmdPreview_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmPreviewPages::cmdPreview_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPreviewPages::cmdClose_Click);
    // The header declares Label6 as a plain QLabel, while Clicked belongs to LinkLabel; the cast
    // holds because the constructor creates it as one.
    connect(static_cast<LinkLabel*>(Label6), &LinkLabel::Clicked, this, &frmPreviewPages::Label6_Click);
}

void frmPreviewPages::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activated_) Form_Activate();
}

// Runs once, from the first showEvent. A row the caller has already made current is kept; an empty
// list leaves no current row, and Preview then does nothing.
void frmPreviewPages::Form_Activate() {
    activated_ = true;
    if (List1->count() > 0 && !List1->currentItem()) List1->setCurrentRow(0);
    // main stays null when "M0" is missing or is not a MenuObj, and both notices then stay hidden.
    const auto* main = Constants::ElementColl.Contains(QStringLiteral("M0"))
                           ? dynamic_cast<const MenuObj*>(Constants::ElementColl.Item(QStringLiteral("M0")).get())
                           : nullptr;
    // The notice area is as high as the longer notice; the "Element" notice
    // leaves 13 pixels of it, and without a notice the area closes.
    const int noticeArea = Label4->heightForWidth(Label4->width());
    // Tested first, so a menu with both settings at 1 shows Label4 alone.
    if (main && main->Collapsable == 1) {
        Label4->setFixedHeight(noticeArea);
        Label4->show();
    } else if (main && main->MenuElementRel == 1) {
        // If Label4 needs 52 pixels, Label5 gets 39, or its own wrapped height when that is
        // larger, so its text is not cut.
        Label5->setFixedHeight(std::max(noticeArea - ShorterNotice, Label5->heightForWidth(Label5->width())));
        Label5->show();
    }
    // Hidden labels take no room in the layout, so the size is worked out after the choice of
    // notice.
    adjustSize();
}

void frmPreviewPages::cmdPreview_Click() {
    if (QListWidgetItem* item = List1->currentItem()) OpenWithShell(item->text());
}

void frmPreviewPages::cmdClose_Click() { accept(); }

void frmPreviewPages::Label6_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, PositioningHelpContext);
}
