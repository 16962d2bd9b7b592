#pragma once
// The help viewer and the maker's web pages.
//
// The help "file" of the program is a folder of web pages: "help" beside the
// help file's path.  Its table of contents is "index.html", its index of
// topics "topics.html", and the topic of a context number n is "<n>.html".
// A page opens in the user's web browser.
#include <QString>
#include <QtGlobal>

namespace HelpService {

// The help viewer's commands.
inline constexpr int HH_DISPLAY_TOC = 1;
inline constexpr int HH_DISPLAY_INDEX = 2;
inline constexpr int HH_HELP_CONTEXT = 15;

// The page that stands for a command of the help viewer; the empty text for
// an unknown command.
QString HelpPage(const QString& helpFile, int command, qint32 data);

// Opens the page of the command (data: the context number for
// HH_HELP_CONTEXT, unused otherwise) and returns a non-zero handle.  A page
// that does not exist raises an error whose description tells the user.
qint32 HtmlHelp(const QString& helpFile, int command, qint32 data);

// The program's help file: Constants::HelpFile, or its place in the program
// folder before the main window has set it.
QString ProgramHelpFile();

// ---------------------------------------------------------------- the maker's web site
// The maker's web address as the link labels show it.
QString MakerWebAddress();
// The address of a page of the maker's web site (always https).
QString MakerPage(const QString& pathAndQuery);
// Opens a page of the maker's web site in the default browser; never reports.
void OpenMakerPage(const QString& pathAndQuery);
// Path and query of the update page: "/checkforupdate.php?b=<revision>&p=P".
QString UpdatePagePath();

} // namespace HelpService
