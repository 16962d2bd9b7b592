/*
 * Builds in a temporary folder what a browser test loads: the library scripts, a menu file, a page
 * that links it, and pictures. Body reads a fixture, SetArgs and ReplaceLine edit its text,
 * ComposeMenu puts the banner and loader before it, and Write stores the result. The core path set
 * by UseCore is shared by all MenuSite objects and decides what later full exports contain. Most
 * file and marker problems are recorded as non-fatal test failures, after which the functions
 * carry on and return what they have.
 */
#include "MenuSite.h"

#include "TestSupport.h"

#include "compiler/LibraryExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace BrowserTest {

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

} // namespace

// QTemporaryDir deletes the folder together with this object, so the site must live as long as a
// browser still loads from it.
MenuSite::MenuSite() { EXPECT_TRUE(dir_.isValid()); }

QString MenuSite::Path(const QString& relative) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

// Creates missing parent folders and replaces an existing file, so a test can write the same name
// again for each of its cases.
QString MenuSite::Write(const QString& relative, const QByteArray& bytes) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
    return path;
}

namespace {
// A static inside a function is made on the first call, so UseCore works however early it is
// called.
QString& CoreFile() {
    static QString file;
    return file;
}
} // namespace

void MenuSite::UseCore(const QString& coreFile) { CoreFile() = coreFile; }

bool MenuSite::ExportLibrary(const QString& folder, bool reducedSet) {
    // The program's own export, into a folder made first as the Compile command makes it.
    QDir().mkpath(Path(folder));
    bool two = reducedSet;
    if (LibraryExport::ExportOrvlib(Path(), folder, two) != LibraryExport::ExportResult::Written) return false;
    // A reduced set stays as exported even when a core file is set.
    if (CoreFile().isEmpty() || reducedSet) return true;
    // Each file as the packer makes it, the preview's section dropped as a compile drops it.
    QByteArray core = ReadFile(CoreFile());
    // Cut once before the loop, so the six files below share the same shortened core.
    LibraryExport::RemoveMarkedLibrarySection(core, QStringLiteral("AA"));
    // File 0 stays as the export wrote it; these six are overwritten and differ only in their
    // first line, for example "var orvLibNo=7;" in orvlib7.js.
    for (const int n : {1, 2, 3, 4, 5, 7})
        Write(folder + QStringLiteral("/orvlib%1.js").arg(n), "var orvLibNo=" + QByteArray::number(n) + ";\n" + core);
    return !core.isEmpty();
}

// Latin-1 maps each byte to one character and ComposeMenu maps it back, so the fixture's bytes
// survive the round trip. Text that a test adds has to keep to Latin-1 as well.
QString MenuSite::Body(const QString& bodyFixture) {
    return QString::fromLatin1(ReadFile(TestSupport::FixturePath(QStringLiteral("menus/") + bodyFixture)));
}

QByteArray MenuSite::ComposeMenu(const QString& menuName, const QString& body, const QStringList& headerLines,
                                 const QString& libraryPath, const QString& imagesPath) {
    QString loader = Body(QStringLiteral("loader.txt"));
    loader.replace(QStringLiteral("{NAME}"), menuName)
        .replace(QStringLiteral("{LIB}"), libraryPath)
        .replace(QStringLiteral("{IMG}"), imagesPath);
    QStringList lines{QStringLiteral("//----------DHTML Menu Created using Orvanta PRO ver 4.2-#632---------------")};
    lines += headerLines;
    // Trimmed first, because a line break at the end of the loader would add an empty line of its
    // own.
    lines += loader.trimmed().split(QLatin1Char('\n'));
    // The header ends with a line break and the body's first line is appended
    // after another one, so an empty line separates them.
    QString text = lines.join(QStringLiteral("\n")) + QStringLiteral("\n\n") + body.trimmed();
    // Everything is brought to LF first; otherwise a CR LF already in a fixture would become CR CR
    // LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toLatin1();
}

QString MenuSite::WritePage(const QString& relative, const QString& menuFile, const QString& after, bool standards) {
    const QString name = QFileInfo(menuFile).completeBaseName();
    // The three values go in with a single arg call, so a "%1" inside `after` is left alone. For
    // "menu.js" the name is "menu".
    const QString page =
        (standards ? QStringLiteral("<!DOCTYPE html>\n") : QString()) +
        QStringLiteral("<html><head><title>page</title></head>\n<body>\n"
                       "<!-- ******** BEGIN ORVANTA CODE FOR %1 ******** -->\n"
                       "<script type=\"text/javascript\">var MenuLinkedBy=\"Orvanta [4]\",orvMenuName=\"%1\",orvBN=\"632\";"
                       "orvAltUrl=\"\";</script><script charset=\"UTF-8\" src=\"%2\" type=\"text/javascript\"></script>"
                       "<script type=\"text/javascript\">orvBuildMenu();</script>\n"
                       "<!-- ******** END ORVANTA CODE FOR %1 ******** -->\n\n%3\n</body></html>\n")
            .arg(name, menuFile, after);
    return Write(relative, page.toUtf8());
}

QString MenuSite::WriteImage(const QString& relative, int width, int height, quint32 rgb) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(rgb);
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

namespace {

// Splits an argument list at its top-level commas.
QStringList SplitArgs(const QString& list) {
    QStringList out;
    QString cur;
    QChar quote;
    int depth = 0;
    for (int i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (!quote.isNull()) {
            cur += c;
            // The character after a backslash is copied unseen, so an escaped quote does not end
            // the string.
            if (c == QLatin1Char('\\') && i + 1 < list.size()) cur += list[++i];
            else if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            cur += c;
        } else if (c == QLatin1Char(')')) {
            --depth;
            cur += c;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Returns the index of the line with the marker, or -1. A second match fails the test, yet the
// last one is still returned.
int LineOf(const QStringList& lines, const QString& marker) {
    int found = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker)) {
            if (found >= 0) ADD_FAILURE() << "marker on more than one line: " << marker.toStdString();
            found = i;
        }
    if (found < 0) ADD_FAILURE() << "marker not found: " << marker.toStdString();
    return found;
}

} // namespace

QString SetArgs(const QString& text, const QString& marker, const QList<QPair<int, QString>>& args) {
    QStringList lines = text.split(QLatin1Char('\n'));
    const int n = LineOf(lines, marker);
    if (n < 0) return text;
    QString& line = lines[n];
    // The arguments run from the first opening to the last closing bracket of the line, so the
    // call to change must be the outermost one on it.
    const int open = line.indexOf(QLatin1Char('('));
    const int close = line.lastIndexOf(QLatin1Char(')'));
    QStringList list = SplitArgs(line.mid(open + 1, close - open - 1));
    for (const auto& a : args) {
        if (a.first < 1 || a.first > list.size()) {
            ADD_FAILURE() << "no argument " << a.first << " in: " << line.toStdString();
            continue;
        }
        // Replacing a part never changes the count, so the numbers keep meaning the original
        // positions even when a new value contains commas.
        list[a.first - 1] = a.second;
    }
    line = line.left(open + 1) + list.join(QLatin1Char(',')) + line.mid(close);
    return lines.join(QLatin1Char('\n'));
}

QString ReplaceLine(const QString& text, const QString& marker, const QString& line) {
    QStringList lines = text.split(QLatin1Char('\n'));
    const int n = LineOf(lines, marker);
    if (n >= 0) lines[n] = line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace BrowserTest
