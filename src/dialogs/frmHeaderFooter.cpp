#include "dialogs/frmHeaderFooter.h"

#include "base/Constants.h"
#include "grids/item/orvItemGrid.h"
#include "model/HeaderFooterGrid.h"

#include <QCoreApplication>
#include <memory>

namespace {

// The window's embedded item grid, in its header-and-footer mode: it edits
// styles and header or footer items, and offers the customisation feature.
// A grid still alive when the program's statics go is left to the system:
// widgets cannot be destroyed after the application object.
struct HeaderFooterWindow {
    HeaderFooterWindow()
        : Grid(new orvItemGrid(QStringLiteral("prctlItem"), nullptr,
                               {{QStringLiteral("isStyleEditor"), true}, {QStringLiteral("isHeaderFooter"), true}})) {
        Grid->UseEnabledFeature = true;
    }
    ~HeaderFooterWindow() {
        if (QCoreApplication::instance()) delete Grid;
    }
    HeaderFooterWindow(const HeaderFooterWindow&) = delete;
    HeaderFooterWindow& operator=(const HeaderFooterWindow&) = delete;
    orvItemGrid* Grid;
    bool Shown = false;
};

std::unique_ptr<HeaderFooterWindow>& window() {
    static std::unique_ptr<HeaderFooterWindow> w;
    return w;
}

} // namespace

IItemGrid* frmHeaderFooter::prctlItem() {
    if (!window()) window() = std::make_unique<HeaderFooterWindow>();
    return window()->Grid;
}

namespace {
// The records find the header-and-footer grid through this source.
[[maybe_unused]] const bool sourceSet = (HeaderFooterGrid::SetSource(&frmHeaderFooter::prctlItem), true);
} // namespace

bool frmHeaderFooter::IsLoaded() { return window() != nullptr; }

void frmHeaderFooter::Unload() { window().reset(); }

void frmHeaderFooter::Show() {
    prctlItem();
    window()->Shown = true;
}

void frmHeaderFooter::Hide() {
    if (window()) window()->Shown = false;
}

bool frmHeaderFooter::Visible() { return window() && window()->Shown; }

bool frmHeaderFooter::isHeader = true;
IPropertyDialogTarget* frmHeaderFooter::RefObj = nullptr;

namespace {
bool& yesChosen() {
    static bool yes = false;
    return yes;
}
} // namespace

void frmHeaderFooter::Initialize() {
    prctlItem();
    yesChosen() = Constants::HeaderFooterValue ==
                  (isHeader ? QLatin1String("Yes, Show Header") : QLatin1String("Yes, Show Footer"));
}

bool frmHeaderFooter::ShowsYes() { return yesChosen(); }
