/*
 * Starts the application, lets the start-up code decide whether to run the event loop, and returns
 * the loop's result as exit code.
 */
#include "base/Constants.h"
#include "base/LeakCheck.h"
#include "app/Module1.h"
#include "app/OrvApplication.h"
#include "app/WidgetProbe.h"
#include "toolkit/MainWindowHost.h"

#include <memory>

int main(int argc, char** argv) {
    OrvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QLatin1String(Constants::MakerFolderName));
    Module1::SetCommandArguments(QApplication::arguments().mid(1));
    WidgetProbe::StartFromEnvironment(&app);
    if (!Module1::Main()) return 0;
    // Declared after app, so the window is destroyed first, while the application object its
    // widgets need still exists.
    const std::unique_ptr<MainWindowHost> window(MainHost());
    const int result = app.exec();
    CheckLeaksBeforeExit();
    return result;
}
