/*
 * Builds the controls that edit a cell in place over a grid and turns their raw keys and mouse
 * presses into signals. The text box sits in two nested frames, with a spin bar, buttons, drop
 * lists and picture labels as its siblings, all created hidden. PlaceEditor comes first because it
 * records the cell height that ShowFrame uses to show the editor and take the focus; the Use...
 * methods then narrow the text box to make room beside it. Text and spin bar follow each other
 * through their change handlers, with SpinActive and inChange_ stopping the echo. Close empties
 * and hides the editor.
 */
#include "grids/CellEditorOverlay.h"

#include "toolkit/frmResource.h"
#include "grids/FlexGrid.h"
#include "toolkit/orvButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

CellEditorOverlay::CellEditorOverlay(QWidget* host) : QObject(host), host_(host) {
    txtFrame2 = new QWidget(host);
    txtFrame2->setObjectName(QStringLiteral("txtFrame2"));
    txtFrame2->setAutoFillBackground(true);
    txtFrame2->setFocusPolicy(Qt::StrongFocus);
    txtFrame2->installEventFilter(this);
    txtFrame = new QWidget(txtFrame2);
    txtFrame->setObjectName(QStringLiteral("txtFrame"));
    txtEntry = new QPlainTextEdit(txtFrame);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrameShape(QFrame::NoFrame);
    txtEntry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEntry->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stays with the editor instead of moving the focus; eventFilter takes the key before it
    // is typed.
    txtEntry->setTabChangesFocus(false);
    txtEntry->setContextMenuPolicy(Qt::NoContextMenu);
    txtEntry->document()->setDocumentMargin(1);
    txtEntry->installEventFilter(this);
    // Keys arrive at the text edit itself but mouse events at its viewport, so both need the
    // filter.
    txtEntry->viewport()->installEventFilter(this);
    txtFrame2->hide();

    auto button = [host](const char* name) {
        auto* b = new orvButton(0, host);
        b->setObjectName(QLatin1String(name));
        b->hide();
        return b;
    };
    // The "..." and the link test are plain push buttons: their faces are a
    // caption and a picture, never a style caption, and the keys press them
    // when the grid gives them the focus.
    btnButton = button("btnButton");
    btnButton->setText(QStringLiteral("..."));
    btnButton->setFocusPolicy(Qt::TabFocus);
    btnURL = button("btnURL");
    btnURL->setIcon(QIcon(frmResource::Picture1()));
    btnURL->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnURL->setToolTip(QStringLiteral("Test URL"));
    btnURL->setFocusPolicy(Qt::TabFocus);
    btnReplicate = button("btnReplicate");
    btnReplicate->setPictureBackground(frmResource::Picture1());
    btnNumber = new QScrollBar(Qt::Vertical, host);
    btnNumber->setObjectName(QStringLiteral("btnNumber"));
    btnNumber->hide();
    cmbList = new QComboBox(host);
    cmbList->setObjectName(QStringLiteral("cmbList"));
    cmbList->hide();
    lstAlign = new QComboBox(host);
    lstAlign->setObjectName(QStringLiteral("lstAlign"));
    lstAlign->hide();
    // A list is only its drop-down part: closed, it goes, so that no box is
    // left over the grid showing a choice the project may no longer hold.
    for (QComboBox* list : {cmbList, lstAlign}) list->view()->parentWidget()->installEventFilter(this);
    picGreen2 = new QLabel(host);
    picGreen2->setObjectName(QStringLiteral("picGreen2"));
    picGreen2->setPixmap(frmResource::picGreen());
    picGreen2->setToolTip(
        QStringLiteral("Remove customization (Click) or Pass customization to Assigned Style (SHIFT-Click)"));
    picGreen2->installEventFilter(this);
    picGreen2->hide();
    PictBox2 = new QLabel(host);
    PictBox2->setObjectName(QStringLiteral("PictBox2"));
    PictBox2->installEventFilter(this);
    PictBox2->hide();

    // The filters above are active as soon as they are installed, and eventFilter reads both
    // lists; only from here on do all the widgets it compares with exist.
    built_ = true;
    connect(txtEntry, &QPlainTextEdit::textChanged, this, &CellEditorOverlay::txtEntry_Change);
    connect(btnNumber, &QScrollBar::valueChanged, this, &CellEditorOverlay::btnNumber_Change);
    // QComboBox emits activated only for the user's choice, also when the same entry is chosen
    // again; DropList's setCurrentIndex does not raise it.
    connect(cmbList, &QComboBox::activated, this, [this] { emit ListClicked(); });
    connect(lstAlign, &QComboBox::activated, this, [this] { emit AlignClicked(); });
}

// Asks for the explicit hidden state, so an open editor still counts as open while its host is out
// of sight.
bool CellEditorOverlay::IsOpen() const { return !txtFrame2->isHidden(); }

QString CellEditorOverlay::Text() const { return txtEntry->toPlainText(); }

// Replacing the text also clears the editor's undo history and runs txtEntry_Change.
void CellEditorOverlay::SetText(const QString& text) { txtEntry->setPlainText(text); }

bool CellEditorOverlay::ReadOnly() const { return txtEntry->isReadOnly(); }

void CellEditorOverlay::SetReadOnly(bool on) {
    txtEntry->setReadOnly(on);
    // A read-only editor is looked through: its frame gets the mouse and the keys.
    txtFrame->setAttribute(Qt::WA_TransparentForMouseEvents, on);
    txtEntry->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
}

// The rectangle is in the host's pixels. Sizes are raised to at least 1, but minHeight_ keeps the
// height as given, for ShowFrame to use later. Nothing is shown here.
void CellEditorOverlay::PlaceEditor(const QRect& rect) {
    minHeight_ = rect.height();
    txtFrame2->setGeometry(rect.x(), rect.y(), qMax(1, rect.width()), qMax(1, rect.height()));
    txtFrame->setGeometry(0, 0, txtFrame2->width(), txtFrame2->height());
    txtEntry->setGeometry(0, 0, txtFrame2->width(), txtFrame2->height());
}

// No layout ties the three nested widgets together, so they are resized one after the other; the
// left edge stays.
void CellEditorOverlay::SetEditorWidth(int width) {
    txtFrame2->resize(qMax(1, width), txtFrame2->height());
    txtFrame->resize(txtFrame2->size());
    txtEntry->resize(txtFrame2->size());
}

// Moves the left edge and keeps the right one: an editor at x 100 with width 80 ends at 180, so a
// left of 120 gives a width of 60. A left at or beyond the right edge gives width 1.
void CellEditorOverlay::SetEditorLeft(int left) {
    const int right = txtFrame2->x() + txtFrame2->width();
    txtFrame2->move(left, txtFrame2->y());
    SetEditorWidth(right - left);
}

// The spin bar and the "..." button share one place, while the link button goes directly to the
// right of the "..." button. This only moves them; showing is done elsewhere.
void CellEditorOverlay::PlaceButtons(const QPoint& at) {
    btnNumber->move(at);
    btnButton->move(at);
    btnURL->move(at.x() + btnButton->width(), at.y());
    lstAlign->move(at.x(), at.y() - 5);
}

// Needs PlaceEditor's height first. The margin centres the line: a cell of 21 with a line of 15
// gives (21 - 15) / 2 = 3, and a line taller than the cell still gets a margin of 1.
void CellEditorOverlay::ShowFrame() {
    const int lineHeight = txtEntry->fontMetrics().height();
    // The cell's own height: the editor is one line in its row.
    const int height = qMax(1, minHeight_);
    txtFrame2->resize(txtFrame2->width(), height);
    txtFrame->setGeometry(0, 0, txtFrame2->width(), height);
    txtEntry->setGeometry(0, 0, txtFrame2->width(), height);
    // The line sits where the cell's own text was, in the middle.
    txtEntry->document()->setDocumentMargin(qMax(1, (height - lineHeight) / 2));
    txtFrame2->show();
    txtFrame2->raise();
    txtFrame2->update();
    TakeFocus();
}

// A read-only text box accepts no focus by click or Tab and lets the mouse through, so the outer
// frame takes the keys in its place.
void CellEditorOverlay::TakeFocus() {
    if (ReadOnly())
        txtFrame2->setFocus();
    else
        txtEntry->setFocus();
}

// Leaves the text as it is. The drop lists are not included, since they go when their popup
// closes, nor are the two picture labels.
void CellEditorOverlay::HideAll() {
    for (QWidget* w : {txtFrame2, static_cast<QWidget*>(btnReplicate), static_cast<QWidget*>(btnNumber),
                       static_cast<QWidget*>(btnButton), static_cast<QWidget*>(btnURL)})
        w->hide();
}

// The text is emptied while the editor is still open, so txtEntry_Change runs; it skips the spin
// bar because the text is blank.
void CellEditorOverlay::Close() {
    SetText(QString());
    HideAll();
}

void CellEditorOverlay::ShowSample(const QPoint& at, int side) {
    PictBox2->setGeometry(at.x(), at.y(), side, side);
    PictBox2->show();
    PictBox2->raise();
}

// redraw is called only while the sample is in use, and its false means there is nothing to show,
// which hides the sample.
void CellEditorOverlay::RefreshSample(const std::function<bool()>& redraw) {
    // While the grid is hidden for its fill the sample is not visible, but shows again with it.
    if (!PictBox2->isHidden() && !redraw()) PictBox2->hide();
}

// x and the grid's measures are in the grid's own units and are converted only to place the mark.
// With a minimum row height of 300 and a column 1 width of 2000, x 120 shows the mark over the
// row's left end, x 500 sets the tip, and exactly 300 does neither.
void CellEditorOverlay::HoverName(FlexGrid* grid, int row, int x, bool customised, const QString& tip) {
    const int minHeight = grid->RowHeightMin();
    if (!customised) {
        if (!grid->toolTip().isEmpty()) grid->SetToolTipText(QString());
        return;
    }
    if (x > 0 && x < minHeight) {
        const int side = FlexGrid::ToPixels(minHeight);
        picGreen2->setGeometry(grid->x() + 2, grid->y() + FlexGrid::ToPixels(grid->RowPos(row)), side, side);
        picGreen2->show();
        picGreen2->raise();
    } else if (x > minHeight && x < grid->ColWidth(1)) {
        grid->SetToolTipText(tip);
    }
}

// Takes the button's width off the cell's: 120 with a button of 20 leaves 100 for the text.
// PlaceButtons decides where the button stands.
void CellEditorOverlay::UseButton(int editWidth) {
    SetEditorWidth(editWidth - btnButton->width());
    btnButton->show();
    btnButton->raise();
}

void CellEditorOverlay::UseColourEditor(int editWidth, int sampleWidth) {
    SetText(Text().trimmed());
    SetEditorWidth(editWidth - sampleWidth);
    SetReadOnly(false);
}

// Exactly "none", in lower case, gets the "..." button; other text leaves room for the sample
// instead. The read-only state is not touched, unlike in UseColourEditor.
void CellEditorOverlay::UseBorderEditor(int editWidth, int sampleWidth) {
    SetText(Text().trimmed());
    if (Text() == QLatin1String("none"))
        UseButton(editWidth);
    else
        SetEditorWidth(editWidth - sampleWidth);
}

bool CellEditorOverlay::IsMoveKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The buttons and lists are children of the host, not of the frame, so focus on one of them does
// not count.
bool CellEditorOverlay::HasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == txtFrame2 || txtFrame2->isAncestorOf(focus));
}

// Alt is tested before Ctrl, so Ctrl+Alt+Tab is Ignored. Plain Tab and Shift+Tab give None, which
// leaves them as moves inside the grid; Ctrl+Shift+Tab gives Previous whether it arrives as Tab or
// as Backtab.
CellEditorOverlay::LeaveKey CellEditorOverlay::LeaveKeyOf(int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return LeaveKey::None;
    if (shift & Qt::AltModifier) return LeaveKey::Ignored;
    if (!(shift & Qt::ControlModifier)) return LeaveKey::None;
    return key == Qt::Key_Backtab || (shift & Qt::ShiftModifier) ? LeaveKey::Previous : LeaveKey::Next;
}

// Walks the window's circular focus chain from scope until it is back there, passing over scope's
// own children, other windows and controls that are disabled or hidden. Returns nullptr when no
// other control takes Tab.
QWidget* CellEditorOverlay::ControlBeside(QWidget* scope, bool next) {
    QWidget* window = scope->window();
    const auto step = [next](QWidget* w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget* w = step(scope); w && w != scope; w = step(w)) {
        if (scope->isAncestorOf(w) || w->window() != window || w == window) continue;
        if (!w->isEnabled() || !w->isVisibleTo(window)) continue;
        // A control that hands its focus on is reached as its receiver takes keys.
        QWidget* taker = w;
        while (taker->focusProxy()) taker = taker->focusProxy();
        // The receiver is tested but w is returned, as setting the focus on w passes it along. A
        // receiver inside scope would lead straight back in.
        if (scope->isAncestorOf(taker) || !taker->isEnabled()) continue;
        if ((taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) return w;
    }
    return nullptr;
}

// shiftDown is the caller's flag, which move can read for its direction. It is forced on only
// during the move, for Backtab or Shift, and then put back, so a single backward step does not
// leave the flag set.
void CellEditorOverlay::MoveKey(int key, Qt::KeyboardModifiers shift, bool& shiftDown,
                                const std::function<void()>& move) {
    if (key == Qt::Key_Shift) shiftDown = true;
    if (!IsMoveKey(key) || LeaveKeyOf(key, shift) != LeaveKey::None) return;
    const bool keep = shiftDown;
    if (key == Qt::Key_Backtab || (shift & Qt::ShiftModifier)) shiftDown = true;
    move();
    shiftDown = keep;
}

void CellEditorOverlay::ResetButtonFace() {
    refreshFace_ = false;
    btnButton->setPictureBackground(QPixmap());
    btnButton->setToolTip(QString());
    // Without a picture the face is made from the "..." caption.
    btnButton->Repaint();
}

void CellEditorOverlay::ShowRefreshFace() {
    refreshFace_ = true;
    btnButton->setPictureBackground(frmResource::Picture2());
    btnButton->setToolTip(QStringLiteral("Refresh Preview"));
    btnButton->Repaint();
}

// The face is rebuilt only if ShowRefreshFace had changed it.
void CellEditorOverlay::Restore(const QString& text) {
    SetText(text);
    if (refreshFace_) ResetButtonFace();
}

// The bar runs from 0 to max - min and is reversed, because a scroll bar's value grows downwards
// while its upper arrow should raise the number. For 1 to 10 the maximum is 9: the number 3 stands
// at 9 - 3 + 1 = 7, and btnNumber_Change turns 7 back into 9 - 7 + 1 = 3.
void CellEditorOverlay::SetSpin(int min, int max) {
    SpinActive = false;
    SpinMin = min;
    btnNumber->setMinimum(0);
    // A value change raised by setMinimum would have run btnNumber_Change, which switches the flag
    // on again.
    SpinActive = false;
    btnNumber->setMaximum(max - min);
    bool ok = false;
    const int n = Text().trimmed().toInt(&ok);
    if (ok) btnNumber->setValue(btnNumber->maximum() - n + min);
    SpinActive = true;
}

// Text that is not a number leaves the bar alone. A fraction is accepted and its position cut to a
// whole one: in the range 1 to 10, "2.5" gives 7.5 and so 7, while the text itself stays "2.5".
void CellEditorOverlay::SyncSpinToText() {
    bool ok = false;
    const double n = Text().trimmed().toDouble(&ok);
    if (!ok) return;
    const double position = btnNumber->maximum() - n + SpinMin;
    // A number outside the range leaves the spin where it is.
    if (position < btnNumber->minimum() || position > btnNumber->maximum()) return;
    SpinActive = false;
    btnNumber->setValue(int(position));
    // Set here as well, because setValue raises no signal when the position is unchanged, and the
    // handler would then not restore the flag.
    SpinActive = true;
}

void CellEditorOverlay::txtEntry_Change() {
    if (inChange_) return;
    const QString text = Text();
    // Typed tabs are caught in eventFilter, but pasted or assigned text can still bring some.
    // inChange_ keeps the setPlainText below from entering this handler again.
    if (text.contains(u'\t')) {
        inChange_ = true;
        QString clean = text;
        clean.remove(u'\t');
        txtEntry->setPlainText(clean);
        txtEntry->selectAll();
        inChange_ = false;
    }
    // Text() is read afresh, as the tabs may just have been removed.
    if (!btnNumber->isHidden() && IsOpen() && !Text().trimmed().isEmpty()) SyncSpinToText();
}

// Writing the text leads through txtEntry_Change back to SyncSpinToText, which computes the
// position the bar already has, so the round ends there. A suppressed change switches the flag on
// again for the next one.
void CellEditorOverlay::btnNumber_Change() {
    if (SpinActive) SetText(QString::number(btnNumber->maximum() - btnNumber->value() + SpinMin));
    SpinActive = true;
}

// Measured in the list's own font and given in twips, the unit ListTextWidth is kept in.
int CellEditorOverlay::measure(const QString& text) const {
    return FlexGrid::ToTwips(cmbList->fontMetrics().horizontalAdvance(text));
}

void CellEditorOverlay::FillList(const QStringList& texts) {
    cmbList->clear();
    ListTextWidth = 0;
    for (const QString& t : texts) {
        cmbList->addItem(t);
        ListTextWidth = qMax(ListTextWidth, measure(t));
    }
}

// The fixed texts stay on top in the order given and only the others are sorted; ListTextWidth
// comes from the sorted ones alone.
void CellEditorOverlay::FillFontList(const QStringList& fixedTexts, const QStringList& others) {
    cmbList->clear();
    ListTextWidth = 0;
    cmbList->addItems(fixedTexts);
    for (const QString& t : SortedNoCase(others)) {
        cmbList->addItem(t);
        ListTextWidth = qMax(ListTextWidth, measure(t));
    }
}

// A text without a matching picture gets an empty icon. The text is stored as the item's data too.
void CellEditorOverlay::FillAlignList(const QStringList& texts, const QList<QPixmap>& pictures) {
    lstAlign->clear();
    for (qsizetype i = 0; i < texts.size(); ++i)
        lstAlign->addItem(i < pictures.size() ? QIcon(pictures[i]) : QIcon(), texts[i], texts[i]);
}

// The match is exact, including case; without one the list keeps its current entry. The box is
// placed and shown first because the popup opens against it.
void CellEditorOverlay::DropList(const QRect& place, const QString& text) {
    cmbList->setGeometry(place);
    const int found = cmbList->findText(text);
    if (found >= 0) cmbList->setCurrentIndex(found);
    cmbList->show();
    cmbList->raise();
    cmbList->showPopup();
}

void CellEditorOverlay::DropAlignList() {
    lstAlign->show();
    lstAlign->raise();
    lstAlign->showPopup();
}

// Works on its own copy. Texts that differ only in case keep their given order, as the sort is
// stable.
QStringList CellEditorOverlay::SortedNoCase(QStringList texts) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return texts;
}

// Returning true ends the event here, while the base call at the end lets it go on to the widget.
// The order matters: move keys are taken for text box and frame alike before the separate handling
// of F1 and Escape.
bool CellEditorOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Filtered widgets report while the overlay is still being built.
    if (!txtEntry || !built_) return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Hiding the popup's container is the sign that the list has closed, by a choice or without
    // one, so the box goes with it.
    if (type == QEvent::Hide) {
        for (QComboBox* list : {cmbList, lstAlign})
            if (watched == list->view()->parentWidget()) list->hide();
    }
    if (watched == picGreen2 && type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        emit MarkPressed(mouse->button(), mouse->modifiers());
        return true;
    }
    if (watched == PictBox2 && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
        if (type == QEvent::MouseButtonPress)
            emit SamplePressed();
        else
            emit SampleReleased();
        return true;
    }
    if (watched == txtEntry && type == QEvent::ShortcutOverride) {
        // The undo and redo keys undo the project's steps, as Edit > Undo
        // does; only typing not yet committed is taken back in the editor.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        // The editor would otherwise claim these keys. Ignoring the override lets the window's
        // shortcut have them, for example straight after SetText, when the editor has no history
        // of its own.
        if ((undo && !txtEntry->document()->isUndoAvailable()) || (redo && !txtEntry->document()->isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    if ((watched == txtEntry || watched == txtFrame2) && type == QEvent::KeyPress) {
        // Before the editor types a tab or the frame hands the focus on.
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsMoveKey(key->key())) {
            // Ctrl+Tab is the way out of the grid, as Tab moves inside it;
            // Tab with Alt moves nowhere and types nothing either.
            const LeaveKey leave = LeaveKeyOf(key->key(), key->modifiers());
            if (leave != LeaveKey::None) {
                // An ignored key still ends at the return below, so it is swallowed without a
                // signal.
                if (leave != LeaveKey::Ignored) emit LeavePressed(leave == LeaveKey::Next);
            } else {
                emit MovePressed(key->key(), key->modifiers());
            }
            return true;
        }
    }
    if (watched == txtEntry && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1) {
            emit HelpKey();
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit EscapePressed();
            return true;
        }
    }
    // Reported but not consumed, so that the click still places the caret and selects text.
    if (watched == txtEntry->viewport()) {
        if (type == QEvent::MouseButtonPress) emit EntryMouseDown(static_cast<QMouseEvent*>(event)->button());
        if (type == QEvent::MouseButtonRelease) emit EntryMouseUp();
    }
    // With a read-only editor the mouse falls through to this frame and the keys come here as
    // well, so it reports them in the text box's place. Apart from F1 and Escape the events
    // continue to the base call.
    if (watched == txtFrame2) {
        switch (type) {
        case QEvent::MouseButtonPress: emit FrameMouseDown(static_cast<QMouseEvent*>(event)->button()); break;
        case QEvent::MouseButtonRelease: emit FrameMouseUp(); break;
        case QEvent::MouseButtonDblClick: emit FrameDblClick(); break;
        case QEvent::KeyRelease: emit FrameKeyUp(static_cast<QKeyEvent*>(event)->key()); break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
                emit HelpKey();
                return true;
            }
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                emit EscapePressed();
                return true;
            }
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
