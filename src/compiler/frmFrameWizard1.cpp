/*
 * A two-step wizard that lets the user pick a frame name out of an HTML page instead of typing it.
 * Step one takes a file and Next checks that it exists and contains a frame tag; step two lists
 * the names found by ListFramesOfPage. Finish writes the selected name through OpenerFrameName and
 * accepts, while Cancel rejects and writes nothing. Both steps are frames in one window, and
 * showStep switches between them. InitializeForm is optional and only adapts the wording for
 * submenus.
 */
#include "compiler/frmFrameWizard1.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "platform/CommonDialog.h"
#include "toolkit/DialogLook.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The blank at the end keeps the search from stopping at a FRAMESET tag.
const QString kFrameTag = QStringLiteral("<FRAME ");

QLabel* wrapped(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Plain text is forced because some texts contain "<Link>", which Qt could otherwise take for
    // markup and not display.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QLabel* bold(const char* name, const QString& text, QWidget* parent) {
    QLabel* l = wrapped(name, text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// One pass is not enough for a run of blanks: "name   =" loses one blank per pass and needs three.
// The loop ends only if the new text does not contain the old one.
void replaceWhile(QString& t, const QString& from, const QString& to) {
    while (t.contains(from)) t.replace(from, to);
}
} // namespace

frmFrameWizard1::frmFrameWizard1(QWidget* owner)
    : QDialog(owner), Frame1(new QFrame(this)), txtFile(new QLineEdit), lblBrowse(new LinkLabel(QStringLiteral("browse"))),
      btnNext(NamedButton(this, "btnNext", QStringLiteral("Next"))), Frame2(new QFrame(this)),
      lstFrames(new QListWidget), btnBack(NamedButton(this, "btnBack", QStringLiteral("Back"))),
      btnFinish(NamedButton(this, "btnFinish", QStringLiteral("Finish"))) {
    setObjectName(QStringLiteral("frmFrameWizard1"));
    setWindowTitle(QStringLiteral("Choose Frame Wizard: Step 1"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtFile->setObjectName(QStringLiteral("txtFile"));
    lblBrowse->setObjectName(QStringLiteral("lblBrowse"));
    lstFrames->setObjectName(QStringLiteral("lstFrames"));
    for (int i = 0; i < 2; ++i) {
        btnCancel[i] = NamedButton(this, "btnCancel", QStringLiteral("Cancel"));
        // Both Cancel buttons have the same object name and handler, so the Index property is what
        // tells them apart.
        btnCancel[i]->setProperty("Index", i);
        connect(btnCancel[i], &QPushButton::clicked, this, &frmFrameWizard1::btnCancel_Click);
    }
    // Wide enough for the explanations to wrap into a few lines, not a column.
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 64;

    Label2 = bold("Label2", QStringLiteral("Step 1:"), Frame1);
    Label1 = wrapped("Label1",
                     QStringLiteral("This Wizard will help you choose the appropriate target frame where you want your "
                                    "<Link> to appear."),
                     Frame1);
    Label3 = wrapped("Label3", QStringLiteral("Please choose the HTML page where your FRAMESET is defined: "), Frame1);
    auto* step1 = new QVBoxLayout(Frame1);
    step1->setContentsMargins(0, 0, 0, 0);
    for (QLabel* l : {Label2, Label1, Label3}) step1->addWidget(l);
    auto* fileRow = new QHBoxLayout;
    // The box and the link were created without a parent; from here on Frame1 owns them and hides
    // them with its step.
    txtFile->setParent(Frame1);
    lblBrowse->setParent(Frame1);
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(lblBrowse);
    step1->addLayout(fileRow);
    auto* buttons1 = new QHBoxLayout;
    buttons1->addStretch(1);
    buttons1->addWidget(btnNext);
    buttons1->addWidget(btnCancel[0]);
    step1->addLayout(buttons1);

    Label6 = bold("Label6", QStringLiteral("Step 2:"), Frame2);
    Label5 = wrapped("Label5",
                     QStringLiteral("Please select the target frame where you want your <Link> to appear and click finish."),
                     Frame2);
    Label7 = wrapped("Label7", QStringLiteral("Your FRAMESET consists of the following frames:"), Frame2);
    lstFrames->setParent(Frame2);
    // Room for seven lines plus 8 pixels: at a line spacing of 16 the list is 120 high. Longer
    // lists scroll.
    lstFrames->setFixedHeight(lstFrames->fontMetrics().lineSpacing() * 7 + 8);
    auto* step2 = new QVBoxLayout(Frame2);
    step2->setContentsMargins(0, 0, 0, 0);
    for (QLabel* l : {Label6, Label5, Label7}) step2->addWidget(l);
    step2->addWidget(lstFrames);
    auto* buttons2 = new QHBoxLayout;
    buttons2->addStretch(1);
    for (QPushButton* b : {btnBack, btnFinish, btnCancel[1]}) {
        b->setParent(Frame2);
        buttons2->addWidget(b);
    }
    step2->addLayout(buttons2);
    // As children of their step's frame, the buttons appear and disappear with it.
    for (QPushButton* b : {btnNext, btnCancel[0]}) b->setParent(Frame1);
    for (QFrame* f : {Frame1, Frame2}) f->setFixedWidth(width);

    // The two steps take the same place; the window fits the one shown.
    auto* col = new QVBoxLayout(this);
    // The fixed size follows the layout's hint, which leaves out hidden widgets, so switching
    // steps resizes the window with no further call.
    col->setSizeConstraint(QLayout::SetFixedSize);
    col->addWidget(Frame1);
    col->addWidget(Frame2);
    Frame2->hide();
    btnNext->setDefault(true);

    connect(lblBrowse, &LinkLabel::Clicked, this, &frmFrameWizard1::lblBrowse_Click);
    connect(btnNext, &QPushButton::clicked, this, &frmFrameWizard1::btnNext_Click);
    connect(btnBack, &QPushButton::clicked, this, &frmFrameWizard1::btnBack_Click);
    connect(btnFinish, &QPushButton::clicked, this, &frmFrameWizard1::btnFinish_Click);
    connect(lstFrames, &QListWidget::itemDoubleClicked, this, &frmFrameWizard1::btnFinish_Click);
}

// Works on the texts as they stand, turning "the appropriate target frame" into "the appropriate
// frame". A second call finds nothing more to change.
void frmFrameWizard1::InitializeForm() {
    SubmenusMode = true;
    for (QLabel* l : {Label1, Label5})
        l->setText(l->text().remove(QStringLiteral("target ")).replace(QStringLiteral("URL "), QStringLiteral("submenus ")));
}

void frmFrameWizard1::lblBrowse_Click() {
    CommonDialog chooser;
    chooser.Owner = this;
    chooser.DialogTitle = QStringLiteral("Open Frame Page");
    chooser.Filter = QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm");
    chooser.Flags = CommonDialog::cdlOFNHideReadOnly;
    chooser.InitDir = Constants::ProjectFolder;
    // With this set, cancelling arrives as an OrvError, which is why the call below is wrapped in
    // a try block.
    chooser.CancelError = true;
    try {
        chooser.ShowOpen();
    } catch (const OrvError&) {
        return;  // cancelled: the box keeps its text
    }
    txtFile->setText(chooser.FileName);
}

// The title is switched by swapping its digit, so it must not contain another 1 or 2. The default
// button moves along with the step, because Enter should not press a button of the hidden one.
void frmFrameWizard1::showStep(int step) {
    Frame1->setVisible(step == 1);
    Frame2->setVisible(step == 2);
    QString caption = windowTitle();
    setWindowTitle(step == 2 ? caption.replace(u'1', u'2') : caption.replace(u'2', u'1'));
    (step == 2 ? btnFinish : btnNext)->setDefault(true);
    (step == 2 ? btnNext : btnFinish)->setDefault(false);
    // The step's first input takes the keys (the arrow keys move in the
    // list); the button pressed went with the step it belonged to.
    (step == 2 ? static_cast<QWidget*>(lstFrames) : txtFile)->setFocus();
}

void frmFrameWizard1::btnNext_Click() {
    // Blanks around the path are dropped for the check and the reading, but the box keeps the text
    // as typed.
    const QString file = txtFile->text().trimmed();
    if (file.isEmpty() || !FileHandling::FileExists(file)) {
        ShowMessageBox(QStringLiteral("The file you specify does not exist. Please Try again."), vbOKOnly, QString());
        return;
    }
    const QString page = ReadPage(file);
    // A file that could not be read arrives here as empty text and gets the same message as a page
    // without frames.
    if (!page.contains(kFrameTag, Qt::CaseInsensitive)) {
        ShowMessageBox(QStringLiteral("This page does not contain any frame. Please try again."), vbQuestion | vbOKOnly,
                       QStringLiteral("Frames not found"));
        return;
    }
    showStep(2);
    // The list is emptied each time, so going back and choosing another page does not mix the
    // names of both.
    lstFrames->clear();
    lstFrames->addItems(ListFramesOfPage(page));
    // The first name is preselected so that Finish has a result at once. The list can be empty
    // when no frame tag has a name.
    if (lstFrames->count() > 0) lstFrames->setCurrentRow(0);
}

void frmFrameWizard1::btnBack_Click() { showStep(1); }

void frmFrameWizard1::btnFinish_Click() {
    const QList<QListWidgetItem*> chosen = lstFrames->selectedItems();
    // With nothing selected the opener receives an empty string. A null pointer means that no one
    // wants the result, and the wizard still closes as accepted.
    if (OpenerFrameName) *OpenerFrameName = chosen.isEmpty() ? QString() : chosen.first()->text();
    accept();
}

void frmFrameWizard1::btnCancel_Click() { reject(); }

QString frmFrameWizard1::ReadPage(const QString& path) {
    QByteArray bytes;
    if (!FileHandling::ReadRegularFile(path, bytes)) return {};
    // Latin-1 turns each byte into one character, so no input fails to convert and the plain
    // letters of the tags are found as they are.
    return QString::fromLatin1(bytes);
}

// Works on a copy that is cut shorter after each tag, so each search starts at the front again.
// Names come back in page order, and duplicates are kept.
QStringList frmFrameWizard1::ListFramesOfPage(const QString& text) {
    QString t = text;
    t.remove(u'\r');
    t.remove(u'\n');
    // Blanks around equals signs go first, so that "name = " becomes "name=" and the search below
    // needs only one spelling.
    replaceWhile(t, QStringLiteral(" ="), QStringLiteral("="));
    replaceWhile(t, QStringLiteral("= "), QStringLiteral("="));
    QStringList names;
    for (int tag = t.indexOf(kFrameTag, 0, Qt::CaseInsensitive); tag >= 0;
         tag = t.indexOf(kFrameTag, 0, Qt::CaseInsensitive)) {
        const int end = t.indexOf(u'>', tag);
        const int name = t.indexOf(QLatin1String("name="), tag, Qt::CaseInsensitive);
        // A "name=" beyond the closing bracket belongs to a later tag and must not be credited to
        // this one.
        if (end < 0 || name < 0 || name > end) {
            // A tag without a name of its own: go on after it.
            t = t.mid(tag + kFrameTag.size());
            continue;
        }
        // In <frame src="a.htm" name="main"> the tag starts at 0, "name=" at 19 and the bracket is
        // at 30. The value then runs from 24 to 30, and removing the quotes leaves main. If
        // another attribute follows, the blank before it ends the value instead.
        const int from = name + 5;
        const int blank = t.indexOf(u' ', from);
        const int stop = blank >= 0 && blank < end ? blank : end;
        names << t.mid(from, stop - from).remove(u'"');
        // Cutting at the name drops the start of this tag, so the next search finds the following
        // one and the loop comes to an end.
        t = t.mid(name);
    }
    return names;
}
