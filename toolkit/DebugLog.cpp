#include "toolkit/DebugLog.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

bool debugLogFirstUse = true;

const char* DebugLogPath() {
    // The user's temporary folder is writable without elevation on every
    // Windows version; the log gets a folder of its own there.
    static const std::string path = [] {
        char temp[MAX_PATH + 1] = "";
        DWORD n = GetTempPathA(sizeof(temp), temp);
        std::string folder = (n > 0 && n < sizeof(temp)) ? std::string(temp, n) : "C:\\";
        if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
        folder += "Korrindel";
        return folder + "\\DebugLog.txt";
    }();
    return path.c_str();
}

void DebugLog(const char* format, ...) {
    const std::string path = DebugLogPath();
    if (debugLogFirstUse) {
        const std::string folder = path.substr(0, path.find_last_of('\\'));
        CreateDirectoryA(folder.c_str(), nullptr);
        std::remove(path.c_str());
        debugLogFirstUse = false;
    }
    FILE* fp = std::fopen(path.c_str(), "at");
    if (!fp) return;
    // Bounded formatting: text beyond the buffer is cut, never written past it.
    std::vector<char> buffer(65536);
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    buffer.back() = '\0';
    std::fprintf(fp, "%s\n", buffer.data());
    std::fclose(fp);
}
