/*
 * Sends modal windows through one replaceable function, with QDialog::exec as the fallback while
 * none is set.
 */
#include "toolkit/ModalForms.h"

namespace ModalForms {

namespace {
Handler& handler() {
    static Handler h;
    return h;
}
} // namespace

void SetHandler(Handler h) { handler() = std::move(h); }

int ShowModal(QDialog& form) {
    if (handler()) return handler()(form);
    return form.exec();
}

} // namespace ModalForms
