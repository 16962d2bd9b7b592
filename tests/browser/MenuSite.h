#pragma once
// A web site in a temporary folder for the browser tests: pages, compiled
// menu files and the library folder written from the program's library data
// file, the way a compile (full set) or a preview (reduced set) writes them.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace BrowserTest {

class MenuSite {
public:
    MenuSite();
    QString Path(const QString& relative = QString()) const;
    QString Write(const QString& relative, const QByteArray& bytes);

    // Writes the library files into the folder: the seven records of
    // orvlib.dat as "orvlib0.js" to "orvlib5.js" and "orvlib7.js" with the
    // marked preview sections removed (full set), or only the first two
    // records as they are (reduced set, as the previews write them).
    bool ExportLibrary(const QString& folder = QStringLiteral("orvdata"), bool reducedSet = false);
    // From now on ExportLibrary writes the full set's files from this text of
    // the library's core (an older orvcore.js), not from the program's data
    // file; an empty path goes back to the program's.
    static void UseCore(const QString& coreFile);

    // A compiled menu file: the banner, the optional header lines (offsets,
    // right-to-left, relative corner), the loader of tests/fixtures/menus/
    // loader.txt for the menu's name and paths, a blank line and the body
    // from tests/fixtures/menus/<bodyFixture>, with CR LF line ends.
    static QByteArray ComposeMenu(const QString& menuName, const QString& body, const QStringList& headerLines = {},
                                  const QString& libraryPath = QStringLiteral("/orvdata"),
                                  const QString& imagesPath = QStringLiteral("/orvdata"));
    static QString Body(const QString& bodyFixture);
    // A page that links the menu file right after its BODY tag the way the
    // page-linking block does, followed by `after`; a standards-mode page
    // with `standards`, else a quirks-mode one.
    QString WritePage(const QString& relative, const QString& menuFile, const QString& after = QString(),
                      bool standards = false);
    // Writes a small PNG of a given size and colour into the folder.
    QString WriteImage(const QString& relative, int width, int height, quint32 rgb);

private:
    QTemporaryDir dir_;
};

// The statement on the line holding `marker`, with its 1-based arguments
// replaced (quotes and nested parentheses respected); fails the test when the
// marker or an argument is missing.
QString SetArgs(const QString& text, const QString& marker, const QList<QPair<int, QString>>& args);
// Replaces the one line that holds `marker` by `line`.
QString ReplaceLine(const QString& text, const QString& marker, const QString& line);

} // namespace BrowserTest
