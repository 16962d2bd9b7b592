/*
 * Moves a project's settings between the Project structure and the XML elements under a project
 * file's root, and supplies their defaults. ReadProject resets the project first; checkShape then
 * refuses a root holding elements or attributes that the two Is functions do not know, and Read
 * fills in the values afterwards. Write is the counterpart of Read, so a setting's code has to
 * agree in Write, Read and the list of known elements. Current and Restore work apart from the
 * XML: they copy the program-wide setting variables into a Saved and back.
 */
#include "projectfile/ProjectSettings.h"

#include "base/Constants.h"
#include "colour/ColorModule.h"
#include "project/Project.h"
#include "projectfile/XmlValues.h"

#include <algorithm>
#include <iterator>

namespace ProjectSettings {

using namespace Constants;

namespace {

void setting(pugi::xml_node root, const char* code, const QString& value) {
    XmlValues::SetText(root.append_child(code), "nm", value);
}
void setting(pugi::xml_node root, const char* code, qint64 value) {
    XmlValues::SetNumber(root.append_child(code), "nm", value);
}

// Gives "c1" for slot 1 and "c12" for slot 12, without padding; IsSettingAttribute accepts just
// this form, so the two change together.
QByteArray colourName(int slot) { return "c" + QByteArray::number(slot); }

} // namespace

void Write(pugi::xml_node root) { Write(root, CurrentProject()); }

void Write(pugi::xml_node root, const Project& project) {
    const Project::SettingValues& s = project.Settings;
    // The running program's revision is written, not the FileRevision the project was read with. A
    // file lacking this element reads as revision 0, which makes readImages also list the pictures
    // found in the assets folder.
    setting(root, "ve", AppRevision);
    // When this is 1, readImages looks for each listed image in the assets folder, whatever folder
    // its name gives.
    setting(root, "ex", IsExportCopy ? 1 : 0);
    setting(root, "an", s.AuthorName);
    setting(root, "au", s.AuthorURL);
    setting(root, "de", s.ProjectDescription);
    setting(root, "nt", s.DesignNotes);
    // The element has to be there although its text is empty: readDocument refuses a file without
    // "af". Read does not touch it, nor "ve" and "ex", since readDocument takes these three
    // itself.
    setting(root, "af", QString());
    setting(root, "cp", s.CompiledMenuFolder);
    setting(root, "cn", s.CompiledMenuFile);
    setting(root, "lp", s.LibraryPathURL);
    setting(root, "ip", s.ImagesPathURL);
    setting(root, "op", s.IgnoreThirdState);
    setting(root, "cf", s.ComboFix);
    setting(root, "fr", s.SubmenusFrameName);
    setting(root, "fo", s.SubmenusFrameOffset);
    setting(root, "fs", s.FrontPageSupport);
    setting(root, "at", s.AdvancedScript);
    setting(root, "ws", s.SiteRootFolder);
    setting(root, "cm", s.CompiledMenuName);
    setting(root, "mp", s.MenuSubfolder);
    setting(root, "lt", s.LibrariesSubfolder);
    setting(root, "it", s.ImagesSubfolder);
    setting(root, "bc", s.PreviewBGColor);
    setting(root, "ar", s.AutoRefresh);
    setting(root, "ec", s.ProjectCharset);
    setting(root, "rl", s.ProjectRTL);
    setting(root, "gw", s.SitemapBaseURL);
    setting(root, "do", s.ServerSideContent);
    setting(root, "di", s.ActinicIncludeMenu);
    pugi::xml_node sc = root.append_child("sc");
    // Slots count from 1 and index the array directly, so the array's element 0 is neither written
    // nor read.
    for (int i = 1; i <= ColorModule::CustomColorSlots; ++i)
        XmlValues::SetNumber(sc, colourName(i).constData(), project.CustomColors[std::size_t(i)]);
}

// checkShape calls a file damaged when it meets a root element missing from this list, so a code
// added to Write but not here would make newly saved files impossible to open.
bool IsSettingElement(std::string_view name) {
    // Write's elements, in its order.
    static constexpr std::string_view kCodes[] = {"ve", "ex", "an", "au", "de", "nt", "af", "cp", "cn", "lp",
                                                  "ip", "op", "cf", "fr", "fo", "fs", "at", "ws", "cm", "mp",
                                                  "lt", "it", "bc", "ar", "ec", "rl", "gw", "do", "di", "sc"};
    return std::find(std::begin(kCodes), std::end(kCodes), name) != std::end(kCodes);
}

bool IsSettingAttribute(std::string_view element, std::string_view attribute) {
    if (element != "sc") return attribute == "nm";
    // One or two digits may follow the "c", the first not 0: "c7" passes, "c", "c07" and "c123" do
    // not. The length limit also keeps the number below 100, so it cannot overflow.
    if (attribute.size() < 2 || attribute.size() > 3 || attribute[0] != 'c' || attribute[1] == '0') return false;
    int slot = 0;
    for (const char c : attribute.substr(1)) {
        if (c < '0' || c > '9') return false;
        // For "c12" the slot goes from 0 to 1 and then to 1 * 10 + 2 = 12, which must still lie
        // within the custom colour slots.
        slot = slot * 10 + (c - '0');
    }
    return slot >= 1 && slot <= ColorModule::CustomColorSlots;
}

void ResetCompileSettings() { ResetCompileSettings(CurrentProject()); }

// Resets the part of the settings that Reset shares, leaving author, description, colours and the
// like as they are.
void ResetCompileSettings(Project& project) {
    Project::SettingValues& s = project.Settings;
    s.CompiledMenuFolder.clear();
    s.CompiledMenuFile.clear();
    s.LibraryPathURL = QStringLiteral("/orvdata");
    s.ImagesPathURL = QStringLiteral("/orvdata");
    s.IgnoreThirdState = 0;
    s.ComboFix = 0;
    s.SubmenusFrameName.clear();
    s.SubmenusFrameOffset = 0;
    s.AdvancedScript.clear();
    s.SiteRootFolder.clear();
    s.CompiledMenuName = QStringLiteral("menu");
    s.MenuSubfolder.clear();
    s.LibrariesSubfolder = QStringLiteral("orvdata");
    s.ImagesSubfolder = QStringLiteral("orvdata");
    s.AssetsFolder.clear();
    s.LegacyCompileFolder.clear();
}

void Reset() { Reset(CurrentProject()); }

// ProjectFolder and ProjectFileName are left alone: ReadProject sets them before the reset, and
// the assets folder is worked out from them while the images are read.
void Reset(Project& project) {
    ResetCompileSettings(project);
    Project::SettingValues& s = project.Settings;
    s.FrontPageSupport = 0;
    s.PreviewBGColor = 0x00FFFFFF;
    s.AutoRefresh = 1;
    s.ProjectCharset = QStringLiteral("_autodetect_all");
    s.AuthorName.clear();
    s.AuthorURL.clear();
    s.ProjectDescription.clear();
    s.DesignNotes.clear();
    s.ProjectRTL = 0;
    s.SitemapBaseURL.clear();
    s.ServerSideContent = 0;
    s.ActinicIncludeMenu = 0;
    for (int i = 1; i <= ColorModule::CustomColorSlots; ++i) project.CustomColors[std::size_t(i)] = ColorModule::EmptyCustomColor;
}

// The result begins with a slash: "./img" loses its dot and becomes "/img", "img" becomes "/img",
// and an empty value becomes "/orvdata".
QString NormalizePathURL(const QString& value) {
    QString v = value.isEmpty() ? QStringLiteral("/orvdata") : value;
    if (v.size() > 1 && v.startsWith(QLatin1String("./"))) v.remove(0, 1);
    if (!v.startsWith(u'/')) v.prepend(u'/');
    return v;
}

QString ToCrLf(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Just a line feed without a carriage return before it gets one, so "a\nb" becomes
        // "a\r\nb" while "a\r\nb" stays the same, and a second pass changes nothing.
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
        out += text[i];
    }
    return out;
}

void Read(pugi::xml_node root) { Read(root, CurrentProject()); }

void Read(pugi::xml_node root, Project& project) {
    Project::SettingValues& s = project.Settings;
    // A missing element gives pugixml's null node rather than an error, so the helpers below can
    // be called without checking for it first.
    auto el = [&](const char* code) { return root.child(code); };
    auto text = [&](const char* code, QString& out) { XmlValues::ReadText(el(code), "nm", out); };
    auto byte = [&](const char* code, quint8& out) { XmlValues::ReadByte(el(code), "nm", out); };
    auto integer = [&](const char* code, qint16& out) { XmlValues::ReadInteger(el(code), "nm", out); };
    auto long32 = [&](const char* code, qint32& out) { XmlValues::ReadLong(el(code), "nm", out); };

    text("cp", s.CompiledMenuFolder);
    text("cn", s.CompiledMenuFile);
    if (XmlValues::ReadText(el("lp"), "nm", s.LibraryPathURL)) s.LibraryPathURL = NormalizePathURL(s.LibraryPathURL);
    if (XmlValues::ReadText(el("ip"), "nm", s.ImagesPathURL)) s.ImagesPathURL = NormalizePathURL(s.ImagesPathURL);
    byte("op", s.IgnoreThirdState);
    byte("cf", s.ComboFix);
    text("fr", s.SubmenusFrameName);
    long32("fo", s.SubmenusFrameOffset);
    byte("fs", s.FrontPageSupport);
    text("at", s.AdvancedScript);
    text("ws", s.SiteRootFolder);
    text("cm", s.CompiledMenuName);
    text("mp", s.MenuSubfolder);
    text("lt", s.LibrariesSubfolder);
    // Needs the path already normalized above: with "lp" as "orvdata" and an empty "lt", the path
    // has become "/orvdata" and the subfolder is filled in. With another path an empty subfolder
    // stays empty.
    if (s.LibrariesSubfolder.isEmpty() && s.LibraryPathURL == QLatin1String("/orvdata"))
        s.LibrariesSubfolder = QStringLiteral("orvdata");
    text("it", s.ImagesSubfolder);
    if (s.ImagesSubfolder.isEmpty() && s.ImagesPathURL == QLatin1String("/orvdata"))
        s.ImagesSubfolder = QStringLiteral("orvdata");
    long32("bc", s.PreviewBGColor);
    // Read into a wider variable so that the range is tested before narrowing: 256 would otherwise
    // wrap to 0. A value outside 0 to 255 leaves AutoRefresh as it was, which is 1 after Reset.
    qint32 refresh = 0;
    if (XmlValues::ReadLong(el("ar"), "nm", refresh) && refresh >= 0 && refresh <= 255)
        s.AutoRefresh = static_cast<quint8>(refresh);
    text("ec", s.ProjectCharset);
    text("an", s.AuthorName);
    text("au", s.AuthorURL);
    if (XmlValues::ReadText(el("de"), "nm", s.ProjectDescription)) s.ProjectDescription = ToCrLf(s.ProjectDescription);
    if (XmlValues::ReadText(el("nt"), "nm", s.DesignNotes)) s.DesignNotes = ToCrLf(s.DesignNotes);
    byte("rl", s.ProjectRTL);
    text("gw", s.SitemapBaseURL);
    // Without the add-in both settings keep what they held before, 0 after Reset, whatever the
    // file says.
    if (ServerSideAddInPresent) {
        integer("do", s.ServerSideContent);
        integer("di", s.ActinicIncludeMenu);
    }
    const pugi::xml_node sc = el("sc");
    for (int i = 1; i <= ColorModule::CustomColorSlots; ++i)
        XmlValues::ReadLong(sc, colourName(i).constData(), project.CustomColors[std::size_t(i)]);
}

namespace {
// The settings a Saved holds, in its order.
const std::array<QString*, 19> kTexts = {
    &CompiledMenuFolder, &CompiledMenuFile, &LibraryPathURL, &ImagesPathURL, &SubmenusFrameName, &AdvancedScript,
    &SiteRootFolder, &CompiledMenuName, &MenuSubfolder, &LibrariesSubfolder, &ImagesSubfolder, &ProjectCharset,
    &AuthorName, &AuthorURL, &ProjectDescription, &DesignNotes, &SitemapBaseURL, &AssetsFolder,
    &LegacyCompileFolder};
// These tables hold addresses, so Current and Restore work on the variables' values at the time of
// the call. A setting absent from them is not put back by Restore.
const std::array<quint8*, 5> kBytes = {&IgnoreThirdState, &ComboFix, &FrontPageSupport, &AutoRefresh, &ProjectRTL};
const std::array<qint32*, 2> kLongs = {&SubmenusFrameOffset, &PreviewBGColor};
const std::array<qint16*, 2> kIntegers = {&ServerSideContent, &ActinicIncludeMenu};

// Both arrays share N, so a table whose length differs from its array in Saved does not compile.
template <class V, std::size_t N>
void take(std::array<V, N>& to, const std::array<V*, N>& from) {
    for (std::size_t i = 0; i < N; ++i) to[i] = *from[i];
}
template <class V, std::size_t N>
void give(const std::array<V, N>& from, const std::array<V*, N>& to) {
    for (std::size_t i = 0; i < N; ++i) *to[i] = from[i];
}
} // namespace

Saved Current() {
    Saved s;
    take(s.Texts, kTexts);
    take(s.Bytes, kBytes);
    take(s.Longs, kLongs);
    take(s.Integers, kIntegers);
    s.CustomColors = ColorModule::CustomColors;
    return s;
}

// Overwrites the listed variables and the custom colours with the copies Current made; the same
// tables serve both ways, so each value returns to the variable it came from.
void Restore(const Saved& s) {
    give(s.Texts, kTexts);
    give(s.Bytes, kBytes);
    give(s.Longs, kLongs);
    give(s.Integers, kIntegers);
    ColorModule::CustomColors = s.CustomColors;
}

} // namespace ProjectSettings
