// The library files as the program writes them: a compile's full set and a
// preview's reduced set, each loading in the browser without an error.
#include "MenuTest.h"

#include "TestSupport.h"

#include <QFile>

using namespace BrowserTest;

namespace {

// Returns an empty array both for a file that can't be opened and for an empty one, so a caller
// must check for content before it trusts that some text is absent.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(LibraryFiles, DataFileTextsAreAscii) {
    const QByteArray data = ReadAll(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"));
    ASSERT_FALSE(data.isEmpty());
    int pos = 0;
    // Each record is a six-byte head and then its text. The loop ends once fewer than six bytes
    // are left, and the final comparison catches such a remainder, as well as a last length that
    // runs past the end, which mid() would quietly clip.
    while (pos + 6 <= data.size()) {
        // The length is stored low byte first: 0x90 0x01 gives 0x190, or 400. Without the casts, a
        // signed char of 0x90 would count as -112.
        const int length = static_cast<unsigned char>(data[pos + 4]) | (static_cast<unsigned char>(data[pos + 5]) << 8);
        for (char c : data.mid(pos + 6, length)) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "record at " << pos;
        pos += 6 + length;
    }
    EXPECT_EQ(pos, data.size());
}

TEST(LibraryFiles, CompileDropsThePreviewSectionAndPreviewKeepsIt) {
    // Both sets go into a folder named orvdata, so each needs its own site: in a shared one, the
    // compile's orvlib2.js would fail the check that a preview has none.
    MenuSite compiled, preview;
    ASSERT_TRUE(compiled.ExportLibrary());
    ASSERT_TRUE(preview.ExportLibrary(QStringLiteral("orvdata"), true));
    for (int n : {0, 1, 2, 3, 4, 5, 7}) {
        const QByteArray text = ReadAll(compiled.Path(QStringLiteral("orvdata/orvlib%1.js").arg(n)));
        EXPECT_FALSE(text.isEmpty()) << n;
        EXPECT_FALSE(text.contains("var AA='A1';")) << n;
        EXPECT_FALSE(text.contains("var AA='A2';")) << n;
    }
    EXPECT_FALSE(QFile::exists(preview.Path(QStringLiteral("orvdata/orvlib2.js"))));
    const QByteArray previewText = ReadAll(preview.Path(QStringLiteral("orvdata/orvlib1.js")));
    EXPECT_TRUE(previewText.contains("var AA='A1';"));
    EXPECT_TRUE(previewText.contains("var AA='A2';"));
    EXPECT_TRUE(previewText.contains("rrp.html"));
    EXPECT_FALSE(ReadAll(compiled.Path(QStringLiteral("orvdata/orvlib1.js"))).contains("rrp.html"));
}

TEST(LibraryFiles, EveryFileLoadsWithoutAConsoleError) {
    Harness browser;
    for (bool reduced : {false, true}) {
        MenuSite site;
        ASSERT_TRUE(site.ExportLibrary(QStringLiteral("orvdata"), reduced));
        for (int n : reduced ? QList<int>{0, 1} : QList<int>{0, 1, 2, 3, 4, 5, 7}) {
            SCOPED_TRACE(QStringLiteral("orvlib%1.js, %2 set").arg(n).arg(reduced ? "reduced" : "full").toStdString());
            const QString page = site.Write(QStringLiteral("lib%1.html").arg(n),
                QStringLiteral("<html><body><script src='orvdata/orvlib%1.js'></script>"
                               "<script>window.loaded=typeof orvCreateMenu;</script></body></html>").arg(n).toUtf8());
            // Drops what the previous page recorded, so that an error counts against the file that
            // caused it.
            browser.ClearRecords();
            ASSERT_TRUE(browser.Load(page));
            // File 0 doesn't define orvCreateMenu. The page's typeof turns that into "undefined"
            // instead of throwing, which would itself be a console error.
            EXPECT_EQ(browser.Js(QStringLiteral("window.loaded")).toString(),
                      n == 0 ? QStringLiteral("undefined") : QStringLiteral("function"));
            EXPECT_TRUE(browser.ConsoleErrors().isEmpty()) << browser.ConsoleErrors().join(QLatin1Char('\n')).toStdString();
        }
    }
}

#include <QProcess>

// The library files share one core through the packer's include line.
TEST(LibraryFiles, PackerIncludesSharedParts) {
    MenuSite site;
    const QString lib = site.Write(QStringLiteral("lib.js"), "var a=1;\r\n//@include part.js\r\nvar c=3;");
    site.Write(QStringLiteral("part.js"), "var b=2;\n");
    const QString out = site.Path(QStringLiteral("out.dat"));
    const QString packer = TestSupport::ProgramDir() + QStringLiteral("/tools/orvpack");
    ASSERT_EQ(QProcess::execute(packer, {out, QStringLiteral("293501"), lib}), 0);
    // Skips the six-byte head. The part's own "\n" ends its line, and the include line's "\r\n"
    // goes with the line it replaces.
    EXPECT_EQ(ReadAll(out).mid(6), QByteArray("var a=1;\r\nvar b=2;\nvar c=3;"));
    const QString broken = site.Write(QStringLiteral("broken.js"), "//@include missing.js\n");
    // execute() returns a negative value when a program can't start or crashes, so 1 shows that
    // the packer ran and reported the failure itself.
    EXPECT_EQ(QProcess::execute(packer, {out, QStringLiteral("293501"), broken}), 1);
}
