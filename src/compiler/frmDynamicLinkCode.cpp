/*
 * Builds the HTML block that loads a compiled menu and shows it for copying, with the script
 * source marked in red. Initialize does the work once MName and isActMenu are set: it gets the
 * block from LinkingCode, keeps it in code_, adapts the notes and then either fills in the anchor
 * id or hides the positioning frame. The copy button takes code_ rather than the text on screen,
 * whose line ends differ. Back returns to the choice window, so the two dialogs can lead to each
 * other repeatedly.
 */
#include "compiler/frmDynamicLinkCode.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "compiler/frmDynamicLink.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "toolkit/ModalForms.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString CrLf = QStringLiteral("\r\n");
// Used as the script source of an Actinic page instead of a file name; the note set in Initialize
// asks the user to add the ORVLINKCODE property that it refers to.
const QString ActinicSource = QStringLiteral("CUSTOMVAR:ORVLINKCODE");
} // namespace

frmDynamicLinkCode::frmDynamicLinkCode(QWidget* owner)
    : QDialog(owner),
      Frame1(new QGroupBox(QStringLiteral("Linking Code Section"), this)),
      Label5(new QLabel(QStringLiteral("The following code should be added to each page that you wish your menu to appear."),
                        Frame1)),
      LinkRTF(new QTextEdit(Frame1)),
      Command1(new QPushButton(QStringLiteral("Copy text to Clipboard"), Frame1)),
      Label3(new QLabel(QStringLiteral("Note: You should manually change the XXX.js path to point to the location where "
                                       "the XXX.js file really is, otherwise your menu will not appear."),
                        Frame1)),
      Label4(new QLabel(QStringLiteral("XXX.js"), Frame1)),
      Frame2(new QGroupBox(QStringLiteral("Positioning Code Section"), this)),
      Label2(new QLabel(QStringLiteral("\"ID\" for attaching the Main Menu to a page element."), Frame2)),
      txtID(new QLineEdit(Frame2)),
      Command2(new QPushButton(QStringLiteral("Copy text to Clipboard"), Frame2)),
      Label1(new QLabel(QStringLiteral("Note: Please make sure that you add this ID to your chosen page element, "
                                       "otherwise your menu will not appear."),
                        Frame2)),
      Command4(new QPushButton(QStringLiteral("Back"), this)),
      Command3(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("frmDynamicLinkCode"));
    setWindowTitle(QStringLiteral("Menu Linking Code"));
    setWindowIcon(QApplication::windowIcon());
    const struct {
        QObject* o;
        const char* name;
    } names[] = {{Frame1, "Frame1"},     {Label5, "Label5"},     {LinkRTF, "LinkRTF"},   {Command1, "Command1"},
                 {Label3, "Label3"},     {Label4, "Label4"},     {Frame2, "Frame2"},     {Label2, "Label2"},
                 {txtID, "txtID"},       {Command2, "Command2"}, {Label1, "Label1"},     {Command4, "Command4"},
                 {Command3, "Command3"}};
    // The names array lists the widgets by hand, so a new control needs an entry there to get an
    // object name.
    for (const auto& n : names) n.o->setObjectName(QLatin1String(n.name));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    LinkRTF->setFont(fixed);
    LinkRTF->setReadOnly(true);
    LinkRTF->setLineWrapMode(QTextEdit::NoWrap);
    LinkRTF->setMinimumSize(560, 170);
    txtID->setFont(fixed);
    txtID->setReadOnly(true);
    for (QLabel* l : {Label5, Label3, Label1}) l->setWordWrap(true);
    Label4->setStyleSheet(QStringLiteral("color: #ff0000;"));

    auto* code = new QGridLayout(Frame1);
    code->addWidget(Label5, 0, 0, 1, 2);
    code->addWidget(LinkRTF, 1, 0, 1, 2);
    code->addWidget(Command1, 2, 1, Qt::AlignRight);
    code->addWidget(Label3, 3, 0, 1, 2);
    code->addWidget(Label4, 4, 0, 1, 2);
    auto* position = new QGridLayout(Frame2);
    position->addWidget(Label2, 0, 0, 1, 2);
    position->addWidget(txtID, 1, 0);
    position->addWidget(Command2, 1, 1);
    position->addWidget(Label1, 2, 0, 1, 2);

    Command3->setDefault(true);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Frame1);
    col->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    col->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &frmDynamicLinkCode::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDynamicLinkCode::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDynamicLinkCode::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmDynamicLinkCode::Command4_Click);
    adjustSize();
}

// Puts the block together from fixed pieces and the menu name, using no state of the window. The
// caller may pass null for the source if it does not need to find it in the text.
QString frmDynamicLinkCode::LinkingCode(const QString& name, bool actinic, QString* source) {
    // For the name "shop" the source is "shop.js"; for an Actinic menu the name plays no part in
    // it.
    const QString s = actinic ? ActinicSource : name + QStringLiteral(".js");
    if (source) *source = s;
    const QString warning = QStringLiteral("<!-- DO NOT MOVE! The following Orvanta linking code section must always be "
                                           "placed right AFTER the BODY tag-->");
    const QString begin = QStringLiteral("<!-- ******** BEGIN ORVANTA CODE FOR ") + name + QStringLiteral(" ******** -->");
    const QString scripts = QStringLiteral("<script type=\"text/javascript\">var MenuLinkedBy=\"Orvanta [4]\",orvMenuName=\"") +
                            name + QStringLiteral("\",orvBN=\"632\";orvAltUrl=\"\";</script>") +
                            QStringLiteral("<script charset=\"UTF-8\" src=\"") + s +
                            QStringLiteral("\" type=\"text/javascript\"></script>");
    const QString open = QStringLiteral("<script type=\"text/javascript\">");
    const QString build = QStringLiteral("orvBuildMenu();");
    const QString close = QStringLiteral("</script>");
    const QString end = QStringLiteral("<!-- ******** END ORVANTA CODE FOR ") + name + QStringLiteral(" ******** -->");
    // The Actinic block is four lines long: the warning, the begin mark, all scripts run together,
    // and the end mark. It has no place for the user's own server-side code.
    if (actinic) return warning + CrLf + begin + CrLf + scripts + open + build + close + CrLf + end;
    // The other block has nine lines and leaves room for the user's code before the last call. For
    // "shop" that call is guarded by typeof(shop), which does not fail on an undeclared variable,
    // so the page still runs when the server code defined no such menu. The name is used there as
    // a script variable and so must be a valid identifier.
    return warning + CrLf + begin + CrLf + scripts + CrLf + open + CrLf + build + CrLf +
           QStringLiteral("//-------  Add your Server-Side code right after this comment  ----------") + CrLf +
           QStringLiteral("if (typeof(") + name + QStringLiteral(")!=\"undefined\") ProduceMenu(") + name +
           QStringLiteral(");") + CrLf + close + CrLf + end;
}

// Call this once, after setting the two fields and before showing the window, since it rewrites
// label texts that the constructor set.
void frmDynamicLinkCode::Initialize() {
    // The one name the linking code never uses as typed.
    if (MName == QLatin1String("Menu")) MName = QStringLiteral("menu");
    QString source;
    const QString text = LinkingCode(MName, isActMenu, &source);
    // Kept apart from the text box because the box does not give back the "\r\n" line ends.
    code_ = text;
    if (isActMenu) {
        // An Actinic menu has no choice window to go back to from here.
        Command4->hide();
        Label3->setText(QStringLiteral("Note: You should manually add the ORVLINKCODE property to Actinic Custom "
                                       "Properties and point to the location where the XXX.js file really is, "
                                       "otherwise your menu will not appear."));
    }
    // This has to follow the Actinic branch, whose new note contains "XXX.js" too. With MName
    // "shop" both notes then speak of "shop.js".
    Label3->setText(Label3->text().replace(QLatin1String("XXX.js"), MName + QStringLiteral(".js")));
    Label4->setText(isActMenu ? QStringLiteral("ORVLINKCODE") : source);
    Label5->setText(Label5->text().replace(QLatin1String(" page "), QLatin1String(" template ")));

    // The position is looked up in the box's own text, not in code_. The document counts a line
    // break as one character where code_ has two, so an offset from code_ would be two too far by
    // the third line, where the source stands.
    LinkRTF->setPlainText(text);
    // The part the user has to check is shown in red.
    const int at = static_cast<int>(LinkRTF->toPlainText().indexOf(source));
    if (at >= 0) {
        QTextCursor cursor(LinkRTF->document());
        cursor.setPosition(at);
        // Keeping the anchor at the start selects exactly the source, for instance seven
        // characters for "shop.js".
        cursor.setPosition(at + static_cast<int>(source.size()), QTextCursor::KeepAnchor);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        // Merging changes just the colour and leaves the fixed-width font as it is.
        cursor.mergeCharFormat(red);
    }

    // The id is needed only when the element "M0" exists, is a MenuObj and has a MenuElementRel of
    // 1. A missing element or one of another type counts as not anchored.
    bool anchored = false;
    if (Constants::ElementColl.Contains(QStringLiteral("M0")))
        if (auto menu = std::dynamic_pointer_cast<MenuObj>(Constants::ElementColl.Item(QStringLiteral("M0"))))
            anchored = menu->MenuElementRel == 1;
    if (anchored) {
        // An empty CompiledMenuName gives the id "menu"; otherwise MName is used, after its change
        // of case above. "shop" yields id="orvAnchor-shop".
        const QString id = Constants::CompiledMenuName.isEmpty() ? QStringLiteral("menu") : MName;
        txtID->setText(QStringLiteral("id=\"orvAnchor-") + id + QStringLiteral("\""));
        return;
    }
    // Without an anchor the positioning frame goes, and the window is shorter by it.
    const int drop = Frame2->sizeHint().height() + layout()->spacing();
    Frame2->hide();
    // With a height of 520, a frame hint of 110 and a spacing of 6, the window becomes 404 high.
    resize(width(), height() - drop);
}

void frmDynamicLinkCode::Command1_Click() {
    // The selection only shows the user what was taken; the clipboard text does not come from it.
    LinkRTF->setFocus();
    LinkRTF->selectAll();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The code as built, with its own line ends.
    clipboard->setText(code_);
}

void frmDynamicLinkCode::Command2_Click() { APIsConstants::CopyTextToClipboard(txtID); }

void frmDynamicLinkCode::Command3_Click() { done(QDialog::Rejected); }

void frmDynamicLinkCode::Command4_Click() {
    // The owner is read first and handed on, so the choice window does not hang under this closed
    // one.
    QWidget* owner = parentWidget();
    done(QDialog::Rejected);
    frmDynamicLink link(owner);
    // Presets the option that leads to this window, so Next brings the user straight back here.
    link.Option1[1]->setChecked(true);
    ModalForms::ShowModal(link);
}
