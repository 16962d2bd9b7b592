/*
 * The list widget holds the working captions, and the edit box mirrors its current row.
 * SelectionChanged fills the list from a strip; picking a row copies its text into the box, and
 * typing sends the text back into that row. The updating_ flag marks the filling of the box, so
 * that loading a caption does not count as an edit. The buttons rearrange the rows, and
 * ApplyChanges copies the result into the strip given last and clears changed_.
 */
#include "toolkit/orvTabStripCaptions.h"

#include "toolkit/ItemChoice.h"
#include "toolkit/orvTabStrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// The page is laid out for an 8-point font (13 pixels a line); a larger font scales it.
double fontScale(const QWidget* w) { return qMax(1.0, w->fontMetrics().height() / 13.0); }
} // namespace

orvTabStripCaptions::orvTabStripCaptions(QWidget* parent)
    : QDialog(parent), lblCaption(new QLabel(QStringLiteral("Caption:"), this)), txtCaption(new QLineEdit(this)),
      cmbCaptions(new QListWidget(this)) {
    setObjectName(QStringLiteral("orvTabStripCaptions"));
    setWindowTitle(QStringLiteral("Tab Captions"));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    cmbCaptions->setObjectName(QStringLiteral("cmbCaptions"));
    const char* captions[] = {"Down", "Up", "Add", "Delete"};
    for (int i = 0; i < 4; ++i) {
        cmd[std::size_t(i)] = new QPushButton(QLatin1String(captions[i]), this);
        cmd[std::size_t(i)]->setObjectName(QStringLiteral("cmd%1").arg(i));
        connect(cmd[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    const double k = fontScale(this);
    // The layout counts 15 units to a pixel: with k = 1 a left of 120 becomes 8 pixels, with k = 2
    // it becomes 16.
    auto twips = [k](int left, int top, int width, int height) {
        return QRect(qRound(left * k / 15), qRound(top * k / 15), qRound(width * k / 15), qRound(height * k / 15));
    };
    lblCaption->setGeometry(twips(120, 120, 2700, 240));
    txtCaption->setGeometry(twips(120, 375, 3030, 315));
    cmbCaptions->setGeometry(twips(120, 765, 3030, 1815));
    cmd[2]->setGeometry(twips(120, 2655, 735, 330));
    cmd[1]->setGeometry(twips(2430, 2655, 735, 330));
    cmd[3]->setGeometry(twips(120, 3000, 735, 330));
    cmd[0]->setGeometry(twips(2430, 3000, 735, 330));
    setFixedSize(qRound(4800 * k / 15), qRound(3600 * k / 15));
    setTabOrder(cmd[2], txtCaption);
    setTabOrder(txtCaption, cmbCaptions);
    setTabOrder(cmbCaptions, cmd[1]);
    setTabOrder(cmd[1], cmd[0]);
    setTabOrder(cmd[0], cmd[3]);
    ItemChoice::Follow(cmbCaptions, [this](QListWidgetItem*) { cmbCaptions_Click(); });
    connect(txtCaption, &QLineEdit::textChanged, this, [this] { txtCaption_Change(); });
}

void orvTabStripCaptions::SelectionChanged(orvTabStrip* strip) {
    strip_ = strip;
    updating_ = true;
    cmbCaptions->clear();
    if (strip)
        for (int i = 1; i <= strip->Tabs(); ++i) cmbCaptions->addItem(strip->Caption(i));
    cmbCaptions->setCurrentRow(0);
    cmbCaptions_Click();
    updating_ = false;
}

void orvTabStripCaptions::cmbCaptions_Click() {
    // setText raises textChanged at once; without the flag that would set changed_ although the
    // user only moved to another row.
    updating_ = true;
    const QListWidgetItem* item = cmbCaptions->currentItem();
    txtCaption->setText(item ? item->text() : QString());
    txtCaption->setSelection(0, txtCaption->text().size());
    updating_ = false;
}

void orvTabStripCaptions::txtCaption_Change() {
    if (updating_) return;
    // With no entry selected there is nothing to write into.
    QListWidgetItem* item = cmbCaptions->currentItem();
    if (!item) return;
    item->setText(txtCaption->text());
    changed_ = true;
}

void orvTabStripCaptions::cmd_Click(int index) {
    const int selected = cmbCaptions->currentItem() ? cmbCaptions->currentRow() : -1;
    const int count = cmbCaptions->count();
    // Only the texts change places; the items stay. The selection then follows the moved caption,
    // so repeated presses carry it further.
    auto swapWith = [this, selected](int other) {
        QListWidgetItem* a = cmbCaptions->item(selected);
        QListWidgetItem* b = cmbCaptions->item(other);
        const QString text = a->text();
        a->setText(b->text());
        b->setText(text);
        cmbCaptions->setCurrentRow(other);
        cmbCaptions_Click();
        changed_ = true;
    };
    switch (index) {
    case 0:
        if (selected >= 0 && selected < count - 1) swapWith(selected + 1);
        break;
    case 1:
        if (selected >= 1) swapWith(selected - 1);
        break;
    case 2:
        // With nothing selected, selected is -1 and the empty entry goes to the top; otherwise it
        // goes right below the selected one.
        cmbCaptions->insertItem(selected + 1, QString());
        cmbCaptions->setCurrentRow(selected + 1);
        cmbCaptions_Click();
        changed_ = true;
        break;
    case 3:
        // The last remaining entry cannot be deleted. takeItem gives up ownership, hence the
        // delete; removing row 2 of three leaves a count of 2, so qMin selects row 1.
        if (selected < 0 || count <= 1) break;
        delete cmbCaptions->takeItem(selected);
        cmbCaptions->setCurrentRow(qMin(selected, cmbCaptions->count() - 1));
        cmbCaptions_Click();
        changed_ = true;
        break;
    }
}

void orvTabStripCaptions::ApplyChanges() {
    if (!strip_) return;
    // The count comes first, because setCaption refuses a number above Tabs. Tabs count from 1 and
    // list rows from 0, hence i - 1.
    strip_->setTabs(qint16(cmbCaptions->count()));
    for (int i = 1; i <= strip_->Tabs(); ++i) strip_->setCaption(i, cmbCaptions->item(i - 1)->text());
    changed_ = false;
}
