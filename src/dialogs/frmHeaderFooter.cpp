#include "dialogs/frmHeaderFooter.h"

#include "base/OrvError.h"
#include "base/StandInCalls.h"
#include "grids/GridCellCommands.h"
#include "grids/item/IItemGrid.h"
#include "model/HeaderFooterGrid.h"

#include <array>
#include <memory>

namespace {

// The window's item grid while the window has no widgets of its own: it keeps
// the values, flags and style name that the records give it, with the grid's
// bounds (rows 0 to 25, value columns 1 to 5), and records the text commands
// and property dialog values its cell editor will take.
class HeaderFooterItemGrid final : public IItemGrid, public IGridTextCommands, public IPropertyDialogTarget {
public:
    void SetProperty(qint16 row, quint8 state, const QVariant& value) override { cell(row, state) = value; }
    QVariant GetProperty(qint16 row, qint16 state) override { return cell(row, state); }
    void SetEnabled(qint16 row, bool flag) override { flags_[index(row)] = flag; }
    bool GetEnabled(qint16 row) override { return flags_[index(row)]; }
    void SetStyle(const QString& styleName) override { style_ = styleName; }
    void RefreshPropertyValues() override {}
    void RefreshPropertyValuesNew(qint16 row) override { index(row); }
    void RefreshImagePropertyValues() override {}
    void OpenCustomizeView() override {}
    QString Name() const override { return QStringLiteral("prctlItem"); }
    bool isStyleEditor() const override { return true; }
    bool isHeaderFooter() const override { return true; }
    void CopyText() override { StandInCalls::Record(QStringLiteral("frmHeaderFooter.prctlItem.CopyText")); }
    void CutText() override { StandInCalls::Record(QStringLiteral("frmHeaderFooter.prctlItem.CutText")); }
    void PasteText() override { StandInCalls::Record(QStringLiteral("frmHeaderFooter.prctlItem.PasteText")); }
    // A property dialog's value for the current cell: recorded until the
    // window has its cell editor ("frmHeaderFooter.prctlItem.changeTxtEntry bold").
    void changeTxtEntry(const QString& text) override {
        StandInCalls::Record(QStringLiteral("frmHeaderFooter.prctlItem.changeTxtEntry ") + text);
    }
    bool Shown = false;

private:
    static constexpr int kRows = 26;
    static constexpr int kColumns = 5;

    static std::size_t index(qint16 row) {
        if (row < 0 || row >= kRows) RaiseError(ErrNo::SubscriptOutOfRange);
        return static_cast<std::size_t>(row);
    }
    QVariant& cell(qint16 row, qint16 state) {
        const std::size_t r = index(row);
        if (state < 1 || state > kColumns) RaiseError(ErrNo::SubscriptOutOfRange);
        return values_[r][static_cast<std::size_t>(state - 1)];
    }

    std::array<std::array<QVariant, kColumns>, kRows> values_;
    std::array<bool, kRows> flags_{};
    QString style_;
};

std::unique_ptr<HeaderFooterItemGrid>& window() {
    static std::unique_ptr<HeaderFooterItemGrid> w;
    return w;
}

} // namespace

IItemGrid* frmHeaderFooter::prctlItem() {
    if (!window()) window() = std::make_unique<HeaderFooterItemGrid>();
    return window().get();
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
