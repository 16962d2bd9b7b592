#include "ImportBench.h"
#include "WindowBench.h"

#include "app/frmMain.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "publish/orvBrowser.h"
#include "publish/preview/BrowserView.h"
#include "toolkit/WindowHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace ImportBench {

namespace {

constexpr int kPages[] = {1000, 10000};

void (*windowUser)() = nullptr;
int previewBuilds = 0;   // the pane's loads of the menu preview asked for
int previewLoaded = 0;   // and finished

bool isMenuPreview(const QString& page) { return page.endsWith(QLatin1String("/preview/main.html")); }

// The browser view of a preview pane, counting the main window's menu
// preview pane's loads of the menu preview page; everything else passes on.
class CountingView final : public IBrowserView {
public:
    CountingView(std::unique_ptr<IBrowserView> inner, QWidget* parent) : inner_(std::move(inner)), parent_(parent) {
        inner_->NavigateComplete = [this](const QUrl& url) {
            if (isPane() && isMenuPreview(url.toLocalFile())) ++previewLoaded;
            if (NavigateComplete) NavigateComplete(url);
        };
    }
    QWidget* Widget() override { return inner_->Widget(); }
    void Navigate(const QString& pathOrUrl) override {
        if (isPane() && isMenuPreview(pathOrUrl)) ++previewBuilds;
        inner_->Navigate(pathOrUrl);
    }

private:
    bool isPane() const { return MainForm && MainForm->orvBrowser1 && MainForm->orvBrowser1->isAncestorOf(parent_); }
    std::unique_ptr<IBrowserView> inner_;
    QWidget* parent_;
};

void installCountingViews() {
    BrowserViews::SetFactory([](QWidget* parent) -> std::unique_ptr<IBrowserView> {
        // The engine's own view, made with the factory put aside for the moment.
        BrowserViews::SetFactory({});
        std::unique_ptr<IBrowserView> inner = BrowserViews::Create(parent);
        installCountingViews();
        return std::make_unique<CountingView>(std::move(inner), parent);
    });
}

// A folder web of `pages` pages (a multiple of 100) shaped as the generated
// projects are: pages/100 top pages, each over 9 pages, each of those over
// 10.  Only its navigation structure is read by the import.
QString webOf(int pages) {
    static QTemporaryDir webs;
    const QString folder = webs.path() + QStringLiteral("/web%1").arg(pages);
    if (QFile::exists(folder + QStringLiteral("/_nav.xml"))) return folder;
    QDir().mkpath(folder);
    QByteArray nav = "<nav>\n";
    int n = 0;
    auto open = [&](int depth) {
        ++n;
        nav += QByteArray(depth * 2, ' ') + "<page file=\"pages/p" + QByteArray::number(n) + ".htm\" label=\"Page " +
               QByteArray::number(n) + "\"";
    };
    for (int top = 0; top < pages / 100; ++top) {
        open(1);
        nav += ">\n";
        for (int middle = 0; middle < 9; ++middle) {
            open(2);
            nav += ">\n";
            for (int leaf = 0; leaf < 10; ++leaf) {
                open(3);
                nav += "/>\n";
            }
            nav += "    </page>\n";
        }
        nav += "  </page>\n";
    }
    nav += "</nav>\n";
    QFile file(folder + QStringLiteral("/_nav.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(nav) != nav.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    return folder;
}

// Tools > Import with the chooser answered with the web; the changes of the
// import before are not saved.  The figure: until the window has taken a key
// sent at the command's return; counters: this thread's processor time over
// it, until the preview pane has loaded the imported menu, and the preview
// builds the import made.
void windowImport(benchmark::State& state, int pages) {
    const QString web = webOf(pages);
    windowUser();
    const quint8 autoRefresh = Constants::AutoRefresh;
    Constants::AutoRefresh = 1;
    QElapsedTimer clock;
    double cpu = 0, loaded = 0, builds = 0;
    APIsConstants::SetBrowseForFolderHandler([&](const APIsConstants::BrowseForFolderRequest&) {
        clock.start();
        WindowBench::StartWait();
        return web;
    });
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) {
        return r.Buttons.contains(APIsConstants::vbNo) ? int(APIsConstants::vbNo) : r.DefaultAnswer;
    });
    for (auto _ : state) {
        const int buildsBefore = previewBuilds, loadedBefore = previewLoaded;
        MainForm->mnuToolsImport_Click();
        // Over for the user when the window takes the key he pressed at the command's return.
        const WindowBench::Wait input = WindowBench::KeyTaken();
        state.SetIterationTime(input.WallSeconds);
        cpu += input.CpuMs;
        if (MainForm->FPImportFailed) {
            state.SkipWithError("the import failed");
            break;
        }
        if (!WindowBench::WaitUntil([&] { return previewLoaded > loadedBefore; }, 60000))
            std::fprintf(stderr, "the imported menu's preview did not load\n");
        loaded += clock.nsecsElapsed() / 1e6;
        builds += previewBuilds - buildsBefore;
        QCoreApplication::processEvents();
    }
    APIsConstants::SetBrowseForFolderHandler({});
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) { return r.DefaultAnswer; });
    Constants::AutoRefresh = autoRefresh;
    using C = benchmark::Counter;
    state.counters["cpu"] = C(cpu, C::kAvgIterations);
    state.counters["loaded"] = C(loaded, C::kAvgIterations);
    state.counters["builds"] = C(builds, C::kAvgIterations);
}

} // namespace

void Register(int repetitions, void (*useWindow)()) {
    windowUser = useWindow;
    installCountingViews();
    for (const int pages : kPages)
        benchmark::RegisterBenchmark(("window_import/" + std::to_string(pages)).c_str(), windowImport, pages)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->Iterations(1)
            ->UseManualTime();
}

void PrintTable(const std::function<double(const std::string&, bool)>& median,
                const std::function<std::string(const std::string&, bool)>& text) {
    for (const bool cpu : {false, true}) {
        std::printf("\nTools > Import of a folder web's navigation, automatic refresh on: medians in ms (min-max), %s\n",
                    cpu ? "processor time (main thread)" : "wall-clock time");
        for (const int pages : kPages) {
            const std::string size = '/' + std::to_string(pages);
            std::printf("%6d pages until it takes input %24s", pages, text("window_import" + size, cpu).c_str());
            if (!cpu)
                std::printf(", until the preview loaded %24s, preview builds per import %s",
                            text("window_import.loaded" + size, false).c_str(),
                            text("window_import.builds" + size, false).c_str());
            std::printf("\n");
        }
        const double small = median("window_import/1000", cpu), large = median("window_import/10000", cpu);
        std::printf("growth from 1,000 to 10,000 pages: %.1fx (linear: 10x)\n", small > 0 ? large / small : 0.0);
    }
    for (const int pages : kPages) {
        const std::string builds = "window_import.builds/" + std::to_string(pages);
        if (text(builds, false) != "-" && text(builds, false) != "1.00 (1.00-1.00)")
            std::printf("the import of %d pages built the preview %s times, not once\n", pages, text(builds, false).c_str());
    }
}

} // namespace ImportBench
