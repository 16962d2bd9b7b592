// Errors and hostile project files met through the main window's commands:
// no error ends the program, and a project naming styles it does not have
// opens, edits and saves.
#include "CommandsFixture.h"

#include "base/OrvError.h"
#include "model/ItemObj.h"

#include <functional>

namespace {

using namespace APIsConstants;

// A project whose first item names a style it does not have and whose second
// names none at all.
const QByteArray kUnknownStyles =
    "<?xml version=\"1.0\"?>\r\n<orv400><menuel>"
    "<el pr=\"0\" ke=\"M0\" m01=\"Main\" ss=\"Main Group Style\"/><el pr=\"M0\" ke=\"HE\"/><el pr=\"M0\" ke=\"FO\"/>"
    "<el pr=\"M0\" ke=\"I1\" i011=\"One\" i012=\"One\" i013=\"One\" ss=\"No Such Style\"/>"
    "<el pr=\"M0\" ke=\"I2\" i011=\"Two\" i012=\"Two\" i013=\"Two\"/>"
    "</menuel><styleel/><imgel/><af nm=\"\"/></orv400>\r\n";

QStringList titlesOf(const QList<MessageBoxRequest>& requests) {
    QStringList titles;
    for (const MessageBoxRequest& r : requests) titles << r.Title;
    return titles;
}

} // namespace

TEST_F(CommandsTest, AProjectWithUnknownStylesOpensWithANoteAddsItemsAndSavesClean) {
    Start(false);
    const QString path = FolderPath(QStringLiteral("styles.orv"));
    Write(path, kUnknownStyles);
    chosen << path;
    w->mnuFileOpen_Click();
    ASSERT_EQ(titlesOf(boxes.Requests()), QStringList{QStringLiteral("Unknown Styles")});
    EXPECT_TRUE(boxes.Requests()[0].Prompt.startsWith(QStringLiteral("2 element(s)")));
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")))->SelectedStyle,
              QStringLiteral("Main Items Style"));

    // Item > Add Item on the item that named the unknown style.
    Select(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    EXPECT_EQ(ChildKeys(QStringLiteral("M0")), (QStringList{"I1", "I3", "I2"}));
    EXPECT_EQ(std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I3")))->SelectedStyle,
              QStringLiteral("Main Items Style"));
    EXPECT_TRUE(Constants::IsDirty);

    // Saved, the file names only styles it has: it reopens without the note.
    w->mnuFileSave_Click();
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_FALSE(ReadAll(path).contains("No Such Style"));
    chosen << path;
    w->mnuFileOpen_Click();
    EXPECT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(Shape(), (QStringList{"M0", "I1", "I3", "I2"}));
}

TEST_F(CommandsTest, AnErrorInACommandIsShownAndTheProgramGoesOnUnchanged) {
    Start(true);
    Select(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    ASSERT_TRUE(Constants::IsDirty);
    const QStringList shape = Shape();
    const QString current = Constants::CurrentNode;
    const QString title = w->windowTitle();

    // The file chooser of Save As fails: the error rises out of the command,
    // reached by its key and by the toolbar's Save button (an unnamed project
    // is saved as).  It stops at the command, whose box shows it (the test
    // program fails when one reaches the event loop instead).
    int asked = 0;
    CommonDialog::SetHandler([&](const CommonDialog&, CommonDialog::Mode) -> std::optional<QString> {
        ++asked;
        RaiseError(ErrNo::InvalidArgument);
    });
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Save As key", [&] { QTest::keyClick(w->tvTreeView, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"toolbar Save", [&] { QTest::mouseClick(w->ButtonBar[2], Qt::LeftButton); }},
    };
    for (const auto& [way, run] : ways) {
        SCOPED_TRACE(way);
        const int before = boxes.Requests().size();
        const int askedBefore = asked;
        run();
        ASSERT_EQ(asked, askedBefore + 1);
        ASSERT_EQ(boxes.Requests().size(), before + 1);
        const MessageBoxRequest& box = boxes.Requests().last();
        EXPECT_TRUE(box.Prompt.contains(QStringLiteral("Error 5: Invalid procedure call or argument")) &&
                    box.Prompt.contains(QStringLiteral("The command was not completed.")))
            << box.Prompt.toStdString();
        EXPECT_EQ(box.Style & 0x70, vbCritical);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(Shape(), shape);
        EXPECT_EQ(Constants::CurrentNode, current);
        EXPECT_TRUE(Constants::IsDirty);
    }

    // The program goes on: the next command works.
    w->mnuItemAddItem_Click();
    EXPECT_EQ(Shape().size(), shape.size() + 1);
}
