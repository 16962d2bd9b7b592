#include "dialogs/frmWrongPAF.h"

#include "base/APIsConstants.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* link(QWidget* parent, const QString& name) {
    auto* l = new QLabel(QStringLiteral("Project Assets Folder"), parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: blue;"));
    l->setCursor(Qt::PointingHandCursor);
    l->setFixedWidth(5400 / 15);
    return l;
}

// Opens the folder when the link is clicked.
class LinkClick : public QObject {
public:
    LinkClick(QLabel* label, const QString* folder) : QObject(label), folder_(folder) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) APIsConstants::OpenWithShell(*folder_);
        return QObject::eventFilter(watched, e);
    }

private:
    const QString* folder_;
};
} // namespace

frmWrongPAF::frmWrongPAF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWrongPAF"));
    setWindowTitle(QStringLiteral("Project Assets Folder not located where expected"));
    Link1 = link(this, QStringLiteral("Link1"));
    Link2 = link(this, QStringLiteral("Link2"));
    new LinkClick(Link1, &Folder1);
    new LinkClick(Link2, &Folder2);
    auto* bold = new QLabel(QStringLiteral("Note:"), this);
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* col = new QVBoxLayout(this);
    auto text = [&](const char* t) {
        auto* l = new QLabel(QString::fromLatin1(t), this);
        l->setWordWrap(true);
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
