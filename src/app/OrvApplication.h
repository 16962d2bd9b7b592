#pragma once
// The program's application object. An error that reaches the event loop (from
// a command, a timer, a dialog) is caught here, shown through the program's
// message box with its number and text, and the program goes on: no error
// ends it, and the open project keeps what it had.
#include <QApplication>

class OrvApplication : public QApplication {
public:
    OrvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error that no command handled (number and text).
    static void ReportUnhandledError(int number, const QString& text);
};
