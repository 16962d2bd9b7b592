// The message of a project file that cannot be read, shared by opening a
// project and importing one, so that both refuse a damaged file alike.
#include "projectfile/ProjectFile.h"

#include "base/APIsConstants.h"
#include "base/OrvError.h"

#include <new>
#include <stdexcept>

namespace ProjectFile {

void ShowUnreadableProject(const QString& why, bool olderFileKept, bool projectWasOpen) {
    using namespace APIsConstants;
    ShowMessageBox(QStringLiteral("The project file could not be read: ") + why +
                       (projectWasOpen ? QStringLiteral("\r\nThe project that was open has not changed.") : QString()) +
                       (olderFileKept ? QStringLiteral("\r\nThe file has not been changed.") : QString()),
                   vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
}

bool TryReading(const std::function<void()>& reading, QString& why) {
    // A text of the program's data: nothing is asked of the memory that just ran out.
    const auto noMemory = [&] { why = QStringLiteral("There is not enough memory to read it."); };
    try {
        reading();
        return true;
    } catch (const OrvError& e) {
        why = e.Description;
    } catch (const std::bad_alloc&) {
        noMemory();
    } catch (const std::length_error&) {
        noMemory();
    }
    return false;
}

} // namespace ProjectFile
