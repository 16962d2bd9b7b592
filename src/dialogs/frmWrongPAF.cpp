/*
 * Builds a notice with two folder links and an OK button. The folder paths are not needed while
 * the window is built: each link reads its own path when it is clicked and passes it to
 * openFolder.
 */
#include "dialogs/frmWrongPAF.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The width comes to 360 pixels, the same as the text lines of the notice, so links and paragraphs
// share one column.
LinkLabel* link(QWidget* parent, const char* name) {
    auto* l = new LinkLabel(QStringLiteral("Project Assets Folder"), parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedWidth(5400 / 15);
    return l;
}

// The folder opens in the file manager, never through a command line, and
// only while it exists.
void openFolder(const QString& folder) {
    // The check is made at each click, so a folder removed while the notice is open is noticed. An
    // empty path, a missing folder or a path that names a file makes the click do nothing.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) APIsConstants::OpenWithShell(folder);
}
} // namespace

frmWrongPAF::frmWrongPAF(QWidget* parent) : QDialog(parent), Link1(link(this, "Link1")), Link2(link(this, "Link2")) {
    setObjectName(QStringLiteral("frmWrongPAF"));
    setWindowTitle(QStringLiteral("Project Assets Folder not located where expected"));
    setWindowIcon(QApplication::windowIcon());
    auto* bold = new QLabel(QStringLiteral("Note:"), this);
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    cmdOK = NamedButton(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmWrongPAF::cmdOK_Click);
    connect(Link1, &LinkLabel::Clicked, this, &frmWrongPAF::Link1_Click);
    connect(Link2, &LinkLabel::Clicked, this, &frmWrongPAF::Link2_Click);

    auto* col = new QVBoxLayout(this);
    // Each call appends one paragraph to the column, so the order of the calls is the order on
    // screen. The links are added between them, each directly under its heading.
    const auto text = [&](const char* t) {
        QLabel* l = WrappedLabel(QString::fromLatin1(t), this);
        l->setFixedWidth(5400 / 15);
        col->addWidget(l);
    };
    text("The Project Assets Folder is not located at the same folder where your .orv file is located.");
    text("As a result, a new Project Assets Folder has been created at the project's location.");
    text("Old Project Assets Folder:");
    col->addWidget(Link1);
    text("New Project Assets Folder:");
    col->addWidget(Link2);
    text("All image files have now been copied to the new Project Assets Folder.");
    col->addWidget(bold);
    text("Project Assets Folder should always be located in the same folder with your .orv file.");
    col->addWidget(cmdOK, 0, Qt::AlignHCenter);
}

void frmWrongPAF::Link1_Click() { openFolder(Folder1); }
void frmWrongPAF::Link2_Click() { openFolder(Folder2); }
void frmWrongPAF::cmdOK_Click() { accept(); }
