// The server-side menus add-in: a menu whose pages pass the items that the
// server writes to ProduceMenu (in "orvserversidemenu.js").  The content
// option chooses what the compiled menu brings itself: 0 the whole menu of
// the project, 1 the styles and an empty main menu, 2 only the engine.
#include "../common/AddInParts.h"
#include "project/Project.h"
#include "compiler/DynamicMenuPaths.h"

#include <QObject>

namespace {

struct AboutBox {
    static constexpr const char* Title = "About Server-Side Menus Add-in";
    static constexpr const char* Text = "Server-Side Menus Add-in 4.2.1\r\n\r\n"
                                        "Compiles menus whose pages add the items that the server writes.";
};

class ServerSideComponent : public AddInParts::Component<AddInComponent, AboutBox> {
public:
    using Interface = AddInComponent;
    void SetMenuStyles(const RecordColl& styles) override { styles_ = &styles; }
    void BuildMenuScript(const MenuTree& nodes, QString& body) override {
        if (!styles_ || !project_) return;
        const AddInBody::Part part = option_ == 0   ? AddInBody::Part::WholeMenu
                                     : option_ == 1 ? AddInBody::Part::EmptyMainMenu
                                                    : AddInBody::Part::Nothing;
        body = AddInBody::Build(part, *project_, nodes, *styles_, name_,
                                menuFolder_ + u'/' + DynamicMenus::ServerSidePath(project_->Settings.ImagesPathURL));
    }
    void GetLibraryFile(QByteArray& bytes, qint16& flag) override {
        Library(":/orvaddins/serverside/orvserversidemenu.js", bytes, flag);
    }

private:
    const RecordColl* styles_ = nullptr;
};

} // namespace

class ServerSideMenusAddIn : public QObject,
                             public AddInParts::Root<ServerSideMenusComponent, ServerSideComponent, AboutBox> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ServerSideMenusComponent_iid)
    Q_INTERFACES(ServerSideMenusComponent)
};

#include "ServerSideMenus.moc"
