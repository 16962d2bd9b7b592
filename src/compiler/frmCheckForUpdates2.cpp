/*
 * Lays out a short notice as rows of plain and bold labels, with one button that accepts the
 * dialog. The constructor passes each sentence in pieces to a helper, which returns a finished row
 * for the column.
 */
#include "compiler/frmCheckForUpdates2.h"

#include "toolkit/DialogLook.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A sentence made of plain and bold pieces, side by side.
QHBoxLayout* sentence(QWidget* parent, std::initializer_list<std::pair<const char*, bool>> pieces) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // Bold is set on a label's whole font, so each change of weight needs a label of its own. The
    // pieces carry no spaces at their ends; the row's spacing separates them.
    for (const auto& [text, bold] : pieces) {
        auto* l = new QLabel(QLatin1String(text), parent);
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        row->addWidget(l);
    }
    // Takes up the spare width, so the pieces stay together at the left instead of spreading
    // apart.
    row->addStretch(1);
    return row;
}
} // namespace

frmCheckForUpdates2::frmCheckForUpdates2(QWidget* owner)
    : QDialog(owner), Command2(new QPushButton(QStringLiteral("Continue with Compilation"), this)) {
    setObjectName(QStringLiteral("frmCheckForUpdates2"));
    setWindowTitle(QStringLiteral("Compile Menu"));
    SetBackColor(this, DialogBackColor);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* col = new QVBoxLayout(this);
    col->addLayout(sentence(this, {{"REMINDER: Check for Updates", true}}));
    col->addLayout(sentence(this, {{"You chose", false}, {"not to check", true}, {"for an updated version.", false}}));
    col->addLayout(sentence(this, {{"To check for an updated version at a later time, click the", false},
                                   {"Tools", true},
                                   {"menu and then click", false},
                                   {"Check for Updates.", true}}));
    col->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}
