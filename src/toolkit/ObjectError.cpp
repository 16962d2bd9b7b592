/*
 * Throws ObjectError in one of two forms, chosen by whether the number exceeds 1000.
 */
#include "toolkit/ObjectError.h"

#include <QCoreApplication>
#include <QFileInfo>

void RaiseObjectError(int number, const QString& text) {
    if (number <= 1000) throw ObjectError(number, QString(), QString());
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // 1001 (0x3E9) becomes 0x800403E9, which is negative as an int because the top bit is set.
    throw ObjectError(static_cast<int>(static_cast<quint32>(number) | 0x80040000u),
                      text.isEmpty() ? QStringLiteral("Application-defined or object-defined error") : text,
                      program + QStringLiteral(".WindowProc"));
}
