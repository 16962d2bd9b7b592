// The speed of opening, saving, compiling and previewing generated projects
// of 100, 1,000 and 5,000 items, each beside its physical baseline:
//   open     the project reader into records and tree  |  pugixml load_file of the same file
//   save     the project writer, synced replace        |  pugixml save_file of the loaded document
//   compile  the text builder and the menu file write  |  one fwrite of the same bytes
//   preview  the text builder in preview mode alone
// and the XML site map of 10,000 and 100,000 items (one page each);
// what the user waits for, through the real main window (WindowBench.h):
//   window_open     File > Open until tree and grid painted |  open (the library's)
//   window_edit     one grid edit until the preview reloaded |  page_load: the same page in a bare browser view
//   window_compile  Tools > Compile until the summary        |  compile (the library's)
//   startup         the program until its main window painted | startup_baseline: a one-window browser-view program
// and, on its own, the relinking of a page that holds the link notice 3,200
// and 32,000 times (the cleaning must grow with the page, not its square).
// "--memory=50000" prints the peak memory of open and compile instead.
// The window's figures need a browser engine that can draw: run under a
// virtual screen (xvfb-run -a build/bench/orv_bench).
// Medians of 9 repetitions, run in a random interleaved order so that a busy
// spell of a shared machine falls on every figure and its baseline alike; the
// tables at the end give the ratios and the growth from 1,000 to 5,000 items,
// in wall-clock and in processor time.
#include "BenchProject.h"
#include "WindowBench.h"

#include "base/FileHandling.h"
#include "publish/linking/PageLinking.h"
#include "publish/sitemaps/XmlSiteMap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {100, 1000, 5000};

BenchProject::Session* session = nullptr;
int openSize = 0;

QString path(const QString& name) { return session->Folder() + u'/' + name; }
QString projectOf(int items) { return path(QStringLiteral("project%1.orv").arg(items)); }

// The saved project of a size is made once, by the program's own workers and writer.
void ensureProjectFile(int items) {
    if (QFile::exists(projectOf(items))) return;
    BenchProject::Generate(items, session->Folder());
    BenchProject::Save(projectOf(items));
    openSize = items;
}

// The library's figures are taken without the main window, which would follow
// every change of the editor's tree; the project it had open is gone with it.
int windowSize = 0;
void withoutWindow() {
    if (windowSize < 0) return;
    WindowBench::Close();
    windowSize = -1;
    openSize = 0;
}

// The project of a size is the open one, read from its file.
void ensureOpen(int items) {
    withoutWindow();
    ensureProjectFile(items);
    if (openSize == items) return;
    if (!BenchProject::Open(projectOf(items))) std::fprintf(stderr, "cannot open %d\n", items);
    openSize = items;
}

void open(benchmark::State& state, int items) {
    withoutWindow();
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

void compile(benchmark::State& state, int items) {
    ensureOpen(items);
    const QString site = path(QStringLiteral("site"));
    for (auto _ : state) {
        const QString text = BenchProject::CompileText(site);
        FileHandling::ReplaceFile(site + QStringLiteral("/menu.js"), BenchProject::MenuFileBytes(text));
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

// The main window, with the project of a size open in it.
void ensureWindow(int items) {
    if (windowSize <= 0) {
        withoutWindow();
        ensureProjectFile(items);
        BenchProject::Reset();
        WindowBench::Ensure();
        windowSize = 0;
    }
    if (windowSize == items) return;
    WindowBench::Open(projectOf(items));
    WindowBench::WaitForPreview();
    windowSize = items;
    openSize = 0;
}

// From the chooser's answer to the tree and grid painted (the counter "cpu":
// this thread's processor time over the same span).
void windowOpen(benchmark::State& state, int items) {
    ensureWindow(items);
    double cpu = 0;
    for (auto _ : state) {
        const WindowBench::Wait wait = WindowBench::Open(projectOf(items));
        state.SetIterationTime(wait.WallSeconds);
        cpu += wait.CpuMs;
        // The preview page the open ends with loads while the user works.
        WindowBench::WaitForPreview();
    }
    state.counters["cpu"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void windowEdit(benchmark::State& state, int items) {
    ensureWindow(items);
    int round = 0;
    for (auto _ : state) WindowBench::EditItemText(++round);
}

void pageLoad(benchmark::State& state, int items) {
    ensureWindow(items);
    WindowBench::CopyPreviewPage(path(QStringLiteral("barepreview")));
    for (auto _ : state) WindowBench::LoadPreviewPage();
}

void windowCompile(benchmark::State& state, int items) {
    ensureWindow(items);
    const QString site = path(QStringLiteral("windowsite"));
    for (auto _ : state) WindowBench::Compile(site);
}

// A start-up program as a whole process, until it says its window has painted:
// wall-clock time from the start, and the processor time it had used by then
// (counter "cpu", in ms).
void startProcess(benchmark::State& state, const char* program, const QString& folder) {
    const QString exe = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(program);
    double cpu = 0;
    for (auto _ : state) {
        QProcess p;
        QElapsedTimer clock;
        clock.start();
        p.start(exe, {folder});
        while (!p.canReadLine() && p.waitForReadyRead(20000)) {
        }
        const double wall = clock.nsecsElapsed() / 1e9;
        const QByteArray line = p.readLine();
        p.waitForFinished(20000);
        if (!line.startsWith("shown ")) {
            state.SkipWithError("the start-up program did not show its window");
            break;
        }
        cpu += line.mid(6).trimmed().toDouble();
        state.SetIterationTime(wall);
    }
    state.counters["cpu"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void startup(benchmark::State& state, int) {
    withoutWindow();
    startProcess(state, "orv_bench_startup", path(QStringLiteral("startup")));
}

void startupBaseline(benchmark::State& state, int) {
    withoutWindow();
    QFile page(path(QStringLiteral("page.html")));
    if (page.open(QIODevice::WriteOnly)) page.write("<html><body><p>Page</p></body></html>");
    page.close();
    startProcess(state, "orv_bench_webview", session->Folder());
}

void relinkNotices(benchmark::State& state, int notices) {
    const QString page = path(QStringLiteral("notices%1.html").arg(notices));
    QByteArray text = "<html><body>\r\n";
    const QByteArray line = PageLinker::Notice().toLatin1() + "\r\n";
    for (int i = 0; i < notices; ++i) text += line;
    text += "<p>Text</p></body></html>";
    PageLinker linker;
    linker.MenuDestination = path(QStringLiteral("menu.js"));
    for (auto _ : state) {
        state.PauseTiming();
        FileHandling::ReplaceFile(page, text);
        state.ResumeTiming();
        linker.LinkPage(page);
    }
}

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

// Keeps the medians for the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Median, MedianCpu;  // "open/1000" -> ms
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate) continue;
            // A whole process's processor time is its own report, in ms.
            const auto counter = r.counters.find("cpu");
            const double cpu = counter != r.counters.end() ? double(counter->second) : r.GetAdjustedCPUTime();
            const std::string& name = r.run_name.function_name;
            if (r.aggregate_name == "median") {
                Median[name] = r.GetAdjustedRealTime();
                MedianCpu[name] = cpu;
            } else if (r.aggregate_name == "min") {
                Min[name] = r.GetAdjustedRealTime();
                MinCpu[name] = cpu;
            } else if (r.aggregate_name == "max") {
                Max[name] = r.GetAdjustedRealTime();
                MaxCpu[name] = cpu;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Of(const char* what, int items, bool cpu = false) const {
        const auto& m = cpu ? MedianCpu : Median;
        const auto it = m.find(std::string(what) + '/' + std::to_string(items));
        return it == m.end() ? 0.0 : it->second;
    }
    // The fastest and slowest repetition, as "min-max".
    std::string Spread(const char* what, int items, bool cpu = false) const {
        const std::string name = std::string(what) + '/' + std::to_string(items);
        const auto& lo = cpu ? MinCpu : Min;
        const auto& hi = cpu ? MaxCpu : Max;
        if (!lo.count(name) || !hi.count(name)) return "-";
        char text[64];
        std::snprintf(text, sizeof text, "%.2f-%.2f", lo.at(name), hi.at(name));
        return text;
    }
    std::map<std::string, double> Min, MinCpu, Max, MaxCpu;
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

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

int memoryOfWindow(const QString& file) {
    BenchProject::Session s;
    session = &s;
    WindowBench::Ensure();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const long idle = statusKb("VmRSS:");
    resetPeak();
    WindowBench::Open(file);
    WindowBench::WaitForPreview();
    WindowBench::Compile(path(QStringLiteral("site")));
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

int memory(int items) {
    BenchProject::Session s;
    session = &s;
    ensureProjectFile(items);
    const QString file = projectOf(items);
    auto child = [&](const char* mode) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QLatin1String(mode) + file});
        p.waitForFinished(600000);
        const QList<QByteArray> kb = p.readAllStandardOutput().trimmed().split(' ');
        return kb.size() == 2 ? std::pair<long, long>{kb[0].toLong(), kb[1].toLong()} : std::pair<long, long>{0, 0};
    };
    const auto [idle, peak] = child("--memory-window=");
    const auto [empty, document] = child("--memory-pugixml=");
    std::printf("peak memory, %d items: open + compile through the window %.1f MB above the idle window (%.1f MB); "
                "a bare pugixml document %.1f MB above its empty process: %.2fx\n",
                items, (peak - idle) / 1024.0, idle / 1024.0, (document - empty) / 1024.0,
                ratio(double(peak - idle), double(document - empty)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--memory=")))
            return memory(a.mid(9).toInt());
        if (a.startsWith(QLatin1String("--memory-window=")))
            return memoryOfWindow(a.mid(16));
        if (a.startsWith(QLatin1String("--memory-pugixml=")))
            return memoryOfPugixml(a.mid(17));
    }
    // Repetitions interleaved unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin() + 1, args.end(),
                     [](const char* a) { return std::strstr(a, "--benchmark_enable_random_interleaving") == a; }))
        args.insert(args.begin() + 1, interleaved);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    BenchProject::Session s;
    session = &s;
    // Every size's project file exists before the first figure, whichever runs first.
    for (const int items : kSizes) ensureProjectFile(items);

    using Fn = void (*)(benchmark::State&, int);
    const std::pair<const char*, Fn> benches[] = {
        {"open", open},       {"pugixml_load", pugiLoad}, {"save", save},       {"pugixml_save", pugiSave},
        {"compile", compile}, {"fwrite", writeBytes},     {"preview", preview},
    };
    auto minimum = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    auto maximum = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    auto add = [&](const std::string& name, Fn fn, int items, int repetitions) {
        return benchmark::RegisterBenchmark((name + '/' + std::to_string(items)).c_str(), fn, items)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->ComputeStatistics("min", minimum)
            ->ComputeStatistics("max", maximum)
            ->ReportAggregatesOnly(true);
    };
    for (const int items : kSizes)
        for (const auto& [name, fn] : benches) add(name, fn, items, 9)->MinTime(0.2)->UseRealTime();
    for (const int items : kSiteMapSizes) add("sitemap_xml", xmlSiteMap, items, 9)->MinTime(0.2)->UseRealTime();
    for (const int items : {1000, 5000}) add("window_open", windowOpen, items, 9)->MinTime(0.2)->UseManualTime();
    const std::tuple<const char*, Fn, int> windowBenches[] = {
        {"window_edit", windowEdit, 1000},       {"page_load", pageLoad, 1000},
        {"window_compile", windowCompile, 1000}, {"window_compile", windowCompile, 5000},
    };
    for (const auto& [name, fn, items] : windowBenches) add(name, fn, items, 9)->MinTime(0.2)->UseRealTime();
    for (const auto& [name, fn] : {std::pair<const char*, Fn>{"startup", startup}, {"startup_baseline", startupBaseline}})
        add(name, fn, 1, 9)->UseManualTime()->Iterations(1);

    for (const int notices : {3200, 32000})
        benchmark::RegisterBenchmark(("relink_notices/" + std::to_string(notices)).c_str(), relinkNotices, notices)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    WindowBench::Close();

    // Wall-clock time is what a user waits for; on a machine shared with other
    // work the processor time of this thread tells the work itself.
    for (const bool cpu : {false, true}) {
        auto of = [&](const char* what, int n) { return reporter.Of(what, n, cpu); };
        std::printf("\nmedians in ms, %s (ratio to the baseline)\n", cpu ? "processor time" : "wall-clock time");
        std::printf("%6s %22s %22s %22s %10s\n", "items", "open / pugixml load", "save / pugixml save",
                    "compile / fwrite", "preview");
        for (const int n : kSizes) {
            const double o = of("open", n), ol = of("pugixml_load", n);
            const double sv = of("save", n), ps = of("pugixml_save", n);
            const double c = of("compile", n), w = of("fwrite", n);
            std::printf("%6d %9.2f/%6.2f %5.1fx %9.2f/%6.2f %5.1fx %9.2f/%6.2f %5.1fx %8.2f\n", n, o, ol,
                        ratio(o, ol), sv, ps, ratio(sv, ps), c, w, ratio(c, w), of("preview", n));
        }
        std::printf("spread (min-max) at 5,000 items: open %s / %s, save %s / %s, compile %s / %s\n",
                    reporter.Spread("open", 5000, cpu).c_str(), reporter.Spread("pugixml_load", 5000, cpu).c_str(),
                    reporter.Spread("save", 5000, cpu).c_str(), reporter.Spread("pugixml_save", 5000, cpu).c_str(),
                    reporter.Spread("compile", 5000, cpu).c_str(), reporter.Spread("fwrite", 5000, cpu).c_str());
        std::printf("growth from 1,000 to 5,000 items: open %.1fx, save %.1fx, compile %.1fx, preview %.1fx\n",
                    ratio(of("open", 5000), of("open", 1000)), ratio(of("save", 5000), of("save", 1000)),
                    ratio(of("compile", 5000), of("compile", 1000)), ratio(of("preview", 5000), of("preview", 1000)));
        std::printf("XML site map: %.2f ms for 10,000 items, %.2f ms for 100,000 (growth %.1fx)\n",
                    of("sitemap_xml", 10000), of("sitemap_xml", 100000),
                    ratio(of("sitemap_xml", 100000), of("sitemap_xml", 10000)));
    }
    for (const bool cpu : {false, true}) {
        auto of = [&](const char* what, int n) { return reporter.Of(what, n, cpu); };
        auto line = [&](const char* label, const char* what, int n, const char* base, int baseN) {
            const double a = of(what, n), b = of(base, baseN);
            std::printf("%-44s %9.2f (%s) / %8.2f (%s) = %5.2fx\n", label, a, reporter.Spread(what, n, cpu).c_str(), b,
                        reporter.Spread(base, baseN, cpu).c_str(), ratio(a, b));
        };
        std::printf("\nthrough the main window, medians in ms (min-max), %s\n",
                    cpu ? "processor time (main thread; start-up: the whole process)" : "wall-clock time");
        line("open 1,000 items / the library's open", "window_open", 1000, "open", 1000);
        line("open 5,000 items / the library's open", "window_open", 5000, "open", 5000);
        line("edit to preview reloaded, 1,000 / page load", "window_edit", 1000, "page_load", 1000);
        line("compile 1,000 items / the library's compile", "window_compile", 1000, "compile", 1000);
        line("compile 5,000 items / the library's compile", "window_compile", 5000, "compile", 5000);
        line("start-up / one-window browser program", "startup", 1, "startup_baseline", 1);
    }
    std::printf("relinking a page of 3,200 / 32,000 notice lines: %.2f / %.2f ms (growth %.1fx)\n",
                reporter.Of("relink_notices", 3200), reporter.Of("relink_notices", 32000),
                ratio(reporter.Of("relink_notices", 32000), reporter.Of("relink_notices", 3200)));
    benchmark::Shutdown();
    return 0;
}
