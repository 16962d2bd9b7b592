#pragma once
// Errors of the toolkit's services (subclassing, timers): raised with the
// object error base &H80040000 added to their number and a source naming the
// program, the way a caller of those services tells them apart.
#include "base/OrvError.h"

class ObjectError : public OrvError {
public:
    ObjectError(int number, const QString& description, const QString& source)
        : OrvError(number, description), Source(source) {}
    QString Source;
};

// Numbers up to 1000 are raised as they are with no source; larger ones
// Or &H80040000, with the text given and the source "<program>.WindowProc".
[[noreturn]] void RaiseObjectError(int number, const QString& text);
