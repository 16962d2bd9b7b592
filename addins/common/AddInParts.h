#pragma once
// What our two add-ins share around their menu-building: the version
// numbers, the about box, the project, menu folder, name and option as the
// compile hands them over, and the plug-in's root that makes one component
// per compile.
// `Traits` gives the add-in's about box: Title and Text.
#include "AddInBody.h"
#include "compiler/AddInComponents.h"

#include <QString>
#include <memory>

namespace AddInParts {

inline constexpr qint16 Version[3] = {4, 2, 1};

template <class Traits>
void ShowAbout() {
    AddInBody::About(QLatin1String(Traits::Title), QLatin1String(Traits::Text));
}

template <class Interface, class Traits>
class Component : public Interface {
public:
    void SetMenuName(QString& name) override { name_ = name; }
    void SetMenuOption(qint16& option) override { option_ = option; }
    void SetMenuElements(const AddInMenuElements& elements) override {
        project_ = &elements.Source;
        menuFolder_ = elements.MenuFolder;
    }
    qint16 PrepareCompile() override { return 1; }
    qint16 VersionFirst() override { return Version[0]; }
    qint16 VersionSecond() override { return Version[1]; }
    qint16 VersionThird() override { return Version[2]; }
    void About() override { ShowAbout<Traits>(); }

protected:
    // A library file of the add-in, with a flag that has it written.
    static void Library(const char* resource, QByteArray& bytes, qint16& flag) {
        bytes = AddInBody::LibraryBytes(QLatin1String(resource));
        flag = bytes.isEmpty() ? 0 : 1;
    }
    // The project lent by SetMenuElements (null until then) and its menu's folder.
    const Project* project_ = nullptr;
    QString menuFolder_;
    QString name_;
    qint16 option_ = 0;
};

// The plug-in's root; the plug-in class adds QObject and its metadata.
template <class Interface, class Made, class Traits>
class Root : public Interface {
public:
    qint16 VersionFirst() override { return Version[0]; }
    qint16 VersionSecond() override { return Version[1]; }
    qint16 VersionThird() override { return Version[2]; }
    void About() override { ShowAbout<Traits>(); }
    std::unique_ptr<typename Made::Interface> CreateComponent() override { return std::make_unique<Made>(); }
};

} // namespace AddInParts
