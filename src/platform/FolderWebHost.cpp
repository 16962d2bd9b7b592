/*
 * Plays a web host on plain folders: a web is a directory, its pages are files in it, and page
 * settings and the navigation structure lie in two files at its root. The application opens webs,
 * a web hands out files, folders, page windows and navigation nodes, and names pass through
 * ResolveInWeb before they touch the disk. All of them share one State, which logs operations and
 * can make a chosen one fail. Page edits stay in memory until the page is saved.
 */
#include "platform/FolderWebHost.h"

#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "projectfile/WellFormedXml.h"
#include "publish/BodyTag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <pugixml.hpp>
#include <vector>

using namespace HostWeb;

namespace HostWeb {
namespace {
// A static inside a function is built on first use, so a factory can be set even while other
// statics are still being initialised.
Factory& factory() {
    static Factory f;
    return f;
}
} // namespace

// An empty factory means the folder host, so SetFactory with an empty function brings the default
// back.
ApplicationPtr CreateApplication() {
    if (factory()) return factory()();
    return std::make_shared<FolderWebHost::HostApplication>();
}

void SetFactory(Factory f) { factory() = std::move(f); }
} // namespace HostWeb

namespace FolderWebHost {

namespace {
const QString NavigationFile = QStringLiteral("_nav.xml");
const QString PropertiesFile = QStringLiteral("_pageprops.ini");

// Both kinds of slash mean the same in a name: "images\a.gif" becomes "images/a.gif". Urls are
// kept and compared in this form.
QString cleanRelative(const QString& name) {
    QString n = name;
    n.replace(u'\\', u'/');
    return n;
}

// Raises and does not come back, so callers need no return after it. The reason is a sentence's
// end without its full stop: "../a" with "leads out of the web" reads: The name "../a" leads out
// of the web.
[[noreturn]] void refuseName(const QString& name, const QString& why) {
    RaiseError(ErrNo::BadFileNameOrNumber, QStringLiteral("The name \"") + name + QStringLiteral("\" ") + why + u'.');
}
} // namespace

// Turns a name within the web into a full path, or raises an error. An empty name gives the root
// folder itself.
QString ResolveInWeb(const QString& root, const QString& webRelative) {
    const QString name = cleanRelative(webRelative);
    // The colon test catches drive names such as "C:a.htm", which do not count as absolute paths
    // on every platform.
    if (name.startsWith(u'/') || QDir::isAbsolutePath(name) || (name.size() >= 2 && name[1] == u':'))
        refuseName(webRelative, QStringLiteral("is not a name inside the web"));
    // Any ".." part is refused, even in "a/../b", which would stay inside. Only a whole part
    // counts, so "a..b.htm" passes.
    for (const QString& part : name.split(u'/'))
        if (part == QLatin1String("..")) refuseName(webRelative, QStringLiteral("leads out of the web"));
    const QString base = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString path = QDir::cleanPath(base + u'/' + name);
    // A link inside the web may point anywhere, and one that points nowhere
    // yet makes a write create its target: what the path reaches must lie in
    // the web, for reading and writing alike.
    if (FileHandling::ReachedPath(base).isEmpty() || FileHandling::ReachedPath(path).isEmpty())
        refuseName(webRelative, QStringLiteral("is reached through links that go round in a loop"));
    if (!FileHandling::ReachesInto(path, base)) refuseName(webRelative, QStringLiteral("leads out of the web"));
    return path;
}

// ---------------------------------------------------------------- shared state

class FolderWeb;
class FolderWebWindow;

// What a planned failure raises, and how many more times it does so; with times at 0 or below it
// does not run out.
struct Failure {
    int number;
    QString description;
    int times;
};

// Shared by the host, its webs, their windows and pages. The webs in the list hold this state in
// turn, a cycle that the host's destructor breaks. The active window is held weakly, so it can go
// with its web.
struct State {
    QStringList log;
    QHash<QString, Failure> failures;
    std::vector<std::shared_ptr<FolderWeb>> webs;
    std::weak_ptr<FolderWebWindow> activeWindow;

    // Called at the start of an operation, before it changes anything, so a planned failure leaves
    // files and fields as they were. The log line comes first and therefore names failed
    // operations too. Failures are found by the operation alone; the argument only goes into the
    // log.
    void hit(const QString& operation, const QString& argument = QString()) {
        log << (argument.isEmpty() ? operation : operation + u' ' + argument);
        auto it = failures.find(operation);
        if (it == failures.end()) return;
        // Copied because the entry may be erased before its values are raised. With times 2 the
        // first hit leaves 1, the second reaches 0, erases the entry and still raises, and the
        // third passes.
        const Failure f = *it;
        if (it->times > 0 && --it->times == 0) failures.erase(it);
        RaiseError(f.number, f.description);
    }
};

// ---------------------------------------------------------------- page properties

class PageProperties {
public:
    // Reads sections named after pages, with key=value lines below them. Lines before the first
    // section, without "=" or without a key are passed over.
    void Load(const QString& path) {
        pages_.clear();
        // One that cannot be read (a FIFO or a device in its place included)
        // counts as absent: the web opens without page properties.
        QByteArray bytes;
        if (!FileHandling::ReadRegularFile(path, bytes)) return;
        QString page;
        for (const QByteArray& raw : bytes.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                page = line.mid(1, line.size() - 2);
                continue;
            }
            const int eq = line.indexOf(u'=');
            // Only the first "=" divides the line, so " Theme = a=b" is stored as key "theme" with
            // value "a=b". Keys become lower case here, so code that asks for one must spell it in
            // lower case.
            if (eq > 0 && !page.isEmpty()) pages_[page][line.left(eq).trimmed().toLower()] = line.mid(eq + 1).trimmed();
        }
    }
    // Writes the whole map, not just the page that changed. Pages without values are left out, and
    // the map's sorted order makes equal contents give equal bytes.
    void Save(const QString& path) const {
        QByteArray out;
        for (auto page = pages_.cbegin(); page != pages_.cend(); ++page) {
            if (page->isEmpty()) continue;
            out += '[' + page.key().toUtf8() + "]\n";
            for (auto v = page->cbegin(); v != page->cend(); ++v) out += v.key().toUtf8() + '=' + v->toUtf8() + '\n';
        }
        QString error;
        if (!FileHandling::ReplaceFile(path, out, &error))
            RaiseError(ErrNo::PathFileAccess, PropertiesFile + QStringLiteral(": ") + error);
    }
    QString Value(const QString& page, const QString& key) const { return pages_.value(page).value(key); }
    // An empty value removes the key, so absent and empty read the same through Value.
    void SetValue(const QString& page, const QString& key, const QString& value) {
        if (value.isEmpty())
            pages_[page].remove(key);
        else
            pages_[page][key] = value;
    }
    // Takes the old section out and puts it in the new name's place, replacing whatever that name
    // had. A page without properties leaves an empty section, which Save skips.
    void Rename(const QString& from, const QString& to) { pages_[to] = pages_.take(from); }
    void Remove(const QString& page) { pages_.remove(page); }

private:
    QMap<QString, QMap<QString, QString>> pages_;
};

// ---------------------------------------------------------------- page windows

class FolderPage : public PageWindow {
public:
    FolderPage(std::shared_ptr<State> state, std::shared_ptr<FolderWeb> web, const QString& url);

    QString Url() const override { return url_; }
    QString BodyHtml() override {
        state_->hit(QStringLiteral("BodyHtml"), url_);
        return text_.mid(bodyStart_, bodyEnd_ - bodyStart_);
    }
    // Replaces only the text between the body marks and moves the end mark along: with marks 12
    // and 14, a new body of 5 characters puts the end at 17, so the next BodyHtml returns just
    // what was set.
    void SetBodyHtml(const QString& html) override {
        state_->hit(QStringLiteral("SetBodyHtml"), url_);
        text_ = text_.left(bodyStart_) + html + text_.mid(bodyEnd_);
        bodyEnd_ = bodyStart_ + int(html.size());
    }
    QString ThemeProperty(int property) override {
        state_->hit(QStringLiteral("ThemeProperty"), QString::number(property));
        if (property == ThemeNameProperty) return theme_;
        if (property == ThemeSettingsProperty) return QString::number(themeSettings_);
        return QString();
    }
    // Changes the fields only; Save stores them. An empty name means "none", and "none" forces the
    // settings to 0.
    void ApplyTheme(const QString& name, int settings) override {
        state_->hit(QStringLiteral("ApplyTheme"), name);
        theme_ = name.isEmpty() ? QStringLiteral("none") : name;
        themeSettings_ = theme_ == QLatin1String("none") ? 0 : settings;
    }
    int ViewMode() override { return viewMode_; }
    void SetViewMode(int mode) override { viewMode_ = mode; }
    void Save(bool force) override;
    // Writes a copy to any local path, not held to the web's folder. The page keeps its url, and
    // its properties are not written.
    void SaveAs(const QString& localPath, bool overwrite) override {
        state_->hit(QStringLiteral("SaveAs"), localPath);
        if (!overwrite && QFileInfo::exists(localPath)) RaiseError(58, QStringLiteral("File already exists"));
        QString error;
        if (!FileHandling::ReplaceFile(localPath, text_.toLatin1(), &error)) RaiseError(ErrNo::PathFileAccess, error);
    }
    void Close(bool save) override;

private:
    // Without a complete body tag the whole text counts as the body, as it does for a new, empty
    // page.
    void findBody() {
        const HtmlPage::BodyTag body = HtmlPage::FindBodyTag(text_);
        if (!body.Complete()) {
            bodyStart_ = 0;
            bodyEnd_ = int(text_.size());
            return;
        }
        bodyStart_ = int(body.End);
        // The last closing tag is taken, in any case. A missing one gives -1 and one before the
        // body tag lies below bodyStart_; in both cases the body runs to the end of the text.
        const int close = int(text_.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive));
        bodyEnd_ = close >= bodyStart_ ? close : int(text_.size());
    }

    std::shared_ptr<State> state_;
    // Weak, because the web holds its window and the window holds this page; a shared pointer here
    // would close the ring and none of them would be freed.
    std::weak_ptr<FolderWeb> web_;
    QString url_;
    QString text_;
    int bodyStart_ = 0;
    int bodyEnd_ = 0;
    QString theme_;
    int themeSettings_ = 0;
    int viewMode_ = 0;
};

// The open pages of one web, ordered so that the one opened or reopened last is at the back and
// counts as active.
class FolderWebWindow : public WebWindow {
public:
    explicit FolderWebWindow(std::shared_ptr<State> state) : state_(std::move(state)) {}
    int PageWindowCount() override { return int(pages_.size()); }
    PageWindowPtr PageWindowAt(int index) override {
        if (index < 0 || index >= int(pages_.size())) RaiseError(ErrNo::SubscriptOutOfRange);
        return pages_[size_t(index)];
    }
    // The name is compared exactly after its slashes are unified, so case matters; a page that is
    // not open gives null.
    PageWindowPtr PageWindowFor(const QString& url) override {
        for (const auto& p : pages_)
            if (p->Url() == cleanRelative(url)) return p;
        return nullptr;
    }
    PageWindowPtr ActivePageWindow() override { return pages_.empty() ? nullptr : pages_.back(); }
    // Drops the pages without saving them. The window object stays with its web and is put back in
    // use by the next OpenPage.
    void Close() override {
        state_->hit(QStringLiteral("CloseWebWindow"));
        pages_.clear();
        closed = true;
    }
    // Erasing first moves a page that is already open to the back instead of listing it twice.
    // Pass a pointer of your own, not a reference into pages_, since the erase shifts the
    // elements.
    void Add(const PageWindowPtr& page) {
        std::erase(pages_, page);
        pages_.push_back(page);
    }
    void Remove(const PageWindow* page) {
        std::erase_if(pages_, [&](const PageWindowPtr& p) { return p.get() == page; });
    }
    bool closed = false;

private:
    std::shared_ptr<State> state_;
    std::vector<PageWindowPtr> pages_;
};

// ---------------------------------------------------------------- webs, folders, files

class FolderWeb : public Web, public std::enable_shared_from_this<FolderWeb> {
public:
    // window_ is built from the member state_, as the parameter has been moved from by then. This
    // works because state_ is declared before window_.
    FolderWeb(std::shared_ptr<State> state, const QString& url, const QString& root)
        : state_(std::move(state)), url_(url), root_(root), window_(std::make_shared<FolderWebWindow>(state_)) {
        // A properties file that leads out of the web is not read; writing it
        // is refused when a change needs it.
        try {
            properties.Load(Resolve(PropertiesFile));
        } catch (const OrvError&) {
        }
    }

    QString Url() const override { return url_; }
    FilePtr LocateFile(const QString& url) override;
    FolderPtr RootFolder() override;
    NavigationNodePtr NavigationRoot() override;
    WebWindowPtr ActiveWebWindow() override { return window_->closed ? nullptr : window_; }
    // A page that is already open comes back with its unsaved text and its own view mode; viewMode
    // applies to a new window only. If the new page cannot be read, the error leaves the window as
    // it was.
    PageWindowPtr OpenPage(const QString& url, int viewMode) override {
        state_->hit(QStringLiteral("OpenPage"), url);
        const QString name = cleanRelative(url);
        if (PageWindowPtr open = window_->PageWindowFor(name)) {
            window_->Add(open);
            return open;
        }
        auto page = std::make_shared<FolderPage>(state_, shared_from_this(), name);
        page->SetViewMode(viewMode);
        window_->closed = false;
        window_->Add(page);
        return page;
    }
    void Refresh(bool) override { state_->hit(QStringLiteral("Refresh")); }
    void Close() override;

    QString Resolve(const QString& name) const { return ResolveInWeb(root_, name); }
    // The properties file's path; OrvError when it leads out of the web.
    QString PropertiesPath() const { return Resolve(PropertiesFile); }
    void SaveProperties() { properties.Save(PropertiesPath()); }
    std::shared_ptr<FolderWebWindow> Window() const { return window_; }
    std::shared_ptr<State> StateOf() const { return state_; }
    PageProperties properties;

private:
    std::shared_ptr<State> state_;
    QString url_;
    QString root_;
    std::shared_ptr<FolderWebWindow> window_;
};

// An empty folder adds no slash, since ResolveInWeb refuses names that start with one: "" and
// "a.gif" give "a.gif", "images" and "a.gif" give "images/a.gif".
QString joinRelative(const QString& folder, const QString& name) {
    return folder.isEmpty() ? cleanRelative(name) : folder + u'/' + cleanRelative(name);
}

// A handle on one file by its url. It shares ownership of the web, which therefore lives as long
// as the handle does.
class FolderFile : public File {
public:
    FolderFile(std::shared_ptr<FolderWeb> web, const QString& url) : web_(std::move(web)), url_(url) {}
    QString Url() const override { return url_; }
    bool IsOpen() override { return web_->Window()->PageWindowFor(url_) != nullptr; }
    // Gives "True" or "False" as last set, or an empty string when this border was not set for the
    // page.
    QString SharedBorder(int border) override {
        web_->StateOf()->hit(QStringLiteral("SharedBorder"), url_);
        return web_->properties.Value(url_, borderKey(border));
    }
    void SetSharedBorder(int border, bool on) override {
        web_->StateOf()->hit(QStringLiteral("SetSharedBorder"), url_);
        web_->PropertiesPath();   // refused before anything changes
        web_->properties.SetValue(url_, borderKey(border), on ? QStringLiteral("True") : QStringLiteral("False"));
        web_->SaveProperties();
    }
    // The file goes first and its properties after it, so a file that cannot be removed keeps its
    // settings.
    void Delete() override {
        web_->StateOf()->hit(QStringLiteral("Delete"), url_);
        const QString path = web_->Resolve(url_);
        web_->PropertiesPath();
        if (!QFile::remove(path)) RaiseError(ErrNo::PermissionDenied, url_ + QStringLiteral(": not deleted"));
        web_->properties.Remove(url_);
        web_->SaveProperties();
    }
    // Both names and the properties path are resolved before anything is touched, so a refused
    // name changes nothing on disk.
    void Rename(const QString& newUrl, bool, bool overwrite) override {
        web_->StateOf()->hit(QStringLiteral("Rename"), url_ + QStringLiteral(" ") + newUrl);
        const QString source = web_->Resolve(url_);
        const QString target = web_->Resolve(newUrl);
        web_->PropertiesPath();
        if (QFileInfo::exists(target)) {
            if (!overwrite) RaiseError(58, QStringLiteral("File already exists: ") + newUrl);
            // QFile::rename does not replace an existing file, so the target has to go first.
            QFile::remove(target);
        }
        if (!QFile::rename(source, target)) RaiseError(ErrNo::PermissionDenied, url_ + QStringLiteral(": not renamed"));
        web_->properties.Rename(url_, cleanRelative(newUrl));
        web_->SaveProperties();
        // Set last, so that a failed step above leaves this handle on its old name.
        url_ = cleanRelative(newUrl);
    }
    void Open() override { web_->OpenPage(url_, 0); }

private:
    // Load turns keys into lower case, so these must be lower case to be found again after the web
    // is reopened. A border 9 that is not BottomBorder gives "border9".
    static QString borderKey(int border) {
        return border == BottomBorder ? QStringLiteral("bottomborder") : QStringLiteral("border%1").arg(border);
    }
    std::shared_ptr<FolderWeb> web_;
    QString url_;
};

class FolderFolder : public Folder {
public:
    FolderFolder(std::shared_ptr<FolderWeb> web, const QString& url) : web_(std::move(web)), url_(url) {}
    // A missing file, or a folder of that name, gives null; a name that leads out of the web
    // raises an error instead.
    FilePtr FileNamed(const QString& name) override {
        const QString url = joinRelative(url_, name);
        if (!QFileInfo(web_->Resolve(url)).isFile()) return nullptr;
        return std::make_shared<FolderFile>(web_, url);
    }
    FolderPtr FolderNamed(const QString& name) override {
        const QString url = joinRelative(url_, name);
        if (!QFileInfo(web_->Resolve(url)).isDir()) return nullptr;
        return std::make_shared<FolderFolder>(web_, url);
    }
    // Keeps only the file name of the local path: "/tmp/menu.js" added to the folder "scripts"
    // becomes "scripts/menu.js". Nothing is written when the source cannot be opened.
    void AddLocalFile(const QString& localPath, bool overwrite) override {
        const QString url = joinRelative(url_, QFileInfo(localPath).fileName());
        web_->StateOf()->hit(QStringLiteral("AddLocalFile"), url);
        const QString target = web_->Resolve(url);
        if (!overwrite && QFileInfo::exists(target)) RaiseError(58, QStringLiteral("File already exists: ") + url);
        QFile in(localPath);
        if (!in.open(QIODevice::ReadOnly)) RaiseError(ErrNo::FileNotFound, localPath + QStringLiteral(": ") + in.errorString());
        QString error;
        if (!FileHandling::ReplaceFile(target, in.readAll(), &error)) RaiseError(ErrNo::PathFileAccess, url + QStringLiteral(": ") + error);
    }
    void AddFolder(const QString& name) override {
        const QString url = joinRelative(url_, name);
        web_->StateOf()->hit(QStringLiteral("AddFolder"), url);
        // mkpath also creates missing parents and succeeds when the folder is already there, so
        // adding a folder twice is no error.
        if (!QDir().mkpath(web_->Resolve(url))) RaiseError(ErrNo::PathFileAccess, url + QStringLiteral(": not created"));
    }

private:
    std::shared_ptr<FolderWeb> web_;
    QString url_;
};

// One entry of the navigation structure as it was when read. It holds the web weakly, so a
// structure that is kept does not keep the web alive; once the web is gone, PageFile and OwnerWeb
// give null.
class FolderNavigationNode : public NavigationNode {
public:
    FolderNavigationNode(std::weak_ptr<FolderWeb> web, QString label, QString url)
        : web_(std::move(web)), label_(std::move(label)), url_(std::move(url)) {}
    int ChildCount() override { return int(children.size()); }
    NavigationNodePtr Child(int index) override {
        if (index < 0 || index >= int(children.size())) RaiseError(ErrNo::SubscriptOutOfRange);
        return children[size_t(index)];
    }
    FilePtr PageFile() override {
        const auto web = web_.lock();
        return web && !url_.isEmpty() ? web->LocateFile(url_) : nullptr;
    }
    QString Label() override { return label_; }
    QString Url() override { return url_; }
    WebPtr OwnerWeb() override { return web_.lock(); }
    std::vector<std::shared_ptr<FolderNavigationNode>> children;

private:
    std::weak_ptr<FolderWeb> web_;
    QString label_;
    QString url_;
};

// ---------------------------------------------------------------- definitions needing the classes above

FolderPage::FolderPage(std::shared_ptr<State> state, std::shared_ptr<FolderWeb> web, const QString& url)
    : state_(std::move(state)), web_(web), url_(url) {
    // A page that does not exist yet opens empty; its first save creates it.
    // One that exists and cannot be read (a FIFO or a device in its place
    // included) is refused: opened empty, its save would replace it.
    const QString path = web->Resolve(url);
    // Latin-1 gives each byte one character and back, so text that is not edited is saved with the
    // same bytes, whatever its encoding.
    QByteArray bytes;
    QString why;
    if (FileHandling::ReadRegularFile(path, bytes, &why))
        text_ = QString::fromLatin1(bytes);
    else if (QFileInfo::exists(path))
        RaiseError(ErrNo::PathFileAccess, QStringLiteral("The page \"%1\" cannot be read: %2.").arg(url, why));
    findBody();
    theme_ = web->properties.Value(url_, QStringLiteral("theme"));
    if (theme_.isEmpty()) theme_ = QStringLiteral("none");
    themeSettings_ = web->properties.Value(url_, QStringLiteral("themesettings")).toInt();
}

// Writes the page and then its properties. The force argument is not used: the page is written
// whether or not it changed.
void FolderPage::Save(bool) {
    state_->hit(QStringLiteral("Save"), url_);
    const auto web = web_.lock();
    if (!web) RaiseError(ErrNo::ObjectRequired);
    // Both files are checked where they lead now, before either is written.
    const QString path = web->Resolve(url_);
    web->PropertiesPath();
    // A new page may lie in a folder that does not exist yet, as "sub/a.htm" does in a web without
    // "sub".
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    const QByteArray bytes = text_.toLatin1();
    const auto beside = HtmlPage::IsPlainPage(path, bytes) ? FileHandling::Beside::Open : FileHandling::Beside::OwnerOnly;
    if (!FileHandling::ReplaceFile(path, bytes, &error, beside))
        RaiseError(ErrNo::PathFileAccess, url_ + QStringLiteral(": ") + error);
    const bool themed = theme_ != QLatin1String("none");
    // For "none" both keys are removed; the constructor reads a missing theme as "none" and
    // missing settings as 0, so the two agree.
    web->properties.SetValue(url_, QStringLiteral("theme"), themed ? theme_ : QString());
    web->properties.SetValue(url_, QStringLiteral("themesettings"), themed ? QString::number(themeSettings_) : QString());
    web->SaveProperties();
}

void FolderPage::Close(bool save) {
    state_->hit(QStringLiteral("ClosePage"), url_);
    // Saving comes first: if it fails, the error leaves the page open with its text.
    if (save) Save(true);
    // The window may hold the last reference to this page, so no member may be used after Remove.
    if (const auto web = web_.lock()) web->Window()->Remove(this);
}

FilePtr FolderWeb::LocateFile(const QString& url) {
    state_->hit(QStringLiteral("LocateFile"), url);
    if (!QFileInfo(Resolve(url)).isFile()) return nullptr;
    return std::make_shared<FolderFile>(shared_from_this(), cleanRelative(url));
}

FolderPtr FolderWeb::RootFolder() { return std::make_shared<FolderFolder>(shared_from_this(), QString()); }

// Reads the file anew on each call and returns a root without label or url, whose children are the
// top pages. A web without the file gives that root alone.
NavigationNodePtr FolderWeb::NavigationRoot() {
    state_->hit(QStringLiteral("NavigationRoot"));
    auto root = std::make_shared<FolderNavigationNode>(weak_from_this(), QString(), QString());
    const QString path = Resolve(NavigationFile);
    if (!QFileInfo(path).exists()) return root;
    QByteArray bytes;
    if (QString why; !FileHandling::ReadRegularFile(path, bytes, &why))
        RaiseError(ErrNo::PathFileAccess, QStringLiteral("The navigation structure \"") + NavigationFile +
                                              QStringLiteral("\" cannot be read: ") + why);
    // Read as an XML reader reads it: a file with anything after its root
    // element or a broken tag is damaged, not a shorter structure.
    pugi::xml_document doc;
    if (const QString why = WellFormedXml::Load(bytes, doc); !why.isEmpty())
        RaiseError(ErrNo::PathFileAccess, QStringLiteral("The navigation structure \"") + NavigationFile +
                                              QStringLiteral("\" cannot be read: ") + why);
    // Depth-first without recursion: a deep file costs no stack.
    std::vector<std::pair<pugi::xml_node, FolderNavigationNode*>> pending{{doc.document_element(), root.get()}};
    while (!pending.empty()) {
        // A copy, because pop_back destroys the entry it came from.
        const auto [element, node] = pending.back();
        pending.pop_back();
        std::vector<std::pair<pugi::xml_node, FolderNavigationNode*>> next;
        for (pugi::xml_node page : element.children("page")) {
            QString url = cleanRelative(QString::fromUtf8(page.attribute("file").value()));
            // An entry without a file is a label only: its url stays empty and its PageFile gives
            // null.
            if (!url.isEmpty()) {
                Resolve(url);  // refuses a name outside the web
                url = QDir::cleanPath(url);
            }
            node->children.push_back(
                std::make_shared<FolderNavigationNode>(weak_from_this(), QString::fromUtf8(page.attribute("label").value()), url));
            next.emplace_back(page, node->children.back().get());
        }
        // Added in reverse so that the first child is on top of the stack. With pages A and B, and
        // A1 under A, the stack goes from B, A to B, A1, and the order of visits is A, A1, B.
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
    return root;
}

void FolderWeb::Close() {
    state_->hit(QStringLiteral("CloseWeb"), url_);
    // Only the host's share is dropped. A caller that still holds the web keeps it alive, but
    // WebAt and OpenWeb no longer find it.
    std::erase_if(state_->webs, [this](const std::shared_ptr<FolderWeb>& w) { return w.get() == this; });
}

// ---------------------------------------------------------------- the application

HostApplication::HostApplication() : state_(std::make_shared<State>()) {}
// The webs still open hold the host's state, which holds them: they are let
// go with the host.
HostApplication::~HostApplication() { state_->webs.clear(); }

int HostApplication::WebCount() { return int(state_->webs.size()); }

WebPtr HostApplication::WebAt(int index) {
    if (index < 0 || index >= int(state_->webs.size())) RaiseError(ErrNo::SubscriptOutOfRange);
    return state_->webs[size_t(index)];
}

// Gives null when no web was opened, when the web last opened is gone, or when its window is
// closed.
WebWindowPtr HostApplication::ActiveWebWindow() {
    const auto window = state_->activeWindow.lock();
    return window && !window->closed ? window : nullptr;
}

QString HostApplication::LinkForPage(const WebPtr&, const QString& pageUrl) {
    // Items link relative to the web's root folder, where the menu file lies.
    return pageUrl;
}

// The same url, compared as text, gives the web that is already open, with its pages and unsaved
// edits, and makes its window the active one again. A blank url or one that is not a folder raises
// NoWeb.
WebPtr HostApplication::OpenWeb(const QString& url) {
    state_->hit(QStringLiteral("OpenWeb"), url);
    for (const auto& web : state_->webs) {
        if (web->Url() != url) continue;
        state_->activeWindow = web->Window();
        return web;
    }
    const QFileInfo folder(FileHandling::ToLocalSeparators(url));
    if (url.trimmed().isEmpty() || !folder.isDir())
        RaiseError(HostWeb::NoWeb, QStringLiteral("No web exists at ") + url);
    // The absolute path is stored, so a later change of the working directory does not move the
    // web.
    auto web = std::make_shared<FolderWeb>(state_, url, folder.absoluteFilePath());
    state_->webs.push_back(web);
    state_->activeWindow = web->Window();
    return web;
}

QStringList HostApplication::Log() const { return state_->log; }
void HostApplication::ClearLog() { state_->log.clear(); }

// Plans a failure for an operation by the name it is logged under, such as "Save". A second call
// for the same operation replaces the first, its remaining count included.
void HostApplication::FailOn(const QString& operation, int number, const QString& description, int times) {
    state_->failures.insert(operation, Failure{number, description, times});
}

} // namespace FolderWebHost
