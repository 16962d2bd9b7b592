// The speed of opening, saving, compiling and previewing generated projects
// of 100, 1,000 and 5,000 items, each beside its physical baseline:
//   open     the project reader into records and tree  |  pugixml load_file of the same file
//   save     the project writer, synced replace        |  pugixml save_file of the loaded document
//   export   File > Export's writer (the same, and the pictures' copies)
//   compile  the text builder and the menu file write  |  one fwrite of the same bytes
//   library_files  the 7 library files written over older ones, as a
//            compile after an upgrade writes them
//   library_bytes  the same, 62,000 bytes each in every tree (the writer alone)
//   preview  the text builder in preview mode alone
// and the XML site map of 10,000 and 100,000 items (one page each);
// what the user waits for until he can act again, through the real main
// window on the X server (WindowBench.h), each wait ending when a key sent
// through the server as a keyboard's (RealKey.h) has been taken:
//   window_open     File > Open until the key sent at the command's return is
//                   taken and the tree and grid have painted (beside: until first
//                   painted, until the preview loaded)  |  open (the library's)
//   window_edit     one grid edit, new text each time, until the preview reloaded
//                                                       |  .bare: the same page with new
//                                                          bytes in a warm bare browser view
//                   (the two in the same iterations, the order turned each time;
//                   each once the pane and the bare view have settled, which is
//                   not timed: no fixed wait lies inside a timed span)
//   window_compile  Tools > Compile until the summary   |  compile (the library's)
//   startup_first   the program on a first start (fresh user data, registry and
//                   desktop folders) until its window takes the key sent at its
//                   first paint (beside: until painted)
//   startup_second  the same on a second start          |  startup_baseline: a one-window
//                                                          browser-view program, the same
//   window_import_project  File > Import Project of generated projects of 1,000
//                   and 20,000 items into the 100-item one, until the key sent at
//                   the command's return is taken (must grow with the size)
//   window_import   Tools > Import of a folder web (ImportBench.h)
// and, on its own, the relinking of a page that holds the link notice 3,200
// and 32,000 times (the cleaning must grow with the page, not its square),
// and the linking of a JSP page after 0, 30 and 300 leading comments, of
// server pages of 256 KB and 1 MB made of one shape repeated (expressions,
// escaped ones, a script's template literals, a JSP document's attributes or
// long prefix, an expression left open, ASP blocks, stray end tags, comments
// left open in code blocks) beside a plain page, and a
// Link run over a folder of 2,000 pages and over 200 pages beside 20,000
// other files (a page's share of each).
// A tree that still has the speed trick "repeated elements read as copies"
// (its switch in base/SpeedTricks.h; the last main before its removal) has
// it measured against the plain code in the window's process, in the same
// rounds (see tricks below), so that the same code measures it there.
// "--memory=50000" prints the peak memory of open and compile instead;
// "--memory-picture=1024" that of a 100-item project whose image is a
// picture file of 1,024 MB, compiled twice (the second time over the
// first's site, which holds the picture already).
// "--base=<another build's orv_bench>" runs that program's children in the
// same rounds (and its memory children beside this one's) and prints every
// figure of both side by side: two builds compared on a busy machine.
// Beside the ratio of the medians it prints the median (min-max) of the
// ratios of the two programs' repetitions one by one ("paired": the two ran
// back to back).  A file system's state moves between runs (ext4 without a
// journal passes over the inodes freed in the last seconds when it makes a
// file, so the program that runs second pays for the first one's writes):
// the medians of the write figures spread widely, their pairs less so.
// One figure alone: --part=library --repetitions=1 and a filter that ends in
// a slash, --benchmark_filter='relink_notices/3200/' (without it the filter
// takes relink_notices/32000 too, as a name continues after the size).
// The window's figures need the X server of a virtual screen: run under
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/orv_bench.  Without a
// display they run offscreen, where paints cost nothing, and say so.
//
// The library's figures run in a process of their own, without the window
// and its browser engine; the window's figures in another; the parent runs
// the two in turn, --rounds=N times (3), each with --repetitions=N (3) of
// every figure in a random interleaved order, so that a busy spell of a
// shared machine falls on every figure and its baseline alike.  It prints
// the medians of all repetitions with their min-max, in wall-clock and in
// processor time, and the machine's load before and after.
#include "BenchProject.h"
#include "ImportBench.h"
#include "WindowBench.h"

#include "base/FileHandling.h"
#include "base/OrvError.h"
// A tree older than the records of writes has no run to share one in.
#if __has_include("base/WriteRecovery.h")
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"
#define ORV_BENCH_RECORDS 1
#endif
#include "compiler/LibraryExport.h"
#include "projectfile/ProjectFile.h"
#if __has_include("base/SpeedTricks.h")
#include "base/SpeedTricks.h"
#define ORV_BENCH_TRICK 1
#endif
#include "publish/linking/PageLinking.h"
#include "publish/sitemaps/XmlSiteMap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSizes[] = {100, 1000, 5000};
// The projects File > Import Project reads (its time must grow with their size, not its square).
constexpr int kImportSizes[] = {1000, 20000};

BenchProject::Session* session = nullptr;
QByteArray userPlatform;  // QT_QPA_PLATFORM as the run was started with
QString filesFolder;  // the generated project files, shared by the parent and its children
int openSize = 0;

QString path(const QString& name) { return session->Folder() + u'/' + name; }
QString projectOf(int items) { return filesFolder + QStringLiteral("/project%1.orv").arg(items); }

// The saved project of a size is made once, by the program's own workers and writer.
void ensureProjectFile(int items) {
    if (QFile::exists(projectOf(items))) return;
    BenchProject::Generate(items, filesFolder);
    BenchProject::Save(projectOf(items));
    openSize = items;
}

// The project of a size is the open one, read from its file (no window).
void ensureOpen(int items) {
    ensureProjectFile(items);
    if (openSize == items) return;
    if (!BenchProject::Open(projectOf(items))) std::fprintf(stderr, "cannot open %d\n", items);
    openSize = items;
}

// ---------------------------------------------------------------- the library, without the window

void open(benchmark::State& state, int items) {
    ensureProjectFile(items);
    for (auto _ : state) benchmark::DoNotOptimize(BenchProject::Open(projectOf(items)));
    openSize = items;
}

void pugiLoad(benchmark::State& state, int items) {
    ensureProjectFile(items);
    const std::string file = projectOf(items).toStdString();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(file.c_str()));
    }
}

void save(benchmark::State& state, int items) {
    ensureOpen(items);
    const QString target = path(QStringLiteral("saved%1.orv").arg(items));
    for (auto _ : state) BenchProject::Save(target);
}

void pugiSave(benchmark::State& state, int items) {
    ensureProjectFile(items);
    pugi::xml_document doc;
    doc.load_file(projectOf(items).toStdString().c_str());
    const std::string target = path(QStringLiteral("pugi%1.orv").arg(items)).toStdString();
    for (auto _ : state) benchmark::DoNotOptimize(doc.save_file(target.c_str(), "", pugi::format_raw));
}

void exportCopy(benchmark::State& state, int items) {
    ensureOpen(items);
    const QString target = path(QStringLiteral("exported%1.orv").arg(items));
    for (auto _ : state) ProjectFile::ExportFile(target);
}

// The type of ReplaceFile's fourth argument, void where it has none: a tree
// whose writers say whether a file may be read beside it takes an enum there.
template <class R, class... A>
auto fourthOf(R (*)(A...)) -> std::tuple_element_t<3, std::tuple<A..., void, void, void, void>>;
using BesideArgument = decltype(fourthOf(&FileHandling::ReplaceFile));

// The menu file written as the Compile command writes it.
template <class Beside = BesideArgument>
void writeMenuFile(const QString& file, const QByteArray& bytes) {
    if constexpr (std::is_enum_v<Beside>)
        FileHandling::ReplaceFile(file, bytes, nullptr, Beside::Open);
    else
        FileHandling::ReplaceFile(file, bytes);
}

void compile(benchmark::State& state, int items) {
    ensureOpen(items);
    const QString site = path(QStringLiteral("site"));
    for (auto _ : state) {
        const QString text = BenchProject::CompileText(site);
        writeMenuFile(site + QStringLiteral("/menu.js"), BenchProject::MenuFileBytes(text));
    }
}

// Older library files in `folder` (other bytes, open to all), for a write over them.
void putOlderLibraryFiles(const QString& folder) {
    for (const int i : {0, 1, 2, 3, 4, 5, 7}) {
        const QString file = folder + QStringLiteral("/orvlib%1.js").arg(i);
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("// an older library\r\n");
        f.close();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

// The 7 library files, each found older (other bytes, open to all) and
// replaced.  (The size only names the figure.)
void libraryFiles(benchmark::State& state, int) {
    const QString site = path(QStringLiteral("libsite")), folder = site + QStringLiteral("/orvdata");
    QDir().mkpath(folder);
    for (auto _ : state) {
        state.PauseTiming();
        putOlderLibraryFiles(folder);
        state.ResumeTiming();
        bool two = false;
        benchmark::DoNotOptimize(LibraryExport::ExportOrvlib(site, QStringLiteral("orvdata"), two));
    }
}

// ExportOrvlib's writer in both trees, whatever its arguments there.
template <class Beside = BesideArgument>
void writeLibraryFile(const QString& file, const QByteArray& bytes) {
    if constexpr (std::is_enum_v<Beside>)
        FileHandling::ReplaceFileIfChanged(file, bytes, nullptr, Beside::Open);
    else
        FileHandling::ReplaceFileIfChanged(file, bytes);
}

// The same 7 files written as the library files are (one record in turn,
// the folder mended once, where the tree keeps records), each time the same
// 62,000 bytes in both trees: what the writer costs, apart from the size of
// the library a tree ships.
void libraryBytes(benchmark::State& state, int) {
    const QString folder = path(QStringLiteral("bytessite/orvdata"));
    QDir().mkpath(folder);
    QByteArray bytes;
    for (int line = 0; bytes.size() < 62000; ++line) bytes += "var orvLine" + QByteArray::number(line) + "=0;\n";
    bytes.truncate(62000);
    for (auto _ : state) {
        state.PauseTiming();
        putOlderLibraryFiles(folder);
        state.ResumeTiming();
#ifdef ORV_BENCH_RECORDS
        const WriteRecovery::Reuse oneRecord;
        FileReplacement::MendBeforeWriting(folder);
#endif
        for (const int i : {0, 1, 2, 3, 4, 5, 7}) {
            QByteArray text = bytes;
            text[0] = char('0' + i);
            writeLibraryFile(folder + QStringLiteral("/orvlib%1.js").arg(i), text);
        }
    }
}

void writeBytes(benchmark::State& state, int items) {
    ensureOpen(items);
    const QByteArray bytes = BenchProject::MenuFileBytes(BenchProject::CompileText(path(QStringLiteral("site"))));
    const std::string target = path(QStringLiteral("bytes.js")).toStdString();
    for (auto _ : state) {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f));
        std::fclose(f);
    }
}

void preview(benchmark::State& state, int items) {
    ensureOpen(items);
    const QString folder = path(QStringLiteral("preview"));
    for (auto _ : state) benchmark::DoNotOptimize(BenchProject::PreviewText(folder));
}

// Links the page `name` holding `text`, written anew before each link;
// with `mayRefuse`, a page refused counts as linked.
void linkPage(benchmark::State& state, const QString& name, const QByteArray& text, bool mayRefuse = false) {
    const QString page = path(name);
    PageLinker linker;
    linker.MenuDestination = path(QStringLiteral("menu.js"));
    for (auto _ : state) {
        state.PauseTiming();
        FileHandling::ReplaceFile(page, text);
        state.ResumeTiming();
        try {
            linker.LinkPage(page);
        } catch (const OrvError&) {
            if (!mayRefuse) throw;
        }
    }
}

void relinkNotices(benchmark::State& state, int notices) {
    QByteArray text = "<html><body>\r\n";
    const QByteArray line = PageLinker::Notice().toLatin1() + "\r\n";
    for (int i = 0; i < notices; ++i) text += line;
    text += "<p>Text</p></body></html>";
    linkPage(state, QStringLiteral("notices%1.html").arg(notices), text);
}

// The linking of a JSP page that begins with this many HTML comments (a
// layout's notes before its directives): the reading of what comes before
// its first element must grow with them, not with the ways to read them.
void linkJspAfterComments(benchmark::State& state, int comments) {
    QByteArray text;
    for (int i = 0; i < comments; ++i) text += "<!-- part " + QByteArray::number(i) + " of the layout -->\r\n";
    text += "<%@ page contentType=\"text/html; charset=UTF-8\" %>\r\n<html><head><title>J</title></head>\r\n"
            "<body class=\"${theme}\">\r\n<p>Text</p></body></html>";
    linkPage(state, QStringLiteral("comments%1.jsp").arg(comments), text);
}

// The linking of a server page of 256 KB or 1 MB made of one shape
// repeated, beside a plain page of the same size: the scan for its BODY tag
// must grow with the page whatever it holds.  A JSP document is refused,
// once the scan has read it.
const QByteArray kHead = "<html><head><title>T</title></head><body>\r\n";
const QByteArray kTail = "</body></html>\r\n";

QByteArray repeated(const QByteArray& head, const QByteArray& unit, const QByteArray& tail, qsizetype bytes) {
    const qsizetype units = std::max<qsizetype>((bytes - head.size() - tail.size()) / unit.size(), 1);
    return head + unit.repeated(units) + tail;
}

struct PageShape {
    const char* Name;
    const char* Extension;
    QByteArray (*Text)(qsizetype bytes);
};

const PageShape kPageShapes[] = {
    {"link_shape_plain", "jsp",
     [](qsizetype b) { return repeated(kHead, "<p>Some text of the page, plain.</p>\r\n", kTail, b); }},
    {"link_shape_el", "jsp", [](qsizetype b) { return repeated(kHead, "a${x} ", kTail, b); }},
    {"link_shape_el_escaped", "jsp", [](qsizetype b) { return repeated(kHead, "\\${", kTail, b); }},
    {"link_shape_template_literal", "jsp",
     [](qsizetype b) { return repeated(kHead + "<script>\r\n", "`${a}` ", "\r\n</script>\r\n" + kTail, b); }},
    {"link_shape_jspx_attributes", "jspx",
     [](qsizetype b) {
         return repeated("<jsp:root xmlns:jsp=\"http://java.sun.com/JSP/Page\"", " a=\"1\"",
                         " version=\"2.0\">" + kHead + kTail + "</jsp:root>", b);
     }},
    {"link_shape_jsp_root_prefix", "jsp",
     [](qsizetype b) {
         const QByteArray p((b - 200) / 3, 'p');
         return "<" + p + ":root xmlns:" + p + "=\"http://java.sun.com/JSP/Page\" version=\"2.0\">" + kHead + kTail +
                "</" + p + ":root>";
     }},
    {"link_shape_element_open_el", "jsp",
     [](qsizetype b) { return repeated(kHead + "<jsp:element name=\"${x\">", "<p>text</p>\r\n", kTail, b); }},
    {"link_shape_asp_blocks", "asp", [](qsizetype b) { return repeated(kHead, "<% x = 1 %>\r\n", kTail, b); }},
    // Elements left open, then end tags that close none of them, before the BODY tag.
    {"link_shape_stray_end_tags", "html",
     [](qsizetype b) {
         return "<html><head><title>T</title></head>" + QByteArray("<div>").repeated(b / 10) +
                QByteArray("</span>").repeated(b / 14) + "<body>\r\n" + kTail;
     }},
    // Code blocks each holding a comment that none of them closes, before the BODY tag.
    {"link_shape_open_code_comments", "jsp",
     [](qsizetype b) { return repeated("<html><head><title>T</title></head>", "<% /* %>", "<body>\r\n" + kTail, b); }},
};
constexpr int kShapeSizes[] = {256, 1024};

void linkShape(benchmark::State& state, const PageShape& shape, int kb) {
    linkPage(state, QStringLiteral("%1-%2.%3").arg(QLatin1String(shape.Name)).arg(kb).arg(QLatin1String(shape.Extension)),
             shape.Text(qsizetype(kb) * 1024), true);
}

bool putFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Link runs over `pages` (as the Link pages window runs them: one run, one
// record of the writes), each page written anew as `text` before each run.
void timeLinkRuns(benchmark::State& state, const QStringList& pages, const QByteArray& text) {
    PageLinker linker;
    linker.MenuDestination = path(QStringLiteral("menu.js"));
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& page : pages)
            if (!putFile(page, text)) state.SkipWithError("page");
        state.ResumeTiming();
#ifdef ORV_BENCH_RECORDS
        linker.NewRun();
        const WriteRecovery::Reuse oneRecord;
#endif
        for (const QString& page : pages) linker.LinkPage(page);
    }
}

// A Link run over a folder of `pages` pages of 3 KB, beside `others` other
// files: the run must grow with its pages, not with its folder.
void linkFolder(benchmark::State& state, int pages, int others) {
    const QString folder = path(QStringLiteral("folder%1-%2").arg(pages).arg(others));
    QDir().mkpath(folder);
    for (int i = 0; i < others; ++i)
        if (const QString other = folder + QStringLiteral("/other%1.txt").arg(i); !QFileInfo::exists(other)) putFile(other, "x");
    const QByteArray text = "<html><head><title>Page</title></head><body>\r\n<p>" + QByteArray(3000, 'x') +
                            "</p>\r\n</body></html>\r\n";
    QStringList list;
    for (int i = 0; i < pages; ++i) list << folder + QStringLiteral("/p%1.html").arg(i);
    timeLinkRuns(state, list, text);
}

// One Link run over `pages` pages, each in a folder of its own: each
// folder is mended before its page is read.
void linkFolders(benchmark::State& state, int pages) {
    const QByteArray text = "<html><head><title>Page</title></head><body>\r\n<p>x</p>\r\n</body></html>\r\n";
    QStringList list;
    for (int i = 0; i < pages; ++i) {
        const QString folder = path(QStringLiteral("folders%1/f%2").arg(pages).arg(i));
        QDir().mkpath(folder);
        list << folder + QStringLiteral("/p.html");
    }
    timeLinkRuns(state, list, text);
}

void linkFolderAlone(benchmark::State& state, int pages) { linkFolder(state, pages, 0); }
void linkBeside20000(benchmark::State& state, int pages) { linkFolder(state, pages, 20000); }

constexpr int kSiteMapSizes[] = {10000, 100000};

// The site map of a site whose every item links a page of its own.
void xmlSiteMap(benchmark::State& state, int items) {
    QList<XmlSiteMap::Item> list;
    list.reserve(items);
    for (int i = 0; i < items; ++i)
        list.append({QLatin1String(XmlSiteMap::DefaultSettings), QStringLiteral("pages/page%1.html").arg(i)});
    const XmlSiteMap::Site site{QStringLiteral("http://www.example.com"), QString(), QStringLiteral("menu"), false};
    for (auto _ : state) benchmark::DoNotOptimize(XmlSiteMap::Generate(site, list));
}

// ---------------------------------------------------------------- through the main window

// The main window (made once, kept for the whole run), with the project of
// a size open in it.
int windowSize = -1;
void ensureWindow(int items) {
    if (windowSize < 0) {
        BenchProject::Reset();
        WindowBench::Ensure();
        windowSize = 0;
    }
    if (windowSize == items) return;
    WindowBench::Open(projectOf(items));
    windowSize = items;
}

// A speed trick switched off for the time of one figure.
class TrickOff {
public:
    explicit TrickOff(bool* trick) : trick_(trick), was_(trick ? *trick : false) {
        if (trick_) *trick_ = false;
    }
    ~TrickOff() {
        if (trick_) *trick_ = was_;
    }

private:
    bool* trick_;
    bool was_;
};

// The waits of a figure's iterations: its own, the iteration's time (its
// processor time the counter "cpu"), and those noted beside it (counters "x"
// and "x.cpu"), in ms per iteration.
class Waits {
public:
    explicit Waits(benchmark::State& state) : state_(state) {}
    ~Waits() {
        using C = benchmark::Counter;
        state_.counters["cpu"] = C(cpu_, C::kAvgIterations);
        for (const auto& [name, wallCpu] : beside_) {
            state_.counters[name] = C(wallCpu.first, C::kAvgIterations);
            state_.counters[name + ".cpu"] = C(wallCpu.second, C::kAvgIterations);
        }
    }
    void Timed(const WindowBench::Wait& wait) {
        state_.SetIterationTime(wait.WallSeconds);
        cpu_ += wait.CpuMs;
    }
    void Beside(const std::string& name, const WindowBench::Wait& wait) {
        auto& [wall, cpu] = beside_[name];
        wall += wait.WallSeconds * 1e3;
        cpu += wait.CpuMs;
    }

private:
    benchmark::State& state_;
    double cpu_ = 0;
    std::map<std::string, std::pair<double, double>> beside_;
};

// From the chooser's answer until the command has returned and the tree and
// grid have painted; beside it, until the first paint and until the preview loaded.
void windowOpenWith(benchmark::State& state, int items, bool* trick) {
    ensureWindow(items);
    const TrickOff off(trick);
    Waits waits(state);
    for (auto _ : state) {
        const WindowBench::OpenWaits open = WindowBench::Open(projectOf(items));
        waits.Timed(open.Ready);
        waits.Beside("paint", open.Painted);
        waits.Beside("loaded", open.Loaded);
    }
}
void windowOpen(benchmark::State& state, int items) { windowOpenWith(state, items, nullptr); }
#ifdef ORV_BENCH_TRICK
void windowOpenWhole(benchmark::State& state, int items) {
    windowOpenWith(state, items, &SpeedTricks::ReadRepeatsAsCopies);
}
#endif

// From the edit until the preview has loaded (beside it, "command": until
// the edit command returned), and beside it ("bare") a load of the same page
// with new bytes in a bare browser view: the two in the same iteration, the
// order turned from one iteration to the next, so that a busy spell of a
// shared machine falls on both alike; the settling of the pane before each
// is not timed.
void windowEdit(benchmark::State& state, int items) {
    ensureWindow(items);
    static bool copied = false;
    if (!copied) WindowBench::CopyPreviewPage(path(QStringLiteral("barepreview")));
    copied = true;
    static int turn = 0;
    Waits waits(state);
    for (auto _ : state) {
        const bool bareFirst = turn++ % 2 == 1;
        WindowBench::Wait bare;
        if (bareFirst) bare = WindowBench::LoadPreviewPage();
        const WindowBench::EditWaits edit = WindowBench::EditItemText();
        if (!bareFirst) bare = WindowBench::LoadPreviewPage();
        waits.Timed(edit.Loaded);
        waits.Beside("command", edit.Command);
        waits.Beside("bare", bare);
    }
}

// An import that takes longer than this is stopped: a build whose import
// grows with the square of the size would keep a run busy for hours.
constexpr int kImportLimitSeconds = 60;

// Ends the process, after printing "stopped <name> <limit ms>" for the
// parent, when it is not let go within the limit.
class Watchdog {
public:
    explicit Watchdog(std::string name)
        : thread_([this, name = std::move(name)] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(kImportLimitSeconds), [this] { return over_; })) {
                  std::printf("stopped %s %.4f\n", name.c_str(), kImportLimitSeconds * 1e3);
                  std::fflush(stdout);
                  std::_Exit(0);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;
};

// File > Import Project of a generated project into the small one (opened
// anew, untimed, before each import), until a key sent at the command's
// return has been taken.
void windowImportProject(benchmark::State& state, int items) {
    ensureProjectFile(items);
    ensureWindow(windowSize < 0 ? 0 : windowSize);
    // The open project will hold the import: the next figure opens its own again.
    windowSize = 0;
    Waits waits(state);
    for (auto _ : state) {
        WindowBench::Open(projectOf(kSizes[0]));
        const Watchdog watchdog("window_import_project/" + std::to_string(items));
        waits.Timed(WindowBench::ImportProject(projectOf(items)));
    }
}

void windowCompile(benchmark::State& state, int items) {
    ensureWindow(items);
    const QString site = path(QStringLiteral("windowsite"));
    for (auto _ : state) WindowBench::Compile(site);
}

// A start-up program as a whole process, with the user's folders under
// `folder`, until the key it sends at its first paint has been taken: wall-
// clock time from the start, and the processor time it had used by then
// (counter "cpu", in ms); beside it (counter "paint"), until the first paint.
void startProcess(benchmark::State& state, const char* program, const QStringList& arguments,
                  const std::function<QString()>& folder) {
    const QString exe = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(program);
    double cpu = 0, paint = 0, paintCpu = 0;
    for (auto _ : state) {
        const QString user = folder();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), user + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), user + QStringLiteral("/config"));
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(exe, QStringList(arguments).replaceInStrings(QStringLiteral("<user>"), user));
        std::map<QByteArray, std::pair<double, double>> lines;  // what -> wall ms, processor ms
        while (lines.size() < 2 && (p.canReadLine() || p.waitForReadyRead(20000))) {
            while (p.canReadLine()) {
                const QList<QByteArray> f = p.readLine().trimmed().split(' ');
                if (f.size() == 2) lines[f[0]] = {clock.nsecsElapsed() / 1e6, f[1].toDouble()};
            }
        }
        p.waitForFinished(20000);
        if (!lines.count("shown") || !lines.count("input")) {
            state.SkipWithError("the start-up program did not show its window or take the key");
            break;
        }
        state.SetIterationTime(lines["input"].first / 1e3);
        cpu += lines["input"].second;
        paint += lines["shown"].first;
        paintCpu += lines["shown"].second;
    }
    using C = benchmark::Counter;
    state.counters["cpu"] = C(cpu, C::kAvgIterations);
    state.counters["paint"] = C(paint, C::kAvgIterations);
    state.counters["paint.cpu"] = C(paintCpu, C::kAvgIterations);
}

// A first start: user data, registry and the desktop's folders (the file
// types not yet registered) new for every start.
void startupFirst(benchmark::State& state, int) {
    static int starts = 0;
    startProcess(state, "orv_bench_startup", {QStringLiteral("<user>")},
                 [] { return path(QStringLiteral("first%1").arg(++starts)); });
}

// A second start: the same folders, after one start that is not timed.
void startupSecond(benchmark::State& state, int) {
    const QString user = path(QStringLiteral("second"));
    static bool started = false;
    if (!started) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), user + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), user + QStringLiteral("/config"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orv_bench_startup"), {user});
        p.waitForFinished(30000);
        started = true;
    }
    startProcess(state, "orv_bench_startup", {QStringLiteral("<user>")}, [user] { return user; });
}

void startupBaseline(benchmark::State& state, int) {
    QFile page(path(QStringLiteral("page.html")));
    if (page.open(QIODevice::WriteOnly)) page.write("<html><body><p>Page</p></body></html>");
    page.close();
    startProcess(state, "orv_bench_webview", {session->Folder()}, [] { return path(QStringLiteral("baseline")); });
}

// ---------------------------------------------------------------- a child's figures

// Prints every repetition as "sample <name> <wall ms> <processor ms>" for the
// parent; a counter "x" (and "x.cpu") of a figure is a figure "<name>.x" of its own.
class SampleReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string& name = r.run_name.function_name;
            const auto counter = r.counters.find("cpu");
            const double cpu = counter != r.counters.end() ? double(counter->second) : r.GetAdjustedCPUTime();
            std::printf("sample %s %.4f %.4f\n", name.c_str(), r.GetAdjustedRealTime(), cpu);
            for (const auto& [key, value] : r.counters) {
                if (key == "cpu" || key.find(".cpu") != std::string::npos) continue;
                const auto keyCpu = r.counters.find(key + ".cpu");
                const std::string slash = name.substr(name.find('/'));
                std::printf("sample %s.%s%s %.4f %.4f\n", name.substr(0, name.find('/')).c_str(), key.c_str(),
                            slash.c_str(), double(value), keyCpu != r.counters.end() ? double(keyCpu->second) : 0.0);
            }
        }
        std::fflush(stdout);
    }
};

auto minimum = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };

template <class Fn>
benchmark::internal::Benchmark* add(const std::string& name, Fn fn, int items, int repetitions) {
    return benchmark::RegisterBenchmark((name + '/' + std::to_string(items)).c_str(), fn, items)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", minimum);
}

void registerLibrary(int repetitions) {
    using Fn = void (*)(benchmark::State&, int);
    const std::pair<const char*, Fn> benches[] = {
        {"open", open},       {"pugixml_load", pugiLoad}, {"save", save},       {"pugixml_save", pugiSave},
        {"export", exportCopy}, {"compile", compile}, {"fwrite", writeBytes},     {"preview", preview},
    };
    for (const int items : kSizes)
        for (const auto& [name, fn] : benches) add(name, fn, items, repetitions)->MinTime(0.1)->UseRealTime();
    for (const int items : kSiteMapSizes) add("sitemap_xml", xmlSiteMap, items, repetitions)->MinTime(0.1)->UseRealTime();
    add("library_files", libraryFiles, 7, repetitions)->MinTime(0.1)->UseRealTime();
    add("library_bytes", libraryBytes, 7, repetitions)->MinTime(0.1)->UseRealTime();
    for (const int notices : {3200, 32000})
        add("relink_notices", relinkNotices, notices, repetitions)->MinTime(0.1)->UseRealTime();
    for (const int comments : {0, 30, 300})
        add("link_jsp_comments", linkJspAfterComments, comments, repetitions)->MinTime(0.1)->UseRealTime();
    for (const PageShape& shape : kPageShapes)
        for (const int kb : kShapeSizes)
            add(shape.Name, [&shape](benchmark::State& state, int size) { linkShape(state, shape, size); }, kb,
                repetitions)
                ->MinTime(0.1)
                ->UseRealTime();
    add("link_folder", linkFolderAlone, 2000, repetitions)->Iterations(1)->UseRealTime();
    add("link_beside_20000", linkBeside20000, 200, repetitions)->Iterations(1)->UseRealTime();
    add("link_folders", linkFolders, 500, repetitions)->Iterations(1)->UseRealTime();
}

void registerWindow(int repetitions) {
    using Fn = void (*)(benchmark::State&, int);
    for (const int items : {1000, 5000}) {
        add("window_open", windowOpen, items, repetitions)->MinTime(0.1)->UseManualTime();
#ifdef ORV_BENCH_TRICK
        add("window_open_whole", windowOpenWhole, items, repetitions)->MinTime(0.1)->UseManualTime();
#endif
    }
    add("window_edit", windowEdit, 1000, repetitions)->Iterations(2)->UseManualTime();
    for (const int items : {1000, 5000}) add("window_compile", windowCompile, items, repetitions)->MinTime(0.1)->UseRealTime();
    for (const auto& [name, fn] : {std::pair<const char*, Fn>{"startup_first", startupFirst},
                                   {"startup_second", startupSecond},
                                   {"startup_baseline", startupBaseline}})
        add(name, fn, 1, repetitions)->UseManualTime()->Iterations(1);
    // An import replaces the project open in the window: the next figure opens its own again.
    ImportBench::Register(repetitions, [] {
        ensureWindow(windowSize < 0 ? 0 : windowSize);
        windowSize = 0;
    });
}

// File > Import Project in a process of its own, the sizes in turn, the
// smaller first: an import stopped at the limit ends the process.
void registerImportProject(int repetitions) {
    for (const int items : kImportSizes)
        add("window_import_project", windowImportProject, items, repetitions)->Iterations(1)->UseManualTime();
}

// "--part=library|window|import": runs that part's figures and prints their samples.
int runPart(const QString& part, int repetitions, std::vector<char*> args) {
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (part != QLatin1String("import")) args.insert(args.begin() + 1, interleaved);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Made by the parent; here only when a child runs on its own (before the
    // window, which would follow every step of the making).
    for (const int items : kSizes) ensureProjectFile(items);
    for (const int items : kImportSizes) ensureProjectFile(items);
    if (part == QLatin1String("library"))
        registerLibrary(repetitions);
    else if (part == QLatin1String("import"))
        registerImportProject(repetitions);
    else
        registerWindow(repetitions);
    SampleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    WindowBench::Close();
    benchmark::Shutdown();
    return 0;
}

// ---------------------------------------------------------------- the parent

// The figures of all rounds: name -> wall ms, processor ms.
struct Samples {
    std::map<std::string, std::vector<double>> Wall, Cpu;
    // Figures an import stopped at the limit in some round: their values there are the limit.
    std::set<std::string> Stopped;
    void Add(const std::string& name, double wall, double cpu) {
        Wall[name].push_back(wall);
        Cpu[name].push_back(cpu);
    }
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    const std::vector<double>* of(const std::string& name, bool cpu) const {
        const auto& m = cpu ? Cpu : Wall;
        const auto it = m.find(name);
        return it == m.end() ? nullptr : &it->second;
    }
    double Median(const std::string& name, bool cpu = false) const {
        const auto* v = of(name, cpu);
        return v ? median(*v) : 0.0;
    }
    // The ratios of two figures measured in the same repetitions, one by
    // one: "median (min-max)x".
    std::string RatioText(const std::string& what, const std::string& base, bool cpu = false) const {
        return RatiosText(of(what, cpu), of(base, cpu));
    }
    static std::string RatiosText(const std::vector<double>* a, const std::vector<double>* b) {
        if (!a || !b || a->size() != b->size() || a->empty()) return "-";
        std::vector<double> r;
        for (std::size_t i = 0; i < a->size(); ++i) r.push_back((*b)[i] > 0 ? (*a)[i] / (*b)[i] : 0.0);
        char text[128];
        std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f)", median(r), *std::min_element(r.begin(), r.end()),
                      *std::max_element(r.begin(), r.end()));
        return text;
    }
    // "median (min-max)"
    std::string Text(const std::string& name, bool cpu = false) const {
        const auto* v = of(name, cpu);
        if (!v || v->empty()) return "-";
        char text[128];
        std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)%s", median(*v), *std::min_element(v->begin(), v->end()),
                      *std::max_element(v->begin(), v->end()),
                      Stopped.count(name) ? " stopped at the limit" : "");
        return text;
    }
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }
std::string sized(const char* what, int n) { return std::string(what) + '/' + std::to_string(n); }

// ---- the machine's conditions

struct CpuTimes {
    unsigned long long Busy = 0, Total = 0;
};
CpuTimes machineTimes() {
    QFile stat(QStringLiteral("/proc/stat"));
    CpuTimes t;
    if (!stat.open(QIODevice::ReadOnly)) return t;
    const QList<QByteArray> f = stat.readLine().simplified().split(' ');
    for (int i = 1; i < f.size(); ++i) {
        const unsigned long long v = f[i].toULongLong();
        t.Total += v;
        if (i != 4 && i != 5) t.Busy += v;  // idle and iowait
    }
    return t;
}

// Processor ticks of every process now, by pid, with its name.
std::map<int, std::pair<QByteArray, unsigned long long>> processTicks() {
    std::map<int, std::pair<QByteArray, unsigned long long>> out;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < 0) continue;
        const QList<QByteArray> f = line.mid(close + 2).split(' ');
        if (f.size() < 13) continue;
        out[pid] = {line.mid(open + 1, close - open - 1), f[11].toULongLong() + f[12].toULongLong()};
    }
    return out;
}

// Load averages, cores, how busy the machine was over one second and which
// other processes kept a processor busy then.
void printConditions(const char* when) {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
    const CpuTimes a = machineTimes();
    const auto before = processTicks();
    QThread::msleep(1000);
    const CpuTimes b = machineTimes();
    const auto after = processTicks();
    const double busy = b.Total > a.Total ? 100.0 * double(b.Busy - a.Busy) / double(b.Total - a.Total) : 0;
    const long hz = sysconf(_SC_CLK_TCK);
    std::map<QByteArray, double> byName;  // % of one processor
    for (const auto& [pid, nameTicks] : after) {
        const auto it = before.find(pid);
        const unsigned long long was = it != before.end() ? it->second.second : 0;
        if (pid == getpid() || nameTicks.second <= was) continue;
        byName[nameTicks.first] += 100.0 * double(nameTicks.second - was) / double(hz);
    }
    std::vector<std::pair<double, QByteArray>> busiest;
    for (const auto& [name, percent] : byName)
        if (percent >= 20) busiest.push_back({percent, name});
    std::sort(busiest.rbegin(), busiest.rend());
    QByteArray others;
    for (std::size_t i = 0; i < busiest.size() && i < 6; ++i)
        others += (i ? ", " : "") + busiest[i].second + ' ' + QByteArray::number(int(busiest[i].first)) + '%';
    std::printf("conditions %s: load average %s; %ld processors; %.0f%% of all processors busy over one second; "
                "other processes busy: %s\n",
                when, load.constData(), sysconf(_SC_NPROCESSORS_ONLN), busy,
                others.isEmpty() ? "none" : others.constData());
    std::fflush(stdout);
}

// The platform a part's process runs on: the one the run was started with,
// else the X server for the window's figures when there is a display.
QByteArray childPlatform(const QString& part) {
    if (!userPlatform.isEmpty()) return userPlatform;
    if (part != QLatin1String("library") && !qEnvironmentVariableIsEmpty("DISPLAY")) return "xcb";
    return "offscreen";
}

// Runs one child part and adds its samples.
void runChild(const QString& program, const QString& part, int repetitions, const QStringList& extra,
              Samples& samples) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The library runs without a window; the window on the X server when there is one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLocal8Bit(childPlatform(part)));
    p.setProcessEnvironment(env);
    p.start(program, QStringList{QStringLiteral("--part=") + part, QStringLiteral("--files=") + filesFolder,
                                 QStringLiteral("--repetitions=%1").arg(repetitions)} +
                         extra);
    p.waitForFinished(-1);
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 4 && f[0] == "sample") samples.Add(f[1].toStdString(), f[2].toDouble(), f[3].toDouble());
        if (f.size() == 3 && f[0] == "stopped") {
            samples.Add(f[1].toStdString(), f[2].toDouble(), f[2].toDouble());
            samples.Stopped.insert(f[1].toStdString());
        }
    }
    if (p.exitCode() != 0) std::fprintf(stderr, "%s --part=%s ended with %d\n", qPrintable(program), qPrintable(part), p.exitCode());
}

void printTables(const Samples& s) {
    for (const bool cpu : {false, true}) {
        auto of = [&](const char* what, int n) { return s.Median(sized(what, n), cpu); };
        std::printf("\nthe library, in a process without the window: medians in ms, %s (ratio to the baseline)\n",
                    cpu ? "processor time" : "wall-clock time");
        std::printf("%6s %22s %22s %22s %10s\n", "items", "open / pugixml load", "save / pugixml save",
                    "compile / fwrite", "preview");
        for (const int n : kSizes) {
            const double o = of("open", n), ol = of("pugixml_load", n);
            const double sv = of("save", n), ps = of("pugixml_save", n);
            const double c = of("compile", n), w = of("fwrite", n);
            std::printf("%6d %9.2f/%6.2f %5.1fx %9.2f/%6.2f %5.1fx %9.2f/%6.2f %5.1fx %8.2f\n", n, o, ol,
                        ratio(o, ol), sv, ps, ratio(sv, ps), c, w, ratio(c, w), of("preview", n));
        }
        std::printf("min-max at 5,000 items: open %s / %s, save %s / %s, compile %s / %s\n",
                    s.Text("open/5000", cpu).c_str(), s.Text("pugixml_load/5000", cpu).c_str(),
                    s.Text("save/5000", cpu).c_str(), s.Text("pugixml_save/5000", cpu).c_str(),
                    s.Text("compile/5000", cpu).c_str(), s.Text("fwrite/5000", cpu).c_str());
        std::printf("growth from 1,000 to 5,000 items: open %.1fx, save %.1fx, compile %.1fx, preview %.1fx\n",
                    ratio(of("open", 5000), of("open", 1000)), ratio(of("save", 5000), of("save", 1000)),
                    ratio(of("compile", 5000), of("compile", 1000)), ratio(of("preview", 5000), of("preview", 1000)));
        std::printf("XML site map: %.2f ms for 10,000 items, %.2f ms for 100,000 (growth %.1fx)\n",
                    of("sitemap_xml", 10000), of("sitemap_xml", 100000),
                    ratio(of("sitemap_xml", 100000), of("sitemap_xml", 10000)));
    }
    for (const bool cpu : {false, true}) {
        auto line = [&](const char* label, const std::string& what, const std::string& base) {
            std::printf("%-52s %24s / %24s = %5.2fx\n", label, s.Text(what, cpu).c_str(), s.Text(base, cpu).c_str(),
                        ratio(s.Median(what, cpu), s.Median(base, cpu)));
        };
        std::printf("\nthrough the main window, medians in ms (min-max), %s\n",
                    cpu ? "processor time (main thread; start-up: the whole process)" : "wall-clock time");
        for (const int n : {1000, 5000}) {
            const std::string items = n == 1000 ? "1,000" : "5,000";
            line(("open " + items + " until a key at its return is taken / library's open").c_str(),
                 sized("window_open", n), sized("open", n));
            line(("open " + items + " until first painted / library's open").c_str(), sized("window_open.paint", n),
                 sized("open", n));
            line(("open " + items + " until the preview loaded / library's").c_str(), sized("window_open.loaded", n),
                 sized("open", n));
        }
        line("edit to preview loaded, 1,000 / load of new bytes", "window_edit/1000", "window_edit.bare/1000");
        line("  of which the edit command, 1,000 / load of new bytes", "window_edit.command/1000", "window_edit.bare/1000");
        std::printf("%-52s %24s\n", "  the two of each repetition, edit / load", s.RatioText("window_edit/1000", "window_edit.bare/1000", cpu).c_str());
        line("compile 1,000 items / the library's compile", "window_compile/1000", "compile/1000");
        line("compile 5,000 items / the library's compile", "window_compile/5000", "compile/5000");
        line("first start until it takes a key / browser program's", "startup_first/1", "startup_baseline/1");
        line("  until painted / browser program's", "startup_first.paint/1", "startup_baseline.paint/1");
        line("second start until it takes a key / browser program's", "startup_second/1", "startup_baseline/1");
        line("  until painted / browser program's", "startup_second.paint/1", "startup_baseline.paint/1");
    }
    for (const bool cpu : {false, true}) {
        std::printf("\nFile > Import Project of a generated project until a key at its return is taken: medians in ms "
                    "(min-max), %s\n",
                    cpu ? "processor time (main thread)" : "wall-clock time");
        for (const int n : kImportSizes)
            std::printf("%6d items %24s\n", n, s.Text(sized("window_import_project", n), cpu).c_str());
        const double small = s.Median(sized("window_import_project", kImportSizes[0]), cpu);
        const double large = s.Median(sized("window_import_project", kImportSizes[1]), cpu);
        const double limit = 1.25 * kImportSizes[1] / kImportSizes[0];
        const bool stopped = s.Stopped.count(sized("window_import_project", kImportSizes[1])) > 0;
        std::printf("growth from %d to %d items: %s%.1fx (%s: within %.0fx)\n", kImportSizes[0], kImportSizes[1],
                    stopped ? "at least " : "", ratio(large, small),
                    ratio(large, small) <= limit && !stopped ? "linear" : "NOT linear", limit);
    }
    std::printf("\nrelinking a page of 3,200 / 32,000 notice lines: %.2f / %.2f ms (growth %.1fx)\n",
                s.Median("relink_notices/3200"), s.Median("relink_notices/32000"),
                ratio(s.Median("relink_notices/32000"), s.Median("relink_notices/3200")));
    std::printf("linking a JSP page after 0 / 30 / 300 leading comments: %s / %s / %s ms (30: %.2fx, 300: %.2fx)\n",
                s.Text("link_jsp_comments/0", false).c_str(), s.Text("link_jsp_comments/30", false).c_str(),
                s.Text("link_jsp_comments/300", false).c_str(),
                ratio(s.Median("link_jsp_comments/30"), s.Median("link_jsp_comments/0")),
                ratio(s.Median("link_jsp_comments/300"), s.Median("link_jsp_comments/0")));
    const char* plain = kPageShapes[0].Name;
    for (const bool cpu : {false, true}) {
        std::printf("linking a page of one shape repeated, beside a plain page of the same size: medians in ms, %s "
                    "(ratio to the plain page)\n",
                    cpu ? "processor time" : "wall-clock time");
        for (const PageShape& shape : kPageShapes) {
            std::printf("  %-28s", shape.Name + 11);
            for (const int kb : kShapeSizes) {
                const double ms = s.Median(sized(shape.Name, kb), cpu), base = s.Median(sized(plain, kb), cpu);
                std::printf(" %5d KB %9.2f (%5.2fx)", kb, ms, ratio(ms, base));
            }
            std::printf("  growth %.1fx\n", ratio(s.Median(sized(shape.Name, kShapeSizes[1]), cpu),
                                                  s.Median(sized(shape.Name, kShapeSizes[0]), cpu)));
        }
    }

    std::printf("linking a folder of 2,000 pages / 200 pages beside 20,000 other files, a page: %.3f / %.3f ms "
                "(processor time %.3f / %.3f ms)\n",
                s.Median("link_folder/2000") / 2000, s.Median("link_beside_20000/200") / 200,
                s.Median("link_folder/2000", true) / 2000, s.Median("link_beside_20000/200", true) / 200);
    std::printf("linking 500 pages each in a folder of its own, a page: %.3f ms (processor time %.3f ms)\n",
                s.Median("link_folders/500") / 500, s.Median("link_folders/500", true) / 500);

    ImportBench::PrintTable([&](const std::string& name, bool cpu) { return s.Median(name, cpu); },
                            [&](const std::string& name, bool cpu) { return s.Text(name, cpu); });

    // Each trick's figure with it and without, in the window's process, in the same rounds.
    if (!s.of("window_open_whole/5000", false)) return;
    std::printf("\nspeed tricks, in the window's process: medians in ms (min-max), without / with = gain; "
                "kept at 1.20x or more\n");
    auto trick = [&](const char* label, const std::string& without, const std::string& with, bool cpu) {
        const double gain = ratio(s.Median(without, cpu), s.Median(with, cpu));
        std::printf("%-58s %-5s %24s / %24s = %5.2fx  %s\n", label, cpu ? "cpu" : "wall", s.Text(without, cpu).c_str(),
                    s.Text(with, cpu).c_str(), gain, gain >= 1.2 ? "pays" : "does not pay");
    };
    for (const bool cpu : {false, true}) {
        trick("repeated elements read as copies: open 1,000 (window)", "window_open_whole/1000", "window_open/1000", cpu);
        trick("repeated elements read as copies: open 5,000 (window)", "window_open_whole/5000", "window_open/5000", cpu);
    }
}

// Each figure of two builds side by side: the other build's median (min-max),
// this one's, and this one's over the other's.
void printComparison(const Samples& base, const Samples& mine) {
    for (const bool cpu : {false, true}) {
        std::printf("\nthe same figures of both programs, in the same rounds: medians in ms (min-max), %s\n",
                    cpu ? "processor time" : "wall-clock time");
        std::printf("%-34s %30s %30s %8s %24s\n", "figure", "base", "this build", "ratio", "paired");
        for (const auto& [name, values] : mine.Wall) {
            if (!base.of(name, cpu) || name.find(".builds") != std::string::npos) continue;
            std::printf("%-34s %30s %30s %7.2fx %24s\n", name.c_str(), base.Text(name, cpu).c_str(),
                        mine.Text(name, cpu).c_str(), ratio(mine.Median(name, cpu), base.Median(name, cpu)),
                        Samples::RatiosText(mine.of(name, cpu), base.of(name, cpu)).c_str());
        }
    }
}

// The parent runs this program's children and, with --base=<another build's
// orv_bench>, that program's in the same rounds: each round runs the library
// part and the window part in turn, each of the programs one after the other,
// the orders swapped from round to round.
int parent(int rounds, int repetitions, const QStringList& passed, const QString& base) {
    BenchProject::Session s;
    session = &s;
    filesFolder = s.Folder();
    // Every size's project file exists before the first figure, whichever runs first.
    for (const int items : kSizes) ensureProjectFile(items);
    for (const int items : kImportSizes) ensureProjectFile(items);
    printConditions("before");
    QStringList programs{QCoreApplication::applicationFilePath()};
    if (!base.isEmpty()) programs << QFileInfo(base).absoluteFilePath();
    std::vector<Samples> samples(std::size_t(programs.size()));
    for (int r = 0; r < rounds; ++r) {
        std::printf("round %d of %d\n", r + 1, rounds);
        std::fflush(stdout);
        for (int k = 0; k < 3; ++k) {
            static const QString parts[] = {QStringLiteral("library"), QStringLiteral("window"), QStringLiteral("import")};
            const QString& part = parts[(r + k) % 3];
            for (int j = 0; j < programs.size(); ++j) {
                const int p = (r / 2 + j) % int(programs.size());
                runChild(programs[p], part, repetitions, passed, samples[std::size_t(p)]);
            }
        }
    }
    printConditions("after");
    if (!base.isEmpty()) std::printf("\n======== this build (%s)\n", qPrintable(programs[0]));
    printTables(samples[0]);
    if (!base.isEmpty()) {
        std::printf("\n======== the base (%s)\n", qPrintable(programs[1]));
        printTables(samples[1]);
        printComparison(samples[1], samples[0]);
    }
    return 0;
}

// ---------------------------------------------------------------- peak memory
// "--memory=N": the peak resident memory of opening and compiling the
// generated project of N items through the main window, above the idle
// window, beside a bare pugixml document of the same file above its empty
// process.  Each is measured in a process of its own (the parent generates
// the file).

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ').first().toLong();
    return 0;
}

// Sets the peak back to the memory in use now.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// compiles: 2 compiles a second time into the site the first one wrote, as
// a user compiles again after an edit (the pictures are there already).
int memoryOfWindow(const QString& file, int compiles) {
    BenchProject::Session s;
    session = &s;
    WindowBench::Ensure();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const long idle = statusKb("VmRSS:");
    resetPeak();
    WindowBench::Open(file);
    for (int i = 0; i < compiles; ++i) WindowBench::Compile(path(QStringLiteral("site")));
    const long peak = statusKb("VmHWM:");
    std::printf("%ld %ld\n", idle, peak);
    std::fflush(stdout);
    WindowBench::Close();
    return 0;
}

int memoryOfPugixml(const QString& file) {
    const long before = statusKb("VmRSS:");
    resetPeak();
    pugi::xml_document doc;
    doc.load_file(file.toStdString().c_str());
    std::printf("%ld %ld\n", before, statusKb("VmHWM:"));
    return 0;
}

// The generated project of 100 items whose image (one item in 25 shows it) is
// a picture file of `megabytes` MB: a small PNG whose bytes go on past its
// end, as a camera's or an editor's file carries data a reader skips.
QString pictureProject(int megabytes) {
    const QString folder = filesFolder + QStringLiteral("/picture");
    QDir().mkpath(folder);
    BenchProject::Generate(100, folder);
    const QString file = folder + QStringLiteral("/picture.orv");
    BenchProject::Save(file);
    QFile picture(folder + QStringLiteral("/arrow.png"));
    if (!picture.open(QIODevice::Append)) std::fprintf(stderr, "cannot write %s\n", qPrintable(picture.fileName()));
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); ++i) block[i] = char(i * 131 % 251);
    while (picture.size() < qint64(megabytes) << 20)
        if (picture.write(block) != block.size()) break;
    picture.close();
    return file;
}

// "--memory=N" (the generated project of N items) or "--memory-picture=MB"
// (the project whose image is a picture of MB megabytes): the peak memory of
// its open and compile through the window, in this build and, with --base,
// in another build's orv_bench, each in `rounds` processes of its own in turn.
int memory(int items, int pictureMb, int rounds, const QString& base) {
    BenchProject::Session s;
    session = &s;
    filesFolder = s.Folder();
    QString file;
    if (pictureMb > 0) {
        file = pictureProject(pictureMb);
    } else {
        ensureProjectFile(items);
        file = projectOf(items);
    }
    auto child = [&](const QString& program, const char* mode) {
        QProcess p;
        p.start(program, {QLatin1String(mode) + file});
        p.waitForFinished(600000);
        const QList<QByteArray> kb = p.readAllStandardOutput().trimmed().split(' ');
        return kb.size() == 2 ? std::pair<long, long>{kb[0].toLong(), kb[1].toLong()} : std::pair<long, long>{0, 0};
    };
    QStringList programs{QCoreApplication::applicationFilePath()};
    if (!base.isEmpty()) programs << QFileInfo(base).absoluteFilePath();
    std::vector<Samples> samples(std::size_t(programs.size()));
    for (int r = 0; r < rounds; ++r)
        for (int j = 0; j < programs.size(); ++j) {
            const int p = (r + j) % int(programs.size());
            const auto [idle, peak] = child(programs[p], pictureMb > 0 ? "--memory-recompile=" : "--memory-window=");
            samples[std::size_t(p)].Add("window", (peak - idle) / 1024.0, idle / 1024.0);
            if (pictureMb == 0) {
                const auto [empty, document] = child(programs[p], "--memory-pugixml=");
                samples[std::size_t(p)].Add("pugixml", (document - empty) / 1024.0, 0);
            }
        }
    for (int p = 0; p < programs.size(); ++p) {
        const Samples& m = samples[std::size_t(p)];
        std::printf("%s:\n", qPrintable(programs[p]));
        if (pictureMb > 0)
            std::printf("  peak memory, 100 items with a %d MB picture: open + compile + compile again through the "
                        "window %s MB above the idle window (%s MB): %.2fx the picture\n",
                        pictureMb, m.Text("window").c_str(), m.Text("window", true).c_str(),
                        ratio(m.Median("window"), double(pictureMb)));
        else
            std::printf("  peak memory, %d items: open + compile through the window %s MB above the idle window "
                        "(%s MB); a bare pugixml document %s MB above its empty process: %.2fx\n",
                        items, m.Text("window").c_str(), m.Text("window", true).c_str(), m.Text("pugixml").c_str(),
                        ratio(m.Median("window"), m.Median("pugixml")));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    userPlatform = qgetenv("QT_QPA_PLATFORM");
    QString part;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--part=", 7) == 0) part = QString::fromLocal8Bit(argv[i] + 7);
    qputenv("QT_QPA_PLATFORM", childPlatform(part));
    QApplication app(argc, argv);
    int rounds = 3, repetitions = 3, memoryItems = 0, pictureMb = 0;
    QString base;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--memory=")))
            memoryItems = a.mid(9).toInt();
        else if (a.startsWith(QLatin1String("--memory-picture=")))
            pictureMb = a.mid(17).toInt();
        else if (a.startsWith(QLatin1String("--base=")))
            base = a.mid(7);
        else if (a.startsWith(QLatin1String("--memory-window=")))
            return memoryOfWindow(a.mid(16), 1);
        else if (a.startsWith(QLatin1String("--memory-recompile=")))
            return memoryOfWindow(a.mid(19), 2);
        else if (a.startsWith(QLatin1String("--memory-pugixml=")))
            return memoryOfPugixml(a.mid(17));
        else if (a.startsWith(QLatin1String("--part=")))
            part = a.mid(7);
        else if (a.startsWith(QLatin1String("--files=")))
            filesFolder = a.mid(8);
        else if (a.startsWith(QLatin1String("--rounds=")))
            rounds = std::max(1, a.mid(9).toInt());
        else if (a.startsWith(QLatin1String("--repetitions=")))
            repetitions = std::max(1, a.mid(14).toInt());
        else
            rest.push_back(argv[i]);
    }
    if (part.isEmpty() && (memoryItems > 0 || pictureMb > 0))
        return memory(memoryItems, pictureMb, rounds, base);
    if (part.isEmpty()) {
        // Other options (a --benchmark_filter) go to every child.
        QStringList passed;
        for (std::size_t i = 1; i < rest.size(); ++i) passed << QString::fromLocal8Bit(rest[i]);
        return parent(rounds, repetitions, passed, base);
    }
    BenchProject::Session s;
    session = &s;
    // A part run on its own makes its project files in its own folder.
    if (filesFolder.isEmpty()) filesFolder = s.Folder();
    return runPart(part, repetitions, rest);
}
