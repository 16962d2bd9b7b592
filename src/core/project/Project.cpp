#include "project/Project.h"

Project& CurrentProject() {
    static Project project;
    return project;
}
