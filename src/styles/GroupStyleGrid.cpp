// The group-style grid until the submenu group grid takes its place here: the
// style rows 11 to 23 of a group, one value column, typed in place.  Leaving
// an edited cell stores the text and raises Change(row), then
// HelpPaneInfoChange(); entering a row raises HelpPaneInfoChange().
#include "styles/GroupStyleGrid.h"

#include "base/OrvError.h"
#include "grids/group/IGroupGrid.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kRows = 24;
constexpr int kFirstStyleRow = 11;

const char* const kNames[kRows] = {
    "Content",          "Header Text",     "Header Image",   "Advanced ...",   "   Header Tooltip",
    "   Header Script", "   Footer Image", "   Footer Text", "   Footer Tooltip", "   Footer Script",
    "Style",            "Type",            "Has Header",     "Has Footer",     "Appears - When",
    "Appears - Where",  "Appears - How",   "Appears - Aligned with",           "Opacity*",
    "Background Color", "Background Tile Image",             "Border",         "Distance Between Items",
    "Width"};

class GroupStyleGridStandIn final : public QWidget, public IGroupGrid {
    Q_OBJECT
public:
    explicit GroupStyleGridStandIn(QWidget* parent) : QWidget(parent), table_(new QTableWidget(kRows - kFirstStyleRow, 2, this)) {
        setObjectName(QStringLiteral("prctlGroupStyle"));
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 23, 0, 0);
        box->addWidget(table_);
        table_->horizontalHeader()->hide();
        table_->verticalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int r = kFirstStyleRow; r < kRows; ++r) {
            // In the style editor the names stand two blanks from the cell's edge.
            auto* name = new QTableWidgetItem(QStringLiteral("  ") + QString::fromLatin1(kNames[r]));
            name->setFlags(Qt::ItemIsEnabled);
            table_->setItem(r - kFirstStyleRow, 0, name);
            table_->setItem(r - kFirstStyleRow, 1, new QTableWidgetItem());
        }
        table_->resizeColumnToContents(0);
        connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
            if (filling_ || cell->column() != 1) return;
            const qint16 row = qint16(cell->row() + kFirstStyleRow);
            values_[size_t(row)] = cell->text();
            emit Change(row);
            emit HelpPaneInfoChange();
        });
        connect(table_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
            emit HelpPaneInfoChange();
        });
    }

    // ---- IGroupGrid
    void SetProperty(qint16 row, const QVariant& value) override { values_[checked(row)] = value; }
    QVariant GetProperty(qint16 row) override { return values_[checked(row)]; }
    void SetEnabled(qint16 row, bool flag) override { enabled_[checked(row)] = flag; }
    bool GetEnabled(qint16 row) override { return enabled_[checked(row)]; }
    void SetStyle(const QString& name) override { style_ = name; }
    void RefreshPropertyValues() override {
        for (int r = kFirstStyleRow; r < kRows; ++r) RefreshPropertyValuesNew(qint16(r));
    }
    void RefreshPropertyValuesNew(qint16 row) override {
        if (row < kFirstStyleRow || row >= kRows) return;
        filling_ = true;
        const QVariant& v = values_[size_t(row)];
        // Byte values (flags, percentages) are shown as numbers, not characters.
        const bool byte = v.typeId() == QMetaType::UChar || v.typeId() == QMetaType::Char ||
                          v.typeId() == QMetaType::SChar;
        table_->item(row - kFirstStyleRow, 1)->setText(byte ? QString::number(v.toInt()) : v.toString());
        filling_ = false;
    }
    void RefreshImagePropertyValues() override { RefreshPropertyValuesNew(20); }
    QString Name() const override { return objectName(); }
    bool isStyleEditor() const override { return true; }

    // ---- what the style editor asks
    void LeaveCell() {
        if (QWidget* editor = table_->focusWidget(); editor && editor != table_) table_->setFocus();
    }
    qint16 GetCurrentRow() const { return qint16(table_->currentRow() < 0 ? 0 : table_->currentRow() + kFirstStyleRow); }
    QString GetPropertyName() const { return QString::fromLatin1(kNames[GetCurrentRow()]); }
    QString GetHelpLabel1() const { return table_->currentRow() < 0 ? QString() : GetPropertyName().trimmed(); }
    QString GetHelpLabel2() const { return QString(); }
    qint32 GetHelpID() const { return 0; }
    QString GetExampleFileName() const { return QString(); }
    bool GetIsStyle(qint16 row) const { return row >= kFirstStyleRow && row < kRows; }
    bool GetEnabled(qint16 row) const { return enabled_[checked(row)]; }
    quintptr hwnd() const { return reinterpret_cast<quintptr>(this); }

signals:
    void Change(qint16 row);
    void HelpPaneInfoChange();

private:
    static size_t checked(qint16 row) {
        if (row < 0 || row >= kRows) RaiseError(ErrNo::SubscriptOutOfRange);
        return size_t(row);
    }

    QTableWidget* table_;
    std::array<QVariant, kRows> values_;
    std::array<bool, kRows> enabled_{};
    QString style_;
    bool filling_ = false;
};

} // namespace

namespace {
std::function<GroupStyleGrid(QWidget*)>& factory() {
    static std::function<GroupStyleGrid(QWidget*)> f;
    return f;
}
} // namespace

void SetGroupStyleGridFactory(std::function<GroupStyleGrid(QWidget*)> f) { factory() = std::move(f); }

GroupStyleGrid CreateGroupStyleGrid(QWidget* parent) {
    if (factory()) return factory()(parent);
    auto* grid = new GroupStyleGridStandIn(parent);
    GroupStyleGrid made;
    made.Widget = grid;
    made.Grid = grid;
    made.Access = std::make_unique<GridAccess<GroupStyleGridStandIn>>(grid);
    return made;
}

#include "GroupStyleGrid.moc"
