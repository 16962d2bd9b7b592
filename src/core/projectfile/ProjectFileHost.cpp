#include "projectfile/ProjectFileHost.h"

#include "projectfile/ProjectFile.h"

namespace ProjectFile {

namespace {
ProjectFileHost*& installedHost() {
    static ProjectFileHost* host = nullptr;
    return host;
}
ProjectFileHost*& standInHost() {
    static ProjectFileHost* host = nullptr;
    return host;
}
} // namespace

ProjectFileHost& Host() {
    static ProjectFileHost plain;
    if (installedHost()) return *installedHost();
    return standInHost() ? *standInHost() : plain;
}

void SetHost(ProjectFileHost* host) { installedHost() = host; }

void SetStandInHost(ProjectFileHost* host) { standInHost() = host; }

namespace {
std::function<void(QString&)>& missingImagesCheck() {
    static std::function<void(QString&)> check;
    return check;
}
} // namespace

void SetMissingImagesCheck(std::function<void(QString& projectPath)> check) { missingImagesCheck() = std::move(check); }

void CheckIfImagesExistsV4(QString& projectPath) {
    // Without a check this does nothing; calling an empty std::function would throw.
    if (missingImagesCheck()) missingImagesCheck()(projectPath);
}

} // namespace ProjectFile
