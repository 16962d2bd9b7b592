/*
 * Delivers each Qt event inside Command::Run, with reportStray recording an error before it is
 * shown.
 */
#include "app/OrvApplication.h"

#include "base/CommandBoundary.h"

namespace {
QStringList strayErrors;

void reportStray(int number, const QString& text) {
    strayErrors.append(QStringLiteral("%1: %2").arg(number).arg(text));
    Command::ReportError(number, text);
}
} // namespace

OrvApplication::OrvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OrvApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when an error cuts the delivery short.
    bool handled = false;
    Command::Run([&] { handled = QApplication::notify(receiver, event); }, reportStray);
    return handled;
}

const QStringList& OrvApplication::StrayErrors() { return strayErrors; }
