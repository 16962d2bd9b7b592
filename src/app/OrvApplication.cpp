#include "app/OrvApplication.h"

#include "base/APIsConstants.h"
#include "base/OrvError.h"

#include <new>

OrvApplication::OrvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OrvApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const OrvError& e) {
        ReportUnhandledError(e.Number, e.Description);
    } catch (const std::bad_alloc&) {
        ReportUnhandledError(7, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        ReportUnhandledError(51, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void OrvApplication::ReportUnhandledError(int number, const QString& text) {
    // A box that raises an error of its own must not take the program down either.
    static bool showing = false;
    if (showing) return;
    showing = true;
    try {
        APIsConstants::ShowMessageBox(QStringLiteral("Error %1: %2\r\n\r\nThe command was not completed.").arg(number).arg(text),
                                      APIsConstants::vbOKOnly | APIsConstants::vbCritical, QStringLiteral("Orvanta"));
    } catch (...) {
    }
    showing = false;
}
