#include "app/APIsConstants.h"
#include "app/Constants.h"
#include "app/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QLatin1String(Constants::MakerFolderName));
    Constants::AppDataFolder = GetAppDataFolder();
    frmMain w;
    w.show();
    return app.exec();
}
