// Stands before Qt's own QtWidgets/qtwidgetsglobal.h in the document core's include path:
// every header of that module includes it first, so a window or browser
// header fails the core's build at once.
#error "The document core (src/core) includes no widget or browser header: a window it needs is reached through an interface the windows supply."
