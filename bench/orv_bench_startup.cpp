// The program's start-up (as main.cpp) until the main window has painted,
// with the user state of a folder given on the command line; prints
// "shown <processor ms>" and ends.  Timed by orv_bench against
// orv_bench_webview.
#include "StartupProbe.h"

#include "app/Module1.h"
#include "app/OrvApplication.h"
#include "app/frmMain.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "toolkit/ModalForms.h"

int main(int argc, char** argv) {
    OrvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QLatin1String(Constants::MakerFolderName));
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
    Settings::SetSettingsFile(folder + QStringLiteral("/settings.ini"));
    APIsConstants::SetAppDataFolderOverride(folder + QStringLiteral("/appdata"));
    Constants::AppDataFolder = APIsConstants::GetAppDataFolder();
    // The welcome window a first start shows is closed at once.
    ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
    Module1::SetCommandArguments({});
    const StartupProbe probe([] { return static_cast<QWidget*>(MainForm); });
    if (!Module1::Main()) return 1;
    return app.exec();
}
