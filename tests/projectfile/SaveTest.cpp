// Saving: the document's layout, a round trip through the fixture project,
// File Export's copy with its assets folder, and a failing save.
#include "ProjectFileTestSupport.h"

#include "model/ItemObj.h"
#include "model/SubmenuObj.h"

namespace {

QStringList childNames(pugi::xml_node n) {
    QStringList out;
    for (pugi::xml_node c : n.children()) out << QString::fromUtf8(c.name());
    return out;
}

// Gives an empty string both for an empty attribute and for one that is not there, so a test that
// must tell them apart also checks the attribute itself.
QString attr(pugi::xml_node el, const char* name) { return QString::fromUtf8(el.attribute(name).value()); }

} // namespace

using SaveTest = ProjectFileTest;

// The fixture is opened once and saved as a.orv, then a.orv is opened and saved as b.orv. Equal
// bytes show that saving is stable, and the comparison with the fixture shows that nothing was
// lost on the first pass.
TEST_F(SaveTest, RoundTripGivesTheSameBytesAndKeepsEveryValue) {
    const QString fixture = CopyFixture(QStringLiteral("roundtrip.orv"));
    ASSERT_TRUE(Open(fixture));
    ASSERT_TRUE(Save(Path("a.orv")));
    ASSERT_TRUE(Open(Path("a.orv")));
    ASSERT_TRUE(Save(Path("b.orv")));
    const QByteArray a = Bytes(Path("a.orv"));
    EXPECT_EQ(a, Bytes(Path("b.orv")));
    EXPECT_TRUE(a.startsWith("<?xml version=\"1.0\"?>\r\n<orv400><menuel><el pr=\"0\" ke=\"M0\" ex=\"1\" m01="));

    pugi::xml_document fd, ad;
    const pugi::xml_node f = Root(fd, fixture), s = Root(ad, Path("a.orv"));
    // The list is compared in order, so a setting added, dropped or moved in the saved document
    // has to be changed here too.
    EXPECT_EQ(childNames(s), QString("menuel styleel imgel ve ex an au de nt af cp cn lp ip op cf fr fo fs at ws cm mp "
                                     "lt it bc ar ec rl gw do di sc")
                                 .split(u' '));
    // Every value the fixture gives comes back under the same element.
    for (const char* container : {"menuel", "styleel"}) {
        // This position only moves forward through the container, so the saved elements must keep
        // the fixture's order; elements that the save adds in between are skipped.
        pugi::xml_node saved = s.child(container).first_child();
        for (pugi::xml_node el : f.child(container).children()) {
            // Tree elements are told apart by key and parent, styles by type and name. The
            // attributes an element lacks read as empty on both sides and so match. Without a
            // match the loop runs off the end, and the assertion below it stops the test.
            while (saved && !(attr(saved, "ke") == attr(el, "ke") && attr(saved, "pr") == attr(el, "pr") &&
                              attr(saved, "tp") == attr(el, "tp") && attr(saved, "nm") == attr(el, "nm")))
                saved = saved.next_sibling();
            ASSERT_TRUE(saved) << el.attribute("ke").value() << el.attribute("nm").value();
            // Goes by the fixture's attributes, so the save may write more of them than the
            // fixture gives.
            for (pugi::xml_attribute a : el.attributes())
                EXPECT_EQ(attr(saved, a.name()), QString::fromUtf8(a.value()))
                    << container << " " << el.attribute("ke").value() << el.attribute("nm").value() << " " << a.name();
        }
    }
    for (pugi::xml_node setting : f.children()) {
        // "ex" is left out because the save sets it itself: "0" for an ordinary save, "1" for an
        // export. It is checked on its own below.
        if (setting.attribute("nm") && QByteArray(setting.name()) != "ex") {
            EXPECT_EQ(attr(s.child(setting.name()), "nm"), attr(setting, "nm")) << setting.name();
        }
    }
    // The colours are separate attributes of the one "sc" element rather than an "nm" value, so
    // the loop above does not cover them.
    for (pugi::xml_attribute c : f.child("sc").attributes())
        EXPECT_EQ(attr(s.child("sc"), c.name()), QString::fromUtf8(c.value()));
    // An ordinary save names the images by their full paths.
    EXPECT_EQ(attr(s.child("ex"), "nm"), "0");
    EXPECT_EQ(attr(s.child("imgel").first_child(), "nm"), Path("roundtrip-assets/logo.gif"));
    EXPECT_EQ(Constants::ProjectDescription, "First line\r\nSecond <line>");
    EXPECT_EQ(Rec<ItemObj>("I2").ItemName1, QString::fromUtf8("Über ☃ «Produkte»"));
}

TEST_F(SaveTest, ElementsOfTreeStylesImagesAndColours) {
    BuildSample();  // M0, I1, I2 > S3 > I4, I5
    // Hiding the header must not drop its record: S3 still has its HE element in the keys expected
    // below.
    Rec<SubmenuObj>("S3").HeaderShow = 0;
    Node("S3")->SetExpanded(false);
    ASSERT_TRUE(Save(Path("p.orv")));
    const QByteArray bytes = Bytes(Path("p.orv"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"?>\r\n<orv400>"));
    // The only line break allowed before an element is the one after the XML declaration; indented
    // output would put each "el" on a new line.
    EXPECT_FALSE(bytes.contains("\n<el"));  // no indentation

    pugi::xml_document doc;
    const pugi::xml_node root = Root(doc, Path("p.orv"));
    QStringList keys, parents, counts;
    for (pugi::xml_node el : root.child("menuel").children()) {
        keys << attr(el, "ke");
        parents << attr(el, "pr");
        // For example, S3 has pr, ke and ex plus 36 group attributes, which makes 39, while its
        // header has no ex and comes to 2 + 76 = 78.
        counts << QString::number(AttributeCount(el));
    }
    // Each group or menu is followed at once by its header and footer, then by its children, with
    // the parent given in "pr" rather than by nesting.
    EXPECT_EQ(keys.join(u' '), "M0 HE FO I1 I2 S3 HE FO I4 I5");
    EXPECT_EQ(parents.join(u' '), "0 M0 M0 M0 M0 I2 S3 S3 S3 S3");
    // pr, ke (and ex for nodes) plus 55 main menu, 76 item and 36 group attributes.
    EXPECT_EQ(counts.join(u' '), "58 78 78 79 79 39 78 78 79 79");
    // The element after S3 is its header. It is no node of the tree, so it has no expanded state
    // to write.
    const pugi::xml_node s3 = root.child("menuel").find_child_by_attribute("ke", "S3");
    EXPECT_EQ(attr(s3, "ex"), "0");
    EXPECT_FALSE(s3.next_sibling().attribute("ex"));
    EXPECT_EQ(QString::fromUtf8(s3.last_attribute().name()), "ss");

    QStringList styles;
    // The two attributes taken off are "tp" and "nm", which leaves the count of the record's own.
    for (pugi::xml_node el : root.child("styleel").children())
        styles << attr(el, "tp") + u':' + attr(el, "nm") + u':' + QString::number(AttributeCount(el) - 2);
    // Item and group styles have 59 and 22 attributes, fewer than the 76 and 36 of tree records,
    // as they carry no customised flags. The headers and footers of the group styles keep the full
    // 76.
    EXPECT_EQ(styles,
              QStringList({"G:Main Group Style:22", "GH:Main Group Style:76", "GF:Main Group Style:76",
                           "G:Sub Groups Style:22", "GH:Sub Groups Style:76", "GF:Sub Groups Style:76",
                           "I:Main Items Style:59", "I:Sub Items Style:59"}));

    // The images element is written even when the project has no images.
    EXPECT_TRUE(root.child("imgel") && !root.child("imgel").first_child());
    EXPECT_EQ(AttributeCount(root.child("sc")), 30);
    for (pugi::xml_attribute c : root.child("sc").attributes()) EXPECT_STREQ(c.value(), "16711422");
    EXPECT_EQ(attr(root.child("af"), "nm"), "");
    // The comparison above would also pass with no attribute at all; this one shows that an empty
    // setting is still written.
    EXPECT_TRUE(root.child("af").attribute("nm"));
}

TEST_F(SaveTest, ExportWritesFileNamesAndCopiesTheImagesThatArePictures) {
    BuildSample();
    QDir().mkpath(Path("src"));
    QFile::copy(TestSupport::FixturePath("images/logo.gif"), Path("src/logo.gif"));
    QFile text(Path("src/notes.gif"));  // not a picture, whatever its name
    text.open(QIODevice::WriteOnly);
    text.write("secret");
    text.close();
    // Three cases in one export: a picture that exists, one whose file is missing, and a file that
    // exists but holds no picture.
    Constants::ProjectImages.Add(Path("src/logo.gif"), false);
    Constants::ProjectImages.Add(Path("src/gone.gif"), false);
    Constants::ProjectImages.Add(Path("src/notes.gif"), false);
    // Set beforehand so that the check after the export can show that writing a copy does not
    // count as saving the project.
    Constants::IsDirty = true;

    // The copy lacks the picture whose file is gone: it is named, and the
    // export is not done; the file that is no picture is left out unnamed.
    ASSERT_FALSE(ProjectFile::ExportFile(Path("copy.orv")));
    // The list must not be empty before last() is called on it.
    ASSERT_FALSE(boxes.Requests().isEmpty());
    EXPECT_TRUE(boxes.Requests().last().Prompt.contains("gone.gif: ")) << boxes.Requests().last().Prompt.toStdString();
    EXPECT_FALSE(boxes.Requests().last().Prompt.contains("notes.gif"));
    EXPECT_FALSE(boxes.Requests().last().Prompt.contains("logo.gif"));
    EXPECT_TRUE(Constants::IsDirty);
    // The flag has to be down again even though the export returned false.
    EXPECT_FALSE(Constants::IsExportCopy);
    pugi::xml_document doc;
    const pugi::xml_node root = Root(doc, Path("copy.orv"));
    EXPECT_EQ(attr(root.child("ex"), "nm"), "1");
    QStringList names;
    for (pugi::xml_node el : root.child("imgel").children()) names << attr(el, "nm");
    // The copy lists all three images by bare name, including the two that were not copied into
    // its folder.
    EXPECT_EQ(names, QStringList({"logo.gif", "gone.gif", "notes.gif"}));
    EXPECT_EQ(QDir(Path("copy-assets")).entryList(QDir::Files), QStringList({"logo.gif"}));

    // An export over the folder its images already come from keeps them.
    Constants::ProjectImages = ImagesObj();
    // Source and target of the copy are now the same file; clearing the target before reading the
    // source would destroy the picture, hence the comparison of its bytes.
    Constants::ProjectImages.Add(Path("copy-assets/logo.gif"), false);
    ASSERT_TRUE(ProjectFile::ExportFile(Path("copy.orv")));
    EXPECT_EQ(Bytes(Path("copy-assets/logo.gif")), Bytes(TestSupport::FixturePath("images/logo.gif")));
    Constants::ProjectImages.Add(Path("src/logo.gif"), true);

    // The next ordinary save names full paths again and leaves the assets alone.
    ASSERT_TRUE(Save(Path("copy.orv")));
    // Unlike the export, an ordinary save over the same file marks the project as saved.
    EXPECT_FALSE(Constants::IsDirty);
    pugi::xml_document again;
    EXPECT_EQ(attr(Root(again, Path("copy.orv")).child("imgel").first_child(), "nm"), Path("src/logo.gif"));
}

TEST_F(SaveTest, FailedSaveReportsAndKeepsTheProjectChangedAndTheOldFile) {
    BuildSample();
    Constants::IsDirty = true;
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    QFile blocker(Path("file"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();

    EXPECT_FALSE(Save(Path("file/p.orv")));  // a parent that is a file
    ASSERT_EQ(boxes.Requests().size(), 1);
    // The message names the file and the system's reason, not a guess at permissions.
    EXPECT_TRUE(boxes.Requests()[0].Prompt.startsWith(
        "File or Folder access Error.\r\nThe file \"" + Path("file/p.orv") + "\" could not be written: "))
        << boxes.Requests()[0].Prompt.toStdString();
    EXPECT_FALSE(boxes.Requests()[0].Prompt.contains("permission", Qt::CaseInsensitive));
    EXPECT_GT(boxes.Requests()[0].Prompt.size(), 60 + Path("file/p.orv").size());
    EXPECT_EQ(boxes.Requests()[0].Title, "File or Folder access Error");
    EXPECT_EQ(boxes.Requests()[0].Icon, APIsConstants::MsgIcon::Warning);
    EXPECT_TRUE(Constants::IsDirty);

    // A good save first, so that there is an old file whose bytes the next failure must leave
    // alone.
    ASSERT_TRUE(Save(Path("p.orv")));
    const QByteArray old = Bytes(Path("p.orv"));
    Constants::IsDirty = true;
    // Raised before a save that fails, to show that the failure lowers it too and that no assets
    // folder is made.
    Constants::IsExportCopy = true;
    // A tree node without a record makes the save fail for a reason that has nothing to do with
    // the disk.
    tree.Add(QStringLiteral("M0"), TreeRelation::tvwChild, QStringLiteral("I99"), QStringLiteral("no record"));
    EXPECT_FALSE(Save(Path("p.orv")));
    // This failure shows a box without an icon, whereas the failed write above showed a warning.
    EXPECT_EQ(boxes.Requests().last().Icon, APIsConstants::MsgIcon::None);
    EXPECT_EQ(Bytes(Path("p.orv")), old);
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_FALSE(Constants::IsExportCopy);
    EXPECT_FALSE(QFileInfo::exists(Path("p-assets")));
}

TEST_F(SaveTest, CharactersXmlCannotHoldDoNotSpoilTheFile) {
    BuildSample();
    // XML 1.0 allows the tab but not the characters 01 and 0B, so "ab" and "cd" close up around
    // the tab. The literal is split because a hex escape takes in every hex digit after it:
    // "\x01b" would be the single character 1B.
    Rec<ItemObj>("I1").ItemName1 = QString::fromUtf8("a\x01" "b\tc\x0B" "d");
    // An XML reader may turn a raw line break in an attribute into a space, so the break has to be
    // written in a form that survives reopening.
    Constants::DesignNotes = "one\r\ntwo";
    ASSERT_TRUE(Save(Path("p.orv")));
    ASSERT_TRUE(Open(Path("p.orv")));
    EXPECT_EQ(Rec<ItemObj>("I1").ItemName1, "ab\tcd");
    EXPECT_EQ(Constants::DesignNotes, "one\r\ntwo");
}
