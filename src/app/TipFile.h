#pragma once
// The tips of the "Tip of the Day" file: one tip per line of "TIPOFDAY.TXT"
// in the program folder, drawn at random.  The tip dialog and the welcome
// dialog each keep one.
#include <QRandomGenerator>
#include <QStringList>
#include <QtGlobal>

class QLabel;

class TipFile {
public:
    TipFile();

    // One text per line of the file, in file order (positions from 1).
    QStringList TipList;
    // Position of the tip shown; 0 before any.
    qint32 CurrentTipIndex = 0;

    // Appends every line of the file to TipList: one byte per character, empty
    // lines included; a line break at the end of the file adds no empty tip.
    // False, reading nothing, for an empty path or a file that does not exist
    // or cannot be read.
    bool ReadTipFile(const QString& path);
    // Draws a position from 1 to the number of tips, each equally likely (the
    // same tip may come twice in a row); false, changing nothing, without tips.
    bool PickRandomTip();
    // The tip at CurrentTipIndex; the empty text without one.
    QString CurrentTip() const;

    // Reads the file and shows a random tip in the label; when the file was
    // not read the label explains where the file belongs.
    bool ShowIn(QLabel* label, const QString& path);
    // Draws another tip and shows it in the label; nothing changes without tips.
    void ShowRandomTipIn(QLabel* label);

    // "TIPOFDAY.TXT" in the program folder.
    static QString ProgramTipFile();
    // What the dialogs show when the tip file was not found.
    static QString MissingFileText();

private:
    QRandomGenerator random_;
};
