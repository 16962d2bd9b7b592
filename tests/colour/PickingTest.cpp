// Picking in the colour dialog: the field, the strip, the value boxes, the
// custom colours and the screen colour pick, driven on the open dialog.
#include "ColourDialogFixture.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/ColorDialogModule.h"
#include "colour/frmColorDialog.h"
#include "colour/frmScreen.h"
#include "colour/orvColorPicker.h"
#include "projectfile/ProjectSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <functional>
#include <memory>

using namespace ColorModule;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in QString's own global
// namespace; inside the unnamed namespace below it would not be found. With it a failed comparison
// prints quoted, readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Reads a pixel the dialog has painted and formats it as the hexadecimal box does, so the two can
// be compared as text.
QString hexAt(const frmColorDialog& d, int x, int y) { return ColorToHex(GetPixel(d.Surface, x, y)); }
}

// Each test hands show() a function that works on the open dialog and closes it as its last step;
// show() then returns the picker's colour. The marker, the slider, the slots and the selected cell
// are shared ColorModule state, so they are read directly rather than through the dialog.
class PickingTest : public ColourDialogFixture {
protected:
    // The base class goes first so that the dialog is gone before its data folder is deleted.
    // Removing the folder keeps colours stored by one test out of the next.
    void TearDown() override {
        ColourDialogFixture::TearDown();
        QDir(Constants::UserDataFolder()).removeRecursively();
    }
    // Opens the dialog on the given colour, lets `answer` drive it and returns the colour the
    // picker is left with. The result is meaningful only because Show() comes back after the
    // dialog has closed.
    qint32 show(qint32 color, int mode, const std::function<void(frmColorDialog&)>& answer) {
        picker->Color = color;
        picker->ShowNone = true;
        picker->SetMode(mode);
        // Queued before Show(), because nothing after that call runs while the dialog is open. The
        // instance is looked up when the timer fires, not when it is set.
        QTimer::singleShot(0, [answer] { answer(*frmColorDialog::Instance()); });
        picker->Show();
        return picker->Color;
    }
    // Calls the form's own handlers with form coordinates, so no real mouse event or widget hit
    // test is involved.
    static void click(frmColorDialog& d, int x, int y) {
        d.Form_MouseDown(Qt::LeftButton, x, y);
        d.Form_MouseUp(Qt::LeftButton, x, y);
    }
    // The four readouts and the swatch all show the colour under the marker.
    static void expectMarkerColour(const frmColorDialog& d) {
        // The painted surface is the reference: the readouts must agree with the pixel itself, not
        // with a separately calculated colour.
        const qint32 c = GetPixel(d.Surface, MarkerX, MarkerY);
        qint16 r, g, b;
        ColorToRGB(c, r, g, b);
        EXPECT_EQ(d.lblSelColor->BackColor(), c);
        EXPECT_EQ(d.Text1->text(), QString::number(r));
        EXPECT_EQ(d.Text2->text(), QString::number(g));
        EXPECT_EQ(d.Text3->text(), QString::number(b));
        EXPECT_EQ(d.Text4->text(), ColorToHex(c));
    }
    // Moves the focus out of `box` the way the user's Tab would.
    static void leave(frmColorDialog& d, QWidget* box) {
        // Qt gives keyboard focus only inside the active window, and a box can lose the focus only
        // after it has had it.
        QApplication::setActiveWindow(&d);
        box->setFocus(Qt::OtherFocusReason);
        // Text2 needs another target than itself, otherwise the focus would not move and its check
        // on leaving would not run.
        QWidget* other = box == d.Text2 ? static_cast<QWidget*>(d.Text3) : static_cast<QWidget*>(d.Text2);
        other->setFocus(Qt::TabFocusReason);
        // Lets events that the focus change has queued run before the caller looks at messages or
        // focus.
        QCoreApplication::processEvents();
    }
};

TEST_F(PickingTest, LoadModeFromTheCurrentColour) {
    show(RGBColor(10, 20, 30), 0, [](frmColorDialog& d) {
        d.LoadMode(3);
        // In mode 3 blue runs across, green upwards and red along the strip: X is 10 + 30 = 40, Y
        // is 20 above the bottom, and the slider stands 255 - 10 = 245 below the top.
        EXPECT_EQ(MarkerX, 40);
        EXPECT_EQ(MarkerY, FieldRect.Bottom - 20);
        EXPECT_EQ(SliderPos, float(StripRect.Top + 245));
        EXPECT_EQ(GetPixel(d.Surface, MarkerX, MarkerY), RGBColor(10, 20, 30));
        // With mode 7 the hexadecimal and blue boxes still follow the colour, 10, 20, 30 being
        // 0A141E, while hue, saturation and brightness all read 0.
        d.LoadMode(7);
        EXPECT_EQ(d.Text4->text(), QStringLiteral("0A141E"));
        EXPECT_EQ(d.Text3->text(), QStringLiteral("30"));
        for (QLineEdit* t : {d.txtH, d.txtS, d.txtB}) EXPECT_EQ(t->text(), QStringLiteral("0"));
        // Closes the dialog; without it show() would not return.
        d.Command2->click();
    });
}

TEST_F(PickingTest, FieldPressesInEachMode) {
    show(0x336699, 1, [](frmColorDialog& d) {
        const int T = FieldRect.Top, B = FieldRect.Bottom;
        // Mode 1 has hue across and brightness upwards. The columns 10 and 265 are 255 apart and
        // stand for 0 and 360 degrees; the top and bottom rows give 100 and 0. Both edges belong
        // to the field.
        const struct { int x, y; QLineEdit* box; const char* text; } presses[] = {
            {10, 100, d.txtH, "0"}, {265, 100, d.txtH, "360"}, {100, T, d.txtB, "100"}, {100, B, d.txtB, "0"}};
        for (const auto& p : presses) {
            click(d, p.x, p.y);
            EXPECT_EQ(p.box->text(), QString::fromLatin1(p.text)) << p.x << "," << p.y;
            expectMarkerColour(d);
        }
        // With optH the field holds saturation across and brightness upwards, so its top right
        // corner is 100 for both, and hue moves to the strip.
        d.ChooseOption(d.optH);
        click(d, 265, T);
        EXPECT_EQ(d.txtS->text(), QStringLiteral("100"));
        EXPECT_EQ(d.txtB->text(), QStringLiteral("100"));
        // A press two pixels above the strip is held to its top end, which is hue 360.
        click(d, 300, StripRect.Top - 2);
        EXPECT_EQ(SliderPos, float(StripRect.Top));
        EXPECT_EQ(d.txtH->text(), QStringLiteral("360"));

        // The outline of a cell belongs to no cell.
        const qint16 slot = CurrentCustomSlot;
        click(d, CustomCellRects[5].Left, CustomCellRects[5].Top + 5);
        EXPECT_EQ(CurrentCustomSlot, slot);
        // Three pixels in from the left edge is inside the cell, so this press does change the
        // slot.
        click(d, CustomCellRects[5].Left + 3, CustomCellRects[5].Top + 5);
        EXPECT_EQ(CurrentCustomSlot, 5);

        // Pressing the field while Option2 is chosen switches to Option1 and leaves the hue box
        // enabled; the press alone does it, without a release.
        d.ChooseOption(d.Option2);
        d.Form_MouseDown(Qt::LeftButton, 100, 100);
        EXPECT_TRUE(d.Option1->isChecked());
        EXPECT_TRUE(d.txtH->isEnabled());
        d.Command2->click();
    });
}

TEST_F(PickingTest, HueStripDragAndTheLastColourButton) {
    show(0x3366CC, 0, [](frmColorDialog& d) {
        // Kept to show that the red box stands still during the drag and is brought up to date
        // only by the release.
        const QString red = d.Text1->text();
        d.Form_MouseDown(Qt::LeftButton, 282, StripRect.Top + 100);
        d.Form_MouseMove(Qt::LeftButton, 282, StripRect.Top + 180);
        // While the button is down, the hexadecimal box shows the strip's pixel at the pointer,
        // here 180 below the top, not the colour under the marker.
        EXPECT_EQ(d.Text4->text(), hexAt(d, StripRect.Left + 5, StripRect.Top + 180));
        EXPECT_EQ(d.Text1->text(), red);
        d.Form_MouseUp(Qt::LeftButton, 282, StripRect.Top + 180);
        expectMarkerColour(d);

        // Out and back in before the release: nothing.
        LastColor = 0x00FF00;
        // The press starts on the last-colour button, but leaving it gives the press up for good,
        // so the release back on it must not close the dialog.
        d.Form_MouseDown(Qt::LeftButton, 365, 30);
        d.Form_MouseMove(Qt::LeftButton, 200, 200);
        d.Form_MouseMove(Qt::LeftButton, 365, 30);
        d.Form_MouseUp(Qt::LeftButton, 365, 30);
        EXPECT_TRUE(d.isVisible());
        // Press and release there: the last colour, confirmed.
        click(d, 365, 30);
    });
    // Green comes from LastColor, not from the 0x3366CC the dialog was opened with.
    EXPECT_EQ(qint32(picker->Color), 0x00FF00);
}

TEST_F(PickingTest, TypedValues) {
    show(0x336699, 1, [this](frmColorDialog& d) {
        d.txtH->clear();
        // Marker columns after 1, 12 and 120 degrees: 10 + hue * 255 / 360 gives 10.7, 18.5 and
        // 95, which land on 11, 18 and 95. The marker follows every key, not just the finished
        // number.
        const int expected[] = {11, 18, 95};
        const char keys[] = {'1', '2', '0'};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(d.txtH, keys[i]);
            EXPECT_EQ(MarkerX, expected[i]);
        }
        QTest::keyClick(d.txtH, 'x');   // filtered
        EXPECT_EQ(d.txtH->text(), QStringLiteral("120"));

        d.Text1->clear();
        QTest::keyClick(d.Text1, '3');
        // Red is the low byte of a colour value, so the mask isolates what this box controls.
        EXPECT_EQ(d.lblSelColor->BackColor() & 0xFF, 3);
        QTest::keyClick(d.Text1, '0');
        EXPECT_EQ(d.lblSelColor->BackColor() & 0xFF, 30);
        // 300 is above 255: the text takes the digit, but the colour keeps the last valid red, 30.
        QTest::keyClick(d.Text1, '0');
        EXPECT_EQ(d.lblSelColor->BackColor() & 0xFF, 30);
        // The range is reported on leaving, not while typing, and the focus returns to the box
        // that has to be corrected.
        leave(d, d.Text1);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Enter an Integer between 0 and 255.|Orvanta")});
        EXPECT_TRUE(d.Text1->hasFocus());

        // A valid value has to be back first, or moving on to the next box would raise the message
        // again.
        d.Text1->setText(QStringLiteral("30"));
        d.Text2->clear();
        // Leading zeros count as typed, giving green 7 in the second byte; the text is shortened
        // to "7" only when the box is left.
        QTest::keyClicks(d.Text2, QStringLiteral("007"));
        EXPECT_EQ((d.lblSelColor->BackColor() >> 8) & 0xFF, 7);
        leave(d, d.Text2);
        EXPECT_EQ(d.Text2->text(), QStringLiteral("7"));

        messages.clear();
        d.txtH->clear();
        QTest::keyClicks(d.txtH, QStringLiteral("400"));
        leave(d, d.txtH);
        // The recorded text ends at the bar because the hue box's message carries an empty title.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Enter an Integer between 0 and 360.|")});
        d.Command2->click();
    });
}

TEST_F(PickingTest, HexadecimalBox) {
    show(0x336699, 0, [this](frmColorDialog& d) {
        d.Text4->clear();
        QTest::keyClick(d.Text4, 'a');
        EXPECT_EQ(d.Text4->text(), QStringLiteral("A"));
        // An unfinished code is filled with zeros on the right: "A" is read as A00000, so red is
        // 0xA0 and not 0x0A.
        EXPECT_EQ(d.lblSelColor->BackColor(), RGBColor(0xA0, 0, 0));
        d.Text4->setText(QStringLiteral("#FF8000"));
        EXPECT_EQ(d.Text4->text(), QStringLiteral("FF8000"));
        // End adds no digit but sends the box a key, after which the readouts must match: FF8000
        // is 255, 128, 0, held as 0x0080FF because red is the low byte.
        QTest::keyClick(d.Text4, Qt::Key_End);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("255"));
        EXPECT_EQ(d.Text2->text(), QStringLiteral("128"));
        EXPECT_EQ(d.lblSelColor->BackColor(), 0x0080FF);
        // A seventh digit, typed or pasted, is refused: the box and the colour stay.
        QTest::keyClick(d.Text4, '1');
        EXPECT_EQ(d.Text4->text(), QStringLiteral("FF8000"));
        EXPECT_EQ(d.lblSelColor->BackColor(), 0x0080FF);
        QApplication::clipboard()->setText(QStringLiteral("1234567"));
        // Nothing is selected here, so the seven digits would have to be added to the six already
        // there.
        d.Text4->setCursorPosition(2);
        d.Text4->paste();
        EXPECT_EQ(d.Text4->text(), QStringLiteral("FF8000"));
        // A code pasted over the whole text is the colour at once, without its "#".
        QApplication::clipboard()->setText(QStringLiteral("#1E7A3C"));
        // The selection makes room for the paste; 1E7A3C becomes 0x3C7A1E, with red 0x1E = 30.
        d.Text4->selectAll();
        d.Text4->paste();
        EXPECT_EQ(d.Text4->text(), QStringLiteral("1E7A3C"));
        EXPECT_EQ(d.lblSelColor->BackColor(), 0x3C7A1E);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("30"));
        d.Text4->setText(QStringLiteral("F"));
        // Leaving writes the padded code into the box. A short code is completed, not refused,
        // hence no message.
        leave(d, d.Text4);
        EXPECT_EQ(d.Text4->text(), QStringLiteral("F00000"));
        EXPECT_TRUE(messages.isEmpty());
        d.Command2->click();
    });
}

TEST_F(PickingTest, CustomColourSlots) {
    show(0x123456, 0, [](frmColorDialog& d) {
        EXPECT_EQ(CurrentCustomSlot, 1);
        // Each save fills the current slot and moves on by one, so three saves fill slots 1 to 3
        // and leave 4 current.
        for (int i = 0; i < 3; ++i) d.cmdSaveColor->click();
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(CustomColors[std::size_t(i)], 0x123456);
        EXPECT_EQ(CurrentCustomSlot, 4);
        EXPECT_EQ(GetPixel(d.Surface, CustomCellRects[2].Left + 8, CustomCellRects[2].Top + 8), 0x123456);

        // The value that marks an empty slot cannot be stored as a colour: slot 4 stays empty and
        // current.
        d.lblSelColor->SetBackColor(EmptyCustomColor);
        d.cmdSaveColor->click();
        EXPECT_EQ(CustomColors[4], EmptyCustomColor);
        EXPECT_EQ(CurrentCustomSlot, 4);

        // A click on a full slot takes its colour.
        click(d, CustomCellRects[2].Left + 8, CustomCellRects[2].Top + 8);
        EXPECT_EQ(d.lblSelColor->BackColor(), 0x123456);
        EXPECT_EQ(CurrentCustomSlot, 2);
        d.Command2->click();
    });
}

TEST_F(PickingTest, UserPaletteAdd) {
    show(0x00FF00, 3, [](frmColorDialog& d) {
        // Mode 3 asked of the picker arrives as mode 2 on the dialog.
        EXPECT_EQ(d.Mode, 2);
        click(d, PresetCellRects[5].Left + 5, PresetCellRects[5].Top + 5);
        EXPECT_EQ(SelectedCell, 5);
        // The add writes the current colour into the selected cell, here 5.
        d.cmdADD->click();
        EXPECT_EQ(UserColors[5], 0x00FF00);
        // A copy, so that the comparison sees any entry the refused add might change.
        const auto before = UserColors;
        SelectedCell = 226;   // left selected by another palette: no entry there
        d.cmdADD_Click();
        EXPECT_EQ(UserColors, before);
        d.Command2->click();
    });
    // Loads the palette again after the dialog has closed, which shows that the added colour was
    // stored and not just held by the dialog.
    ReadUserColors();
    EXPECT_EQ(UserColors[5], 0x00FF00);
}

TEST_F(PickingTest, ScreenPick) {
    // White apart from two marked pixels. The tip reads 15 rows below the pointer, so pointer (50,
    // 35) reads the red pixel at (50, 50).
    QImage screen(200, 120, QImage::Format_RGB32);
    screen.fill(Qt::white);
    screen.setPixel(50, 50, qRgb(255, 0, 0));
    screen.setPixel(60, 50, qRgb(10, 11, 12));
    frmColorDialog::SetScreenSource([screen] { return screen; });
    const qint32 result = show(0x336699, 0, [](frmColorDialog& d) {
        // Another palette is selected first, so that the return to index 0 when the pick starts
        // can be seen.
        d.SelectPalette(1);
        d.Command4->click();
        ASSERT_TRUE(d.ScreenWindow());
        // The pick hides the dialog without closing it; ColorDialogClosed stays false so that the
        // dialog can come back.
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(frmColorDialog::ColorDialogClosed);
        EXPECT_EQ(d.cmbPallete->currentIndex(), 0);
        EXPECT_EQ(frmColorDialog::LastPaletteIndex, 0);
        frmScreen* s = d.ScreenWindow();
        frmColorShow* readout = d.ReadoutWindow();
        s->Picture1_MouseMove(50, 35);
        EXPECT_EQ(readout->txtColor->text(), QStringLiteral("FF0000"));
        s->Picture1_MouseMove(60, 35);
        EXPECT_EQ(readout->txtColor->text(), QStringLiteral("0A0B0C"));
        // The tip would be at row 134 of a 120-row image, so the readout keeps the last colour it
        // read.
        s->Picture1_MouseMove(50, 119);   // the tip is off the image
        EXPECT_EQ(readout->txtColor->text(), QStringLiteral("0A0B0C"));
        s->Picture1_MouseMove(50, 35);
        // A right press takes the colour as well; it ends the pick, fills the boxes and shows the
        // dialog again.
        QTest::mousePress(s->Picture1, Qt::RightButton, {}, QPoint(50, 35));
        EXPECT_EQ(d.Text4->text(), QStringLiteral("FF0000"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("255"));
        EXPECT_EQ(d.Text2->text(), QStringLiteral("0"));
        EXPECT_EQ(d.Text3->text(), QStringLiteral("0"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ScreenWindow(), nullptr);

        // Esc in either pick window: the dialog comes back with its colour.
        for (int window = 0; window < 2; ++window) {
            d.Command4->click();
            ASSERT_TRUE(d.ScreenWindow());
            // Hovers over the other marked pixel, so that a colour wrongly taken on Esc would show
            // as 0A0B0C instead of red.
            d.ScreenWindow()->Picture1_MouseMove(60, 35);
            QWidget* target = window == 0 ? static_cast<QWidget*>(d.ScreenWindow()) : d.ReadoutWindow();
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.lblSelColor->BackColor(), 255);
        }
        // Confirms, so show() returns the picked red: 255, all of it in the low byte.
        d.Command1->click();
    });
    EXPECT_EQ(result, 255);

    // A null image stands for a screen that could not be captured; the button then leaves the
    // dialog open and visible.
    frmColorDialog::SetScreenSource([] { return QImage(); });
    show(0x336699, 0, [](frmColorDialog& d) {
        d.Command4->click();   // nothing to pick from: no pick
        EXPECT_EQ(d.ScreenWindow(), nullptr);
        EXPECT_TRUE(d.isVisible());
        d.Command2->click();
    });
}

TEST_F(PickingTest, CustomColoursTravelWithTheProject) {
    show(0x2468AC, 0, [](frmColorDialog& d) {
        // Slot 1 is current in a fresh state, so the colour is written to the project as attribute
        // c1.
        d.cmdSaveColor->click();
        d.Command1->click();
    });
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("menu");
    ProjectSettings::Write(root);
    EXPECT_EQ(root.child("sc").attribute("c1").as_int(), 0x2468AC);
    // Clears the slots in memory, so the colour seen in the next dialog can only have come from
    // the project.
    ResetCustomColors();
    ProjectSettings::Read(root);
    show(0, 0, [](frmColorDialog& d) {
        EXPECT_EQ(GetPixel(d.Surface, CustomCellRects[1].Left + 8, CustomCellRects[1].Top + 8), 0x2468AC);
        d.Command2->click();
    });
}
