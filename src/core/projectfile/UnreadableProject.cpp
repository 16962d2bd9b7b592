// The message of a project file that cannot be read, shared by opening a
// project and importing one, so that both refuse a damaged file alike.
#include "projectfile/ProjectFile.h"

#include "base/APIsConstants.h"

namespace ProjectFile {

void ShowUnreadableProject(const QString& why, bool olderFileKept) {
    using namespace APIsConstants;
    ShowMessageBox(QStringLiteral("The project file could not be read: ") + why +
                       QStringLiteral("\r\nThe project that was open has not changed.") +
                       (olderFileKept ? QStringLiteral("\r\nThe file has not been changed.") : QString()),
                   vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
}

} // namespace ProjectFile
