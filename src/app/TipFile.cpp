/*
 * Loads a text file as a list of tips and puts one of them, drawn at random, in a label. ShowIn
 * reads first and draws after; ShowRandomTipIn only draws, so it needs a list that is already
 * filled. The draw is kept as a position counted from 1, which CurrentTip turns into the text.
 */
#include "app/TipFile.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/RegularFile.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>

TipFile::TipFile() : random_(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())) {}

bool TipFile::ReadTipFile(const QString& path) {
    if (path.isEmpty() || !FileExists(path)) return false;
    QByteArray bytes;
    if (!ReadRegularFile(path, bytes)) return false;
    // Lines end at CR LF, LF or CR.
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        TipList.append(QString::fromLatin1(bytes.mid(start, i - start)));
        // CR LF is one break: the LF is stepped over here, or an empty tip would follow each such
        // line.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) TipList.append(QString::fromLatin1(bytes.mid(start)));
    return true;
}

bool TipFile::PickRandomTip() {
    if (TipList.isEmpty()) return false;
    // generateDouble gives at least 0 and less than 1, so with 4 tips the sum runs from 1 to below
    // 5 and the cast cuts it to 1 to 4.
    CurrentTipIndex = static_cast<qint32>(random_.generateDouble() * TipList.size() + 1);
    return true;
}

QString TipFile::CurrentTip() const {
    if (CurrentTipIndex < 1 || CurrentTipIndex > TipList.size()) return QString();
    return TipList[CurrentTipIndex - 1];
}

bool TipFile::ShowIn(QLabel* label, const QString& path) {
    if (!ReadTipFile(path)) {
        label->setText(MissingFileText());
        return false;
    }
    ShowRandomTipIn(label);
    return true;
}

void TipFile::ShowRandomTipIn(QLabel* label) {
    if (PickRandomTip()) label->setText(CurrentTip());
}

QString TipFile::ProgramTipFile() { return Constants::ProgramFolder() + QStringLiteral("/TIPOFDAY.TXT"); }

QString TipFile::MissingFileText() {
    return QStringLiteral("That the ") + QStringLiteral("TIPOFDAY.TXT") + QStringLiteral(" file was not found? ") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Create a text file named ") + QStringLiteral("TIPOFDAY.TXT") +
           QStringLiteral(" using NotePad with 1 tip per line. ") +
           QStringLiteral("Then place it in the same directory as the application. ");
}
