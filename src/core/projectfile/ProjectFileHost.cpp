#include "projectfile/ProjectFileHost.h"

#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include "base/Constants.h"
#include "base/OrvError.h"

namespace {
std::size_t browserIndex(int browser) {
    if (browser < 0 || browser > 6) RaiseError(ErrNo::SubscriptOutOfRange);
    return static_cast<std::size_t>(browser);
}
} // namespace

qint16 ProjectFileHost::GetOffsetX(int browser) const { return CurrentProject().Settings.OffsetX[browserIndex(browser)]; }
qint16 ProjectFileHost::GetOffsetY(int browser) const { return CurrentProject().Settings.OffsetY[browserIndex(browser)]; }
void ProjectFileHost::SetOffsetX(int browser, qint16 value) { CurrentProject().Settings.OffsetX[browserIndex(browser)] = value; }
void ProjectFileHost::SetOffsetY(int browser, qint16 value) { CurrentProject().Settings.OffsetY[browserIndex(browser)] = value; }

void ProjectFileHost::InitBrowserOffsets() {
    if (Constants::FPMode) return;
    for (int i = 0; i <= 6; ++i) {
        SetOffsetX(i, 0);
        SetOffsetY(i, 0);
    }
    Constants::RelativeCorner = 0;
    Constants::MainMenuX = 0;
    Constants::MainMenuY = 0;
}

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
    if (missingImagesCheck()) missingImagesCheck()(projectPath);
}

} // namespace ProjectFile
