// The speed of opening, saving, compiling and previewing generated projects
// of 100, 1,000 and 5,000 items, each beside its physical baseline:
//   open     the project reader into records and tree  |  pugixml load_file of the same file
//   save     the project writer, synced replace        |  pugixml save_file of the loaded document
//   compile  the text builder and the menu file write  |  one fwrite of the same bytes
//   preview  the text builder in preview mode alone
// and the XML site map of 10,000 and 100,000 items (one page each), and, on
// its own, the relinking of a page that holds the link notice 3,200 and
// 32,000 times (the cleaning must grow with the page, not its square).
// Medians of 9 repetitions, run in a random interleaved order so that a busy
// spell of a shared machine falls on every figure and its baseline alike; the
// tables at the end give the ratios and the growth from 1,000 to 5,000 items,
// in wall-clock and in processor time.
#include "BenchProject.h"

#include "base/FileHandling.h"
#include "publish/linking/PageLinking.h"
#include "publish/sitemaps/XmlSiteMap.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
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

// The project of a size is the open one, read from its file.
void ensureOpen(int items) {
    ensureProjectFile(items);
    if (openSize == items) return;
    if (!BenchProject::Open(projectOf(items))) std::fprintf(stderr, "cannot open %d\n", items);
    openSize = items;
}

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
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                Median[r.run_name.function_name] = r.GetAdjustedRealTime();
                MedianCpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double Of(const char* what, int items, bool cpu = false) const {
        const auto& m = cpu ? MedianCpu : Median;
        const auto it = m.find(std::string(what) + '/' + std::to_string(items));
        return it == m.end() ? 0.0 : it->second;
    }
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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

    using Fn = void (*)(benchmark::State&, int);
    const std::pair<const char*, Fn> benches[] = {
        {"open", open},       {"pugixml_load", pugiLoad}, {"save", save},       {"pugixml_save", pugiSave},
        {"compile", compile}, {"fwrite", writeBytes},     {"preview", preview},
    };
    const auto add = [](const char* name, Fn fn, int items) {
        benchmark::RegisterBenchmark((std::string(name) + '/' + std::to_string(items)).c_str(), fn, items)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.2)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    };
    for (const int items : kSizes)
        for (const auto& [name, fn] : benches) add(name, fn, items);
    for (const int items : kSiteMapSizes) add("sitemap_xml", xmlSiteMap, items);

    for (const int notices : {3200, 32000})
        benchmark::RegisterBenchmark(("relink_notices/" + std::to_string(notices)).c_str(), relinkNotices, notices)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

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
        std::printf("growth from 1,000 to 5,000 items: open %.1fx, save %.1fx, compile %.1fx, preview %.1fx\n",
                    ratio(of("open", 5000), of("open", 1000)), ratio(of("save", 5000), of("save", 1000)),
                    ratio(of("compile", 5000), of("compile", 1000)), ratio(of("preview", 5000), of("preview", 1000)));
        std::printf("XML site map: %.2f ms for 10,000 items, %.2f ms for 100,000 (growth %.1fx)\n",
                    of("sitemap_xml", 10000), of("sitemap_xml", 100000),
                    ratio(of("sitemap_xml", 100000), of("sitemap_xml", 10000)));
    }
    std::printf("relinking a page of 3,200 / 32,000 notice lines: %.2f / %.2f ms (growth %.1fx)\n",
                reporter.Of("relink_notices", 3200), reporter.Of("relink_notices", 32000),
                ratio(reporter.Of("relink_notices", 32000), reporter.Of("relink_notices", 3200)));
    benchmark::Shutdown();
    return 0;
}
