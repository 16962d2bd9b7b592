#pragma once
// The image manager: chooses the image of one image property from the
// project's images (tab 1, "Project Assets") or the gallery (tabs 2 to 5),
// with the option that belongs to the kind of property, and hands the composed
// value back through Constants::PropertyValue.  It also carries the project's
// image-list commands (add, remove or clear the links of an image, remove the
// images nothing links to) and the link count of every project image.
//
// The window is made once and only hidden when it closes, so that its lists,
// thumbnails and option settings are found again at the next opening.
//
// The gallery: four categories of ready-made images in the program folder's
// "Image Gallery" folder, each read once into its own list of thumbnails
// when its tab is first shown.  A gallery row's text is the file name and
// its KeyRole the file's full path.
#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class RecordObj;
class orvButton;
class orvTabStrip;
class PictureBox;

class frmImageManager : public QDialog {
    Q_OBJECT
public:
    // The loaded window, created (hidden) when none is loaded.
    static frmImageManager* Instance();
    static bool IsLoaded();
    static void Unload();

    // Role of a gallery entry's key: the full path of the image file.
    static constexpr int KeyRole = Qt::UserRole;
    // Roles of a project row: its key (the image's file name) and the key of
    // its thumbnail (the image's path, "notfound" or "noimage").
    static constexpr int RowKeyRole = Qt::UserRole + 1;
    static constexpr int IconKeyRole = Qt::UserRole + 2;
    // Roles of a gallery row: its "w x h" and "n Kb" texts.
    static constexpr int DimensionsRole = Qt::UserRole + 3;
    static constexpr int SizeRole = Qt::UserRole + 4;
    // Columns of the project list.
    enum Column { colName = 0, colDimensions = 1, colSize = 2, colLinks = 3 };

    // False: the project list is filled anew at the next refresh.
    bool MainPicturesLoaded = false;
    // The kind of image property edited, 0 to 6 (set before InitializeForm).
    int TypeOfImage = 0;

    void DeleteImage();
    void AddImage();
    // Prepares the window for the property whose value is in PropertyValue.
    void InitializeForm();
    void RemoveUnlinkedImages();
    // The wait window's task "LoadAssets".
    void RefreshAssetFolder();

    // The gallery list of the selected tab; nullptr on the project tab.
    QListWidget* SelectedGalleryList() const;

    // ---- the gallery, by category 0 to 3 (the tab number minus 2)
    // The wait window's task "LoadPictures": reads the category's folder
    // into its list.  A file that cannot be decoded gets no row.
    void AddGalleryImages(int index);
    // The category's folder: the gallery root and the folder name.
    QString GalleryFolder(int index) const;
    // A category's thumbnail by key (the file's full path, or "dummyvelmar",
    // the placeholder); a null pixmap when there is none.
    QPixmap GalleryThumbnail(int index, const QString& key) const;
    std::array<bool, 4> GalleryLoaded{};
    std::array<int, 4> GalleryNameWidth{};  // the widest file name, in twips
    std::array<int, 4> GallerySelIndex{};   // the row last clicked, from 1; 0 for none
    void LView2_Click(int index);
    void LView2_DblClick(int index);
    // The mouse went down on a gallery list at a position (viewport pixels).
    void LView2_MouseDown(int index, Qt::MouseButton button, const QPoint& pos);

    // Shows the image popup menu at a screen position (tests read it).
    using PopupHandler = std::function<void(QMenu* menu, const QPoint& at)>;
    static void SetPopupHandler(PopupHandler handler);

    // ---- geometry, in twips
    // Where the preview picture of an image of that size goes in the preview frame.
    static QRect PreviewRect(int widthTwips, int heightTwips);
    // Where a thumbnail of that size is painted in its 1200-twip square.
    static QRect ThumbnailRect(int widthTwips, int heightTwips);
    // The "Size" cell of a file of that many bytes.
    static QString SizeText(qint64 bytes);
    // The text shortened with "..." near its middle until it fits the width
    // (twips) in the window's font; the text with nothing left to cut ends it.
    QString FitTextWithEllipsis(const QString& text, int widthTwips) const;

    // ---- link count and replacement
    // Sets every image property of the tree and of the styles that names the
    // image to "n".  Raises the records' error when one fails.
    static void ReplaceImageLinks(const QString& imageName);

    // ---- controls
    orvTabStrip* TabImgNew;
    QTreeWidget* LView;                       // the project's images (tab 1)
    std::array<QListWidget*, 4> lvGallery{};  // tabs 2 to 5, index SelectedTab - 2
    QComboBox* cmbView;
    QGroupBox* Frame1;                        // "Preview"
    PictureBox* Picture1;                     // the preview, scaled
    PictureBox* Picture2;                     // the image at its natural size (hidden)
    QLabel* lblDim;
    QFrame* Picture7;                         // the folder bar
    QLabel* Label5;                           // the image's folder
    QPushButton *cmdSelect, *cmdCancel, *cmdHelp, *cmdInsert, *cmdRefresh;
    orvButton* cmdTSL;
    // option frames
    QFrame *ItemImageFrame, *HasSubmenuFrame, *LeftRightFrame, *BGFrame, *BGGroupFrame;
    QLabel *Label2, *Label3, *Label12, *Label13;
    QComboBox* cmbAlign;
    QLabel *Label7, *Label6;
    QRadioButton *ItemHasOption1, *ItemHasOption2;
    QLabel *Label8, *Label9, *Label10, *lblWidth, *lblHeight, *Label1;
    QRadioButton *LeftRightOption1, *LeftRightOption2;
    QLineEdit *txtWidth, *txtHeight;
    orvButton* cmdReset;
    QLabel* Picture8;                         // help icons of the size and the tiling frames
    QLabel* Picture9;
    QLabel *Label11, *Label14, *Label4;
    QRadioButton *BGOption1, *BGOption2;
    QLabel *Label17, *Label18;

    // The row of a key (case counts), or nullptr.
    QTreeWidgetItem* Row(const QString& key) const;
    QString FolderLabelText;  // the full folder that Label5 shows shortened
    float ScaleFactor = 1.0f;

    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdRefresh_Click();
    void LView_Click();
    void LView_DblClick();
    // The mouse went down on the list at a position (viewport pixels).
    void LView_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void Label5_Click();
    void Picture8_Click();
    void Picture9_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit frmImageManager(QWidget* owner = nullptr);
    void buildOptionFrames(QWidget* column);
    void buildGalleryLists(QVBoxLayout* column);
    // The main window's image popup at a screen position, until it closes when asked.
    void ShowImagePopup(const QPoint& at, bool waitForIt);
    // The gallery category whose list has that viewport, or -1.
    int GalleryListOf(const QObject* viewport) const;
    void TabImgNew_TabClick(int& previousTab, int& newTab);
    void cmbView_Click();
    void ApplyGalleryView(int index);
    void AddGalleryThumbnail(const QString& fileName, const QString& folderName, int index);
    void CopyGalleryImageToProject(int index);
    // Shows the picture at path in the preview box; false when it cannot be read.
    bool ShowPreview(const QString& path, const QString& dimensions);
    void LeftRightOption1_Click();
    void LeftRightOption2_Click();
    void cmdReset_Click();
    void ValidateSize(QLineEdit* box);
    void OpenHelp(int context);
    void ShowFolderLabel();
    void RunWait(const QString& task, int category = 0);
    void hideWindow(int result);

    void AddImageFromFile();
    void AddAssetThumbnail(const QString& path);
    // The 80 x 80 thumbnail of a file; false when its picture cannot be read.
    bool MakeThumbnail(const QString& path, QPixmap& square);
    // The project image of that name (any case) now refers to path; its row
    // takes the new name, dimensions and size and keeps its link count.
    QTreeWidgetItem* ReplaceProjectImage(const QString& name, const QString& path);
    // Asks whether the project image of that name is to be replaced.
    bool AskToReplace(const QString& name);
    void SetImageDetails(const QString& key, const QString& text, const QString& iconKey, const QString& links);
    void SetRowIcon(QTreeWidgetItem* row, const QString& iconKey);
    // Loads a file at its natural size into Picture2; false when it cannot be read.
    bool LoadNatural(const QString& path);
    void CountImageLinks();
    void AddImageLink(const QString& name);

    QHash<QString, QPixmap> iml;   // thumbnails by path, "noimage", "notfound"
    std::array<QHash<QString, QPixmap>, 4> iml2;  // the gallery's thumbnails by path
    QString imageName_;            // the image the property named on opening
    QString galleryFolder_;
    bool mouseDownOnItem_ = false;
    bool closing_ = false;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
