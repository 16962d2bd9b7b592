#include "base/CommandBoundary.h"

#include "base/APIsConstants.h"
#include "base/OrvError.h"

#include <new>

namespace Command {

void ReportCurrent(ErrorReport report) {
    try {
        throw;
    } catch (const OrvError& e) {
        report(e.Number, e.Description);
    } catch (const std::bad_alloc&) {
        report(7, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        report(51, QString::fromLocal8Bit(e.what()));
    }
}

void ReportError(int number, const QString& text) {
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

} // namespace Command
