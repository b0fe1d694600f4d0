// The program's own folder, and file names resolved against a folder.
#pragma once

#include "framework/CString.h"

// The full path of the running executable, whatever its length.
CString GetModulePath();

// The folder of the running executable, without a trailing backslash; empty
// when its path holds no backslash.
CString GetAppDirectory();

// Resolves name against baseFolder: a name that starts with a drive letter
// and a colon is returned unchanged; any other name (a bare file name, a
// relative sub-folder, a path from the drive's root) is placed below the
// base folder.  The base folder may use forward slashes and doubled or
// trailing separators.  An empty name gives the base folder with one
// trailing backslash.
CString MakeFullPath(CString baseFolder, const char* name);
