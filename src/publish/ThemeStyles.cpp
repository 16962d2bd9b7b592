/*
 * Copies style values onto the element records of one branch. Each node's key finds its record,
 * the key's first letter tells groups from items, and the parent's key tells main menu items from
 * the rest. The tree is only read; the changes land in the shared records.
 */
#include "publish/ThemeStyles.h"

#include "base/Constants.h"
#include "model/MenuTree.h"
#include "model/RecordObj.h"
#include "model/RecordColl.h"
#include "styles/StyleCollection.h"

namespace PlugInFP {

void ApplyThemeStylesToNode(MenuTreeNode* node) {
    if (!node) return;
    RecordColl& styles = StyleEditorFrame::MyStylesColl();
    // The branch in tree order, a node before its children; depth costs no stack.
    for (MenuTreeNode* n : node->Branch()) {
        const QString key = n->Key();
        const RecordPtr record = Constants::ElementColl.Item(key);
        if (!key.startsWith(u'I')) {
            const QString style = key.startsWith(u'M') ? QStringLiteral("Main Group Style") : QStringLiteral("Sub Groups Style");
            record->CopyStyleValuesFromObject(*styles.Item(style));
            continue;
        }
        // An item with no parent counts as a submenu item.
        const bool ofMainMenu = n->Parent() && n->Parent()->Key().startsWith(u'M');
        record->CopyStyleValuesFromObject(
            *styles.Item(ofMainMenu ? QStringLiteral("Main Items Style") : QStringLiteral("Sub Items Style")));
        // Stands after the copy, so that "n" is the value a childless item ends with.
        if (n->Children() == 0)
            for (const char* member : {"HasSubmenuImage1", "HasSubmenuImage2", "HasSubmenuImage3"})
                record->SetMember(QLatin1String(member), QStringLiteral("n"));
    }
}

} // namespace PlugInFP
