// The baseline of start-up: a program of one window holding a browser view
// with a small local page, until the window has painted; prints
// "shown <processor ms>" and ends.
#include "StartupProbe.h"

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QWebEngineView view;
    const StartupProbe probe([&view] { return static_cast<QWidget*>(&view); });
    view.resize(1024, 768);
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/page.html")));
    view.show();
    return app.exec();
}
