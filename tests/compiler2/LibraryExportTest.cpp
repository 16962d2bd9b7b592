/*
 * Checks how the texts packed in orvlib.dat become the orvlibN.js files of a site, first through
 * LibraryExport itself and then through CreateMenuRoutines::PrepareLibraryFolder. A typical test
 * packs records into a scratch program folder, makes orvdata below a temporary site, runs the
 * export and compares files byte for byte. Packing and making the folder therefore come first,
 * except where a test wants the failure. The second fixture builds on the first, so both use the
 * same site, program folder and recorders of forms and message boxes. The last test does without
 * them and looks at the program folder the build filled.
 */
#include "Compiler2TestSupport.h"
#include "KeptFileConditions.h"
#include "OtherUser.h"
#include "TestSupport.h"

#include "compiler/CreateMenuRoutines.h"
#include "compiler/LibraryExport.h"

#include <QFileInfo>
#include <QImage>

using namespace Compiler2Test;
using LibraryExport::ExportResult;

namespace {

// The export accepts a record only when it carries this number, so a test makes a damaged file by
// changing it in one record.
const qint32 Build = Constants::BuildNumber;

// Seven texts: markers in several shapes, bytes above 127 and CR LF kept.
QList<LibraryRecord> fullSetRecords() {
    // Index and file number agree for 0 to 5, but the seventh text, index 6, belongs in
    // orvlib7.js, because number 6 is retired.
    return {
        {Build, "a\r\nvar AA='A1';dropped\r\nvar AA='A2';b\xE9\r\nvar BB='B1';x\r\nvar BB='B2';c"},
        {Build, "lib1 var AA='A1'; no end marker; var BB='B1';gone var BB='B2'; tail"},
        {Build, "var AA='A2'; end before start var AA='A1';"},
        {Build, "plain3"},
        {Build, "var AA='A1';1var AA='A2';keep var AA='A1';2var AA='A2'"},
        {Build, "plain5"},
        {Build, "seventh"},
    };
}

} // namespace

class LibraryExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(site.isValid()); }
    QString lib(const QString& name) const { return site.path() + "/orvdata/" + name; }
    void makeLibraryFolder() const { ASSERT_TRUE(QDir().mkpath(site.path() + "/orvdata")); }

    // GoogleTest builds a new fixture object for each test, so a test starts with an empty site,
    // and the folder goes away with the object.
    QTemporaryDir site;
    ScratchProgramFolder program;
    FormRecorder forms;
    TestSupport::MessageBoxRecorder boxes;
};

TEST_F(LibraryExportTest, FullSetDropsTheMarkedSectionsAndKeepsEveryOtherByte) {
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    makeLibraryFolder();
    bool two = false;
    EXPECT_EQ(LibraryExport::ExportOrvlib(site.path(), "/orvdata", two), ExportResult::Written);

    // The cut runs from the first byte of the start marker to the last byte of the end marker. The
    // CR LF after "a" stands before AA's start marker and stays, while the one after "dropped"
    // lies inside the section and goes with it.
    EXPECT_EQ(ReadBytes(lib("orvlib0.js")), QByteArray("a\r\nb\xE9\r\nc"));
    // No end marker for AA: only the BB section goes.
    EXPECT_EQ(ReadBytes(lib("orvlib1.js")), QByteArray("lib1 var AA='A1'; no end marker;  tail"));
    // An end marker only before the start marker removes nothing.
    EXPECT_EQ(ReadBytes(lib("orvlib2.js")), fullSetRecords()[2].Text);
    // Only the first section of a name goes.
    EXPECT_EQ(ReadBytes(lib("orvlib4.js")), QByteArray("keep var AA='A1';2var AA='A2'"));
    EXPECT_EQ(ReadBytes(lib("orvlib7.js")), QByteArray("seventh"));
    for (const char* name : {"orvlib3.js", "orvlib5.js"}) EXPECT_TRUE(QFileInfo::exists(lib(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(lib("orvlib6.js")));
    EXPECT_TRUE(forms.Shown.isEmpty());
}

TEST_F(LibraryExportTest, ReducedSetWritesTheFirstTwoTextsAsTheyAre) {
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    makeLibraryFolder();
    // True ends the export after orvlib1.js and leaves the markers, with the text between them, in
    // place.
    bool two = true;
    // The folder is named without a leading slash here and with one in the full set; both forms
    // reach the same orvdata.
    EXPECT_EQ(LibraryExport::ExportOrvlib(site.path(), "orvdata", two), ExportResult::Written);
    EXPECT_EQ(ReadBytes(lib("orvlib0.js")), fullSetRecords()[0].Text);
    EXPECT_EQ(ReadBytes(lib("orvlib1.js")), fullSetRecords()[1].Text);
    EXPECT_EQ(QDir(site.path() + "/orvdata").entryList(QDir::Files).size(), 2);
}

TEST_F(LibraryExportTest, MarkedSectionsAndMarkers) {
    struct Case {
        QByteArray text, withoutSection, withoutMarkers;
    } cases[] = {
        {"x var AA='A1';y var AA='A2';z", "x z", "x y z"},
        {"x var AA='A1';y", "x var AA='A1';y", "x y"},
        {"var AA='A2';y var AA='A1';", "var AA='A2';y var AA='A1';", "y "},
        {"var aa='a1';y var aa='a2';", "var aa='a1';y var aa='a2';", "var aa='a1';y var aa='a2';"},
        {"1var AA='A1';2var AA='A2';3var AA='A1';4var AA='A2';5", "13var AA='A1';4var AA='A2';5", "12345"},
    };
    // In the last case the section ends at the first end marker after the first start marker, so
    // "1" is joined to "3" and the second pair stays whole. Removing markers takes out all four
    // and leaves 12345. That needs no pairing: with the end marker first, the third case still
    // shrinks to "y ". The lower-case row shows that the case of letters counts.
    for (const Case& c : cases) {
        // Both functions change their argument in place, so each gets its own copy.
        QByteArray section = c.text, markers = c.text;
        LibraryExport::RemoveMarkedLibrarySection(section, "AA");
        LibraryExport::RemoveLibraryMarkers(markers, "AA");
        EXPECT_EQ(section, c.withoutSection) << c.text.constData();
        EXPECT_EQ(markers, c.withoutMarkers) << c.text.constData();
    }
}

TEST_F(LibraryExportTest, AnotherBuildOrACutOffFileStopsAfterTheFilesBeforeIt) {
    QList<LibraryRecord> badBuild = fullSetRecords();
    badBuild[2].Build = Build + 1;
    // The same file cut in the middle of the third record's header.
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    // A record is a 6-byte header, build number and length, followed by its text. The first two
    // take 12 + 68 + 67 = 147 bytes, so the cut at 150 leaves three bytes of the third header, too
    // few even for the build number.
    const qsizetype firstTwo = 12 + fullSetRecords()[0].Text.size() + fullSetRecords()[1].Text.size();
    // Read before the loop, whose first round packs badBuild over this file.
    const QByteArray cutOff = ReadBytes(program.Path() + "/orvlib.dat").left(firstTwo + 3);

    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut off" : "another build");
        // Files left by the first round would otherwise pass for output of the second.
        QDir(site.path() + "/orvdata").removeRecursively();
        makeLibraryFolder();
        forms.Shown.clear();
        ASSERT_TRUE(cut ? WriteBytes(program.Path() + "/orvlib.dat", cutOff) : program.Pack(badBuild));
        bool two = false;
        EXPECT_EQ(LibraryExport::ExportOrvlib(site.path(), "orvdata", two), ExportResult::Damaged);
        // The caller tells the user.
        EXPECT_TRUE(forms.Shown.isEmpty());
        EXPECT_EQ(QDir(site.path() + "/orvdata").entryList(QDir::Files), (QStringList{"orvlib0.js", "orvlib1.js"}));
    }
}

TEST_F(LibraryExportTest, MissingDataFileAndUnwritableTargetAreReported) {
    bool two = false;
    // Reported to the caller that collects failures...
    QStringList failures;
    // Nothing has been packed yet, so there is no orvlib.dat to open.
    EXPECT_EQ(LibraryExport::ExportOrvlib(site.path(), "orvdata", two, &failures), ExportResult::Failed);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("orvlib.dat"));
    // ...or in a plain box: the description, OK, no icon, no title.
    EXPECT_EQ(LibraryExport::ExportOrvlib(site.path(), "orvdata", two), ExportResult::Failed);
    // One box after two failed calls shows that the first call, which was given a list, raised
    // none.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Style, 0);
    EXPECT_TRUE(boxes.Requests()[0].Title.isEmpty());
    EXPECT_TRUE(boxes.Requests()[0].Prompt.contains("orvlib.dat"));

    // A library file that cannot be written ends the export there.
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    makeLibraryFolder();
    // A folder bearing the file's name blocks the write even for root, whom permission bits would
    // not stop.
    ASSERT_TRUE(QDir().mkpath(lib("orvlib1.js")));
    failures.clear();
    EXPECT_EQ(LibraryExport::ExportOrvlib(site.path(), "orvdata", two, &failures), ExportResult::Failed);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(lib("orvlib1.js")));
    EXPECT_FALSE(QFileInfo::exists(lib("orvlib2.js")));
}

// ---------------------------------------------------------------- library folder preparation

class LibraryFolderTest : public LibraryExportTest {
protected:
    // Returns whether the build may go on; single files that could not be written are looked for
    // in failures. The paths are locals, so a change to them cannot reach the next call.
    bool prepare(bool two, QStringList& failures) {
        QString root = site.path(), path = "/orvdata", dotFolder = "/orvdata";
        return CreateMenuRoutines::PrepareLibraryFolder(root, path, dotFolder, two, failures);
    }
    // Fills numbers 0 to 7, the retired 6 included, with a text no record holds, so a later read
    // tells a replaced file from a kept one.
    void stale() {
        makeLibraryFolder();
        for (int i = 0; i <= 7; ++i) ASSERT_TRUE(WriteBytes(lib(QString("orvlib%1.js").arg(i)), "old"));
    }
};

TEST_F(LibraryFolderTest, ACompileReplacesEveryLibraryFileAndRemovesTheRetiredOne) {
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    ASSERT_TRUE(WriteBytes(program.Path() + "/dot.gif", "GIF89a-dot"));
    stale();
    QStringList failures;
    EXPECT_TRUE(prepare(false, failures));
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(lib("orvlib6.js")));
    EXPECT_EQ(ReadBytes(lib("orvlib3.js")), QByteArray("plain3"));
    EXPECT_EQ(ReadBytes(lib("dot.gif")), QByteArray("GIF89a-dot"));
}

TEST_F(LibraryFolderTest, ALinkInPlaceOfALibraryFileIsReplacedNotWrittenThrough) {
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    makeLibraryFolder();
    const QString outside = site.path() + "/outside.txt";
    ASSERT_TRUE(WriteBytes(outside, "keep me"));
    ASSERT_TRUE(QFile::link(outside, lib("orvlib3.js")));
    QStringList failures;
    EXPECT_TRUE(prepare(false, failures));
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_EQ(ReadBytes(outside), QByteArray("keep me"));
    // ReadBytes would follow a link, so the entry itself is checked as well as its content.
    EXPECT_FALSE(QFileInfo(lib("orvlib3.js")).isSymLink());
    EXPECT_EQ(ReadBytes(lib("orvlib3.js")), QByteArray("plain3"));
}

TEST_F(LibraryFolderTest, APreviewRefreshesTheFirstTwoAndKeepsTheRest) {
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    stale();
    QStringList failures;
    EXPECT_TRUE(prepare(true, failures));
    EXPECT_EQ(ReadBytes(lib("orvlib1.js")), fullSetRecords()[1].Text);
    // Number 6 is among the kept files: a preview leaves the retired library alone, while a full
    // compile removes it.
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(ReadBytes(lib(QString("orvlib%1.js").arg(i))), QByteArray("old")) << i;
}

// A preview's "dot.gif" is its own scratch, as its library files are: where
// the user's recovery folder takes no record (the user made it read-only),
// it is written all the same, with no word about a record.
TEST_F(LibraryFolderTest, APreviewsDotGifIsWrittenWithNoWordAboutARecord) {
    // Permission bits do not hold root back, so the read-only folder has an effect only for
    // another user, and becoming one takes root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    ASSERT_TRUE(WriteBytes(program.Path() + "/dot.gif", "GIF89a-dot"));
    makeLibraryFolder();
    ::chmod(QFile::encodeName(program.Path()).constData(), 0755);
    OtherUser::GiveFolder(site.path(), OtherUser::User, OtherUser::UserGroup, true);
    // These objects need names: they then last past the child's run, where unnamed ones would end
    // with this statement.
    const OtherUser::PathOpen programOpen(program.Path()), siteOpen(site.path());
    const KeptFiles::MemberData data;
    QString said;
    // The status is 0 for success, 1 for a failed or reported preparation and 2 when the change of
    // user did not work; said brings back the text that explains it.
    const int status = KeptFiles::InChild(
        [&](QString& text) {
            if (!KeptFiles::BecomeMember(data.path())) {
                text = QStringLiteral("could not become a member of the team");
                return 2;
            }
            // Made after the change of user, so that the folder belongs to the member. Mode 0500
            // then lets its owner list it but create nothing in it.
            QDir().mkpath(WriteRecovery::Folder());
            ::chmod(QFile::encodeName(WriteRecovery::Folder()).constData(), 0500);
            QStringList failures;
            const bool prepared = prepare(true, failures);
            // The titles are collected because the check after the run searches the text for the
            // title of the record notice.
            for (const APIsConstants::MessageBoxRequest& box : boxes.Requests()) text += box.Title + u'\n';
            text += failures.join(u'\n');
            return prepared && failures.isEmpty() ? 0 : 1;
        },
        said);
    EXPECT_EQ(status, 0) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Write without a record"))) << said.toStdString();
    EXPECT_EQ(ReadBytes(lib("dot.gif")), QByteArray("GIF89a-dot"));
}

TEST_F(LibraryFolderTest, WithoutDotGifTheLibrariesAreStillWritten) {
    ASSERT_TRUE(program.Pack(fullSetRecords()));
    makeLibraryFolder();
    QStringList failures;
    EXPECT_TRUE(prepare(false, failures));
    // A program folder without dot.gif counts as no failure: nothing is reported and the export
    // runs to its last file.
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(lib("dot.gif")));
    EXPECT_EQ(ReadBytes(lib("orvlib7.js")), QByteArray("seventh"));
}

TEST_F(LibraryFolderTest, ADamagedDataFileStopsTheBuild) {
    QList<LibraryRecord> records = fullSetRecords();
    records[0].Build = 1;
    ASSERT_TRUE(program.Pack(records));
    makeLibraryFolder();
    QStringList failures;
    EXPECT_FALSE(prepare(true, failures));
    // Damage shows in the return value alone; the list stays empty and no form appears, so a
    // caller has to look at the result.
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(forms.Shown.isEmpty());
}

TEST(ProgramFolder, HoldsALibraryDataFileOfThisBuildAndATransparentDot) {
    // The build packs the library texts and copies the data files.
    QFile data(LibraryExport::LibraryDataFile());
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // Six bytes are one record header, of which the first four, little-endian on any machine, hold
    // the build number.
    const QByteArray head = data.read(6);
    ASSERT_EQ(head.size(), 6);
    EXPECT_EQ(qFromLittleEndian<qint32>(head.constData()), Constants::BuildNumber);
    QImage dot(Constants::ProgramFolder() + "/dot.gif");
    // A file that is absent or cannot be decoded gives a null image, which has no pixel to ask
    // for, so the test must stop here.
    ASSERT_FALSE(dot.isNull());
    EXPECT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(dot.pixel(0, 0)), 0);
}
