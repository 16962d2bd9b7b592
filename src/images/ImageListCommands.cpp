// The project list of the image manager: filling and refreshing it, its
// thumbnails and rows, and the commands that change the project's images
// (adding files, removing an image or clearing its links, removing the
// images nothing links to).
#include "images/frmImageManager.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "editor/MenuEditor.h"
#include "editor/UndoFeature.h"
#include "model/CImageInfo.h"
#include "model/ImagesObj.h"
#include "platform/CommonDialog.h"
#include "platform/PictureBox.h"
#include "toolkit/PropertyValue.h"

#include <QPainter>
#include <QTreeWidget>

using Constants::ProjectImages;

namespace {
// MakeThumbnail gives ThumbnailRect sizes in twips and divides the answer by the same factor: a
// picture 200 pixels wide goes in as 3000, and a width of 1200 coming back is drawn 80 pixels
// wide.
constexpr int TwipsPerPixel = 15;
constexpr int ThumbPixels = 80;
const QString NoImage = QStringLiteral("[no image]");

// The crossed frame of the "no image" placeholder; with the red text it is
// the "not found" one.
QPixmap Placeholder(bool notFound) {
    QPixmap square(ThumbPixels, ThumbPixels);
    square.fill(Qt::white);
    QPainter p(&square);
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    const int w = ThumbPixels, h = ThumbPixels;
    p.drawLine(0, 0, 0, h);
    p.drawLine(0, 0, w, 0);
    p.drawLine(0, h - 1, w, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, 0, w, h);
    p.drawLine(0, h, w, 0);
    if (notFound) {
        QFont font = p.font();
        font.setPointSize(10);
        p.setFont(font);
        p.setPen(Qt::red);
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("Image File\nnot Found"));
    }
    return square;
}

// Whether the row stands for the project image of exactly that name.
ImagesObj::Entry ExactImage(const QString& name) {
    // The name is compared again after the lookup, so an entry found under another spelling of the
    // name counts as no match and null comes back.
    ImagesObj::Entry image = ProjectImages.item(name);
    return image && image->Name == name ? image : nullptr;
}
} // namespace

// Searches the rows from the top for an exact, case-sensitive key and returns the first hit, or
// null. AddImageLink calls it for each link it counts, so the cost of a count grows with links
// times rows.
QTreeWidgetItem* frmImageManager::Row(const QString& key) const {
    for (int i = 0; i < LView->topLevelItemCount(); ++i)
        if (LView->topLevelItem(i)->data(colName, RowKeyRole).toString() == key) return LView->topLevelItem(i);
    return nullptr;
}

// The key is stored next to the icon so that RefreshAssetFolder can find rows that have no icon
// yet. The pixmap must already be in iml, because an unknown key yields an empty pixmap and so a
// blank icon.
void frmImageManager::SetRowIcon(QTreeWidgetItem* row, const QString& iconKey) {
    row->setData(colName, IconKeyRole, iconKey);
    row->setIcon(colName, QIcon(iml.value(iconKey)));
}

// The caller gets a filled square in either case: when the picture cannot be loaded it stays plain
// white, without a frame, and the result is false. A successful LoadNatural leaves the picture in
// Picture2, from which size and pixels are taken.
bool frmImageManager::MakeThumbnail(const QString& path, QPixmap& square) {
    square = QPixmap(ThumbPixels, ThumbPixels);
    square.fill(Qt::white);
    if (!LoadNatural(path)) return false;
    const QRect r = ThumbnailRect(Picture2->width() * TwipsPerPixel, Picture2->height() * TwipsPerPixel);
    QPainter p(&square);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(r.x() / TwipsPerPixel, r.y() / TwipsPerPixel, r.width() / TwipsPerPixel, r.height() / TwipsPerPixel),
                Picture2->Image());
    // The frame goes over the picture's outermost pixels.
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    p.drawRect(0, 0, ThumbPixels - 1, ThumbPixels - 1);
    return true;
}

void frmImageManager::AddAssetThumbnail(const QString& path) {
    if (iml.contains(path)) return;
    QPixmap square;
    // The result is not needed: a file that cannot be loaded is stored as the white square and is
    // not tried again while iml holds its path.
    MakeThumbnail(path, square);
    iml.insert(path, square);
}

// The icon key doubles as the path of the file whose size is read, except for "notfound", which
// leaves the dimension and size columns empty. The row is appended to the list, and callers that
// need it fetch it as the last top-level item right afterwards.
void frmImageManager::SetImageDetails(const QString& key, const QString& text, const QString& iconKey,
                                      const QString& links) {
    auto* row = new QTreeWidgetItem(LView);
    row->setText(colName, text);
    row->setData(colName, RowKeyRole, key);
    if (iconKey != QLatin1String("notfound")) {
        CImageInfo info;
        info.ReadImageInfo(iconKey);
        row->setText(colDimensions, QString::number(info.Width()) + QStringLiteral(" x ") + QString::number(info.Height()));
        row->setText(colSize, SizeText(info.FileSize()));
    }
    row->setText(colLinks, links);
    // The tool tip over a row is the image's stored path.
    if (const ImagesObj::Entry image = ExactImage(key))
        for (int c = 0; c < 4; ++c) row->setToolTip(c, image->Path);
    SetRowIcon(row, iconKey);
}

// The first call builds the rows from the project; later calls keep them, fill in absent icons and
// reset the counts. Both ways end in CountImageLinks, which adds to the numbers it finds in the
// link column, so the reset has to come first: without it a second refresh would turn 3 into 6.
void frmImageManager::RefreshAssetFolder() {
    if (!MainPicturesLoaded) {
        MainPicturesLoaded = true;
        iml.clear();
        LView->clear();
        iml.insert(QStringLiteral("noimage"), Placeholder(false));
        iml.insert(QStringLiteral("notfound"), Placeholder(true));
        auto* first = new QTreeWidgetItem(LView);
        first->setText(colName, NoImage);
        first->setData(colName, RowKeyRole, NoImage);
        SetRowIcon(first, QStringLiteral("noimage"));
        for (const ImagesObj::Entry& image : ProjectImages) {
            if (FileHandling::FileExists(image->Path)) {
                AddAssetThumbnail(image->Path);
                // The wording matters because AddImageLink parses it: the first link turns "0 (not
                // linked)" into "1", the next one into "2".
                SetImageDetails(image->Name, image->Name, image->Path, QStringLiteral("0 (not linked)"));
            } else {
                SetImageDetails(image->Name, image->Name, QStringLiteral("notfound"), QStringLiteral("0 Not Found!"));
            }
        }
    } else {
        for (int i = 0; i < LView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = LView->topLevelItem(i);
            if (row->data(colName, IconKeyRole).toString().isEmpty()) {
                if (const ImagesObj::Entry image = ExactImage(row->text(colName))) {
                    AddAssetThumbnail(image->Path);
                    SetRowIcon(row, image->Path);
                }
            }
            // A row for a missing file gets this text too; its first link finds no "Not Found!"
            // marker in it and writes "1 Not Found!" again.
            if (row->data(colName, RowKeyRole).toString() != NoImage) row->setText(colLinks, QStringLiteral("0 (not linked)"));
        }
    }
    try {
        CountImageLinks();
    } catch (const std::exception&) {
        // A record without one of the members ends the count; the rows keep what was counted.
    }
}

// The decision rests on the text of the link column, so the counts must be current when this runs.
// Rows reading "0 Not Found!" differ from the compared text and stay.
void frmImageManager::RemoveUnlinkedImages() {
    QStringList removed;
    for (const ImagesObj::Entry& image : ProjectImages) {
        QTreeWidgetItem* row = Row(image->Name);
        if (row && row->text(colLinks) == QLatin1String("0 (not linked)")) {
            delete row;
            removed << image->Name;
        }
    }
    // The names are gathered first and removed here, since taking entries out of ProjectImages
    // inside the loop would change the collection while it is being walked.
    for (const QString& name : removed) ProjectImages.Remove(name);
    if (!removed.isEmpty()) Constants::IsDirty = true;
}

void frmImageManager::AddImage() { AddImageFromFile(); }

void frmImageManager::AddImageFromFile() {
    CommonDialog cdlg;
    cdlg.Owner = this;
    cdlg.DialogTitle = QStringLiteral("Choose Image File");
    cdlg.CancelError = true;
    cdlg.FileName.clear();
    cdlg.Flags = CommonDialog::cdlOFNAllowMultiselect | CommonDialog::cdlOFNExplorer;
    cdlg.Filter = QStringLiteral("Supported Image Files (*.gif; *.jpg; *.png)|*.gif; *.jpg; *.png");
    try {
        cdlg.ShowOpen();
    } catch (const OrvError&) {
        return;  // Cancel
    }
    for (const QString& path : cdlg.FileNames) {
        const QString name = FileHandling::GetFileNameFromPath(path);
        if (name.toUpper() == QLatin1String("DOT.GIF")) {
            APIsConstants::ShowMessageBox(QStringLiteral("The image name \"dot.gif\" is reserved\r\nPlease use a different name."),
                                          48, QStringLiteral("Cannot Add Image"));
            continue;
        }
        if (ProjectImages.Add(path, false)) {
            AddAssetThumbnail(path);
            SetImageDetails(name, name, path, QStringLiteral("0 (not linked)"));
            LView->setCurrentItem(LView->topLevelItem(LView->topLevelItemCount() - 1));
            Constants::IsDirty = true;
            continue;
        }
        if (AskToReplace(name)) ReplaceProjectImage(name, path);
    }
    LView->setFocus();
    LView_Click();
}

bool frmImageManager::AskToReplace(const QString& name) {
    const int answer = APIsConstants::ShowMessageBox(
        QStringLiteral("An image with name \"") + name + QStringLiteral("\" already exists in your Project.\r\n\r\n"
                                                                        "Would you like to replace the existing image with the selected one?"),
        276, QStringLiteral("Image already exists"));
    return answer == APIsConstants::vbYes;
}

QTreeWidgetItem* frmImageManager::ReplaceProjectImage(const QString& name, const QString& path) {
    // The stored name is read before the entry goes, because the row is keyed by it: if Logo.png
    // gives way to logo.png, the row must be looked up as Logo.png.
    const ImagesObj::Entry old = ProjectImages.item(name);
    const QString oldName = old ? old->Name : name;
    // The old entry has to go first, because Add does not take a name that is already there.
    ProjectImages.Remove(name);
    ProjectImages.Add(path, false);
    AddAssetThumbnail(path);
    // The replaced image's row, found by its own name (row keys compare exactly).
    QTreeWidgetItem* row = Row(oldName);
    if (!row) row = Row(name);
    if (!row) {
        SetImageDetails(name, name, path, QStringLiteral("0 (not linked)"));
        row = LView->topLevelItem(LView->topLevelItemCount() - 1);
    }
    CImageInfo info;
    info.ReadImageInfo(path);
    row->setText(colName, name);
    row->setData(colName, RowKeyRole, name);
    row->setText(colDimensions, QString::number(info.Width()) + QStringLiteral(" x ") + QString::number(info.Height()));
    row->setText(colSize, SizeText(info.FileSize()));
    // The links already counted are kept and just the marker goes, so "3 Not Found!" becomes "3".
    row->setText(colLinks, row->text(colLinks).remove(QStringLiteral(" Not Found!")));
    for (int c = 0; c < 4; ++c) row->setToolTip(c, path);
    for (int i = 0; i < LView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = LView->topLevelItem(i);
        if (r->text(colName) == NoImage) SetRowIcon(r, QStringLiteral("noimage"));
        else if (r->text(colLinks).contains(QLatin1String("Not Found!"))) SetRowIcon(r, QStringLiteral("notfound"));
        else if (const ImagesObj::Entry image = ExactImage(r->text(colName))) SetRowIcon(r, image->Path);
    }
    LView->setCurrentItem(row);
    SetRowIcon(row, path);
    Constants::IsDirty = true;
    return row;
}

// The link text of the selected row picks the wording: "0 (not linked)" asks about a plain
// removal, "4 Not Found!" about clearing links, and "4" about removing the image together with its
// links. After a yes the same steps run for all three.
void frmImageManager::DeleteImage() {
    if (LView->topLevelItemCount() <= 1) return;
    QTreeWidgetItem* row = LView->currentItem();
    if (!row || !row->isSelected() || row->data(colName, RowKeyRole).toString() == NoImage) return;
    const QString n = row->text(colName);
    const QString links = row->text(colLinks);
    const QString quoted = u'"' + n + u'"';
    QString prompt, title = QStringLiteral("Remove Image");
    if (links == QLatin1String("0 (not linked)")) {
        prompt = QStringLiteral("Are you sure you want to remove the image ") + quoted + QStringLiteral(" from Project Assets?");
    } else if (links.contains(QLatin1String("Not Found"))) {
        title = QStringLiteral("Clear Links to Missing Image");
        prompt = QStringLiteral("You are about to clear all links to image ") + quoted +
                 QStringLiteral(" from your project.\r\n\r\nSelecting \"yes\", all properties linking to the selected "
                                "image will be set to [no image].\r\n\r\nAre you sure you want to clear all links to the "
                                "selected image?");
    } else {
        prompt = QStringLiteral("You are about to remove image ") + quoted +
                 QStringLiteral(" from Project Assets.\r\n\r\nSelecting \"yes\", the following actions will be "
                                "performed:\r\n\r\n- the image will be removed from Project Assets\r\n- all properties "
                                "linking to the image will be set to [no image]\r\n\r\nAre you sure you want to remove "
                                "the selected image?");
    }
    const int answer = APIsConstants::ShowMessageBox(prompt, 276, title);
    if (answer != APIsConstants::vbYes) return;

    // Each step goes on whatever the step before it met.
    const auto step = [](const auto& body) {
        try {
            body();
        } catch (const std::exception&) {
        }
    };
    step([] { UndoFeature::ResetUndoRedo(); });
    if (n == imageName_) Constants::PropertyValue = NoImage;
    // Members that name the image are set to "n" before its entry is removed, so that they do not
    // go on naming an image the project has lost.
    step([&] { ReplaceImageLinks(n); });
    step([&] {
        // A row for a missing image may come from a link alone and have no project entry, so the
        // entry is checked before removal.
        if (ExactImage(n)) ProjectImages.Remove(n);
    });
    step([] { TreeEditor::SynchronizeImagePropertiesWithTree(); });
    // Name and link text were copied above, so nothing reads the row after this. Deleting it also
    // takes it out of the list, and the item that is current then is selected for LView_Click.
    delete row;
    if (QTreeWidgetItem* current = LView->currentItem()) current->setSelected(true);
    LView_Click();
    step([] { TreeEditor::SetIsDirty(); });
}
