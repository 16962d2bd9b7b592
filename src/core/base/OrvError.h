#pragma once
// The one error type of the program: an error number and its text, the way
// the operations that "raise an error to their caller" report a failure.
#include <QString>
#include <stdexcept>

namespace ErrNo {
constexpr int InvalidArgument = 5;     // "Invalid procedure call or argument"
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectRequired = 424;
constexpr int NotSupported = 438;      // "Object doesn't support this property or method"
} // namespace ErrNo

class OrvError : public std::runtime_error {
public:
    OrvError(int number, const QString& description = QString());
    int Number;
    QString Description;

    // The standard text of a well-known error number.
    static QString standardText(int number);
};

[[noreturn]] void RaiseError(int number, const QString& description = QString());
