#pragma once
// The two optional add-in components, loaded as plug-ins from fixed places
// under the program folder (never from elsewhere).  A component is a library
// that exports the registration functions "DllRegisterServer" and
// "DllUnregisterServer" (each returning 0 on success) and holds one plug-in
// object, its root, offering the interface of its kind; the interface id is
// checked when the root is taken.  The start-up reads the root's three
// version numbers in their order; every compile and every about box asks the
// root for a new component object and releases it afterwards.
#include <QString>
#include <QtGlobal>
#include <QtPlugin>
#include <memory>

class QByteArray;
class MenuTree;
class RecordColl;
struct Project;

// What a compile hands an add-in to build the menu from: the project (its
// records, menu tree, settings and images) and the folder the menu file goes
// to, which the compile works out from the project's settings.  Lent for the
// compile; the add-in reads nothing else of the program's state.
struct AddInMenuElements {
    const Project& Source;
    QString MenuFolder;
};

// One component object: the operations a compile calls, in their order of
// slots.  Arguments are the program's own data, lent for the call.
class AddInComponent {
public:
    virtual ~AddInComponent() = default;
    // The menu's name ("Menu" arrives as "menu").
    virtual void SetMenuName(QString& name) = 0;
    // Server-side: the content option (0, 1, 2); Actinic: include the
    // project's own menu structure (0, 1).
    virtual void SetMenuOption(qint16& option) = 0;
    virtual void SetMenuElements(const AddInMenuElements& elements) = 0;
    // The style editor's styles.
    virtual void SetMenuStyles(const RecordColl& styles) = 0;
    // Server-side: the body of the menu-building function for the tree of
    // the project SetMenuElements lent.
    virtual void BuildMenuScript(const MenuTree& nodes, QString& body) = 0;
    // The bytes of "orvserversidemenu.js"; a non-zero flag has them written.
    virtual void GetLibraryFile(QByteArray& bytes, qint16& flag) = 0;
    // Called first on every compile; the answer is the component's own.
    virtual qint16 PrepareCompile() = 0;
    virtual qint16 VersionFirst() = 0;
    virtual qint16 VersionSecond() = 0;
    virtual qint16 VersionThird() = 0;
    // Shows the component's about box.
    virtual void About() = 0;
};

// The Actinic component adds three operations.
class ActinicAddInComponent : public AddInComponent {
public:
    // The bytes of "orvactinic.js"; a non-zero flag has them written.
    virtual void GetActinicLibraryFile(QByteArray& bytes, qint16& flag) = 0;
    // The body of the menu-building function.
    virtual void BuildActinicMenuScript(const RecordColl& styles, QString& body) = 0;
    virtual void SetMenuTree(const MenuTree& nodes) = 0;
};

// The root object of a plug-in: its version numbers, its about box, and a
// new component object for each compile.
template <class Component>
class AddInRoot {
public:
    virtual ~AddInRoot() = default;
    virtual qint16 VersionFirst() = 0;
    virtual qint16 VersionSecond() = 0;
    virtual qint16 VersionThird() = 0;
    virtual void About() = 0;
    virtual std::unique_ptr<Component> CreateComponent() = 0;
};

// The server-side menus add-in.
class ServerSideMenusComponent : public AddInRoot<AddInComponent> {};
// The Actinic menus add-in.
class ActinicMenusComponent : public AddInRoot<ActinicAddInComponent> {};

#define ServerSideMenusComponent_iid "{FCCE0D52-9A16-43A0-A85D-C2ABC807F98B}"
#define ActinicMenusComponent_iid "{51088F04-49F3-4502-9B35-F7CA996E2B55}"
Q_DECLARE_INTERFACE(ServerSideMenusComponent, ServerSideMenusComponent_iid)
Q_DECLARE_INTERFACE(ActinicMenusComponent, ActinicMenusComponent_iid)

namespace AddIns {
// Fixed places of the two components below the program folder.
inline constexpr const char* ServerSideMenusPath = "/AddIns/ServerSideMenus/orvServerSideMenus.so";
inline constexpr const char* ActinicMenusPath = "/AddIns/ActinicMenus/orvActinicMenus.so";
} // namespace AddIns
