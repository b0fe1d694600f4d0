// The Linux side of a program running under Wine, read from /proc through
// Wine's Z: drive: its CPU time and its private memory. Wine's process ids
// are not the host's, so the host process is found by a text of its command
// line (the program's unique folder).
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace e2ebench {

inline std::string ReadHostFile(const std::string& path) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

// The host process id whose command line holds `needle` (case-insensitive,
// with either slash), 0 when none.
inline long FindHostProcess(const std::string& needle) {
    auto fold = [](std::string s) {
        for (char& c : s) {
            if (c == '/') c = '\\';
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return s;
    };
    const std::string want = fold(needle);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("Z:\\proc\\*", &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    long found = 0;
    do {
        const long pid = std::strtol(fd.cFileName, nullptr, 10);
        if (pid <= 0) continue;
        std::string cmd = ReadHostFile("Z:\\proc\\" + std::to_string(pid) + "\\cmdline");
        for (char& c : cmd)
            if (c == '\0') c = ' ';
        if (fold(cmd).find(want) != std::string::npos) found = pid;
    } while (!found && FindNextFileA(h, &fd));
    FindClose(h);
    return found;
}

// User plus system CPU time of the host process, in seconds (-1 when gone).
inline double CpuSeconds(long hostPid) {
    const std::string stat = ReadHostFile("Z:\\proc\\" + std::to_string(hostPid) + "\\stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command's closing parenthesis, from field 3 (state):
    // utime is field 14 and stime field 15.
    const char* p = stat.c_str() + close + 2;
    long long utime = 0, stime = 0;
    for (int field = 3; field <= 15 && *p; ++field) {
        if (field == 14) utime = std::strtoll(p, nullptr, 10);
        if (field == 15) stime = std::strtoll(p, nullptr, 10);
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    const double ticksPerSecond = 100.0;  // the kernel's USER_HZ
    return static_cast<double>(utime + stime) / ticksPerSecond;
}

// A "Key:   123 kB" value of /proc/<pid>/status, in kB (-1 when absent).
inline long StatusKb(long hostPid, const char* key) {
    const std::string status = ReadHostFile("Z:\\proc\\" + std::to_string(hostPid) + "\\status");
    const size_t at = status.find(std::string(key) + ":");
    if (at == std::string::npos) return -1;
    return std::strtol(status.c_str() + at + std::string(key).size() + 1, nullptr, 10);
}

}  // namespace e2ebench
