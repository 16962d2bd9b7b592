/*
 * Chooses where a link opens: the same frame, a new window, the full window or a named frame. The
 * constructor translates Constants::PropertyValue into one of four radio buttons under IsLoading;
 * from then on a choice, a typed name or a closed helper dialog leads to ApplyValue, which turns
 * the controls back into text and hands it to WriteBack. The option handlers share showChoice,
 * which enables just the fields that belong to the choice. Window parameters are kept in
 * FrameParameters and a picked frame name passes through tmpFrameName.
 */
#include "dialogs/frmTargetFrame.h"

#include "compiler/frmFrameWizard1.h"
#include "toolkit/HelpTopics.h"
#include "base/HelpService.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/frmURLParameters.h"
#include "toolkit/DialogLook.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/StandardIcons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kBlank = QStringLiteral("_blank");
const QString kTop = QStringLiteral("_top");

QRadioButton* boldOption(const char* name, const QString& caption, QWidget* parent) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    QFont f = o->font();
    f.setBold(true);
    o->setFont(f);
    return o;
}

// "Opens the <Link> in the same frame ...", the middle words in bold.
QLabel* explanation(const QString& before, const QString& bold, const QString& after, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    // The parts are escaped because the captions contain "<Link>", which rich text would take for
    // a tag and not show.
    l->setText(before.toHtmlEscaped() + QStringLiteral("<b>") + bold.toHtmlEscaped() + QStringLiteral("</b>") +
               after.toHtmlEscaped());
    return l;
}
} // namespace

frmTargetFrame::frmTargetFrame()
    : PropertyDialog(QLatin1String(FormName)), Option1(boldOption("Option1", QStringLiteral("(none)"), this)),
      Option2(boldOption("Option2", kBlank, this)), Option3(boldOption("Option3", QStringLiteral("frame"), this)),
      Option4(boldOption("Option4", kTop, this)), txtFrame(new QLineEdit(this)),
      btnFindFrames(new QPushButton(QStringLiteral("..."), this)), chkParameters(new QCheckBox(this)),
      lblAttach(new LinkLabel(QStringLiteral("use parameters"), this)), Picture2(new LinkLabel(QString(), this)),
      options_(new QButtonGroup(this)) {
    txtFrame->setObjectName(QStringLiteral("txtFrame"));
    btnFindFrames->setObjectName(QStringLiteral("btnFindFrames"));
    btnFindFrames->setFixedWidth(btnFindFrames->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    chkParameters->setObjectName(QStringLiteral("chkParameters"));
    lblAttach->setObjectName(QStringLiteral("lblAttach"));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setToolTip(QStringLiteral("Click to read the related Help topic"));
    Picture2->setPixmap(StandardIcons::Get(style(), QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
    for (QRadioButton* o : {Option1, Option2, Option4, Option3}) options_->addButton(o);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    const QString opens = QStringLiteral("Opens the <Link> ");
    grid->addWidget(Option1, 0, 0);
    grid->addWidget(explanation(opens + QStringLiteral("in the "), QStringLiteral("same "),
                                QStringLiteral("frame or window as the menu location"), this),
                    0, 1);
    grid->addWidget(Option2, 1, 0);
    auto* blankRow = new QHBoxLayout;
    blankRow->addWidget(explanation(opens + QStringLiteral("in a "), QStringLiteral("new "),
                                    QStringLiteral("browser window"), this));
    blankRow->addSpacing(8);
    blankRow->addWidget(chkParameters);
    blankRow->addWidget(lblAttach);
    blankRow->addStretch(1);
    grid->addLayout(blankRow, 1, 1);
    grid->addWidget(Option4, 2, 0);
    grid->addWidget(
        explanation(opens + QStringLiteral("in the "), QStringLiteral("full "), QStringLiteral("browser window"), this),
        2, 1);
    grid->addWidget(Option3, 3, 0);
    grid->addWidget(explanation(opens + QStringLiteral("inside a "), QStringLiteral("specific frame"), QString(), this),
                    3, 1);
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(new QLabel(QStringLiteral("Name of frame:"), this));
    frameRow->addWidget(txtFrame, 1);
    frameRow->addWidget(btnFindFrames);
    grid->addLayout(frameRow, 4, 1);
    grid->addWidget(Picture2, 5, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);

    // toggled fires for the button going off as well as for the one going on, and the test keeps
    // the latter. Unlike clicked, it also reports setChecked, so loading a value enables the right
    // fields.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) { if (on) Option3_Click(); });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) { if (on) Option4_Click(); });
    connect(chkParameters, &QCheckBox::toggled, this, &frmTargetFrame::chkParameters_Click);
    connect(txtFrame, &QLineEdit::textChanged, this, &frmTargetFrame::txtFrame_Change);
    connect(lblAttach, &LinkLabel::Clicked, this, &frmTargetFrame::lblAttach_Click);
    connect(btnFindFrames, &QPushButton::clicked, this, &frmTargetFrame::btnFindFrames_Click);
    connect(Picture2, &LinkLabel::Clicked, this, &frmTargetFrame::Picture2_Click);

    // The starting value, read case-sensitively: only "_top" itself is the
    // full window, and "_blank" directly followed by letters is no choice.
    IsLoading = true;
    const QString v = Constants::PropertyValue;
    // (none) is the fallback: it stays chosen for an empty value and for one that none of the
    // tests below accept.
    Option1->setChecked(true);
    Option1_Click();
    // "main" arrives here as a frame name; an empty value, "_top" and texts containing "_blank" do
    // not.
    if (!v.contains(kBlank) && !v.isEmpty() && v != kTop) {
        Option3->setChecked(true);
        txtFrame->setText(v);
    }
    if (v == kTop) Option4->setChecked(true);
    if (v == kBlank) Option2->setChecked(true);
    if (v.contains(kBlank + u' ')) {
        Option2->setChecked(true);
        // "_blank " is seven characters long, so "_blank width=300" leaves "width=300". The
        // parameters are stored before the tick that makes them count.
        FrameParameters = v.mid(7);
        chkParameters->setChecked(true);
    }
    IsLoading = false;
    adjustSize();  // its own size before it is placed beside the button
}

void frmTargetFrame::Initialize() {
    TargetGrid = PropertyDialogBinding::BindFixed(PropertyDialogBinding::Grid::MainItem);
}

// Example: _blank calls this with (false, true), which greys the frame name and its button and
// enables the parameter box.
void frmTargetFrame::showChoice(bool frameName, bool parameters) {
    SetInputLook(txtFrame, frameName);
    btnFindFrames->setEnabled(frameName);
    chkParameters->setEnabled(parameters);
    // The link needs both the _blank option and the tick, so chkParameters_Click decides it here.
    // For the other options it is simply off, but the tick itself is kept and counts again when
    // _blank is chosen once more.
    if (parameters)
        chkParameters_Click();
    else
        lblAttach->setEnabled(false);
    ApplyValue();
}

void frmTargetFrame::Option1_Click() { showChoice(false, false); }
void frmTargetFrame::Option2_Click() { showChoice(false, true); }
void frmTargetFrame::Option3_Click() { showChoice(true, false); }
void frmTargetFrame::Option4_Click() { showChoice(false, false); }

void frmTargetFrame::chkParameters_Click() {
    lblAttach->setEnabled(chkParameters->isChecked());
    ApplyValue();
}

void frmTargetFrame::txtFrame_Change() { ApplyValue(); }

void frmTargetFrame::lblAttach_Click() {
    Option2->setChecked(true);
    lblAttach->setCursor(Qt::ArrowCursor);
    {
        // The inner block destroys the dialog before the value is composed below.
        frmURLParameters features(this);
        ShowOwnModal(features);
    }
    // Needed because a change of FrameParameters touches no control here, so no signal would write
    // it.
    ApplyValue();
    lblAttach->setCursor(Qt::PointingHandCursor);
}

void frmTargetFrame::btnFindFrames_Click() {
    // Cleared first, so that a name from an earlier visit is not taken for a new pick when the
    // wizard is cancelled.
    tmpFrameName.clear();
    {
        frmFrameWizard1 wizard(this);
        // The wizard gets a pointer to the member and reports its result there, so the string has
        // to outlive it.
        wizard.OpenerFrameName = &tmpFrameName;
        ShowOwnModal(wizard);
    }
    // Setting the text runs txtFrame_Change, which writes the value.
    if (!tmpFrameName.isEmpty()) txtFrame->setText(tmpFrameName);
}

void frmTargetFrame::Picture2_Click() { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, 1500); }

void frmTargetFrame::ApplyValue() {
    // The constructor's checks and texts fire the handlers too; writing then would overwrite
    // PropertyValue before it was fully loaded.
    if (IsLoading) return;
    // The four options exclude one another, so one of these tests applies. (none) is stored as an
    // empty text, and so is a blank frame name, which therefore shows as (none) when the dialog
    // opens again. In the same way a frame name typed as "_top" comes back as Option4.
    if (Option1->isChecked()) Constants::PropertyValue.clear();
    if (Option2->isChecked())
        Constants::PropertyValue = chkParameters->isChecked() ? kBlank + u' ' + FrameParameters : kBlank;
    if (Option4->isChecked()) Constants::PropertyValue = kTop;
    // A name is written as typed, blanks included; blanks alone are no name.
    if (Option3->isChecked())
        Constants::PropertyValue = txtFrame->text().trimmed().isEmpty() ? QString() : txtFrame->text();
    WriteBack(Constants::PropertyValue);
}
