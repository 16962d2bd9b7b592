#pragma once
// The boundary of a command: a menu item, a toolbar button, a key, a timer's
// step.  An error the command raises stops there: it is shown in the
// program's message box with its number and text ("The command was not
// completed."), the open project keeps what it had, and no exception crosses
// a frame of Qt's event loop, which does not allow one to pass.
//
//   connect(action, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuFileNew_Click));
//   connect(button, &QPushButton::clicked, this, Command::Guard([this] { ... }));
#include <functional>
#include <type_traits>
#include <utility>

class QString;

namespace Command {

// Shows an error that stopped a command (number and text).
void ReportError(int number, const QString& text);

using ErrorReport = void (*)(int number, const QString& text);

// Passes the error being handled to report; an exception of any other kind
// than the program's errors, std::bad_alloc and std::exception goes on.
void ReportCurrent(ErrorReport report);

// Runs a command, passing any error it raises to report.  Returns whether it
// completed.
template <class F> bool Run(F&& command, ErrorReport report = ReportError) {
    try {
        std::forward<F>(command)();
        return true;
    } catch (...) {
        ReportCurrent(report);
    }
    return false;
}

// A slot that runs a callable as a command; it takes the arguments the
// callable takes, so Qt passes it what the signal gives of them.
template <class F> auto Guard(F f) {
    return [f = std::move(f)](auto&&... args) requires std::is_invocable_v<const F&, decltype(args)...> {
        Run([&] { std::invoke(f, std::forward<decltype(args)>(args)...); });
    };
}

// A slot that runs a member function of an object as a command, with the
// member's own parameters.
template <class O, class C, class R, class... A> auto Guard(O* object, R (C::*member)(A...)) {
    return [object, member](A... args) { Run([&] { (object->*member)(std::forward<A>(args)...); }); };
}

} // namespace Command
