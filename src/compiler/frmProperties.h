#pragma once
// "Project Properties": the project and compile settings of the open
// project.  A tree of pages at the left shows one page at a time; Help, OK,
// Cancel and Apply sit below.  Apply writes the inputs into the settings and
// keeps the window open; OK applies, then confirms the compile location
// (opened for compiling) or signals its opener; Cancel writes nothing.
//
// Openers load a fresh window (Load), set actionToDo ("", "compile" or
// "openurl"), may select a page node and show the Site_Root highlight, show
// it modally and then read the settings and the flags CompileConfirmed and
// PropertiesConfirmed; nothing else comes back.
//
// What the user types never leads a write astray: Apply refuses a menu name
// that is no plain file name and a subfolder that would lie outside Site_Root,
// says why and keeps the window open with nothing written.
#include <QDialog>
#include <array>

class LinkLabel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class orvButton;

class frmProperties : public QDialog {
    Q_OBJECT
public:
    // Set by this and the older-project dialog when the user confirms a
    // compile or the properties; cleared and read by the command that opened them.
    static bool CompileConfirmed;
    static bool PropertiesConfirmed;

    // The loaded window, created (hidden) when none is loaded.
    static frmProperties* Instance();
    // A freshly loaded window: the one loaded before, if any, is unloaded.
    static frmProperties* Load();
    static void Unload();

    // ---- working copies and the opener's request
    QString tmpLibraryPath;
    QString tmpImagesPath;
    QString tmpMenuPath;
    QString actionToDo;
    QString tmpFrameName;  // the frames wizard's answer

    // ---- page tree and pages
    QTreeWidget* tv1;                  // a node's key is its Qt::UserRole data
    std::array<QFrame*, 10> mFrame{};  // 0 the page area; 1-9 the pages
    std::array<QLabel*, 10> PageTitle{};
    // Overview
    std::array<LinkLabel*, 6> lbl2tv{};
    std::array<QLabel*, 6> Label31{};
    // Folders
    QLineEdit* txtWebsite;
    QPushButton* btnBrowse;
    QFrame* Shape1;  // highlight around the Site_Root row
    QRadioButton* OptName1;
    QRadioButton* OptName2;
    QLineEdit* txtMenuJs;
    std::array<QLabel*, 3> Label21{};
    QLineEdit* lblMenuSub;
    QLineEdit* lblLibraries;
    QLineEdit* lblImages;
    std::array<LinkLabel*, 3> btnAdvOptions{};
    // Cross-Frame Support
    QCheckBox* chkEnableCrossFrame;
    QLineEdit* txtSubmenusFrame;
    QPushButton* btnFindFrames;
    QLineEdit* txtSubmenusFrameOffset;
    QLabel* lblFrameOffset;                 // "Submenus Positioning Offset:"
    std::array<QLabel*, 3> lblCrossFrame{};  // the page's other captions
    // Optimization
    QCheckBox* chkIgnoreThirdState;
    LinkLabel* OptimiztionHelp;
    QCheckBox* chkComboFix;
    // FrontPage Support
    QCheckBox* chkFrontPage;
    // Advanced Scripting
    QPlainTextEdit* txtAdvanced;
    // RTL Languages Support
    QCheckBox* chkRTL;
    // Preview Panel Settings
    QFrame* picColor = nullptr;
    orvButton* btnColor = nullptr;
    QCheckBox* chkAutoRefresh;
    QComboBox* cmbEncode;
    // Project Info Settings
    QLineEdit* txtAuthorName;
    QLineEdit* txtAuthorUrl;
    QPlainTextEdit* txtDescr;
    QPlainTextEdit* txtNotes;
    // Buttons and the highlight's timer
    QPushButton* cmdHelp;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QTimer* Timer1;

    static constexpr int MaxNoteLength = 100;
    // The highlight's two border colours (0x00BBGGRR).
    static constexpr qint32 HighlightColor = 0xDBBBA4;
    static constexpr qint32 HighlightColor2 = 0xEEE3DC;

    // The help topic of the page shown.
    qint32 HelpContextID = 0;
    qint32 Shape1BorderColor() const { return shapeColor_; }
    qint32 SwatchColor() const { return swatchColor_; }

    // ---- page tree
    QTreeWidgetItem* Node(const QString& key) const;
    void SelectNode(const QString& key);
    QString SelectedKey() const;

    // ---- handlers
    void Form_Activate();
    void tv1_NodeClick(QTreeWidgetItem* node);
    void lbl2tv_Click(int index);
    void btnBrowse_Click();
    void btnAdvOptions_Click(int index);
    void ShowSubfolders();
    void chkEnableCrossFrame_Click();
    void btnFindFrames_Click();
    void btnColor_Click();
    void picColor_MouseMove();
    void Timer1_Timer();
    void cmdHelp_Click();
    // Apply: false (after telling the user) when an input is refused; then
    // nothing has been written.
    bool cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // What the Site_Root box shows while no folder is chosen.
    static QString NotSpecifiedText();
    // The question OK asks before a compile: the location (shortened for
    // display beyond 70 characters) and the file name.
    static QString CompileLocationQuestion(const QString& folder, const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit frmProperties(QWidget* parent = nullptr);
    void buildPages();
    void Form_Load();
    void setShapeColor(qint32 color);
    void setSwatchColor(qint32 color);
    void showSiteRoot(const QString& text, bool chosen);
    bool refusedInput();
    void updateLinks(const QString& menuSubfolder);

    QString LoadedMenuLocation;
    qint32 shapeColor_ = HighlightColor;
    qint32 swatchColor_ = 0xFFFFFF;
};
