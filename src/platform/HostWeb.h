#pragma once
// The web-editor host of the plug-in mode, as the plug-in tasks use it: an
// application with open webs, a web with its folders, files, navigation
// structure and a web window of page windows, each page window editing one
// page's body text.  Every call answers at once; a failure throws OrvError
// with the host's number (NoHost when there is no host, NoWeb when no web
// exists at an address).
//
// The one host here is the folder web (FolderWebHost.h); tests put their own
// factory in front of it.
#include <QString>
#include <functional>
#include <memory>

namespace HostWeb {

constexpr int NoHost = 429;
constexpr int NoWeb = int(0x80004005);
// The border numbers and the page properties the tasks use.
constexpr int BottomBorder = 8;
constexpr int ThemeNameProperty = 33554432;
constexpr int ThemeSettingsProperty = 4369;

class Application;
class Web;
class Folder;
class File;
class NavigationNode;
class WebWindow;
class PageWindow;
using ApplicationPtr = std::shared_ptr<Application>;
using WebPtr = std::shared_ptr<Web>;
using FolderPtr = std::shared_ptr<Folder>;
using FilePtr = std::shared_ptr<File>;
using NavigationNodePtr = std::shared_ptr<NavigationNode>;
using WebWindowPtr = std::shared_ptr<WebWindow>;
using PageWindowPtr = std::shared_ptr<PageWindow>;

class PageWindow {
public:
    virtual ~PageWindow() = default;
    // The web-relative address of the page shown.
    virtual QString Url() const = 0;
    // The page's body text: what lies between <body ...> and </body>.
    virtual QString BodyHtml() = 0;
    virtual void SetBodyHtml(const QString& html) = 0;
    // ThemeNameProperty: the theme's name, "none" without theme;
    // ThemeSettingsProperty: the theme's settings number as text.
    virtual QString ThemeProperty(int property) = 0;
    // "none" with 0 removes the theme.
    virtual void ApplyTheme(const QString& name, int settings) = 0;
    virtual int ViewMode() = 0;
    virtual void SetViewMode(int mode) = 0;
    // Writes the page (and its theme) to the web.
    virtual void Save(bool force) = 0;
    // Writes the whole page text to a local file.
    virtual void SaveAs(const QString& localPath, bool overwrite) = 0;
    // Closes the window; with false, unsaved changes are dropped.
    virtual void Close(bool save) = 0;
};

class WebWindow {
public:
    virtual ~WebWindow() = default;
    virtual int PageWindowCount() = 0;
    virtual PageWindowPtr PageWindowAt(int index) = 0;
    // The page window showing that address, or nullptr.
    virtual PageWindowPtr PageWindowFor(const QString& url) = 0;
    virtual PageWindowPtr ActivePageWindow() = 0;
    virtual void Close() = 0;
};

class File {
public:
    virtual ~File() = default;
    virtual QString Url() const = 0;
    // Open in a page window of the web window.
    virtual bool IsOpen() = 0;
    // The page's own setting of a shared border: "True", "False" or empty.
    virtual QString SharedBorder(int border) = 0;
    virtual void SetSharedBorder(int border, bool on) = 0;
    virtual void Delete() = 0;
    virtual void Rename(const QString& newUrl, bool updateLinks, bool overwrite) = 0;
    // Opens the page in a page window, which becomes the active one.
    virtual void Open() = 0;
};

class Folder {
public:
    virtual ~Folder() = default;
    // The file or subfolder of that web-relative name below this folder, or nullptr.
    virtual FilePtr FileNamed(const QString& name) = 0;
    virtual FolderPtr FolderNamed(const QString& name) = 0;
    // Copies a local file in under its own name (replacing one there).
    virtual void AddLocalFile(const QString& localPath, bool overwrite) = 0;
    virtual void AddFolder(const QString& name) = 0;
};

class NavigationNode {
public:
    virtual ~NavigationNode() = default;
    virtual int ChildCount() = 0;
    virtual NavigationNodePtr Child(int index) = 0;
    // The page's file, or nullptr.
    virtual FilePtr PageFile() = 0;
    virtual QString Label() = 0;
    virtual QString Url() = 0;
    virtual WebPtr OwnerWeb() = 0;
};

class Web {
public:
    virtual ~Web() = default;
    virtual QString Url() const = 0;
    // The file of that web-relative name, or nullptr.
    virtual FilePtr LocateFile(const QString& url) = 0;
    virtual FolderPtr RootFolder() = 0;
    virtual NavigationNodePtr NavigationRoot() = 0;
    virtual WebWindowPtr ActiveWebWindow() = 0;
    // Opens the page for editing; the page window holding it.
    virtual PageWindowPtr OpenPage(const QString& url, int viewMode) = 0;
    virtual void Refresh(bool full) = 0;
    virtual void Close() = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual int WebCount() = 0;
    // An open web, or nullptr.
    virtual WebPtr WebAt(int index) = 0;
    virtual WebWindowPtr ActiveWebWindow() = 0;
    // The link text an item gets for a page of the web.
    virtual QString LinkForPage(const WebPtr& web, const QString& pageUrl) = 0;
    // Opens the web at that address (NoWeb when there is none).
    virtual WebPtr OpenWeb(const QString& url) = 0;
};

// Creates the host's application object; OrvError NoHost when there is none.
ApplicationPtr CreateApplication();
using Factory = std::function<ApplicationPtr()>;
// Replaces the creation (empty: the folder web host).
void SetFactory(Factory factory);

} // namespace HostWeb
