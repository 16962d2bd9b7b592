#pragma once
// Parts that the two settings dialogs (the application preferences and the
// project properties) build alike: their button row, the preview colour
// swatch and the project information boxes.
#include <QSize>

class QFormLayout;
class QFrame;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class orvButton;

namespace SettingsPages {

struct Buttons {
    QPushButton* Help;
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Apply;
};
// "Help", "OK" (the default button), "Cancel" and "Apply", named cmdHelp,
// cmdOK, cmdCancel and cmdApply.
Buttons MakeButtons(QWidget* dialog);

// The colour swatch "picColor": a framed box of that size with the program's
// button "btnColor" lying exactly over it, hidden; `filter` receives the
// box's events (a mouse move over it shows the button again).
QFrame* MakeColorSwatch(QWidget* page, QObject* filter, QSize size, orvButton*& button);

struct InfoBoxes {
    QLineEdit* AuthorName;
    QLineEdit* AuthorUrl;
    QPlainTextEdit* Descr;
    QPlainTextEdit* Notes;
};
// "Author Name", "Author URL", and "Project Description" and "Design Notes"
// (several lines with a vertical scroll bar, at most maxNoteLength
// characters each), named txtAuthorName, txtAuthorUrl, txtDescr, txtNotes.
QFormLayout* MakeProjectInfoForm(QWidget* page, int noteHeight, int maxNoteLength, InfoBoxes& boxes);

} // namespace SettingsPages
