#pragma once
// Reading a FrontPage web's navigation structure into the open project.  The
// host interface that reads a web is not part of this build yet, so the
// import gives up with its message: the open project stays as it is and the
// main window's failure flag (frmMain::FPImportFailed) is set.
#include <QString>

void ImportNavigationStructure(const QString& webFolder);
