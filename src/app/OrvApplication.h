#pragma once
// The program's application object.  A command's error stops at the
// command's own boundary (base/CommandBoundary.h), since Qt does not let an
// exception cross its frames.  One that still reaches the event loop (a slot
// without that boundary) is caught here as a last resort, shown the same way,
// and kept in StrayErrors: the test programs fail when there is any.
#include <QApplication>
#include <QStringList>

class OrvApplication : public QApplication {
public:
    OrvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The errors that reached the event loop, each as "number: text".
    static const QStringList& StrayErrors();
};
