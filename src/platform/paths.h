#pragma once

#include <QString>

namespace zol {

// Folder of the loaded libZOL.so, or of the program when the code is linked into it.
// Resource containers and help files are looked up here.
QString ProgramFolder();

// Folder for temporary files.
QString TempFolder();

}  // namespace zol
