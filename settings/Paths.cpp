#include "settings/Paths.h"

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

CString GetModulePath()
{
    // GetModuleFileNameA cuts a path that does not fit; grow until it does.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameA(NULL, buffer.data(), (DWORD)buffer.size());
        if (length == 0)
            return CString();
        if (length < buffer.size())
            return CString(buffer.data(), (int)length);
        if (buffer.size() >= 65536)
            return CString();
        buffer.assign(buffer.size() * 2, '\0');
    }
}

CString GetAppDirectory()
{
    CString path = GetModulePath();
    int lastSlash = path.ReverseFind('\\');
    if (lastSlash < 0)
        return CString();
    return path.Left(lastSlash);
}

CString MakeFullPath(CString baseFolder, const char* name)
{
    if (!name)
        name = "";

    // The base folder ends in exactly one backslash and has no doubled
    // backslash anywhere.
    std::string base = baseFolder.str();
    std::replace(base.begin(), base.end(), '/', '\\');
    base += '\\';
    base.erase(std::unique(base.begin(), base.end(),
                           [](char a, char b) { return a == '\\' && b == '\\'; }),
               base.end());

    size_t nameLength = strlen(name);
    size_t partSize = std::max<size_t>(nameLength, MAX_PATH) + 1;
    size_t baseSize = std::max<size_t>(base.size(), MAX_PATH) + 1;
    std::vector<char> drive(partSize), folder(partSize), file(partSize), ext(partSize);
    std::vector<char> baseDrive(baseSize), baseDir(baseSize);

    // The sized forms of the runtime's split and join: the plain ones stop at
    // the classic 256-character part limits and drop longer parts.
    _splitpath_s(name, drive.data(), drive.size(), folder.data(), folder.size(), file.data(),
                 file.size(), ext.data(), ext.size());
    if (drive[0] != '\0')
        return CString(name);

    _splitpath_s(base.c_str(), baseDrive.data(), baseDrive.size(), baseDir.data(), baseDir.size(),
                 NULL, 0, NULL, 0);

    // The name's folder part goes below the base folder as it stands.
    std::string joinedFolder = std::string(baseDir.data()) + folder.data();
    std::vector<char> result(partSize + baseSize + 4);
    _makepath_s(result.data(), result.size(), baseDrive.data(), joinedFolder.c_str(), file.data(),
                ext.data());
    return CString(result.data());
}
