#pragma once
// One way to show a window modally, so that tests answer modal windows
// without a person: a handler set by a test receives the window instead of
// the window's own event loop, and its result is the window's result.
#include <QDialog>
#include <functional>

namespace ModalForms {

using Handler = std::function<int(QDialog& form)>;
// Replaces the modal loop (tests); an empty handler restores it.
void SetHandler(Handler handler);
// Shows the form modally and returns its result.
int ShowModal(QDialog& form);

} // namespace ModalForms
