// The debug log: one text file, "DebugLog.txt", in the folder
// "%TEMP%\Korrindel" (made on first use). The first line written in a
// process deletes the previous run's log; every call opens, appends one
// line and closes the file.
#pragma once

// Set while this process has not yet started a new log.
extern bool debugLogFirstUse;

// Full path of the log file.
const char* DebugLogPath();
// Appends one printf-formatted line (at most 65,535 characters; longer text
// is cut). Gives up silently when the file cannot be opened.
void DebugLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;
