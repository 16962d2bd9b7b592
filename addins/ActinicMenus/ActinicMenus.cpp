// The Actinic menus add-in: a menu for shops made with Actinic, whose pages
// carry the shop's section list.  "orvactinic.js" turns the sections into
// the menu's items; option 0 makes them the whole main menu, option 1 puts
// them into the project's menu where the main menu's item "%Actinic%" stands
// (after the project's items when there is none).
#include "../common/AddInParts.h"

#include <QObject>

namespace {

struct AboutBox {
    static constexpr const char* Title = "About Actinic Menus Add-in";
    static constexpr const char* Text = "Actinic Menus Add-in 4.2.1\r\n\r\n"
                                        "Compiles menus that show the sections of an Actinic shop.";
};

class ActinicComponent : public AddInParts::Component<ActinicAddInComponent, AboutBox> {
public:
    using Interface = ActinicAddInComponent;
    void SetMenuStyles(const RecordColl&) override {}
    // This variant's menus are built by BuildActinicMenuScript.
    void BuildMenuScript(const MenuTree&, QString& body) override { body.clear(); }
    void GetLibraryFile(QByteArray& bytes, qint16& flag) override {
        Library(":/orvaddins/actinic/orvserversidemenu.js", bytes, flag);
    }
    void GetActinicLibraryFile(QByteArray& bytes, qint16& flag) override {
        Library(":/orvaddins/actinic/orvactinic.js", bytes, flag);
    }
    void SetMenuTree(const MenuTree& nodes) override { tree_ = &nodes; }
    void BuildActinicMenuScript(const RecordColl& styles, QString& body) override {
        if (!tree_ || !project_) return;
        // Everything goes into the menu folder.
        body = AddInBody::Build(option_ == 1 ? AddInBody::Part::WholeMenu : AddInBody::Part::EmptyMainMenu, *project_,
                                *tree_, styles, name_, menuFolder_ + QStringLiteral("//"), QStringLiteral("%Actinic%"),
                                true);
    }

private:
    const MenuTree* tree_ = nullptr;
};

} // namespace

class ActinicMenusAddIn : public QObject, public AddInParts::Root<ActinicMenusComponent, ActinicComponent, AboutBox> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ActinicMenusComponent_iid)
    Q_INTERFACES(ActinicMenusComponent)
};

#include "ActinicMenus.moc"
