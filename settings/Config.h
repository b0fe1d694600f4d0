// Access to the settings file Tessaly.ini beside the running executable,
// through the platform's private-profile calls.  A CConfig is a local object
// of one load or one save.
#pragma once

#include <windows.h>
#include <stddef.h>

#include "framework/CString.h"

class CConfig {
public:
    // Sets m_path to the executable's folder followed by "Tessaly.ini".
    CConfig();
    virtual ~CConfig();

    // The key's integer value, or defaultValue when the file, the section or
    // the key is missing.
    unsigned int GetInt(const char* section, const char* key, int defaultValue);
    // The key's text, or defaultValue when the file, the section or the key
    // is missing.
    CString GetString(const char* section, const char* key, const char* defaultValue);
    // Write one key; failures are ignored.
    void WriteInt(const char* section, const char* key, int value);
    void WriteString(const char* section, const char* key, const char* text);

    // The full path of the settings file; empty when the executable's path
    // left no room for it, in which case nothing is read (every key gives
    // its default) and nothing is written.
    const char* GetPath() const { return m_path; }

private:
    char m_path[MAX_PATH];
};

// Builds the settings file's path from the executable's full path: the text
// up to and including its last backslash, followed by "Tessaly.ini".
// Returns false and leaves out empty when the path holds no backslash or the
// result does not fit in outSize characters with the terminator.
bool MakeSettingsPath(const char* modulePath, char* out, size_t outSize);
