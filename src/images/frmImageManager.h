#pragma once
// The image manager in the least form the main window's image popup needs
// until image management is built: its source tabs (1 the project's images,
// 2 gallery bullets, 3 buttons, 4 TSL buttons, 5 textures), one gallery list
// per gallery tab whose entries carry the image file's full path, and the
// three image commands, which are recorded.
#include <QDialog>
#include <array>

class QListWidget;
class orvTabStrip;

class frmImageManager : public QDialog {
    Q_OBJECT
public:
    // The loaded window, created (hidden) when none is loaded.
    static frmImageManager* Instance();
    static bool IsLoaded();
    static void Unload();

    // Role of an entry's key: the full path of the image file.
    static constexpr int KeyRole = Qt::UserRole;

    orvTabStrip* TabImgNew;
    QListWidget* lvMain;                      // the project's images (tab 1)
    std::array<QListWidget*, 4> lvGallery{};  // tabs 2 to 5, index SelectedTab - 2
    // False: the project's images are read again the next time it is shown.
    bool MainPicturesLoaded = false;

    // The gallery list of the selected tab; nullptr on the project tab.
    QListWidget* SelectedGalleryList() const;

    // Lets the user choose an image file and adds it to the project's images.
    void AddImage();
    // Removes the selected image from the project's images (after a confirmation).
    void DeleteImage();
    // Removes every image that no property uses.
    void RemoveUnlinkedImages();

private:
    explicit frmImageManager(QWidget* owner = nullptr);
    void TabImgNew_TabClick(int& previousTab, int& newTab);
};
