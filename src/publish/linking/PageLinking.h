#pragma once
// Putting a compiled menu on a web page: the marked block of script code that
// goes right after the page's BODY tag, its exact text, and the cleaning of a
// page from the menu's earlier blocks and from older forms of the block.
//
// A page is read and written as 8-bit text: each byte is one character of the
// buffer (Latin-1), so any page comes back byte for byte except where the
// block is written.  A page of 16- or 32-bit characters (marked so by its
// first bytes) is refused unchanged: 8-bit text written into it would break
// it.  Searches ignore letter case and cover the whole page.
//
// An earlier block is recognised only whole, between this menu's start and
// end markers: the page's own text that happens to name the menu (a comment
// or a script in its HEAD) is never taken for a block, and nothing outside
// the marked blocks is removed except the program's own notice and marker
// lines.
#include "base/FileReplacement.h"
#include "publish/BodyTag.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

// Text routines shared with the host plug-in tasks.  Positions are 1-based in
// the sense of their documentation; a comparison is 0 (exact) or 1 (letters
// in either case).
namespace PlugInFP {

// The text without the run from the start text through the first end text
// found after it; unchanged unless both are found.
QString RemoveMarkedSection(const QString& text, const QString& startText, const QString& endText, int comparison);
// The text without the element around `anchor`: from the nearest opening text
// before the anchor through the first closing text after that opening.
// Unchanged when the anchor is missing or first, or either text is missing.
QString RemoveEnclosingBlock(const QString& text, const QString& anchor, const QString& closingText,
                             const QString& openingText, int comparison);
// The run RemoveEnclosingBlock would remove, or the empty text.
QString ExtractEnclosingBlock(const QString& text, const QString& anchor, const QString& closingText,
                              const QString& openingText, int comparison);
// Removes every occurrence of s (any letter case), each with a CR LF right
// after it, then the spaces at both ends; unchanged when s does not occur.
QString RemoveAllOccurrences(const QString& text, const QString& s);
// Removes the first occurrence of s (any letter case), then the spaces at
// both ends; unchanged (not trimmed) when s does not occur.
QString RemoveFirstOccurrence(const QString& text, const QString& s);

} // namespace PlugInFP

// The linking of one menu file into pages, one page at a time.  The link
// pages window owns one and fills MenuDestination, AltUrl and isDynMenu.
// Reading or writing a page that fails raises an OrvError naming the page.
class PageLinker {
public:
    virtual ~PageLinker() = default;

    // Full path of the compiled menu file (or of the submenus file).
    QString MenuDestination;
    // The alternative URL; empty when the option is off.
    QString AltUrl;
    // The server-side (add-in) variant of the menu.
    bool isDynMenu = false;
    // Server-side code found in the page's earlier block of this menu.
    QString ServerSideCode;
    bool ServerSideCodeFound = false;
    // The server-side call sat inside the removed linking script: a static
    // block carries the code again.
    bool ReAddServerSideCode = false;
    // The page being processed.
    QString WebPage;
    // What earlier writes, stopped on the way, left in the pages' folders
    // and how it was mended (base/FileReplacement.h): each page's folder is
    // looked at before the page is read.  For the run's report.
    mutable QStringList Notices;
    // A new run over pages: its notices start empty, and each folder is
    // looked at again for what stopped writes left (once in a run).
    void NewRun();

    // The menu's name: the menu file's name less ".js".
    QString MenuName() const;
    // The name of the server-side build call: "menu" for a menu named "Menu".
    QString CallName() const;
    // The assignment of the menu's name in the block's first script, and the
    // server-side build call as a page's script holds it.
    QString NameScript() const;
    QString CallScript(bool xml) const;
    // The menu file's path relative to the page, as its script element names
    // it (before the escaping of an attribute value).
    QString ScriptPath(const QString& page) const;

    QString BuildLinkingCode(const QString& page) const;
    // Whether a browser reads the page as XML (".xhtml", ".xht", ".xml"): its
    // block is then well-formed XML without the no-script refresh, and a
    // static menu's file runs deferred.
    static bool IsXmlPage(const QString& page);
    // Mends what a stopped write left in the page's folder, loads the page
    // (refusing one that cannot be written back) and removes older forms of
    // the block.  Does not save.
    void RemoveOlderLinkingCode(const QString& page);
    // Removes this menu's earlier blocks and the notices; keeps the
    // server-side code found there.  May ask whether to drop the server-side
    // code of a static relink.  Does not save.
    void LinkMenuIntoPage(const QString& page);
    // Places the block after the BODY tag and saves the page.  A page with
    // no place for the block (its BODY tag never closes, or the page scanner
    // finds no place, see publish/BodyTag.h) is left unsaved and raises
    // RefusedPageText naming the page and why.
    void InsertAfterBodyTag(const QString& page);
    // Writes the buffer to the page, replacing it only once written whole and
    // only while it still holds the bytes that were read: a page another
    // program changed meanwhile is left as that program wrote it and raises
    // RefusedPageText.  The page stays the same file, with its owner, group,
    // permissions, access list, extended attributes and other names
    // (base/FileReplacement.h).
    void SavePage(const QString& page) const;

    // Link: the three steps above; Unlink: the first two and a save.
    void LinkPage(const QString& page);
    void UnlinkPage(const QString& page);

    // Why the menu file's name cannot go into a page, or the empty text: its
    // name must be a plain file name without "--" (it lands in comments and
    // script strings).
    static QString RefusedMenuName(const QString& menuPath);

    // The error a page that cannot take the block raises (16- or 32-bit text,
    // no place for the block); its description names the page and says why.
    static constexpr int RefusedPageText = 32101;
    // "UTF-16" or "UTF-32" when the bytes begin with such a byte order mark,
    // or read as such text without one (their first kilobyte tells), else
    // the empty text.
    static QString WideTextForm(const QByteArray& bytes);
    // Why a page has no place for the block, for the message; empty for NoPlace::None.
    static QString NoPlaceReason(HtmlPage::NoPlace why);

    static QString Notice();
    QString StartMarker() const;
    QString EndMarker() const;

protected:
    // Writes the page's bytes, replacing the file only once written whole;
    // false with the reason when the write fails.
    virtual bool WritePage(const QString& page, const QByteArray& bytes, QString& reason) const;
    // Called once nothing of the page can be lost any more, right before it
    // is compared with what was read and replaced (tests change the page
    // here).  besideHandle is the file beside the page, flushed to the disk:
    // the new page, when the page is replaced by renaming; the copy of its
    // old content, when it is written in place.
    virtual void BeforeReplace(const QString& page, int besideHandle) const;
    // Whether the page the write holds open (`handle`) still holds exactly
    // the bytes that were read and was not written while they were compared.
    bool StillAsRead(int handle) const;

private:
    // Cleans one earlier block of this menu, the text from its start marker
    // through its end marker and the empty line after it: when this menu's
    // linking script lies whole between the markers, the script, its
    // server-side call and its no-script element go, and the markers with
    // them; otherwise the block stays as it is.  answer holds the page's
    // answer to the server-side question once asked.
    void RemoveLinkingScript(const QString& page, QString& block, int& answer);
    // Takes out the line break an older version added after a "<BODY" text that is no BODY tag.
    void dropBreaksAfterStrayBodyTexts(const QString& page);
    int AskAboutServerSideCode(const QString& page) const;
    // The menu name as the page's bytes hold it.
    QString PageName() const;
    [[noreturn]] void refusePage(const QString& page, const QString& why) const;

    // The page as read, to tell whether it changed before it is replaced.
    QByteArray readBytes_;
    // The file read (its device and inode): the one written is the same.
    quint64 readDev_ = 0, readIno_ = 0;
    // The page read and the file its name reached then.
    QString readPage_, readReached_;
    // The folders of the pages this run read, each opened once by the path
    // their names reached and known by its handle (and identity) from then
    // on, as long as that path still stands for it; the page read lies in
    // readFolder_.
    struct OpenFolder {
        FileReplacement::Folder Handle;
        quint64 Dev = 0, Ino = 0;
    };
    std::map<QString, OpenFolder> folders_;
    // Whether `path` names `folder` now, not following a link at its end.
    static bool stillReaches(const QString& path, const OpenFolder& folder);
    const OpenFolder* readFolder_ = nullptr;
    bool unlinking_ = false;
};
