/*
 * Builds the error that callers raise by number: the constructor stores the number with its text,
 * taking a standard text when no description is given, and RaiseError throws the result, so
 * control does not come back from it.
 */
#include "base/OrvError.h"

// The same choice is made for the base and for Description, so what() gives the UTF-8 form of the
// very text Description holds.
OrvError::OrvError(int number, const QString& description)
    : std::runtime_error((description.isEmpty() ? standardText(number) : description).toStdString()),
      Number(number), Description(description.isEmpty() ? standardText(number) : description) {}

QString OrvError::standardText(int number) {
    switch (number) {
    case ErrNo::InvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case ErrNo::Overflow: return QStringLiteral("Overflow");
    case ErrNo::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrNo::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrNo::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case ErrNo::FileNotFound: return QStringLiteral("File not found");
    case ErrNo::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrNo::PathFileAccess: return QStringLiteral("Path/File access error");
    case ErrNo::PathNotFound: return QStringLiteral("Path not found");
    case ErrNo::ObjectRequired: return QStringLiteral("Object required");
    case ErrNo::NotSupported: return QStringLiteral("Object doesn't support this property or method");
    // Numbers outside the table land here, so the text is never empty.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void RaiseError(int number, const QString& description) { throw OrvError(number, description); }
