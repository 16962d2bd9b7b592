/*
 * Shows a property's name and help text with two links below, and passes clicks on the title
 * strip's buttons on with the pane's index. The public fields HelpID, ExampleFileName and
 * PropertyName are the shared state: SetHelpLabel2 reads the first two to decide which links show,
 * and the link handlers read the fields at the moment of the click. They therefore have to be set
 * before the help text, which ShowHelp does in one call.
 */
#include "publish/orvHelpTips.h"
#include "toolkit/HelpTopics.h"

#include "publish/frmLiveExamples.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "toolkit/DialogLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

orvHelpTips::orvHelpTips(int index, QWidget* parent)
    : TitledPane(QStringLiteral("Help Tips"), parent), index_(index), label1_(new QLabel(Content())),
      label2_(new QPlainTextEdit(Content())), moreHelp_(new LinkLabel(QStringLiteral("More Help"), Content())),
      examples_(new LinkLabel(QStringLiteral("Live Example"), Content())) {
    Content()->setObjectName(QStringLiteral("HelpPane"));
    Content()->setAutoFillBackground(true);
    QPalette pal = Content()->palette();
    pal.setColor(QPalette::Window, QColor(0xE3, 0xEC, 0xFF));
    Content()->setPalette(pal);
    label1_->setObjectName(QStringLiteral("HelpLabel1"));
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    label2_->setObjectName(QStringLiteral("HelpLabel2"));
    label2_->setReadOnly(true);
    label2_->setFrameShape(QFrame::NoFrame);
    // The text lines up with the property's name above it.
    label2_->document()->setDocumentMargin(0);
    label2_->setPalette(pal);
    // The viewport fills no background of its own, so the pane's colour shows behind the text.
    label2_->viewport()->setAutoFillBackground(false);
    // The bar appears only while the text does not fit the box.
    label2_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    label2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moreHelp_->setObjectName(QStringLiteral("lblMoreHelp"));
    examples_->setObjectName(QStringLiteral("lblExamples"));
    examples_->setToolTip(QStringLiteral("Click here for a live demonstration of the selected property"));
    // Both links stay hidden until a host supplies the first help.
    moreHelp_->hide();
    examples_->hide();

    auto* col = new QVBoxLayout(Content());
    col->setContentsMargins(7, 100 / qMax<int>(1, Constants::TwipsPerPixelY), 7, 7);
    col->setSpacing(2);
    col->addWidget(label1_);
    col->addWidget(label2_, 1);
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(moreHelp_);
    links->addSpacing(7);
    links->addWidget(examples_);
    col->addLayout(links);

    connect(moreHelp_, &LinkLabel::Clicked, this, &orvHelpTips::lblMoreHelp_Click);
    connect(examples_, &LinkLabel::Clicked, this, &orvHelpTips::lblExamples_Click);
    // TitledPane's signals carry no index, so each lambda adds the one given to the constructor.
    connect(this, &TitledPane::closeClicked, this, [this] { emit OnCloseWindow(index_); });
    connect(this, &TitledPane::minimizeClicked, this, [this] { emit OnMinimize(index_); });
    connect(this, &TitledPane::maximizeClicked, this, [this] { emit OnMaximize(index_); });
    connect(this, &TitledPane::detachClicked, this, [this] { emit OnDetach(index_); });
}

void orvHelpTips::ShowHelp(qint32 helpId, const QString& exampleFileName, const QString& propertyName,
                           const QString& title, const QString& text) {
    HelpID = helpId;
    ExampleFileName = exampleFileName;
    PropertyName = propertyName;
    SetHelpLabel1(title);
    SetHelpLabel2(text);
}

// The links' state here is provisional when the title is not empty: SetHelpLabel2 sets it again
// from the fields.
void orvHelpTips::SetHelpLabel1(const QString& title) {
    label1_->setText(title);
    moreHelp_->setVisible(!title.isEmpty());
    examples_->setVisible(!title.isEmpty());
}

void orvHelpTips::SetHelpLabel2(const QString& text) {
    label2_->setPlainText(text);
    // Overrules what SetHelpLabel1 chose. With HelpID 0 and a page name, a title first shows both
    // links, and this then leaves only the live example.
    moreHelp_->setVisible(HelpID != 0);
    examples_->setVisible(!ExampleFileName.isEmpty());
}

void orvHelpTips::lblMoreHelp_Click() {
    try {
        // When HtmlHelp throws, the assignment does not happen and HelpWindowHandle keeps its
        // earlier value. An exception other than OrvError passes on to the caller.
        HelpCommands::HelpWindowHandle =
            HelpService::HtmlHelp(HelpService::ProgramHelpFile(), HelpService::HH_HELP_CONTEXT, HelpID);
    } catch (const OrvError&) {
        // No help file or no such topic: the link simply does nothing.
    }
}

void orvHelpTips::lblExamples_Click() { frmLiveExamples::ShowExample(ExampleFileName, PropertyName); }
