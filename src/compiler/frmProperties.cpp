#include "compiler/frmProperties.h"

#include "app/APIsConstants.h"
#include "app/Constants.h"
#include "app/FileHandling.h"
#include "app/FormInstance.h"
#include "app/frmMain.h"
#include "compiler/CompileSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr int KeyRole = Qt::UserRole;

struct Page {
    const char* key;
    const char* text;
    const char* parent;
};
// Added in this order: the three top nodes, then the compile pages.
constexpr Page Pages[] = {
    {"A3", "Compile Properties", nullptr},
    {"A1", "Preview Panel Settings", nullptr},
    {"A2", "Project Info Settings", nullptr},
    {"A31", "Folders", "A3"},
    {"A32", "Cross Frame Support", "A3"},
    {"A33", "Optimization", "A3"},
    {"A34", "FrontPage Support", "A3"},
    {"A35", "Advanced Scripting", "A3"},
    {"A36", "RTL Languages Support", "A3"},
};

} // namespace

frmProperties* frmProperties::Instance() {
    if (!FormInstanceSlot<frmProperties>()) FormInstanceSlot<frmProperties>() = new frmProperties(MainForm);
    return FormInstanceSlot<frmProperties>();
}

void frmProperties::Unload() { delete FormInstanceSlot<frmProperties>().data(); }

QString frmProperties::NotSpecifiedText() { return QStringLiteral("not specified yet"); }

frmProperties::frmProperties(QWidget* parent)
    : QDialog(parent), tv1(new QTreeWidget(this)), txtWebsite(new QLineEdit(this)), Shape1(new QFrame(this)),
      cmbEncode(new QComboBox(this)), cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Project Properties"));

    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    for (const Page& p : Pages) {
        if (Constants::FPMode && (QLatin1String(p.key) == QLatin1String("A31") ||
                                  QLatin1String(p.key) == QLatin1String("A32") ||
                                  QLatin1String(p.key) == QLatin1String("A34")))
            continue;
        auto* item = p.parent ? new QTreeWidgetItem(Node(QLatin1String(p.parent))) : new QTreeWidgetItem(tv1);
        item->setText(0, QLatin1String(p.text));
        item->setData(0, KeyRole, QLatin1String(p.key));
    }
    Node(QStringLiteral("A3"))->setExpanded(true);

    txtWebsite->setObjectName(QStringLiteral("txtWebsite"));
    const bool rootSet = !Constants::SiteRootFolder.isEmpty();
    txtWebsite->setText(rootSet ? Constants::SiteRootFolder
                                : (Constants::LegacyCompileFolder.isEmpty() ? NotSpecifiedText()
                                                                            : Constants::LegacyCompileFolder));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->hide();
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* pages = new QWidget(this);
    auto* form = new QFormLayout(pages);
    form->addRow(QStringLiteral("Site_Root folder:"), txtWebsite);
    form->addRow(QStringLiteral("Encoding:"), cmbEncode);
    form->addRow(Shape1);
    auto* top = new QHBoxLayout;
    top->addWidget(tv1);
    top->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* col = new QVBoxLayout(this);
    col->addLayout(top);
    col->addLayout(buttons);


    connect(cmdOK, &QPushButton::clicked, this, &frmProperties::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProperties::cmdCancel_Click);
}

QTreeWidgetItem* frmProperties::Node(const QString& key) const {
    for (QTreeWidgetItemIterator it(tv1); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key) return *it;
    return nullptr;
}

void frmProperties::SelectNode(const QString& key) {
    if (QTreeWidgetItem* item = Node(key)) tv1->setCurrentItem(item);
}

QString frmProperties::SelectedKey() const {
    const QTreeWidgetItem* item = tv1->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString frmProperties::CompileLocationQuestion(const QString& folder, const QString& fileName) {
    QString shown = folder;
    if (shown.size() > 70) shown = shown.left(30) + QStringLiteral("...") + shown.right(31);
    return QStringLiteral("You are about to compile your menu at the following location:\r\n\r\n") + shown + u'/' +
           fileName + QStringLiteral("\r\n\r\nContinue?");
}

void frmProperties::cmdOK_Click() {
    using namespace Constants;
    // Apply, as far as this form holds inputs.
    IsDirty = true;
    const QString root = txtWebsite->text();
    SiteRootFolder = (root == NotSpecifiedText() || root.isEmpty()) ? QString() : FileHandling::AddBackslash(root);
    CompileSettings::DerivePathURLs();

    if (actionToDo == QLatin1String("compile")) {
        if (!SiteRootFolder.isEmpty()) {
            const QString folder = CompileSettings::CompiledMenuFolderOf(SiteRootFolder, MenuSubfolder);
            MsgBoxResult = APIsConstants::ShowMessageBox(
                CompileLocationQuestion(folder, CompiledMenuName + QStringLiteral(".js")),
                APIsConstants::vbYesNo | APIsConstants::vbExclamation, QStringLiteral("Compile menu"));
            if (MsgBoxResult == APIsConstants::vbYes) CompileConfirmed = true;
        }
    } else {
        PropertiesConfirmed = true;
    }
    accept();
}

void frmProperties::cmdCancel_Click() { reject(); }
