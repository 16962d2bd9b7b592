#pragma once
// The two optional add-in components, loaded as plug-ins from fixed places
// under the program folder.  A component is a library that exports the
// registration functions "DllRegisterServer" and "DllUnregisterServer" (each
// returning 0 on success) and holds one plug-in object offering the
// interface of its kind; the interface id is checked when the object is
// taken.  The start-up reads the three version numbers in their order.
#include <QtGlobal>
#include <QtPlugin>

class AddInComponent {
public:
    virtual ~AddInComponent() = default;
    // The add-in's version as three numbers, read first, second, third.
    virtual qint16 VersionFirst() = 0;
    virtual qint16 VersionSecond() = 0;
    virtual qint16 VersionThird() = 0;
    // Shows the component's about box.
    virtual void About() = 0;
};

// The server-side menus add-in.
class ServerSideMenusComponent : public AddInComponent {};
// The Actinic menus add-in.
class ActinicMenusComponent : public AddInComponent {};

#define ServerSideMenusComponent_iid "{FCCE0D52-9A16-43A0-A85D-C2ABC807F98B}"
#define ActinicMenusComponent_iid "{51088F04-49F3-4502-9B35-F7CA996E2B55}"
Q_DECLARE_INTERFACE(ServerSideMenusComponent, ServerSideMenusComponent_iid)
Q_DECLARE_INTERFACE(ActinicMenusComponent, ActinicMenusComponent_iid)

namespace AddIns {
// Fixed places of the two components below the program folder.
inline constexpr const char* ServerSideMenusPath = "/AddIns/ServerSideMenus/orvServerSideMenus.so";
inline constexpr const char* ActinicMenusPath = "/AddIns/ActinicMenus/orvActinicMenus.so";
} // namespace AddIns
