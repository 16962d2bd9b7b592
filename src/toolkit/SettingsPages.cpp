/*
 * Builds groups of named widgets for settings dialogs and hands back plain pointers to them. Each
 * widget has the dialog, the page or the swatch box as its Qt parent, which deletes it. Signal
 * connections and the placing of the buttons and the swatch are left to the caller.
 */
#include "toolkit/SettingsPages.h"

#include "toolkit/DialogLook.h"
#include "toolkit/orvButton.h"

#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace SettingsPages {

namespace {
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

Buttons MakeButtons(QWidget* dialog) {
    Buttons b{named(new QPushButton(QStringLiteral("Help"), dialog), "cmdHelp"),
              named(new QPushButton(QStringLiteral("OK"), dialog), "cmdOK"),
              named(new QPushButton(QStringLiteral("Cancel"), dialog), "cmdCancel"),
              named(new QPushButton(QStringLiteral("Apply"), dialog), "cmdApply")};
    b.OK->setDefault(true);
    return b;
}

QFrame* MakeColorSwatch(QWidget* page, QObject* filter, QSize size, orvButton*& button) {
    auto* box = named(new QFrame(page), "picColor");
    box->setFixedSize(size);
    box->setFrameShape(QFrame::Box);
    // Without tracking, move events come only while a mouse button is held, and the filter would
    // miss a plain hover.
    box->setMouseTracking(true);
    box->installEventFilter(filter);
    // As a child of the box the button is placed in the box's own coordinates, hence the 0, 0
    // below. While hidden it takes no mouse events, so moves over the swatch reach the box and its
    // filter.
    button = named(new orvButton(0, box), "btnColor");
    button->setGeometry(0, 0, size.width(), size.height());
    button->setToolTip(QStringLiteral("Choose a colour"));
    button->hide();
    return box;
}

QFormLayout* MakeProjectInfoForm(QWidget* page, int noteHeight, int maxNoteLength, InfoBoxes& boxes) {
    boxes.AuthorName = named(new QLineEdit(page), "txtAuthorName");
    boxes.AuthorUrl = named(new QLineEdit(page), "txtAuthorUrl");
    boxes.Descr = named(new QPlainTextEdit(page), "txtDescr");
    boxes.Notes = named(new QPlainTextEdit(page), "txtNotes");
    for (QPlainTextEdit* box : {boxes.Descr, boxes.Notes}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFixedHeight(noteHeight);
        // QPlainTextEdit has no maximum length property, unlike QLineEdit, so the limit comes from
        // a helper.
        LimitTextLength(box, maxNoteLength);
    }
    // The layout has no parent yet: the caller must set it on the page or add it to another
    // layout, which then owns it.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Author Name"), boxes.AuthorName);
    form->addRow(QStringLiteral("Author URL"), boxes.AuthorUrl);
    form->addRow(QStringLiteral("Project Description"), boxes.Descr);
    form->addRow(QStringLiteral("Design Notes"), boxes.Notes);
    return form;
}

} // namespace SettingsPages
