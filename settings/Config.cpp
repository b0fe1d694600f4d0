#include "settings/Config.h"

#include <stdio.h>
#include <string.h>
#include <vector>

#include "settings/Paths.h"
#include "settings/Settings.h"

namespace {

// Room for the longest value that one GetString call reads.
constexpr DWORD STRING_BUFFER_CHARS = 32767;

}  // namespace

bool MakeSettingsPath(const char* modulePath, char* out, size_t outSize)
{
    if (outSize == 0)
        return false;
    out[0] = '\0';
    if (!modulePath)
        return false;
    const char* lastSlash = strrchr(modulePath, '\\');
    if (!lastSlash)
        return false;
    size_t folderLength = (size_t)(lastSlash - modulePath) + 1;
    size_t nameLength = sizeof(SETTINGS_FILE_NAME) - 1;
    if (folderLength + nameLength + 1 > outSize)
        return false;
    memcpy(out, modulePath, folderLength);
    memcpy(out + folderLength, SETTINGS_FILE_NAME, nameLength + 1);
    return true;
}

CConfig::CConfig()
{
    // The executable's full path, not one cut at MAX_PATH: a cut path would
    // point at some other folder.  When the settings file's path does not
    // fit, m_path stays empty and the settings keep their defaults.
    CString modulePath = GetModulePath();
    MakeSettingsPath(modulePath, m_path, sizeof(m_path));
}

CConfig::~CConfig() = default;

unsigned int CConfig::GetInt(const char* section, const char* key, int defaultValue)
{
    if (!m_path[0])
        return (unsigned int)defaultValue;
    return GetPrivateProfileIntA(section, key, defaultValue, m_path);
}

CString CConfig::GetString(const char* section, const char* key, const char* defaultValue)
{
    if (!m_path[0])
        return CString(defaultValue);
    std::vector<char> buffer(STRING_BUFFER_CHARS, '\0');
    DWORD length = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(),
                                            STRING_BUFFER_CHARS, m_path);
    if (length >= STRING_BUFFER_CHARS)
        length = STRING_BUFFER_CHARS - 1;
    return CString(buffer.data(), (int)length);
}

void CConfig::WriteInt(const char* section, const char* key, int value)
{
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    WriteString(section, key, text);
}

void CConfig::WriteString(const char* section, const char* key, const char* text)
{
    if (!m_path[0])
        return;
    WritePrivateProfileStringA(section, key, text, m_path);
}
