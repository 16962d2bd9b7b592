#include "publish/linking/PageLinking.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"
#include "base/OrvError.h"
#include "compiler/CompileSettings.h"
#include "publish/BodyTag.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <new>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {
// The largest page linked.  A page is held whole in memory, as its bytes
// and as text of 16-bit characters, and changed and written back whole: some
// eight times its size in all.  No hand-made page comes near it.
constexpr qint64 LargestPage = qint64(256) << 20;

// The file behind `fd` from its start to its end, whatever its position
// (`size` bytes expected; a file grown since is read whole); false, errno
// set, when a read fails, and EFBIG when the file holds more than
// LargestPage bytes, before anything is read or while it grows.
bool readWhole(int fd, qint64 size, QByteArray& bytes) {
    if (size > LargestPage) {
        errno = EFBIG;
        return false;
    }
    bytes.resize(qsizetype(std::max<qint64>(size, 0)) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > LargestPage) {
                errno = EFBIG;
                return false;
            }
            bytes.resize(qsizetype(std::min<qint64>(qint64(bytes.size()) * 2, LargestPage + 1)));
        }
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += n;
    }
    bytes.truncate(done);
    return true;
}

const QString CrLf = QStringLiteral("\r\n");
constexpr Qt::CaseSensitivity Loose = Qt::CaseInsensitive;

// A character as the loose searches compare it.
char16_t folded(QChar c) { return c.toCaseFolded().unicode(); }

Qt::CaseSensitivity sensitivity(int comparison) { return comparison == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive; }

QString trimSpaces(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ') ++from;
    while (to > from && text.at(to - 1) == u' ') --to;
    return text.mid(from, to - from);
}

// The text without [from, to), and without a CR LF that directly follows.
QString removeRun(const QString& text, qsizetype from, qsizetype to) {
    if (text.mid(to, 2) == CrLf) to += 2;
    return text.left(from) + text.mid(to);
}

// The start of the opening text nearest before `anchorAt`, or -1.
qsizetype openingBefore(const QString& text, qsizetype anchorAt, const QString& opening, Qt::CaseSensitivity cs) {
    for (qsizetype at = anchorAt - 1; at >= 0; --at)
        if (QStringView(text).mid(at).startsWith(opening, cs)) return at;
    return -1;
}

// [start, end) of the element around the anchor, or start -1.
std::pair<qsizetype, qsizetype> enclosingBlock(const QString& text, const QString& anchor, const QString& closing,
                                               const QString& opening, int comparison) {
    const Qt::CaseSensitivity cs = sensitivity(comparison);
    const qsizetype anchorAt = text.indexOf(anchor, 0, Qt::CaseSensitive);
    if (anchorAt <= 0) return {-1, -1};
    const qsizetype start = openingBefore(text, anchorAt, opening, cs);
    if (start < 0) return {-1, -1};
    const qsizetype close = text.indexOf(closing, start + 1, cs);
    if (close < 0) return {-1, -1};
    return {start, close + closing.size()};
}

// Every occurrence of s (loose) removed, each with a CR LF right after it;
// with `trim`, the blanks at both ends of the text go after each removal.
QString removeEvery(const QString& text, const QString& s, bool trim) {
    if (s.isEmpty() || !text.contains(s, Loose)) return text;
    const qsizetype n = s.size();
    if (trim && (s.front() == u' ' || s.back() == u' ')) {
        // Blanks at the text's ends go after every removal and could take part in the next match.
        QString out = text;
        for (qsizetype at = out.indexOf(s, 0, Loose); at >= 0; at = out.indexOf(s, 0, Loose))
            out = trimSpaces(removeRun(out, at, at + n));
        return out;
    }
    // One pass over the text: each character is copied out with the state of
    // a matcher for s after it, and a match at the end of the copy is taken
    // back together with a CR LF that follows it in the text.  The kept
    // states let a match form across a removed run, just as searching the
    // shortened text again from its start would find it; a page with many
    // thousands of occurrences costs one pass instead of one copy each.
    std::vector<char16_t> pattern(size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) pattern[size_t(i)] = folded(s.at(i));
    std::vector<qsizetype> border(size_t(n), 0);   // longest proper border of each prefix
    for (qsizetype i = 1, k = 0; i < n; ++i) {
        while (k > 0 && pattern[size_t(i)] != pattern[size_t(k)]) k = border[size_t(k - 1)];
        if (pattern[size_t(i)] == pattern[size_t(k)]) ++k;
        border[size_t(i)] = k;
    }
    QString out;
    out.reserve(text.size());
    std::vector<qsizetype> states{0};
    states.reserve(size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = folded(text.at(i));
        qsizetype k = states.back();
        while (k > 0 && pattern[size_t(k)] != c) k = border[size_t(k - 1)];
        if (pattern[size_t(k)] == c) ++k;
        out += text.at(i);
        states.push_back(k);
        if (k < n) continue;
        out.chop(n);
        states.resize(states.size() - size_t(n));
        if (QStringView(text).mid(i + 1, 2) == CrLf) i += 2;
    }
    return trim ? trimSpaces(out) : out;
}

// Pieces of a script string and of an HTML attribute that come from the
// user: they stay text whatever characters they hold.
QString scriptString(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'"') out += QStringLiteral("\\\"");
        else if (c == u'<') out += QStringLiteral("\\x3C");
        else out += c;
    }
    return out;
}

QString attributeText(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    return out;
}

// A script's text as the page holds it: a page that is XML reads it as
// character data, so there its '&', '<' and '>' go in as references, and
// its scripts get the very text an HTML page's get.
QString scriptCode(const QString& text, bool xml) {
    if (!xml) return text;
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

bool endsWithAny(const QString& path, std::initializer_list<const char*> endings) {
    for (const char* e : endings)
        if (path.endsWith(QLatin1String(e), Qt::CaseSensitive)) return true;
    return false;
}

// What goes round the block in a page without a BODY tag, at its end: a
// BODY element of its own, except in a library item or an include, which
// become part of another page's body.
struct BodylessWrap {
    QString Before, After;
};
BodylessWrap bodylessWrap(const QString& page) {
    const bool wrap = !endsWithAny(page, {".lbi", ".inc", ".incl"});
    return {CrLf + (wrap ? QStringLiteral("<BODY>") + CrLf : QString()),
            CrLf + (wrap ? QStringLiteral("</BODY>") + CrLf : QString())};
}

[[noreturn]] void pageFault(int number, const QString& page, const QString& why) {
    RaiseError(number, QStringLiteral("\"%1\": %2").arg(page, why));
}

} // namespace

// ---------------------------------------------------------------- text routines
namespace PlugInFP {

QString RemoveMarkedSection(const QString& text, const QString& startText, const QString& endText, int comparison) {
    const Qt::CaseSensitivity cs = sensitivity(comparison);
    const qsizetype start = text.indexOf(startText, 0, cs);
    if (start < 0) return text;
    const qsizetype end = text.indexOf(endText, start + 1, cs);
    if (end < 0) return text;
    return text.left(start) + text.mid(end + endText.size());
}

QString RemoveEnclosingBlock(const QString& text, const QString& anchor, const QString& closingText,
                             const QString& openingText, int comparison) {
    const auto [start, end] = enclosingBlock(text, anchor, closingText, openingText, comparison);
    if (start < 0) return text;
    return text.left(start) + text.mid(end);
}

QString ExtractEnclosingBlock(const QString& text, const QString& anchor, const QString& closingText,
                              const QString& openingText, int comparison) {
    const auto [start, end] = enclosingBlock(text, anchor, closingText, openingText, comparison);
    if (start < 0) return QString();
    return text.mid(start, end - start);
}

QString RemoveAllOccurrences(const QString& text, const QString& s) { return removeEvery(text, s, true); }

QString RemoveFirstOccurrence(const QString& text, const QString& s) {
    const qsizetype at = s.isEmpty() ? -1 : text.indexOf(s, 0, Loose);
    if (at < 0) return text;
    return trimSpaces(text.left(at) + text.mid(at + s.size()));
}

} // namespace PlugInFP

// ---------------------------------------------------------------- the block
QString PageLinker::Notice() {
    return QStringLiteral(
        "<!-- DO NOT MOVE! The following Orvanta linking code section must always be placed right AFTER the BODY "
        "tag-->");
}

QString PageLinker::StartMarker() const {
    return QStringLiteral("<!-- ******** BEGIN ORVANTA CODE FOR ") + PageName() + QStringLiteral(" ******** -->");
}

QString PageLinker::EndMarker() const {
    return QStringLiteral("<!-- ******** END ORVANTA CODE FOR ") + PageName() + QStringLiteral(" ******** -->");
}

// The page holds the name as UTF-8 bytes, one buffer character each, in its
// markers as in its script line.
QString PageLinker::PageName() const { return EncodeUTF8(MenuName()); }

QString PageLinker::MenuName() const { return GetFileNameFromPath(MenuDestination).chopped(3); }

QString PageLinker::CallName() const {
    const QString name = MenuName();
    return name == QLatin1String("Menu") ? QStringLiteral("menu") : name;
}

QString PageLinker::RefusedMenuName(const QString& menuPath) {
    const QString file = GetFileNameFromPath(menuPath);
    const QString stem = file.endsWith(QLatin1String(".js"), Qt::CaseInsensitive) ? file.chopped(3) : QString();
    if (!CompileSettings::IsPlainNameStem(stem) || stem.contains(QLatin1String("--")))
        return QStringLiteral("The menu file name \"%1\" cannot be linked into pages: it must be a plain file name "
                              "ending in \".js\", without quotes, path separators or \"--\".")
            .arg(file);
    return QString();
}

// The assignment of the menu's name in the block's first script.
QString PageLinker::NameScript() const {
    return QStringLiteral("orvMenuName=\"") + scriptString(PageName()) + u'"';
}

// The server-side menu's build call, as a page's script holds it.
QString PageLinker::CallScript(bool xml) const {
    return scriptCode(QStringLiteral("ProduceMenu(") + EncodeUTF8(CallName()) + QStringLiteral(");"), xml);
}

QString PageLinker::ScriptPath(const QString& page) const {
    QString menu = CanonicalizeURL(MenuDestination, URL_FILE_USE_PATHURL);
    menu.remove(QStringLiteral("file://"));
    QString path = GetRelativeURL(page, menu);
    if (path.startsWith(QLatin1String("./"))) path.remove(0, 2);
    return path;
}

bool PageLinker::IsXmlPage(const QString& page) {
    // Servers and browsers tell an XML page by its name; a page named as
    // HTML is read as HTML even when it begins with an XML declaration.
    return HtmlPage::KindOfPage(page) == HtmlPage::PageKind::Xml;
}

QString PageLinker::BuildLinkingCode(const QString& page) const {
    const QString q = QStringLiteral("\"");
    const bool xml = IsXmlPage(page);
    // Text that is not the program's own goes in as UTF-8 bytes, one buffer
    // character each, as the rest of the page's bytes are kept, and escaped
    // for where it stands (a script string, an attribute value, a script in
    // an XML page), so that it stays text: a menu's name may hold '&'.
    const QString altUrl = EncodeUTF8(AltUrl);
    const QString scriptPath = attributeText(EncodeUTF8(ScriptPath(page)));
    QString code = CrLf;
    code += QStringLiteral("<script type=\"text/javascript\">var MenuLinkedBy=\"Orvanta [4]\",") +
            scriptCode(NameScript(), xml) + QStringLiteral(",orvBN=") + q + Constants::AppRevision + q + QStringLiteral(";orvAltUrl=") + q +
            scriptCode(scriptString(altUrl), xml) + q + QStringLiteral(";</script>");
    // An XML page has no document.write: a static menu's file runs deferred
    // there, which makes it load its library itself and build the menu once
    // that has loaded, so the build call finds no menu yet and leaves it.
    const bool deferred = xml && !isDynMenu;
    code += QStringLiteral("<script charset=\"UTF-8\" src=") + q + scriptPath + q +
            QStringLiteral(" type=\"text/javascript\"") + (deferred ? QStringLiteral(" defer=\"defer\"") : QString()) +
            QStringLiteral("></script>");
    if (!isDynMenu) {
        code += QStringLiteral("<script type=\"text/javascript\">") +
                (deferred ? QStringLiteral("if (window.orvBuildMenu) ") : QString()) +
                QStringLiteral("orvBuildMenu();</script>");
        // Server-side code found in the page's block goes back as the page held it.
        if (ReAddServerSideCode && !ServerSideCode.isEmpty())
            code += CrLf + QStringLiteral("<script type=\"text/javascript\">") + ServerSideCode + CrLf +
                    QStringLiteral("</script>");
    } else {
        code += CrLf + QStringLiteral("<script type=\"text/javascript\">") + CrLf + QStringLiteral("orvBuildMenu();");
        if (!ServerSideCode.isEmpty()) {
            code += ServerSideCode;
        } else {
            code += CrLf + QStringLiteral("//-------  Add your Server-Side code right after this comment  ----------") +
                    CrLf + scriptCode(QStringLiteral("if (typeof(%1)!=\"undefined\") ").arg(EncodeUTF8(CallName())), xml) +
                    CallScript(xml);
        }
        code += CrLf + QStringLiteral("</script>");
    }
    // In an XML page a NOSCRIPT element's content is read whether scripts
    // run or not: its refresh would send every visitor away.  The menu file
    // still sends browsers it cannot serve to the alternative URL.
    if (!AltUrl.isEmpty() && !xml)
        code += QStringLiteral("<noscript><meta http-equiv=\"refresh\" content=") + q + QStringLiteral("1; url=") +
                attributeText(altUrl) + q + QStringLiteral("></noscript>");
    code += CrLf;
    return code;
}

// ---------------------------------------------------------------- cleaning
QString PageLinker::WideTextForm(const QByteArray& bytes) {
    // The 32-bit marks first: the little-endian one begins like the 16-bit one.
    if (bytes.startsWith(QByteArrayLiteral("\xFF\xFE\x00\x00")) || bytes.startsWith(QByteArrayLiteral("\x00\x00\xFE\xFF")))
        return QStringLiteral("UTF-32");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16");
    // Without a mark, the page's first bytes tell: its markup is ASCII, and in
    // 16- or 32-bit text each ASCII character is a unit whose one half is NUL,
    // the same half in every unit, however much other text stands between.
    // An 8-bit page holds a NUL here and there at most (before a frameset,
    // say), in runs or at either side of a unit, never so in one unit of
    // sixteen, nor more than a few in a short page.  A page whose first
    // kilobyte is mostly other text (Chinese, say, or a long comment of it)
    // has fewer, but its markup stands in runs: four such units in a row
    // ("<!--", "<htm") are no stray NULs.  The 32-bit form first: its units
    // read as 16-bit ones are half of them so.
    constexpr qsizetype Sample = 1024, Run = 4, Few = 8;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype sample = std::min(bytes.size(), Sample);
    for (const qsizetype width : {4, 2}) {
        const qsizetype units = sample / width, half = width / 2;
        qsizetype little = 0, big = 0;   // units whose last or first half alone is NUL
        qsizetype littleRun = 0, bigRun = 0, longestRun = 0;
        for (qsizetype at = 0; at + width <= sample; at += width) {
            const bool firstNul = std::all_of(b + at, b + at + half, [](unsigned char c) { return c == 0; });
            const bool lastNul = std::all_of(b + at + half, b + at + width, [](unsigned char c) { return c == 0; });
            const bool isLittle = lastNul && !firstNul, isBig = firstNul && !lastNul;
            little += isLittle;
            big += isBig;
            littleRun = isLittle ? littleRun + 1 : 0;
            bigRun = isBig ? bigRun + 1 : 0;
            longestRun = std::max({longestRun, littleRun, bigRun});
        }
        const qsizetype most = std::max(little, big);
        if (((most >= Few && most * 16 >= units) || longestRun >= Run) && std::min(little, big) * 8 <= most)
            return width == 4 ? QStringLiteral("UTF-32") : QStringLiteral("UTF-16");
    }
    return QString();
}

void PageLinker::NewRun() {
    Notices.clear();
    folders_.clear();
    readFolder_ = nullptr;
}

void PageLinker::RemoveOlderLinkingCode(const QString& page) {
    // What an earlier read left is not written through, whatever becomes of this one.
    readPage_.clear();
    readFolder_ = nullptr;
    // A page reached through another user's symbolic link is neither read
    // nor written; what a stopped write left in its folder is told first.
    QString refusal;
    const QString reached = FileReplacement::Reached(page, &refusal);
    // A page a stopped write left half written is never read as it stands:
    // the folder of the file the page's name reaches is mended before each
    // page is read.  The look lists the recovery folders again only once
    // another write of this user has made or left a record since (another
    // run, stopped meanwhile), which the system tells of.
    QString folder = QFileInfo(reached).absolutePath();
    if (reached.isEmpty()) {
        // A page refused for the link at its name: its folder, where no link
        // stands on the way to it.
        const QString own = QFileInfo(QFileInfo(page).absoluteFilePath()).absolutePath();
        folder = FileHandling::ReachedPath(own) == own ? own : QString();
    }
    if (!folder.isEmpty()) Notices += FileReplacement::Mend(folder);
    if (reached.isEmpty()) refusePage(page, refusal);
    // Read from the file the name reaches now, through its folder's handle
    // and following no further link; the write replaces that very file in
    // that very folder, or nothing.  A folder's handle serves the run's
    // later pages while its path still stands for it.
    // A few are kept open, not one for each folder of a site: a process may
    // hold only so many files open.
    if (constexpr size_t Kept = 16; folders_.size() >= Kept && !folders_.count(folder)) folders_.clear();
    OpenFolder& opened = folders_[folder];
    if (!opened.Handle.IsOpen() || !stillReaches(folder, opened)) {
        FileReplacement::Folder reopened(folder);
        struct stat st {};
        if (!reopened.IsOpen() || ::fstat(reopened.Handle(), &st) != 0) {
            const QString why = errno == ELOOP ? QStringLiteral("a folder on its way was replaced by a symbolic link "
                                                                "while it was read")
                                               : QString::fromLocal8Bit(std::strerror(errno));
            folders_.erase(folder);
            pageFault(ErrNo::PathFileAccess, page, why);
        }
        opened.Handle = std::move(reopened);
        opened.Dev = st.st_dev;
        opened.Ino = st.st_ino;
    }
    const QByteArray leaf = QFile::encodeName(QFileInfo(reached).fileName());
    const int fd = ::openat(opened.Handle.Handle(), leaf.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const auto closed = qScopeGuard([fd] {
        if (fd >= 0) ::close(fd);
    });
    // A stopped write's record may name the file under another name (its
    // folder's old one, another of its names): it is mended first.
    if (fd >= 0 && !WriteRecovery::MendReached(opened.Handle.Handle(), reached, fd, Notices))
        refusePage(page, QStringLiteral("a write of it was stopped with the file half written, and its earlier content "
                                        "cannot be put back, as told below: it is not linked as it stands."));
    struct stat read {};
    if (fd < 0 || ::fstat(fd, &read) != 0 || !S_ISREG(read.st_mode))
        pageFault(ErrNo::FileNotFound, page, QStringLiteral("the page cannot be read"));
    readDev_ = read.st_dev;
    readIno_ = read.st_ino;
    readPage_ = page;
    readReached_ = reached;
    readFolder_ = &opened;
    // A page that cannot be written back fails here, before anything changes.
    // Its read-only mark counts even where the file system would let us write.
    if (::faccessat(opened.Handle.Handle(), leaf.constData(), W_OK, 0) != 0 || !(read.st_mode & S_IWUSR))
        pageFault(ErrNo::PermissionDenied, page, QStringLiteral("the page is read-only"));
    QByteArray bytes;
    // A page too large to hold, or one the memory cannot hold now, is this
    // page's failure alone: the run goes on with the others.
    try {
        if (!readWhole(fd, read.st_size, bytes)) {
            if (errno == EFBIG)
                refusePage(page, QStringLiteral("it is too large to link. A page is read whole into memory, and "
                                                "pages of up to %1 MB are linked.")
                                     .arg(LargestPage >> 20));
            pageFault(ErrNo::PathFileAccess, page, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (const QString form = WideTextForm(bytes); !form.isEmpty())
            RaiseError(RefusedPageText,
                       QStringLiteral("The page \"%1\" is saved as %2 text, into which the menu's 8-bit block cannot be "
                                      "written without damaging the page. The page has not been changed: save it as UTF-8 "
                                      "and try again.")
                           .arg(page, form));
        WebPage = QString::fromLatin1(bytes);
    } catch (const std::bad_alloc&) {
        refusePage(page, QStringLiteral("there is not enough memory to read it."));
    }
    readBytes_ = bytes;

    auto removeSection = [this](const QString& start, const QString& end) {
        const qsizetype s = WebPage.indexOf(start, 0, Loose);
        if (s < 0) return;
        const qsizetype e = WebPage.indexOf(end, s, Loose);
        if (e >= 0) WebPage = WebPage.left(s) + WebPage.mid(e + end.size());
    };
    removeSection(QStringLiteral("<!-0-orv110startshere---"), QStringLiteral("orv110endshere--->"));
    removeSection(QStringLiteral("<!-0-orv110hstartshere---"), QStringLiteral("orv110hendshere--->"));

    const qsizetype s = WebPage.indexOf(QLatin1String("<SCRIPT>var MenuCreatedBy='Orvanta"), 0, Loose);
    if (s >= 0) {
        const QString scriptEnd = QStringLiteral("orvBuildMenu();</SCRIPT>");
        const qsizetype e = WebPage.indexOf(scriptEnd, s, Loose);
        if (e >= 0) {
            WebPage = removeRun(WebPage, s, e + scriptEnd.size());
            // Its refresh and path image; one without its end stops the cleaning.
            const QString refresh = QStringLiteral("<NOSCRIPT><META HTTP-EQUIV=\"refresh\"");
            const QString refreshEnd = QStringLiteral("\"></NOSCRIPT>");
            const qsizetype r = WebPage.indexOf(refresh, s, Loose);
            if (r >= 0) {
                const qsizetype re = WebPage.indexOf(refreshEnd, r, Loose);
                if (re < 0) return;
                WebPage = removeRun(WebPage, r, re + refreshEnd.size());
            }
            const QString image = QStringLiteral("<IMG NAME='orvMenuPathImg'");
            const QString imageEnd = QStringLiteral("orvmenupath.gif' WIDTH=1 HEIGHT=1>");
            const qsizetype i = WebPage.indexOf(image, 0, Loose);
            if (i >= 0) {
                const qsizetype ie = WebPage.indexOf(imageEnd, i, Loose);
                if (ie < 0) return;
                WebPage = removeRun(WebPage, i, ie + imageEnd.size());
            }
        }
    }
    for (const QString& line : {QStringLiteral("<!---------- BEGIN ORVANTA CODE ---------->"),
                                QStringLiteral("<!----------- END ORVANTA CODE ----------->")}) {
        const qsizetype at = WebPage.indexOf(line, 0, Loose);
        if (at >= 0) WebPage = removeRun(WebPage, at, at + line.size());
    }
}

void PageLinker::LinkMenuIntoPage(const QString& page) {
    ServerSideCodeFound = false;
    ServerSideCode.clear();
    dropBreaksAfterStrayBodyTexts(page);
    // This menu's earlier blocks, each from its start marker to the next end
    // marker.  Of several start markers before one end marker the last opens
    // the block; one without an end opens none.
    // Each block is cleaned on its own and the page copied once around them.
    const QString start = StartMarker();
    const QString end = EndMarker();
    int answer = 0;
    QString cleaned;
    qsizetype copied = 0;
    for (qsizetype from = 0;;) {
        qsizetype s = WebPage.indexOf(start, from, Loose);
        if (s < 0) break;
        const qsizetype e = WebPage.indexOf(end, s + start.size(), Loose);
        if (e < 0) break;
        s = WebPage.lastIndexOf(start, e - start.size(), Loose);
        // The block ends with an empty line after its end marker.
        qsizetype blockEnd = e + end.size();
        for (int i = 0; i < 2 && QStringView(WebPage).mid(blockEnd, 2) == CrLf; ++i) blockEnd += 2;
        QString block = WebPage.mid(s, blockEnd - s);
        RemoveLinkingScript(page, block, answer);
        if (cleaned.isEmpty()) cleaned.reserve(WebPage.size());
        cleaned += QStringView(WebPage).mid(copied, s - copied);
        cleaned += block;
        copied = from = blockEnd;
    }
    if (copied > 0) WebPage = cleaned.append(QStringView(WebPage).mid(copied));

    // The program's own lines wherever they stand, without touching the rest
    // of the page (its blanks at either end included).
    const QString name = PageName();
    for (const QString& s :
         {QStringLiteral("<!-- ******** The following Orvanta code must ALWAYS be placed just before the /body tag "
                         "******** -->"),
          QStringLiteral("<!-- DO NOT MOVE! The following Orvanta code must always be placed right AFTER the BODY "
                         "tag-->"),
          Notice(),
          QStringLiteral("<!-- DO NOT MOVE! The following Orvanta code MUST ALWAYS BE PLACED JUST BEFORE THE /BODY "
                         "TAG -->"),
          start, end, QStringLiteral("<SCRIPT TYPE=\"text/javascript\">\r\nProduceMenu(M0);\r\n</SCRIPT>"),
          QStringLiteral("<!-- ******** BEGIN ORVANTA PROGRAMMABLE PART FOR ") + name + QStringLiteral(" ******** -->"),
          QStringLiteral("<!-- ******** END ORVANTA PROGRAMMABLE PART FOR ") + name + QStringLiteral(" ******** -->")})
        WebPage = removeEvery(WebPage, s, false);
}

// Older versions put the block after the first "<BODY" text wherever it
// stood, behind a CR LF of their own.  Where that text is no BODY tag (it
// stands in a comment, a script, a title, a value), that CR LF goes with the
// block: left in a script string it would break the page's script.
void PageLinker::dropBreaksAfterStrayBodyTexts(const QString& page) {
    const QString notice = Notice();
    const QString bodyText = QStringLiteral("<BODY");
    // The real BODY tag, found only for a page that holds such a break at all.
    qsizetype real = -2;
    // The notices come in page order, so the "<BODY" text nearest before each
    // is found by a search that only moves forward, and the breaks go in one
    // copy at the end: a page holding thousands of notices is read once, not
    // once for each notice.  Positions are those of the page as read.
    std::vector<qsizetype> breaks;
    qsizetype body = -1;        // the last "<BODY" text passed
    qsizetype bodyClose = -1;   // the first '>' after it
    qsizetype nextBody = WebPage.indexOf(bodyText, 0, Loose);
    for (qsizetype at = WebPage.indexOf(notice, 0, Loose); at >= 0; at = WebPage.indexOf(notice, at + 1, Loose)) {
        if (at < 3 || QStringView(WebPage).mid(at - 2, 2) != CrLf || WebPage.at(at - 3) != u'>') continue;
        if (nextBody >= 0 && nextBody <= at - 3) {
            do {
                body = nextBody;
                nextBody = WebPage.indexOf(bodyText, body + 1, Loose);
            } while (nextBody >= 0 && nextBody <= at - 3);
            bodyClose = WebPage.indexOf(u'>', body);
        }
        if (body < 0 || bodyClose != at - 3) continue;
        if (real == -2) real = HtmlPage::FindBodyTag(WebPage, HtmlPage::KindOfPage(page)).Start;
        if (body == real) continue;
        breaks.push_back(at - 2);
    }
    if (breaks.empty()) return;
    QString kept;
    kept.reserve(WebPage.size());
    qsizetype copied = 0;
    for (const qsizetype at : breaks) {
        kept += QStringView(WebPage).mid(copied, at - copied);
        copied = at + 2;
    }
    WebPage = kept.append(QStringView(WebPage).mid(copied));
}

void PageLinker::RemoveLinkingScript(const QString& page, QString& block, int& answer) {
    using namespace PlugInFP;
    const QString name = PageName();
    const QString q = QStringLiteral("\"");
    const QString scriptEnd = QStringLiteral("</script>");
    const qsizetype open = StartMarker().size();
    qsizetype close = block.lastIndexOf(EndMarker(), -1, Loose);
    // A text that lies whole between the markers, searched from `from`, or -1.
    auto find = [&](const QString& text, qsizetype from) -> qsizetype {
        const qsizetype at = block.indexOf(text, from, Loose);
        return at >= 0 && at + text.size() <= close ? at : -1;
    };
    // Removes [from, to) between the markers, with a CR LF that follows there.
    auto cut = [&](qsizetype from, qsizetype to) {
        if (to + 2 <= close && QStringView(block).mid(to, 2) == CrLf) to += 2;
        block.remove(from, to - from);
        close -= to - from;
        return to - from;
    };

    // The name as the script of an XML page holds it, or as it stands in
    // one linked before the name was escaped there.
    const bool xml = IsXmlPage(page);
    qsizetype anchor = -1;
    for (const QString& a : {QStringLiteral("orvMenuPathImg-") + name + u'\'', QStringLiteral("orvMenuPathImg-") + name + q,
                             scriptCode(NameScript(), xml), NameScript()})
        if ((anchor = find(a, open)) >= 0) break;
    if (anchor < 0) return;
    const qsizetype scriptAt = QStringView(block).first(anchor).lastIndexOf(u'<');
    if (scriptAt < open) return;
    const qsizetype b = find(QStringLiteral("orvBuildMenu();"), scriptAt);
    const qsizetype c = b < 0 ? -1 : find(scriptEnd, b);
    if (c < 0) return;

    // The server-side call that follows, in the script element that holds it.
    qsizetype m = find(CallScript(xml), b);
    if (m < 0) m = find(CallScript(false), b);
    qsizetype callOpen = -1;
    qsizetype callEnd = -1;
    if (m >= 0) {
        const qsizetype o = block.lastIndexOf(QLatin1String("<script"), m - 1, Loose);
        const qsizetype e = o >= scriptAt ? find(scriptEnd, o + 1) : -1;
        if (e > m) {
            callOpen = o;
            callEnd = e + scriptEnd.size();
        }
    }
    const bool callFound = callOpen >= 0;
    if (callFound && !ServerSideCodeFound) {
        ServerSideCodeFound = true;
        ServerSideCode = block.mid(callOpen, callEnd - callOpen);
        if (m > c) {
            // The call has a script element of its own: only its opening tag goes.
            ReAddServerSideCode = false;
            ServerSideCode = RemoveMarkedSection(ServerSideCode, QStringLiteral("<script"), QStringLiteral(">"), 1);
        } else {
            ServerSideCode =
                RemoveMarkedSection(ServerSideCode, QStringLiteral("<script"), QStringLiteral("orvBuildMenu();"), 1);
            ReAddServerSideCode = true;
        }
        ServerSideCode = RemoveAllOccurrences(ServerSideCode, QStringLiteral("</script>\r\n"));
        ServerSideCode = RemoveAllOccurrences(ServerSideCode, QStringLiteral("</script>"));
        // The line break before the script's end is the block's own, written
        // again with it: kept here, a relink would add an empty line each time.
        if (ServerSideCode.endsWith(CrLf)) ServerSideCode.chop(2);
    }

    const qsizetype removed = cut(scriptAt, c + scriptEnd.size());
    if (callFound && m > c) {
        callOpen -= removed;
        callEnd -= removed;
    }
    if (callFound) {
        bool drop = true;
        if (!isDynMenu) {
            if (answer == 0) answer = AskAboutServerSideCode(page);
            drop = answer == vbYes;
            if (drop) ServerSideCode.clear();
        }
        if (drop && m > c) cut(callOpen, callEnd);
    }
    // The no-script redirection the program puts after its scripts.
    const QString refresh = QStringLiteral("<noscript><meta http-equiv=\"refresh\" content=\"");
    const QString refreshEnd = QStringLiteral("\"></noscript>");
    if (const qsizetype r = find(refresh, scriptAt); r >= 0)
        if (const qsizetype re = find(refreshEnd, r); re >= 0) cut(r, re + refreshEnd.size());

    // The markers go with the script, the start marker with its line break
    // and the end marker with the empty line the block ends with, so that the
    // page keeps its own line breaks.
    block.truncate(close);
    block.remove(0, QStringView(block).mid(open, 2) == CrLf ? open + 2 : open);
}

int PageLinker::AskAboutServerSideCode(const QString& page) const {
    const QString q = QStringLiteral("\"");
    const QString prompt = QStringLiteral("Server-Side Menu linking code has been detected in file: ") + CrLf + q + page +
                           q + CrLf + CrLf +
                           QStringLiteral("Since you are linking a Static Menu, it is advisable to remove this "
                                          "part of code.") +
                           CrLf + QStringLiteral("Otherwise, you may face, possible Javascript errors.") + CrLf + CrLf +
                           QStringLiteral("Do you wish to remove this code?");
    const int answer =
        ShowMessageBox(prompt, vbYesNo | vbExclamation, QStringLiteral("Server-Side Menu linking code detected"));
    return answer;
}

// ---------------------------------------------------------------- placing and saving
QString PageLinker::NoPlaceReason(HtmlPage::NoPlace why) {
    using HtmlPage::NoPlace;
    // Why the page has no place, and what the user can do about it.
    struct Reason {
        NoPlace Why;
        const char* Because;
        const char* Remedy;
    };
    static constexpr Reason reasons[] = {
        {NoPlace::EndsInside,
         "it has no BODY tag and ends inside a comment, a tag, a script, a template or a "
         "drawing's CDATA section, where the menu's block would not run.",
         "give it a BODY tag and try again."},
        {NoPlace::Plaintext,
         "it has no BODY tag before its PLAINTEXT element, after which a browser shows "
         "everything as text, the menu's block included.",
         "give it a BODY tag before that element and try again."},
        {NoPlace::Frameset,
         "it is a frameset page: a browser shows its frames and ignores its BODY, so the "
         "menu would never run.",
         "link the menu into the pages its frames show."},
        {NoPlace::ServerChooses,
         "its server code chooses whether and which BODY tag each page gets, so no place in "
         "it lies after the BODY tag of every page the server makes.",
         "give it one BODY tag outside its server code's branches and try again."},
        {NoPlace::WrittenByServer,
         "its BODY tag is written by its server code, and the menu's block cannot go into "
         "server code.",
         "put the BODY tag outside the server code and try again."},
        {NoPlace::EndsInServerCode,
         "it has no BODY tag and ends inside server code that is never closed, where the "
         "menu's block would break that code.",
         "give it a BODY tag and try again."},
        {NoPlace::FromOtherFiles,
         "its page comes from other files: it is a server page without a BODY tag of its own "
         "(a part that other pages include, or a content page of a master page), so a BODY "
         "element added at its end would land outside the page a visitor gets.",
         "link the menu into the page that holds the BODY tag."},
        {NoPlace::InServerTag,
         "its BODY tag lies inside a server-side tag, which chooses whether and how the server "
         "writes it, so no place in it lies after the BODY tag of every page the server makes.",
         "put the BODY tag outside the server-side tags and try again."},
        {NoPlace::JspDocument,
         "it is a JSP document (a JSP page in XML syntax): its server reads it as XML and writes its "
         "elements anew, so the menu's block would either stop the page from compiling or come out "
         "changed (its empty script element that loads the menu file as \"<script ... />\", which a "
         "browser reading HTML takes for a script that swallows the next), and the menu would not be built.",
         "write the page in JSP's standard syntax, or link the menu into a page that is."},
        {NoPlace::XmlWithoutBody,
         "it is read as XML and has no BODY element: what a browser shows of it is made by a "
         "stylesheet or a script, and the menu's block after its root element would make it no "
         "XML at all.",
         "link the menu into a page with a BODY element."},
        {NoPlace::XmlBroken,
         "it is read as XML and its XML is broken before its BODY tag, so a browser shows the "
         "error there and the menu's block would never run.",
         "mend the page's XML and try again."},
        {NoPlace::RenderedByStylesheet,
         "it is read as XML and names an XSLT stylesheet that renders it: a browser shows what the "
         "stylesheet writes in its place, without the page's scripts, so the menu's block would never run.",
         "link the menu into a page that no stylesheet renders."},
    };
    for (const Reason& r : reasons)
        if (r.Why == why)
            return QString::fromLatin1(r.Because) + QStringLiteral(" The page has not been changed: ") +
                   QString::fromLatin1(r.Remedy);
    return QString();
}

[[noreturn]] void PageLinker::refusePage(const QString& page, const QString& why) const {
    RaiseError(RefusedPageText, QStringLiteral("The page \"%1\" has not been %2: %3")
                                    .arg(page, unlinking_ ? QStringLiteral("unlinked") : QStringLiteral("linked"), why));
}

void PageLinker::InsertAfterBodyTag(const QString& page) {
    QString code = BuildLinkingCode(page);
    if (code.isEmpty()) return;
    const HtmlPage::BodyTag body = HtmlPage::FindBodyTag(WebPage, HtmlPage::KindOfPage(page));
    // After a BODY tag written with a prefix, an element without one is in
    // the page's default namespace (another, or none), where a browser would
    // not run it as a script: the block's scripts name XHTML's namespace.
    if (body.Prefixed)
        code.replace(QLatin1String("<script "), QLatin1String("<script xmlns=\"http://www.w3.org/1999/xhtml\" "));
    const QString block = Notice() + CrLf + StartMarker() + code + EndMarker() + CrLf + CrLf;
    // The block has no place where it would run: the page is refused as it
    // stands (nothing removed from the buffer is saved) and named as not linked.
    if (const QString why = NoPlaceReason(body.Refused); !why.isEmpty()) refusePage(page, why);
    if (body.Found() && !body.Complete())
        refusePage(page, QStringLiteral("its BODY tag is never closed (no \">\" ends it), so the menu's block has no "
                                        "place after it. The page has not been changed: close its BODY tag and try "
                                        "again."));
    if (!body.Found()) {
        const BodylessWrap wrap = bodylessWrap(page);
        WebPage += wrap.Before + block + wrap.After;
    } else {
        // The block follows the tag's own line break, in whatever form the
        // page has it, and adds none of its own: removing the block gives
        // back the page's bytes as they were.
        qsizetype at = body.End;
        if (QStringView(WebPage).mid(at, 2) == CrLf) at += 2;
        else if (at < WebPage.size() && (WebPage.at(at) == u'\n' || WebPage.at(at) == u'\r')) ++at;
        WebPage.insert(at, block);
    }
    SavePage(page);
}

bool PageLinker::WritePage(const QString& page, const QByteArray& bytes, QString& reason) const {
    // The page is replaced as every kept file is (base/FileReplacement.h):
    // by renaming the new page, written and flushed beside it, over it, or,
    // where the file beside could not be made the page's own (its owner, its
    // attributes, its other names), in place, its old content kept in the
    // user's recovery folder until the new is on the disk.  Only then is the page compared with what
    // was read: another program's write is lost only if it lands between
    // that comparison and the rename (or the write in place), never during
    // the flush, which takes most of a page's time.
    // A page that is a symbolic link is written where it leads, as an editor
    // would, where FileReplacement lets it follow the link.
    // The page's folder was mended and its links looked at when it was read;
    // the write opens that file, or nothing is written.
    const QString target = page == readPage_ ? readReached_ : QString();
    if (target.isEmpty() || !readFolder_) {
        reason = QStringLiteral("the page no longer exists");
        return false;
    }
    // The block was made for the page where its folder was: a folder moved
    // since (or swapped for a link) would get paths that lead nowhere.
    if (const QString folder = QFileInfo(target).absolutePath(); !stillReaches(folder, *readFolder_)) {
        reason = QStringLiteral("its folder \"%1\" was moved or replaced while the page was linked: nothing is written. "
                                "Try again.")
                     .arg(folder);
        return false;
    }
    FileReplacement::Options options;
    options.Notices = &Notices;
    // A page a server sends as it stands may be read beside it; a server
    // page, one of a kind not known, or one holding a server's code, is open
    // to its owner only until renamed.
    options.OpenBeside = HtmlPage::IsPlainPage(target, bytes);
    options.ReachedFile = target;
    options.ReachedFolder = readFolder_->Handle.Handle();
    int written = -1;
    options.Opened = [&](int handle) {
        // The file the write opened is the one read, or nothing is written.
        struct stat st {};
        if (::fstat(handle, &st) != 0 || st.st_dev != readDev_ || st.st_ino != readIno_)
            refusePage(page, QStringLiteral("another program changed it after it was read, so it has been left as "
                                            "that program wrote it. Try again."));
        written = handle;
    };
    options.BeforeReplace = [&](int besideHandle) {
        BeforeReplace(page, besideHandle);
        // Another program may have written the page since it was read: its
        // bytes are not replaced with a page made from older ones.
        if (written < 0 || !StillAsRead(written))
            refusePage(page, QStringLiteral("another program changed it after it was read, so it has been left as "
                                            "that program wrote it. Try again."));
    };
    return FileReplacement::Replace(QFileInfo(page).absoluteFilePath(), bytes, &reason, options);
}

void PageLinker::BeforeReplace(const QString&, int) const {}

bool PageLinker::stillReaches(const QString& path, const OpenFolder& folder) {
    struct stat st {};
    return ::fstatat(AT_FDCWD, QFile::encodeName(path).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
           quint64(st.st_dev) == folder.Dev && quint64(st.st_ino) == folder.Ino;
}

namespace {
// What tells a file's writes apart: a write in place changes its times or size,
// a rename in replaces the file itself.
bool sameFileState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}
} // namespace

bool PageLinker::StillAsRead(int handle) const {
    struct stat before {};
    if (::fstat(handle, &before) != 0 || before.st_size != readBytes_.size()) return false;
    // Compared piece by piece with what was read: a page may be large.
    std::vector<char> piece(64 * 1024);
    qsizetype at = 0;
    for (;;) {
        const ssize_t n = ::pread(handle, piece.data(), piece.size(), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (n > readBytes_.size() - at || std::memcmp(piece.data(), readBytes_.constData() + at, size_t(n)) != 0)
            return false;
        at += n;
    }
    if (at != readBytes_.size()) return false;
    // Reading the page takes a while; a write meanwhile shows in its state,
    // looked at last, so that only the rename follows.
    struct stat after {};
    return ::fstat(handle, &after) == 0 && sameFileState(before, after);
}

void PageLinker::SavePage(const QString& page) const {
    QString reason;
    if (!WritePage(page, WebPage.toLatin1(), reason)) pageFault(ErrNo::PathFileAccess, page, reason);
}

void PageLinker::LinkPage(const QString& page) {
    unlinking_ = false;
    RemoveOlderLinkingCode(page);
    LinkMenuIntoPage(page);
    InsertAfterBodyTag(page);
}

void PageLinker::UnlinkPage(const QString& page) {
    unlinking_ = true;
    RemoveOlderLinkingCode(page);
    // A page without a BODY tag got the block at its end, between line breaks
    // (and BODY tags) of the linking's own: they go with the block.
    const auto [before, after] = bodylessWrap(page);
    qsizetype added = -1;
    if (WebPage.endsWith(EndMarker() + CrLf + CrLf + after, Loose)) {
        const qsizetype notice = WebPage.lastIndexOf(Notice() + CrLf + StartMarker(), -1, Loose);
        const qsizetype from = notice - before.size();
        if (from >= 0 && QStringView(WebPage).mid(from, before.size()) == before &&
            !HtmlPage::FindBodyTag(WebPage.left(from), HtmlPage::KindOfPage(page)).Found())
            added = from;
    }
    LinkMenuIntoPage(page);
    if (added >= 0 && WebPage.size() == added + before.size() + after.size() && WebPage.endsWith(before + after))
        WebPage.truncate(added);
    SavePage(page);
}
