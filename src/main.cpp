#include "app/APIsConstants.h"
#include "app/Constants.h"
#include "app/frmMain.h"
#include "platform/Instances.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QLatin1String(Constants::MakerFolderName));
    Constants::AppDataFolder = GetAppDataFolder();
    frmMain w;
    // Other instances count this one by its main window's title.
    Instances::PublishMainWindow(&w);
    w.InitMainWindowLayout();
    w.InitBrowserOffsets();
    w.PreviewDocked = true;
    w.CreateDefaultMenu();
    w.show();
    w.InitialLayoutPending = false;
    w.ArrangePreviewPane();
    return app.exec();
}
