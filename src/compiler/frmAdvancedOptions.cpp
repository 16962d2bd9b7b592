/*
 * Lets the user choose the default or a custom subfolder for each of three kinds of compiled
 * output, and keeps the choices inside the site root. A table of rows ties each pair of options to
 * its box, browse button, default and working copy, so one set of handlers serves them all by row
 * number. The constructor fills the rows from the working copies. Boxes are checked when the focus
 * leaves them and again on OK, and only OK writes the working copies back.
 */
#include "compiler/frmAdvancedOptions.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "base/FileHandling.h"
#include "toolkit/HelpTopics.h"
#include "base/HelpService.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmProperties.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr qint32 SubfoldersHelpContext = 2580;

struct RowText {
    const char* frame;
    const char* question;
    const char* defaultPath;
    const char* browseTitle;
};
// Indexed by the same row number as rows_ and FocusOn, so the order menu, libraries, images must
// stay the same in all three.
constexpr RowText RowTexts[3] = {
    {"Compiled menu subfolder", "In which subfolder would you like your javascript menu to be produced?",
     "Site_Root", "Choose where menu to be produced."},
    {"Compiled javascript libraries subfolder",
     "In which subfolder would you like the menu-building libraries to be produced?", "Site_Root/orvdata",
     "Choose where menu-building libraries to be produced."},
    {"Compiled menu images subfolder", "In which subfolder would you like the images to be produced?",
     "Site_Root/orvdata", "Choose where images to be produced."},
};

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

} // namespace

bool frmAdvancedOptions::IsSafeSubfolder(const QString& path, const QString& root) {
    if (!CompileSettings::FolderNameFault(path).isEmpty()) return false;
    // Refuses a leading separator and a drive prefix. "C:js" is caught too, although it has no
    // separator.
    if ((!path.isEmpty() && isSeparator(path[0])) || (path.size() > 1 && path[1] == u':')) return false;
    // Splits at both separators and compares whole steps: "a\..\b" is refused, while a folder
    // called "a..b" passes.
    if (path.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral(".."))) return false;
    // Without a root there is nothing to compare with, so the checks on the path alone decide.
    return root.isEmpty() || CompileSettings::IsInsideFolder(FileHandling::AddBackslash(root) + path, root);
}

frmAdvancedOptions::frmAdvancedOptions(frmProperties& properties)
    : QDialog(&properties), lblSiteRoot(new QLineEdit(this)), Text1(new QLineEdit(this)), Text2(new QLineEdit(this)),
      Text3(new QLineEdit(this)), cmd1(new QPushButton(QStringLiteral("..."), this)),
      cmd2(new QPushButton(QStringLiteral("..."), this)), cmd3(new QPushButton(QStringLiteral("..."), this)),
      btnOK(new QPushButton(QStringLiteral("OK"), this)), btnCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdHelp(new QPushButton(QStringLiteral("Help"), this)), properties_(properties) {
    setObjectName(QStringLiteral("frmAdvancedOptions"));
    setWindowTitle(QStringLiteral("Compiled Subfolders"));
    SetBackColor(this, DialogBackColor);
    setWindowIcon(QApplication::windowIcon());
    // The rows point into this dialog's members and into the properties dialog's working copies,
    // so that dialog has to outlive this one. They are filled before the layout loop and
    // OptionClick, which reach the controls through them. The menu's default is the empty path,
    // Site_Root itself.
    rows_ = {Row{&Option1, Text1, cmd1, &properties.tmpMenuPath, QString(), QLatin1String(RowTexts[0].browseTitle)},
             Row{&Option2, Text2, cmd2, &properties.tmpLibraryPath, QStringLiteral("orvdata"),
                 QLatin1String(RowTexts[1].browseTitle)},
             Row{&Option3, Text3, cmd3, &properties.tmpImagesPath, QStringLiteral("orvdata"),
                 QLatin1String(RowTexts[2].browseTitle)}};

    auto* col = new QVBoxLayout(this);
    auto* rootRow = new QHBoxLayout;
    rootRow->addWidget(new QLabel(QStringLiteral("Site_Root"), this));
    rootRow->addWidget(new QLabel(QStringLiteral("="), this));
    lblSiteRoot->setObjectName(QStringLiteral("lblSiteRoot"));
    lblSiteRoot->setReadOnly(true);
    rootRow->addWidget(lblSiteRoot, 1);
    col->addLayout(rootRow);
    const char* const optionNames[3] = {"Option1", "Option2", "Option3"};
    for (int r = 0; r < 3; ++r) {
        Row& row = rows_[r];
        // Radio buttons exclude each other among siblings of one parent, so a frame per row keeps
        // the three choices independent.
        auto* frame = new QGroupBox(QLatin1String(RowTexts[r].frame), this);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(WrappedLabel(QLatin1String(RowTexts[r].question), frame), 0, 0, 1, 5);
        for (int i = 0; i < 2; ++i) {
            (*row.Options)[i] = new QRadioButton(i == 0 ? QStringLiteral("Default") : QStringLiteral("Custom"), frame);
            (*row.Options)[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(optionNames[r])).arg(i));
            // Row and index are captured by value because the loop variables are gone when the
            // click comes. The clicked signal is not sent by setChecked(), which is why code that
            // checks an option also calls OptionClick itself.
            connect((*row.Options)[i], &QRadioButton::clicked, this, [this, r, i] { OptionClick(r, i); });
        }
        grid->addWidget((*row.Options)[0], 1, 0);
        grid->addWidget(new QLabel(QLatin1String(RowTexts[r].defaultPath), frame), 1, 1, 1, 4);
        grid->addWidget((*row.Options)[1], 2, 0);
        grid->addWidget(new QLabel(QStringLiteral("Site_Root "), frame), 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("/"), frame), 2, 2);
        row.Box->setParent(frame);
        row.Box->setObjectName(QStringLiteral("Text%1").arg(r + 1));
        // Sends the box's focus changes through eventFilter, which checks the text when the user
        // leaves it.
        row.Box->installEventFilter(this);
        grid->addWidget(row.Box, 2, 3);
        row.Browse->setParent(frame);
        row.Browse->setObjectName(QStringLiteral("cmd%1").arg(r + 1));
        connect(row.Browse, &QPushButton::clicked, this, [this, r] { BrowseClick(r); });
        grid->addWidget(row.Browse, 2, 4);
        grid->setColumnStretch(3, 1);
        if (r == 0)
            grid->addWidget(
                new QLabel(QStringLiteral("Note: the menu subfolder should ALWAYS be located inside your web site!"),
                           frame),
                3, 0, 1, 5);
        col->addWidget(frame);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    col->addLayout(buttons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmAdvancedOptions::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmAdvancedOptions::btnCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAdvancedOptions::cmdHelp_Click);

    // Loading: the root the properties dialog shows, and each row from its working copy.
    root_ = properties.txtWebsite->text();
    lblSiteRoot->setText(root_);
    for (int r = 0; r < 3; ++r) {
        Row& row = rows_[r];
        // No flag records the choice: it is derived by comparing with the default. A libraries
        // path of "orvdata" loads as Default and "js" as Custom, so a custom path typed equal to
        // the default shows as Default next time.
        const bool custom = *row.WorkingCopy != row.DefaultValue;
        if (custom) row.Box->setText(*row.WorkingCopy);
        (*row.Options)[custom ? 1 : 0]->setChecked(true);
        OptionClick(r, custom ? 1 : 0);
    }
}

void frmAdvancedOptions::OptionClick(int row, int index) {
    QLineEdit* box = rows_[row].Box;
    const bool custom = index == 1;
    box->setEnabled(custom);
    QPalette pal = box->palette();
    // A disabled box takes the button colour as its background, so that it looks unavailable.
    pal.setColor(QPalette::Base, QApplication::palette().color(custom ? QPalette::Base : QPalette::Button));
    box->setPalette(pal);
}

void frmAdvancedOptions::BrowseClick(int row) {
    Row& r = rows_[row];
    (*r.Options)[1]->setChecked(true);
    OptionClick(row, 1);
    const QString chosen = BrowseForFolder(this, r.BrowseTitle, root_ + r.Box->text(), root_);
    if (chosen.isEmpty()) return;
    // The folder browser cannot be held inside Site_Root here: the choice is checked.
    if (!CompileSettings::IsInsideFolder(chosen, root_)) {
        ShowMessageBox(QStringLiteral("The folder \"%1\" is not inside Site_Root (%2).\r\n\r\nPlease choose a folder "
                                      "inside your web site.")
                           .arg(chosen, root_),
                       vbExclamation, QStringLiteral("Compiled Subfolders"));
        return;
    }
    QString relative = chosen.mid(root_.size());
    if (!relative.isEmpty() && isSeparator(relative[0])) relative.remove(0, 1);
    r.Box->setText(relative);
}

bool frmAdvancedOptions::ValidateBox(QLineEdit* box) {
    // A disabled box belongs to a row set to Default, whose text is not used.
    if (!box->isEnabled()) return true;
    // A message box takes the focus from the edit box. Without this flag that focus loss would
    // start a second check inside the first.
    validating_ = true;
    bool ok = !IsInvalidFolderName(box);
    // Runs only if the name check passed, so one bad entry is not reported twice. When the root is
    // the "not specified" text, an empty root is passed and the containment test is skipped.
    if (ok && !IsSafeSubfolder(box->text(), root_ == frmProperties::NotSpecifiedText() ? QString() : root_)) {
        ShowMessageBox(QStringLiteral("The subfolder \"%1\" cannot be used.\r\n\r\nThe compiled files are written "
                                      "inside Site_Root, so a subfolder is a path relative to Site_Root, without "
                                      "\"..\".")
                           .arg(box->text()),
                       vbExclamation, QStringLiteral("Compiled Subfolders"));
        box->selectAll();
        box->setFocus();
        ok = false;
    }
    validating_ = false;
    return ok;
}

bool frmAdvancedOptions::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !validating_) {
        // Switching to another window or opening a popup also takes the focus, but the user has
        // not finished with the box then.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Only a move to another control of this dialog leaves the box.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        for (const Row& row : rows_) {
            // The order matters: ValidateBox can show a message, so it is called only for the box
            // that is really being left.
            if (watched != row.Box || !leaving || ValidateBox(row.Box)) continue;
            // The box keeps the focus: taken back once the move that is under way is done.
            QLineEdit* box = row.Box;
            // Setting the focus inside the focus-out event would be undone by the move in
            // progress, so it waits for the event loop. With the box as context, the call is
            // dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] {
                box->setFocus();
                box->selectAll();
            });
        }
    }
    // The event is passed on even after a failed check, so the box still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, e);
}

void frmAdvancedOptions::Form_Activate() {
    // The initial -1 leaves the focus where Qt puts it.
    if (FocusOn < 0 || FocusOn > 2) return;
    const Row& row = rows_[FocusOn];
    if (row.Box->isEnabled())
        row.Box->setFocus();
    else
        row.Browse->setFocus();
}

void frmAdvancedOptions::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void frmAdvancedOptions::btnOK_Click() {
    // All rows are checked before the first one is written. If the third is refused, none of the
    // working copies has changed and the dialog stays open.
    for (const Row& row : rows_)
        if (!ValidateBox(row.Box)) return;
    // A Default row writes its default even if its disabled box still holds text typed earlier.
    for (const Row& row : rows_) *row.WorkingCopy = (*row.Options)[1]->isChecked() ? row.Box->text() : row.DefaultValue;
    accept();
}

// Needs no undo, because the working copies are written only by btnOK_Click.
void frmAdvancedOptions::btnCancel_Click() { reject(); }

void frmAdvancedOptions::cmdHelp_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, SubfoldersHelpContext, true);
}
