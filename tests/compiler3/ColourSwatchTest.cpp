// The project properties' colour swatch asks the real colour dialog.
#include "Compiler3Fixture.h"
#include "colour/frmColorDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

TEST_F(Compiler3Test, TheColourSwatchAsksTheColourDialog) {
    frmProperties* p = OpenProperties();
    const qint32 before = p->SwatchColor();
    QTimer::singleShot(0, [] {
        frmColorDialog* d = frmColorDialog::Instance();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Select Color"));
        EXPECT_FALSE(d->Option2->isVisible());   // no None here
        d->close();                              // the title bar's close: nothing changes
    });
    p->btnColor_Click();
    EXPECT_EQ(p->SwatchColor(), before);

    QTimer::singleShot(0, [] {
        frmColorDialog* d = frmColorDialog::Instance();
        d->Text4->setText(QStringLiteral("FF8000"));
        QTest::keyClick(d->Text4, Qt::Key_End);
        d->Command1->click();
    });
    p->btnColor_Click();
    EXPECT_EQ(p->SwatchColor(), 0x0080FF);
}
