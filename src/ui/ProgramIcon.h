#pragma once

#include <QIcon>

// The program's own icon for its windows and the task bar: the pictures the build renders from the drawing that is
// also installed for the desktop, one for each size.
QIcon ProgramIcon();
