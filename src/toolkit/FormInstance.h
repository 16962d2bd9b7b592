#pragma once
// The one instance of a window that is created on first use and released
// when it unloads, the way the program's secondary windows are reached.
#include <QPointer>

template <class Form>
QPointer<Form>& FormInstanceSlot() {
    static QPointer<Form> slot;
    return slot;
}
