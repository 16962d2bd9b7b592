// The image manager's gallery: four categories of ready-made images in the
// program folder, each read once into its own list of thumbnails, and the
// step that makes a chosen gallery image one of the project's images.
#include "images/frmImageManager.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "model/CImageInfo.h"
#include "model/ImagesObj.h"
#include "platform/PictureBox.h"
#include "toolkit/MainActions.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using Constants::ProjectImages;

namespace {
constexpr int TwipsPerPixel = 15;
constexpr int ThumbPixels = 80;
constexpr int SmallIcon = 16;
// The widths of the name, dimensions and size columns of the "Details" view.
constexpr int DetailWidths[] = {1800 / TwipsPerPixel, 1300 / TwipsPerPixel, 1000 / TwipsPerPixel};
// A category's index picks its folder name here and its entries in lvGallery, iml2 and the other
// per-category arrays, so the order must stay the same for all of them.
const char* const FolderNames[] = {"Bullets", "Buttons", "TSL Buttons", "Textures"};
const QString Placeholder = QStringLiteral("dummyvelmar");

bool ValidCategory(int index) { return index >= 0 && index < 4; }

// In the "Details" view a gallery row shows its name, dimensions and size
// side by side; the other views draw the row as the list does.
class GalleryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by ApplyGalleryView; paint and sizeHint both read it, so the list has to be laid out
    // again after it changes.
    bool details = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!details) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The base class paints the icon and name inside a copy of the option narrowed to the
        // first column, which keeps a long name out of the other two.
        QStyleOptionViewItem name(option);
        name.rect.setWidth(DetailWidths[0]);
        QStyledItemDelegate::paint(painter, name, index);
        const bool selected = option.state & QStyle::State_Selected;
        QRect rest = option.rect.adjusted(DetailWidths[0], 0, 0, 0);
        // The base class has highlighted only the narrowed name part, so the rest of a selected
        // row is filled here.
        if (selected) painter->fillRect(rest, option.palette.brush(QPalette::Highlight));
        painter->save();
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int roles[] = {frmImageManager::DimensionsRole, frmImageManager::SizeRole};
        for (int c = 0; c < 2; ++c) {
            const QRect cell(rest.x() + 4, rest.y(), DetailWidths[c + 1] - 8, rest.height());
            painter->drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
                              option.fontMetrics.elidedText(index.data(roles[c]).toString(), Qt::ElideRight, cell.width()));
            // Moving the left edge leaves the right edge in place, so the next cell starts where
            // this column ends.
            rest.setLeft(rest.left() + DetailWidths[c + 1]);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The columns come to 120 + 86 + 66 = 272 pixels, since the twip widths are divided as
        // whole numbers.
        if (details) size.setWidth(DetailWidths[0] + DetailWidths[1] + DetailWidths[2]);
        return size;
    }
};
} // namespace

QString frmImageManager::GalleryFolder(int index) const {
    // The name is appended without a separator, so galleryFolder_ has to end with one. An index
    // outside 0 to 3 gives an empty string.
    return ValidCategory(index) ? galleryFolder_ + QLatin1String(FolderNames[index]) : QString();
}

QPixmap frmImageManager::GalleryThumbnail(int index, const QString& key) const {
    return ValidCategory(index) ? iml2[std::size_t(index)].value(key) : QPixmap();
}

void frmImageManager::AddGalleryImages(int index) {
    if (!ValidCategory(index)) return;
    const auto i = std::size_t(index);
    // Set before the folder is read, so an empty or absent folder also counts as loaded. The flag
    // is not tested here: a further call rebuilds the category from the start.
    GalleryLoaded[i] = true;
    GalleryNameWidth[i] = 0;
    QListWidget* list = lvGallery[i];
    // Filling the list is not a click on its rows.
    const QSignalBlocker quiet(list);
    list->clear();
    iml2[i].clear();
    QPixmap blank(ThumbPixels, ThumbPixels);
    blank.fill(Qt::white);
    // This blank square has a key but no list row, so the thumbnail map holds one entry more than
    // the list.
    iml2[i].insert(Placeholder, blank);
    const QString folderName = QLatin1String(FolderNames[i]);
    const QDir folder(galleryFolder_ + folderName);
    for (const char* pattern : {"*.gif", "*.jpg", "*.jpeg", "*.png"}) {
        // Plain files only: a link could lead the gallery out of its folder.
        QStringList names = folder.entryList({QLatin1String(pattern)}, QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                                             QDir::NoSort);
        // Sorting is done within one pattern, so GIF files come before JPEG and PNG files. QString
        // compares by character code, which puts "Zoo.gif" ahead of "apple.gif".
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            try {
                AddGalleryThumbnail(name, folderName, index);
            } catch (...) {
                // A file the readers refuse gets no row; the rest are still listed.
            }
        }
    }
    // Comes after the loop because the list view's cell width depends on the widest name found
    // there.
    ApplyGalleryView(index);
}

void frmImageManager::AddGalleryThumbnail(const QString& fileName, const QString& folderName, int index) {
    const auto i = std::size_t(index);
    const QString path = galleryFolder_ + folderName + u'/' + fileName;
    // A row's key is unique.
    if (iml2[i].contains(path)) return;
    QPixmap square;
    // Leaving before the map or the list is touched keeps the two in step: a file without a
    // thumbnail gets neither an entry nor a row.
    if (!MakeThumbnail(path, square)) return;
    CImageInfo info;
    info.ReadImageInfo(path);
    iml2[i].insert(path, square);
    const int width = fontMetrics().horizontalAdvance(fileName) * TwipsPerPixel;
    // The width is kept in twips and capped at 32767; a name 100 pixels wide is stored as 1500.
    if (width > GalleryNameWidth[i]) GalleryNameWidth[i] = std::min(width, 32767);
    // Passing the list to the constructor appends the row. The path stored under KeyRole is also
    // its key in iml2, and the other two roles supply the extra columns of the "Details" view.
    auto* row = new QListWidgetItem(QIcon(square), fileName, lvGallery[i]);
    row->setData(KeyRole, path);
    row->setData(DimensionsRole, QString::number(info.Width()) + QStringLiteral(" x ") + QString::number(info.Height()));
    row->setData(SizeRole, SizeText(info.FileSize()));
    row->setToolTip(fileName);
}

void frmImageManager::ApplyGalleryView(int index) {
    QListWidget* list = lvGallery[std::size_t(index)];
    const QString view = cmbView->currentText();
    // The cast relies on buildGalleryLists having given each list this delegate. The index is not
    // checked here, so callers must pass a valid category.
    auto* rows = static_cast<GalleryRowDelegate*>(list->itemDelegate());
    rows->details = view == QLatin1String("Details");
    if (view == QLatin1String("Thumbnails")) {
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(ThumbPixels, ThumbPixels));
        // An empty size switches the fixed grid off, which clears the cell size that the wrapped
        // list view sets below.
        list->setGridSize(QSize());
        list->setWordWrap(true);
        return;
    }
    list->setViewMode(QListView::ListMode);
    list->setIconSize(QSize(SmallIcon, SmallIcon));
    list->setFlow(QListView::TopToBottom);
    list->setWordWrap(false);
    if (rows->details) {
        list->setWrapping(false);
        list->setGridSize(QSize());
    } else {
        // The list's columns are as wide as its widest file name.
        list->setWrapping(true);
        const int height = std::max(SmallIcon, list->fontMetrics().height()) + 4;
        // Rounds twips up to whole pixels: 1500 gives 100, and the capped 32767 gives 2185. The
        // cell then adds 16 for the icon and 16 for spacing, so 100 becomes 132.
        const int nameWidth = (GalleryNameWidth[std::size_t(index)] + TwipsPerPixel - 1) / TwipsPerPixel;
        list->setGridSize(QSize(SmallIcon + nameWidth + 16, height));
    }
    // The delegate's flag is a plain field the view knows nothing about, so the layout is
    // requested explicitly to pick up the new row sizes.
    list->doItemsLayout();
}

// Connected to the selection change, so it also runs for keyboard moves and when code selects a
// row. An empty list or a missing current row leaves the preview as it was.
void frmImageManager::LView2_Click(int index) {
    if (!ValidCategory(index)) return;
    QListWidget* list = lvGallery[std::size_t(index)];
    if (list->count() == 0) return;
    QListWidgetItem* row = list->currentItem();
    if (!row) return;
    // The scale and the size labels are reset before the new preview is shown, so nothing carries
    // over from the image before.
    ScaleFactor = 1.0f;
    lblWidth->clear();
    lblHeight->clear();
    list->scrollToItem(row);
    ShowPreview(row->data(KeyRole).toString(), row->data(DimensionsRole).toString());
    cmdSelect->setEnabled(true);
    // Stored counting from 1, so the first row is saved as 1.
    GallerySelIndex[std::size_t(index)] = list->row(row) + 1;
}

void frmImageManager::LView2_DblClick(int) {
    // Uses what the latest mouse press recorded, so a double click on the empty part of the list
    // selects nothing.
    if (mouseDownOnItem_) cmdSelect_Click();
}

void frmImageManager::LView2_MouseDown(int index, Qt::MouseButton button, const QPoint& pos) {
    if (!ValidCategory(index)) return;
    QListWidget* list = lvGallery[std::size_t(index)];
    // The position must be in viewport coordinates, as itemAt expects; the popup maps the same
    // point to the screen.
    QListWidgetItem* row = list->itemAt(pos);
    QAction* editTsl = MainActions::Find(QStringLiteral("mnuEdiTSL"));
    if (button == Qt::RightButton && TabImgNew->SelectedTab() == 4 && row && editTsl) {
        // The gallery's one command: edit the button in its own program.
        editTsl->setVisible(true);
        editTsl->setEnabled(true);
        for (const char* name : {"mnuAddImage", "mnuDeleteImage", "mnuRemoveUnlinkedImages"})
            MainActions::Find(QLatin1String(name))->setVisible(false);
        // Making the row current before the popup opens means the menu applies to the row under
        // the mouse, not to the one selected earlier.
        list->setCurrentItem(row);
        ShowImagePopup(list->viewport()->mapToGlobal(pos), true);
    }
    mouseDownOnItem_ = row != nullptr;
    // Reached after left presses and presses on empty space too, so the command ends up hidden
    // whatever was pressed.
    if (editTsl) editTsl->setVisible(false);
}

// Tries to add the selected gallery file as a new project image; if Add declines, the user is
// asked whether to replace the one with that name. Without a selected row nothing happens.
void frmImageManager::CopyGalleryImageToProject(int index) {
    if (!ValidCategory(index)) return;
    QListWidget* list = lvGallery[std::size_t(index)];
    QListWidgetItem* selected = list->count() > 0 ? list->currentItem() : nullptr;
    if (!selected) return;
    // The image is not copied: the project's image refers to the gallery file.
    const QString path = selected->data(KeyRole).toString();
    const QString name = selected->text();
    if (ProjectImages.Add(path, false)) {
        const QString n = FileHandling::GetFileNameFromPath(path);
        // The image has already been added at this point, so a file that has disappeared still
        // gets its details, marked as not found.
        if (!n.isEmpty() && !path.isEmpty() && FileHandling::FileExists(path)) {
            AddAssetThumbnail(path);
            SetImageDetails(n, n, path, QStringLiteral("0 (not linked)"));
        } else {
            SetImageDetails(n, n, QStringLiteral("notfound"), QStringLiteral("0 Not Found!"));
        }
        // The project's tab is brought forward and the new row made current before cmdSelect_Click
        // runs, so that the selection is in place when it does.
        TabImgNew->setSelectedTab(1);
        LView->setCurrentItem(Row(name));
        cmdSelect_Click();
        return;
    }
    // Declining ends the step with the project and the selected tab unchanged.
    if (!AskToReplace(name)) return;
    // A gallery file gone since the listing never takes the place of a good image.
    if (!FileHandling::FileExists(path)) {
        APIsConstants::ShowMessageBox(QStringLiteral("The image file \"") + path +
                                          QStringLiteral("\" cannot be found.\r\n\r\nThe image in your Project is kept."),
                                      48, QStringLiteral("Image not found"));
        return;
    }
    QTreeWidgetItem* row = ReplaceProjectImage(name, path);
    TabImgNew->setSelectedTab(1);
    LView->setCurrentItem(row);
    // A replaced image is shown as if its row had been clicked; unlike an added one, it does not
    // go on to cmdSelect_Click.
    LView_Click();
}

void frmImageManager::buildGalleryLists(QVBoxLayout* column) {
    for (std::size_t i = 0; i < lvGallery.size(); ++i) {
        QListWidget* list = new QListWidget(this);
        lvGallery[i] = list;
        list->setObjectName(QStringLiteral("lvGallery%1").arg(i));
        // The list is the delegate's parent and so deletes it; setItemDelegate alone does not take
        // ownership.
        list->setItemDelegate(new GalleryRowDelegate(list));
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        list->setUniformItemSizes(true);
        list->hide();
        // Mouse events of a scrolling list arrive at its viewport, so the filter is installed
        // there and not on the list itself.
        list->viewport()->installEventFilter(this);
        // The lambda captures this copy by value, so each list keeps reporting its own category
        // after the loop has moved on.
        const int index = int(i);
        connect(list, &QListWidget::itemSelectionChanged, this, [this, index] { LView2_Click(index); });
        column->addWidget(list, 1);
    }
}
