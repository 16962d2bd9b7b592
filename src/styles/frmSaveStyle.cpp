/*
 * Asks for the name, author, URL and description of a theme to export, and hands the answers over
 * through the ThemeExport values in Constants. The constructor builds the controls, connects them
 * and then lets Form_Load fill them from the project's values. Each change of the name decides
 * whether OK is enabled. OK checks the name, asks before an existing theme is replaced, creates
 * the gallery folders and only then stores the answers and accepts; no theme file is written here.
 * Cancel clears the export name and rejects.
 */
#include "styles/frmSaveStyle.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "projectfile/ProjectFile.h"
#include "toolkit/DialogLook.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace APIsConstants;

namespace {

// The small menu tree beside the four style names: one row per kind of element.
QPixmap menuTreePicture(const QFont& font, int rowHeight) {
    const char* const rows[] = {"Main Menu Group", "All Main Menu Items", "All Submenu Groups", "All Submenu Items"};
    const int indents[] = {0, 14, 14, 28};
    const QFontMetrics fm(font);
    int width = 0;
    // The picture is as wide as its widest row: the indent, 14 pixels for the box and its gap,
    // then the text. The last row, for instance, needs 28 + 14 pixels plus its caption.
    for (int i = 0; i < 4; ++i) width = std::max(width, indents[i] + 14 + fm.horizontalAdvance(QLatin1String(rows[i])));
    QPixmap p(width + 4, rowHeight * 4);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setFont(font);
    for (int i = 0; i < 4; ++i) {
        const int y = i * rowHeight;
        const QColor box = i % 2 == 0 ? QColor(0xE8, 0xDD, 0xC0) : QColor(0xC4, 0xD8, 0xEE);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        // The upright line runs from the middle of the row above to the middle of this one, 7
        // pixels left of the box; the next line joins it to the box. The first row has indent 0
        // and so gets neither.
        if (indents[i] > 0) painter.drawLine(indents[i] - 7, y - rowHeight / 2, indents[i] - 7, y + rowHeight / 2);
        if (indents[i] > 0) painter.drawLine(indents[i] - 7, y + rowHeight / 2, indents[i], y + rowHeight / 2);
        painter.fillRect(indents[i], y + rowHeight / 2 - 4, 9, 9, box);
        painter.drawRect(indents[i], y + rowHeight / 2 - 4, 9, 9);
        painter.setPen(Qt::black);
        painter.drawText(QRect(indents[i] + 14, y, width, rowHeight), Qt::AlignVCenter, QLatin1String(rows[i]));
    }
    return p;
}

// The theme of that name in a gallery folder, whatever its letter case.
QString existingTheme(const QString& folder, const QString& name) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        if (file.suffix().compare(QLatin1String("orv"), Qt::CaseInsensitive) != 0) continue;
        // Only the last suffix is cut off, so a dotted name such as "a.b" matches "a.b.orv". The
        // length test adds 4 for the dot and the three letters: "Blue" matches "BLUE.ORV", as 8 =
        // 4 + 4.
        if (file.completeBaseName().compare(name, Qt::CaseInsensitive) == 0 && file.fileName().size() == name.size() + 4)
            return file.completeBaseName();
    }
    // An empty result means that no theme has the name; a folder that doesn't exist lists no files
    // and ends here too.
    return QString();
}

} // namespace

frmSaveStyle::frmSaveStyle(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaveStyle"));
    setWindowTitle(QStringLiteral("Export Theme to Theme Gallery"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetBackColor(this, DialogBackColor);
    QFont bold = font();
    bold.setBold(true);

    Label1 = new QLabel(QStringLiteral("You are about to add a new menu theme into the Theme Gallery."), this);
    auto* Frame2 = new QGroupBox(this);
    auto* Label7 = new QLabel(QStringLiteral("Please specify the styles that define your new menu theme:"), Frame2);
    const int rowHeight = QFontMetrics(font()).height() + 8;
    auto* Image1 = new QLabel(Frame2);
    Image1->setPixmap(menuTreePicture(font(), rowHeight));
    auto* styles = new QVBoxLayout;
    styles->setSpacing(0);
    const char* const names[] = {"Main Group Style", "Main Items Style", "Sub Groups Style", "Sub Items Style"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLabel(QLatin1String(names[i]), Frame2);
        box->setObjectName(QStringLiteral("txtStyle%1").arg(i));
        // The 2 pixels taken off here come back as the spacing below the box, so each name takes
        // exactly one rowHeight and stays level with its row in the picture. This relies on the
        // layout's own spacing being 0.
        box->setFixedHeight(rowHeight - 2);
        box->setContentsMargins(4, 0, 4, 0);
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        // The colours are written blue first: 0xDCF0FA is red FA, green F0, blue DC.
        SetBackColor(box, i % 2 == 0 ? 0xDCF0FA : 0xF8E8D4);  // light beige groups, light blue items
        styles->addWidget(box);
        styles->addSpacing(2);
        txtStyle[std::size_t(i)] = box;
    }
    auto* picture = new QHBoxLayout;
    picture->addWidget(Image1);
    picture->addSpacing(12);
    picture->addLayout(styles);
    picture->addStretch();
    auto* frame2Layout = new QVBoxLayout(Frame2);
    frame2Layout->addWidget(Label7);
    frame2Layout->addLayout(picture);

    auto* Frame1 = new QGroupBox(this);
    auto* Label8 = new QLabel(QStringLiteral("Please enter information associated with your new theme:"), Frame1);
    txtStyleName = new QLineEdit(Frame1);
    txtAuthorName = new QLineEdit(Frame1);
    txtAuthorUrl = new QLineEdit(Frame1);
    txtDescr = new QPlainTextEdit(Frame1);
    // Tab moves on to the next control instead of entering a tab character.
    txtDescr->setTabChangesFocus(true);
    txtDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescr->setFixedHeight(3 * QFontMetrics(font()).lineSpacing() + 10);
    // Typing stops at the limit; a longer description given at opening stays whole.
    connect(txtDescr, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtDescr->toPlainText();
        // A text over the limit is still accepted when it is no longer than the last accepted one.
        // An overlong description can thus be shortened step by step, and each shorter text
        // becomes the new ceiling.
        if (text.size() <= DescriptionLimit || text.size() <= descrBefore_.size()) {
            descrBefore_ = text;
            return;
        }
        // Putting the old text back would emit textChanged and run this handler again.
        const QSignalBlocker block(txtDescr);
        // The caret must be read before setPlainText resets it. Taking off the growth puts it back
        // where typing began: 3 characters inserted at 10 leave it at 13, and 13 - 3 = 10.
        const int position = txtDescr->textCursor().position() - int(text.size() - descrBefore_.size());
        txtDescr->setPlainText(descrBefore_);
        QTextCursor cursor = txtDescr->textCursor();
        // The bound keeps the position inside the restored text, since the cursor can't be set
        // outside it.
        cursor.setPosition(qBound(0, position, int(descrBefore_.size())));
        txtDescr->setTextCursor(cursor);
    });
    txtStyleName->setObjectName(QStringLiteral("txtStyleName"));
    txtAuthorName->setObjectName(QStringLiteral("txtAuthorName"));
    txtAuthorUrl->setObjectName(QStringLiteral("txtAuthorUrl"));
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label8, 0, 0, 1, 2);
    int row = 1;
    // Each call fills the next grid row; row 0 already holds the heading, so counting starts at 1.
    const auto addRow = [&](const char* caption, QWidget* box) {
        auto* label = new QLabel(QString::fromLatin1(caption), Frame1);
        label->setFont(bold);
        grid->addWidget(label, row, 0, Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(box, row++, 1);
    };
    addRow("* Theme Name:", txtStyleName);
    addRow("Author Name:", txtAuthorName);
    addRow("Author URL:", txtAuthorUrl);
    addRow("Description:", txtDescr);
    grid->setColumnStretch(1, 1);

    auto* Label6 = new QLabel(QStringLiteral("(*) Required Field"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in a line edit
    // would then click one.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label6);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(Frame2);
    col->addWidget(Frame1);
    col->addLayout(buttons);

    connect(txtStyleName, &QLineEdit::textChanged, this, &frmSaveStyle::txtStyleName_Change);
    connect(btnOK, &QPushButton::clicked, this, &frmSaveStyle::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmSaveStyle::btnCancel_Click);
    // This comes after the controls and connections exist, because it fills the fields and relies
    // on the description handler.
    Form_Load();
    txtStyleName->setFocus();
}

void frmSaveStyle::Form_Load() {
    txtAuthorName->setText(Constants::AuthorName);
    txtAuthorUrl->setText(Constants::AuthorURL);
    // The project's own description is shown whole, even beyond the typing limit.
    descrBefore_ = Constants::ProjectDescription;
    // This emits textChanged at once. The handler finds the text no longer than descrBefore_ and
    // keeps it, which is why descrBefore_ has to be set first.
    txtDescr->setPlainText(Constants::ProjectDescription);
    // The name is still empty and has not changed, so no signal has set the button's state yet;
    // this call disables OK.
    txtStyleName_Change();
}

// A name made only of spaces counts as empty.
void frmSaveStyle::txtStyleName_Change() { btnOK->setEnabled(!txtStyleName->text().trimmed().isEmpty()); }

void frmSaveStyle::btnOK_Click() {
    QString name = txtStyleName->text();
    // The same test as for the button's state, so a direct call with a blank name does nothing.
    if (name.trimmed().isEmpty()) return;
    if (ProjectFile::HasForbiddenThemeCharacter(name)) {
        ShowMessageBox(QStringLiteral("The Style Name cannot contain any of the following characters:\r"
                                      "\\ / : * ? \" < > |"),
                       vbOKOnly | vbCritical, QStringLiteral("Create Style Error"));
        return;
    }
    // Both names mean directories in a path, and the character check doesn't cover them.
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        ShowMessageBox(QStringLiteral("The Style Name cannot be \".\" or \"..\"."), vbOKOnly | vbCritical,
                       QStringLiteral("Create Style Error"));
        return;
    }
    const QString gallery = ProjectFile::ThemeGalleryFolder();
    QString existing = existingTheme(gallery, name);
    // The program's own gallery is searched only when the first folder has no match, so a theme
    // found in either one leads to the question below.
    if (existing.isEmpty()) existing = existingTheme(Constants::ProgramFolder() + QStringLiteral("/Theme Gallery"), name);
    if (!existing.isEmpty()) {
        const int answer = ShowMessageBox(QStringLiteral("The name \"") + name +
                                              QStringLiteral("\" is already used by another theme.\r"
                                                             "Do you want to replace it?"),
                                          vbYesNo | vbCritical | vbDefaultButton2,
                                          QStringLiteral("Theme name alreary used"));
        // Any answer but Yes keeps the window open with nothing stored, so another name can be
        // entered.
        if (answer != vbYes) return;
        // The theme keeps its file: a name in other letters would write a second one beside it.
        name = existing;
    }
    QDir().mkpath(gallery);
    // mkpath also succeeds when the folder already exists, so repeated exports pass through here
    // unchanged.
    QDir().mkpath(gallery + QStringLiteral("/orvdata"));
    // The values are set only after every check has passed, and before accept closes the window,
    // so they are ready once it returns.
    Constants::ThemeExportName = name;
    Constants::ThemeExportAuthorName = txtAuthorName->text();
    Constants::ThemeExportAuthorURL = txtAuthorUrl->text();
    Constants::ThemeExportDescription = txtDescr->toPlainText();
    accept();
}

void frmSaveStyle::btnCancel_Click() {
    // An empty export name marks the cancelled export; the other three values stay as they were.
    Constants::ThemeExportName.clear();
    reject();
}
