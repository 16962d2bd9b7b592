#pragma once
// How the program's own embedded browsers (menu and style previews, theme
// preview) present themselves to the pages they show.  A compiled preview
// loads the library file of the old embedded browser ("orvlib1.js", the one
// the reduced library set writes), and its loader asks for
// document.all.tags("BASE"); a current engine needs both arranged here.
#include <QString>

class QWebEngineProfile;

namespace EmbeddedBrowserIdentity {

// The user agent of the embedded browsers: its version starts with "5" (the
// loader's support test) and it names none of "Safari", "Gecko", "Opera" or
// "Mac", so the loader picks library file 1.
QString UserAgent();

// Gives the profile that user agent and a document-start script that supplies
// document.all.tags where the engine lacks it.
void Apply(QWebEngineProfile* profile);

} // namespace EmbeddedBrowserIdentity
