#pragma once
// The pages of the live previews: the menu preview's frameset, bottom page
// and preview page, and the style preview page, line by line.  Pages are
// ASCII lines ending in CR LF; the preview scripts beside them come from the
// menu compiler.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace PreviewFiles {

// What a preview page depends on.
struct PageSettings {
    QString Charset;              // "_autodetect_all": no character-set line
    qint32 BackColor = 0xFFFFFF;  // colour number 0x00BBGGRR
    bool AutoRefresh = false;     // the tip banner
    QString TipFontFamily;        // the banner's font: the program's own
    int TipFontPixels = 0;        // its size in CSS pixels (0: the browser's)
    bool ScrollTable = false;     // a drifting main menu with a set position
    QString OpenSubmenus;         // submenus to reopen ("3!7!"), may be empty
    bool SkipFirstOpenSubmenu = false;
};

// The meta line of a page with a character set, or the empty text.
QString CharsetLine(const QString& charset);
// "preview/preview.html".
QStringList MenuPreviewPage(const PageSettings& settings);
// "Theme Gallery/stylepreview.html".
QStringList StylePreviewPage(const PageSettings& settings);
// "preview/main.html" and "preview/bottom.html".
QStringList FramesetPage();
QStringList BottomPage();

// The lines joined, each ending in CR LF.
QByteArray PageBytes(const QStringList& lines);

// Deletes, with errors ignored, the menu preview's scripts and pages:
// "preview/orvdata/*.js", then the files directly in "preview".  Nothing
// happens without a working folder.
void DeleteMenuPreviewFiles(const QString& previewFolder);

} // namespace PreviewFiles
