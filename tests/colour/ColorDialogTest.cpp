// The colour picker control and the "Select Color" dialog driven through
// Show, each test answering the open dialog with a queued action.
#include "ColourDialogFixture.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/ColorDialogModule.h"
#include "colour/frmColorDialog.h"
#include "colour/frmScreen.h"
#include "colour/orvColorPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace ColorModule;

// Runs the colour picker's blocking Show call from start to finish without a user. Each test hands
// show an answer, which is queued on the event loop, runs while Show waits on the open dialog,
// inspects or drives its controls and normally ends the wait with a click. The outcome comes back
// through picker->Color: a colour, -1 for None or -2 for a cancel. Colours keep red in the low
// byte, so 0x0080FF appears as FF8000 in the hex field. LastColor, UseWebColors, FieldRect and the
// remembered palette index outlive a single show, so the order of shows within a test matters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ColorDialogTest : public ColourDialogFixture {
protected:
    // The timer has to be queued before Show, because Show does not return until the dialog is
    // answered; the zero delay makes the answer run inside that wait. An answer that leaves the
    // dialog open would hang the test, unless the call is refused or the system chooser has
    // already supplied a colour.
    qint32 show(qint32 color, const std::function<void(frmColorDialog&)>& answer, bool none = true) {
        picker->Color = color;
        picker->ShowNone = none;
        QTimer::singleShot(0, [answer] { answer(*frmColorDialog::Instance()); });
        picker->Show();
        return picker->Color;
    }
    static void ok(frmColorDialog& d) { d.Command1->click(); }
    // Calls the form's handler directly, so no Qt mouse event is delivered; the ColorChange test
    // sends events through QTest because it depends on that delivery.
    static void press(frmColorDialog& d, int x, int y) { d.Form_MouseDown(Qt::LeftButton, x, y); }
    static void release(frmColorDialog& d, int x, int y) { d.Form_MouseUp(Qt::LeftButton, x, y); }
    // Reads the dialog's own image rather than the screen, so child controls lying over the
    // surface do not affect the result.
    static qint32 pixelAt(const frmColorDialog& d, int x, int y) { return GetPixel(d.Surface, x, y); }
};

// ---------------------------------------------------------------- call protocol
TEST_F(ColorDialogTest, OkCancelEscapeAndClose) {
    EXPECT_EQ(show(0x0080FF, ok), 0x0080FF);
    EXPECT_EQ(LastColor, 0x0080FF);

    const std::function<void(frmColorDialog&)> cancels[] = {
        [](frmColorDialog& d) { d.Command2->click(); },
        [](frmColorDialog& d) {
            // With the focus in the hex field, Escape reaches a child control first and must still
            // cancel the whole dialog.
            d.Text4->setFocus();
            QTest::keyClick(d.Text4, Qt::Key_Escape);
        },
        [](frmColorDialog& d) { d.close(); },   // title-bar close: a cancel, never the colour handed in
    };
    for (const auto& cancel : cancels) {
        // A cancel gives -2 whether a real colour or None (-1) was handed in, so a caller can tell
        // "cancelled" from "None chosen". Each way out is used twice, which also shows that the
        // dialog can be opened again after it.
        EXPECT_EQ(show(0x123456, cancel), -2);
        EXPECT_EQ(show(-1, cancel), -2);
        EXPECT_FALSE(frmColorDialog::Instance()->isVisible());
    }
    // Still the colour of the first OK: had a cancel stored its starting colour, this would be
    // 0x123456.
    EXPECT_EQ(LastColor, 0x0080FF);
}

TEST_F(ColorDialogTest, NoneComesBackAsMinusOne) {
    // A colour of -5 reads back as 0, while the results -1 and -2 come out of the same property
    // unchanged.
    picker->Color = -5;
    EXPECT_EQ(qint32(picker->Color), 0);
    // A marker that no control shows, so the last check can tell that OK on None leaves LastColor
    // alone.
    LastColor = 0x111111;
    const qint32 result = show(-5, [](frmColorDialog& d) {
        EXPECT_TRUE(d.Option2->isChecked());
        EXPECT_EQ(d.lblSelColor->BackColor(), 0);
        EXPECT_EQ(d.Label2->BackColor(), 0);
        // None chosen: the colour controls are off.
        for (QWidget* w : {(QWidget*)d.txtH, (QWidget*)d.Text4, (QWidget*)d.optR, (QWidget*)d.cmbPallete,
                           (QWidget*)d.Frame1})
            EXPECT_FALSE(w->isEnabled());
        ok(d);
    });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(LastColor, 0x111111);
}

TEST_F(ColorDialogTest, AShowDuringTheWaitIsRefused) {
    qint32 inner = 0;
    const qint32 outer = show(0x00FF00, [&](frmColorDialog& d) {
        const QString before = d.Text4->text();
        // The inner call uses the same picker and is refused at once with -2. Its answer stays
        // queued and may run later against the outer dialog, so it has to be empty.
        inner = show(0x0000FF, [](frmColorDialog&) {});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text4->text(), before);
        EXPECT_EQ(d.lblSelColor->BackColor(), 0x00FF00);
        ok(d);
    });
    EXPECT_EQ(inner, -2);
    // The inner call left its own values in picker->Color, so the outer result must be written
    // when the outer wait ends, not before.
    EXPECT_EQ(outer, 0x00FF00);
}

// ---------------------------------------------------------------- layout
TEST_F(ColorDialogTest, LayoutWithAndWithoutNone) {
    picker->NoneCaption = QStringLiteral("None (transparent background)");
    show(0, [](frmColorDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Color"));
        EXPECT_EQ(d.size(), QSize(376, 376));
        EXPECT_EQ(pixelAt(d, 370, 370), RGBColor(204, 210, 222));
        EXPECT_EQ(d.TOP_OF_COLORBOX, 50);
        EXPECT_EQ(FieldRect.Left, 10);
        EXPECT_EQ(FieldRect.Top, 50);
        // Both edges belong to the field: 265 - 10 + 1 = 256 columns, one for each channel value
        // from 0 to 255.
        EXPECT_EQ(FieldRect.Right, 265);
        EXPECT_EQ(FieldRect.Bottom, 305);
        EXPECT_EQ(d.Option2->text(), QStringLiteral("None (transparent background)"));
        EXPECT_TRUE(d.Option2->isVisible());
        ok(d);
    });
    // Without None everything below its row moves up by 15: 50 becomes 35, 376 becomes 361 and 352
    // becomes 337. The second round shows that the shift is not applied again to a layout already
    // moved, which would give 20 and 346.
    for (int round = 0; round < 2; ++round)
        show(0, [](frmColorDialog& d) {
            EXPECT_EQ(d.TOP_OF_COLORBOX, 35);
            EXPECT_EQ(d.height(), 361);
            EXPECT_EQ(d.Command1->y(), 337);
            EXPECT_EQ(d.Command2->y(), 337);
            EXPECT_EQ(d.cmdSaveColor->y(), 337);
            EXPECT_EQ(d.Command4->y(), 280);
            EXPECT_EQ(FieldRect.Top, 35);
            EXPECT_EQ(CustomCellRects[1].Top, 35 + 262);
            EXPECT_FALSE(d.Option2->isVisible());
            // The caption is kept while the button is hidden, so None can return later without
            // being given its text again.
            EXPECT_EQ(d.Option2->text(), QStringLiteral("None (transparent background)"));
            ok(d);
        }, false);
    // Showing None again has to undo the shift in full, for the buttons and the height as well as
    // for the field.
    show(0, [](frmColorDialog& d) {
        EXPECT_EQ(d.height(), 376);
        EXPECT_EQ(d.Command1->y(), 352);
        EXPECT_EQ(d.cmdSaveColor->y(), 352);
        EXPECT_EQ(d.Option1->y(), 24);
        EXPECT_TRUE(d.Option2->isVisible());
        EXPECT_EQ(FieldRect.Top, 50);
        ok(d);
    });
}

TEST_F(ColorDialogTest, Placement) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Takes the frame while the dialog is open, since that is when the position asked for has been
    // applied.
    auto frameOf = [this](int left, int top) {
        picker->SetDialogLeft(left);
        picker->SetDialogTop(top);
        QRect frame;
        show(0, [&frame](frmColorDialog& d) {
            frame = d.frameGeometry();
            ok(d);
        });
        return frame;
    };
    // Asking for the work area's last pixel as the top left corner would put nearly all of the
    // dialog outside it; adjustment moves it back until the right and bottom edges meet those of
    // the work area.
    QRect f = frameOf(work.right(), work.bottom());
    EXPECT_EQ(f.right(), work.right());
    EXPECT_EQ(f.bottom(), work.bottom());
    f = frameOf(-40, 20);
    EXPECT_EQ(f.left(), 0);
    // With adjustment off the position is used exactly as given.
    picker->SetAdjustPosition(false);
    f = frameOf(30, 40);
    EXPECT_EQ(f.topLeft(), QPoint(30, 40));
    // Start-up position 0 centres the dialog over the holder and ignores the left and top values.
    // One pixel of difference is allowed because QRect::center rounds to whole pixels.
    picker->SetDialogStartUpPosition(0);
    f = frameOf(0, 0);
    EXPECT_LE(std::abs(f.center().x() - holder->frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(f.center().y() - holder->frameGeometry().center().y()), 1);
}

// ---------------------------------------------------------------- modes and palettes
TEST_F(ColorDialogTest, PickerModes) {
    // The picker's single mode number sets two values: 1 gives ColorMode 1 with the dialog's Mode
    // 0, 4 gives ColorMode 4 with Mode 3, and 3 gives Mode 2.
    picker->SetMode(1);
    show(0x336699, [](frmColorDialog& d) {
        EXPECT_TRUE(d.optS->isChecked());
        EXPECT_EQ(ColorMode, 1);
        EXPECT_EQ(d.Mode, 0);
        ok(d);
    });
    picker->SetMode(4);
    show(0x336699, [](frmColorDialog& d) {
        EXPECT_EQ(d.Mode, 3);
        EXPECT_EQ(ColorMode, 4);
        EXPECT_FALSE(d.Frame2->isVisible());
        ok(d);
    });
    picker->SetMode(3);
    show(0x336699, [](frmColorDialog& d) {
        EXPECT_EQ(d.Mode, 2);
        EXPECT_TRUE(d.cmdADD->isEnabled());
        EXPECT_EQ(d.lblADDColor->BackColor(), 0x336699);
        ok(d);
    });
    // In this mode no model button is chosen and hue and saturation stay at 0, although 0x336699
    // has hue 30. The RGB side is still filled in: the low byte 0x99 is red, shown as 153.
    picker->SetMode(7);
    show(0x336699, [](frmColorDialog& d) {
        for (QRadioButton* b : {d.optH, d.optS, d.optB, d.optR, d.optG, d.optBlue}) EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(d.txtH->text(), QStringLiteral("0"));
        EXPECT_EQ(d.txtS->text(), QStringLiteral("0"));
        EXPECT_EQ(d.Text4->text(), QStringLiteral("996633"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("153"));
        // Only the custom cells are painted.
        EXPECT_EQ(pixelAt(d, 100, 100), SurfaceBackColor);
        // Five pixels in from the corner, to read the cell's fill and not its edge.
        EXPECT_NE(pixelAt(d, CustomCellRects[3].Left + 5, CustomCellRects[3].Top + 5), SurfaceBackColor);
        ok(d);
    });
}

TEST_F(ColorDialogTest, ColorCubesThenAllColors) {
    show(0x0080FF, [](frmColorDialog& d) {
        d.SelectPalette(1);
        EXPECT_EQ(d.Mode, 3);
        EXPECT_EQ(ColorMode, 4);
        EXPECT_TRUE(d.Text4->isReadOnly());
        EXPECT_EQ(d.Text4->text(), QStringLiteral("FF8000"));
        // Cells count from 1. The centre of each painted cell must match what GetSafeColor returns
        // for the same number, so drawing and picking cannot drift apart.
        for (int i = 1; i <= 228; ++i) {
            const RECT& c = PresetCellRects[std::size_t(i)];
            qint16 cell = qint16(i), r, g, b;
            QString code;
            EXPECT_EQ(pixelAt(d, (c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2), d.GetSafeColor(cell, r, g, b, code))
                << i;
        }
        // A preset cell picked with the mouse.
        press(d, PresetCellRects[7].Left + 5, PresetCellRects[7].Top + 5);
        // Cell 7 is the first with red in it, one step of 51 (0x33). The pick updates the hex
        // field even though it is read-only for typing.
        EXPECT_EQ(d.lblSelColor->BackColor(), RGBColor(51, 0, 0));
        EXPECT_EQ(d.Text4->text(), QStringLiteral("330000"));
        d.SelectPalette(0);
        EXPECT_TRUE(d.Frame2->isVisible());
        EXPECT_EQ(d.Mode, 0);
        EXPECT_FALSE(d.Text4->isReadOnly());
        EXPECT_FALSE(UseWebColors);
        d.Command2->click();
    });
}

TEST_F(ColorDialogTest, WebSafeIsRememberedByOk) {
    show(0x0080FF, [](frmColorDialog& d) {
        d.SelectPalette(2);
        EXPECT_TRUE(UseWebColors);
        ok(d);
    });
    // OK is what stores the palette index; the next show opens with it, and its switch to palette
    // 1 is dropped by Cancel, so 2 remains.
    EXPECT_EQ(frmColorDialog::LastPaletteIndex, 2);
    show(0x0080FF, [](frmColorDialog& d) {
        EXPECT_EQ(d.cmbPallete->currentIndex(), 2);
        EXPECT_TRUE(UseWebColors);
        d.SelectPalette(1);
        d.Command2->click();
    });
    EXPECT_EQ(frmColorDialog::LastPaletteIndex, 2);

    frmColorDialog::LastPaletteIndex = 0;
    // The picker's own web setting does not switch snapping on here: with palette 0 remembered,
    // the dialog opens with UseWebColors false.
    picker->SetWebColors(true);
    show(0x0080FF, [](frmColorDialog& d) {
        EXPECT_FALSE(UseWebColors);
        ok(d);
    });
}

TEST_F(ColorDialogTest, SystemColors) {
    frmColorDialog::LastPaletteIndex = 1;
    // Stands in for the system's colour dialog, which would otherwise wait for a user. It receives
    // the current colour and returns the chosen one, or nullopt for a cancel.
    frmColorDialog::SetSystemColorChooser([](qint32 start) -> std::optional<qint32> {
        EXPECT_EQ(start, 0x00FF00);
        return 255;
    });
    // No OK is clicked: a colour from the chooser ends the show by itself and becomes LastColor.
    // Palette 3 is not remembered, so the index stays at 1.
    const qint32 result = show(0x00FF00, [](frmColorDialog& d) { d.SelectPalette(3); });
    EXPECT_EQ(result, 255);
    EXPECT_EQ(LastColor, 255);
    EXPECT_EQ(frmColorDialog::LastPaletteIndex, 1);

    // A cancelled chooser puts the palette list back to 1 and leaves the dialog open with its
    // colour unchanged, which is why this answer has to click Cancel itself.
    frmColorDialog::SetSystemColorChooser([](qint32) -> std::optional<qint32> { return std::nullopt; });
    show(0x00FF00, [](frmColorDialog& d) {
        EXPECT_EQ(d.cmbPallete->currentIndex(), 1);
        d.SelectPalette(3);
        EXPECT_EQ(d.cmbPallete->currentIndex(), 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.lblSelColor->BackColor(), 0x00FF00);
        d.Command2->click();
    });
}

TEST_F(ColorDialogTest, FramesOnTheSurface) {
    show(0, [](frmColorDialog& d) {
        ClearSurface(d.Surface);
        d.DrawSelFrame();
        // The field covers 10 to 265 across and 50 to 305 down. The shadow lies one pixel outside
        // the left and top, the highlight two pixels outside the right and bottom, with a line of
        // background between at 266 and 306.
        EXPECT_EQ(pixelAt(d, 9, 150), EdgeShadow);
        EXPECT_EQ(pixelAt(d, 100, 49), EdgeShadow);
        EXPECT_EQ(pixelAt(d, 267, 150), EdgeHighlight);
        EXPECT_EQ(pixelAt(d, 100, 307), EdgeHighlight);
        EXPECT_EQ(pixelAt(d, 266, 150), SurfaceBackColor);
        EXPECT_EQ(pixelAt(d, 100, 306), SurfaceBackColor);

        ClearSurface(d.Surface);
        DrawPresetPalette(d.Surface);
        const RECT c = PresetCellRects[7];
        // A deep copy, so later drawing on the surface does not alter it.
        const QImage before = d.Surface.copy();
        d.DrawSafePicker(7, false);
        EXPECT_EQ(pixelAt(d, c.Left - 2, c.Top + 5), EdgeShadow);
        EXPECT_EQ(pixelAt(d, c.Right + 1, c.Top + 5), EdgeHighlight);
        EXPECT_EQ(pixelAt(d, c.Left + 5, c.Bottom + 1), EdgeHighlight);
        // Passing true takes the marker away again, and must restore each pixel it covered.
        d.DrawSafePicker(7, true);
        EXPECT_EQ(d.Surface, before);
        d.Command2->click();
    });
}

// ---------------------------------------------------------------- stored properties
TEST_F(ColorDialogTest, StoredProperties) {
    orvColorPicker fresh;
    EXPECT_TRUE(fresh.AdjustPosition());
    EXPECT_EQ(fresh.DialogLeft(), 0);
    EXPECT_EQ(fresh.DialogStartUpPosition(), 0);
    EXPECT_EQ(fresh.Mode(), 0);
    EXPECT_FALSE(fresh.About().isValid());
    // Setting About has no effect; it stays invalid.
    fresh.SetAbout(5);
    EXPECT_FALSE(fresh.About().isValid());

    fresh.SetDialogLeft(12);
    fresh.SetAdjustPosition(false);
    fresh.SetMode(3);
    EXPECT_TRUE(fresh.ChangedProperties().contains(QStringLiteral("dialogleft")));
    PropertyBag bag;
    fresh.WriteProperties(bag);
    // Names are matched without regard to case. The defaults passed here differ from the stored
    // values, so a missing entry would fail the check instead of passing by chance.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("DIALOGLEFT"), 0).toInt(), 12);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("adjustposition"), true).toBool(), false);
    orvColorPicker copy;
    copy.ReadProperties(bag);
    PropertyBag again;
    copy.WriteProperties(again);
    // Comparing whole bags covers the properties not named here too.
    EXPECT_EQ(again, bag);
    EXPECT_EQ(copy.Mode(), 3);

    QPixmap pic(16, 16);
    pic.fill(Qt::red);
    fresh.SetIcon({StdPicture::Icon, pic});
    // A picture that is not an icon is refused with a message and the earlier icon stays; the
    // sizes 16 and 8 tell which of the two is held.
    fresh.SetIcon({StdPicture::Bitmap, QPixmap(8, 8)});
    EXPECT_EQ(messages, QStringList{QStringLiteral("Not an Icon|Orvanta")});
    EXPECT_EQ(fresh.Icon().Type, StdPicture::Icon);
    EXPECT_EQ(fresh.Icon().Image.size(), QSize(16, 16));
}

TEST_F(ColorDialogTest, LeftDragsOnTheSurfaceRaiseColorChange) {
    picker->ReadProperties(PropertyBag());   // at run time this attaches the picker to the dialog
    picker->SetDialogStartUpPosition(2);
    QList<qint32> seen;
    QObject::connect(picker, &orvColorPicker::ColorChange, [&seen](qint32 c) { seen << c; });
    show(0x0000FF, [](frmColorDialog& d) {
        // Of the right click, the left click and the press over Command4, just the left click on
        // the surface may raise the signal, so one colour is expected.
        QTest::mousePress(&d, Qt::RightButton, {}, QPoint(100, 100));
        QTest::mouseRelease(&d, Qt::RightButton, {}, QPoint(100, 100));
        QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mousePress(&d, Qt::LeftButton, {}, d.Command4->geometry().center());   // a control's own press
        ok(d);
    });
    ASSERT_EQ(seen.size(), 1);
    // The signal carries the newly picked colour, the same one OK then stores.
    EXPECT_EQ(seen[0], LastColor);
}
