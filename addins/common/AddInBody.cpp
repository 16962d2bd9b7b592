#include "AddInBody.h"

#include "base/APIsConstants.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/RecordScripts.h"
#include "compiler/ScriptText.h"
#include "model/MenuTree.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"

#include <QFile>
#include <QScopeGuard>

namespace AddInBody {

namespace {

const QString NL = QStringLiteral("\r\n");

// A failing record is skipped, as the text builder skips a failing step.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

// The arguments of the construction statement on the statement's first line
// ("var s1=it.addSubmenu(...);" gives "..."); a header line may follow it.
QString arguments(const QString& statement) {
    const QString first = statement.section(NL, 0, 0);
    const qsizetype open = first.indexOf(u'(');
    if (open < 0 || !first.endsWith(QLatin1String(");"))) return QString();
    return first.mid(open + 1, first.size() - open - 3);
}

// Spaces that the style's margin puts before and after an item's text.
QString padding(const ItemObj& style) {
    const QString padded = ItemScript::PadTextWithMargin(style.ItemMargin1, QStringLiteral("x"));
    const qsizetype at = padded.indexOf(u'x');
    return QStringLiteral("[%1,%2]").arg(at).arg(padded.size() - at - 1);
}

// Every style of the style editor as a look the page's items can name: an
// item style gives its three style numbers and its padding, a group style the
// arguments of a submenu made with it.  The styles join the menu's style
// table, after the project's own.
QString looks(const Project& project, const RecordColl& styles) {
    using CreateMenuRoutines::GetStyleIndex;
    QStringList entries;
    for (const QString& name : styles.Keys()) {
        guarded([&] {
            const RecordPtr record = styles.Item(name);
            if (auto* item = dynamic_cast<ItemObj*>(record.get())) {
                const ItemScript script(*item, project);
                const QString third = project.Settings.IgnoreThirdState == 0
                                          ? ScriptText::StyleNumber(GetStyleIndex(script.ItemStyleString3()))
                                          : QStringLiteral("n");
                entries << ScriptText::DoubleQuoted(name) + QStringLiteral(":{i:[") +
                               ScriptText::StyleNumber(GetStyleIndex(script.ItemStyleString1())) + u',' +
                               ScriptText::StyleNumber(GetStyleIndex(script.ItemStyleString2())) + u',' + third +
                               QStringLiteral("],p:") + padding(*item) + u'}';
            } else if (auto* group = dynamic_cast<SubmenuObj*>(record.get())) {
                // The style's record is the style editor's: its number is lent
                // for the statement only.
                const QString kept = group->ContainerStyleID;
                const auto restore = qScopeGuard([&] { group->ContainerStyleID = kept; });
                const SubmenuScript script(*group, project);
                group->ContainerStyleID = GetStyleIndex(script.ContainerStyleString());
                qint16 level = 1;
                const QString args = arguments(script.JavascriptInitString(level));
                if (!args.isEmpty()) entries << ScriptText::DoubleQuoted(name) + QStringLiteral(":{g:[") + args + QStringLiteral("]}");
            }
        });
    }
    return u'{' + entries.join(u',') + u'}';
}

} // namespace

QString Build(Part part, const Project& project, const MenuTree& nodes, const RecordColl& styles,
              const QString& menuName, const QString& imagesFolder, const QString& splitText, bool pageBuilds) {
    using namespace CreateMenuRoutines;
    const RecordColl& records = project.Records;
    const QString name = ScriptText::SingleQuoted(menuName);
    MenuTreeNode* root = nodes.First();
    if (part == Part::Nothing || !root || !records.Contains(root->Key()))
        return QStringLiteral("orvServerSideMenu(") + name + QStringLiteral(",null,{});");
    // The pieces build the project's compiled statements.
    UseProjectTree(project);
    ClearTables();
    const bool whole = part == Part::WholeMenu;
    if (whole) CollectSeparators(nodes);
    QString separators = SeparatorTable().join(u',');
    if (separators.isEmpty()) separators = QStringLiteral("\"0\",\"\",\"\",\"\"");
    CollectMenuImages(root, imagesFolder, whole);
    if (whole) {
        AssignStyleIDs(root, true);
    } else {
        // Only the main group's own styles: its container, header and footer.
        guarded([&] {
            const RecordPtr main = records.Item(root->Key());
            for (const char* bar : {"Header", "Footer"}) {
                const QString name = QLatin1String(bar);
                if (main->GetMember(name + QStringLiteral("Show")).toInt() == 0) continue;
                auto* item = dynamic_cast<ItemObj*>(main->GetObject(name + QStringLiteral("Item")).get());
                if (!item) continue;
                const ItemScript script(*item, project);
                item->ItemStyleID1 = GetStyleIndex(script.ItemStyleString1());
                item->ItemStyleID2 = GetStyleIndex(script.ItemStyleString2());
                item->ItemStyleID3 = GetStyleIndex(script.ItemStyleString3());
            }
            main->SetMember(QStringLiteral("ContainerStyleID"),
                            GetStyleIndex(ScriptOf(*main, project)->ContainerStyleString()));
        });
    }
    const QString looksTable = looks(project, styles);

    QStringList head{QStringLiteral("orvSepr=[") + separators + QStringLiteral("];"), QStringLiteral("if (orvSupported){")};
    if (!ImageTable().isEmpty()) {
        QString images = ImageTable().join(u',');
        images.replace(u'\'', QLatin1String("&#39;"));
        head << QStringLiteral("orvImagesColl=[") + images + QStringLiteral("];");
    }
    head << StyleTable();

    // The main group, then each of its items with its submenu; the split item
    // is left out and the items after it make the tail.
    QStringList tail;
    QStringList* out = &head;
    QString mainStatement;
    guarded([&] {
        qint16 level = 0;
        mainStatement = ScriptOf(*records.Item(root->Key()), project)->JavascriptInitString(level);
    });
    // Without its main group the menu is the page's to make.
    if (mainStatement.isEmpty()) return Build(Part::Nothing, project, nodes, styles, menuName, imagesFolder);
    head << mainStatement;
    if (whole) {
        for (MenuTreeNode* child : root->ChildNodes()) {
            const RecordPtr record = records.Contains(child->Key()) ? records.Item(child->Key()) : RecordPtr();
            auto* item = dynamic_cast<ItemObj*>(record.get());
            if (!item) continue;
            if (!splitText.isEmpty() && out == &head && item->ItemName1.trimmed() == splitText) {
                out = &tail;
                continue;
            }
            guarded([&] {
                qint16 level = 0;
                *out << ItemScript(*item, project).JavascriptInitString(level);
            });
            if (child->Children() > 0) {
                const qsizetype before = InitCodeTable().size();
                qint16 level = 1;
                AppendInitStrings(child->Child(), level, true);
                *out << InitCodeTable().mid(before);
            }
        }
        guarded([&] {
            const RecordPtr main = records.Item(root->Key());
            qint16 level = 0;
            if (FooterAppears(*main))
                *out << ScriptOf(*main->GetObject(QStringLiteral("FooterItem")), project)->JavascriptInitString(level);
        });
    }
    head << QStringLiteral("orvServerSideMenu(") + name + QStringLiteral(",s0,") + looksTable + u',' +
                (tail.isEmpty() ? QStringLiteral("null") : QStringLiteral("function(){") + NL + tail.join(NL) + NL + u'}') +
                u',' + (pageBuilds ? u'1' : u'0') + QStringLiteral(");");
    head << QStringLiteral("}");
    return head.join(NL);
}

void About(const QString& title, const QString& text) {
    APIsConstants::ShowMessageBox(text, APIsConstants::vbInformation | APIsConstants::vbOKOnly, title);
}

QByteArray LibraryBytes(const QString& resource) {
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace AddInBody

// Registration, which the start-up asks of every add-in it finds: a plug-in
// has nothing to register.
extern "C" Q_DECL_EXPORT int DllRegisterServer() { return 0; }
extern "C" Q_DECL_EXPORT int DllUnregisterServer() { return 0; }
