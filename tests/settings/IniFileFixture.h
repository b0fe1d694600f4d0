// A test fixture owning the settings file beside the test executable: the
// file is removed before and after each test, and the settings values are
// put back to their start values.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "settings/Paths.h"
#include "settings/Settings.h"

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::string(GetAppDirectory().GetString()) + "\\Tessaly.ini";
        RemoveFile();
        ResetSettingsValues();
    }

    void TearDown() override
    {
        RemoveFile();
        ResetSettingsValues();
    }

    static void ResetSettingsValues()
    {
        playSpeed = 2;
        alwaysHint = 1;
        minimizeToTray = 0;
        alwaysOnTop = 1;
        alwaysPlayAgain = 1;
        playTime = 6;
        playSoundOnStart = 0;
        soundFile = "Tessaly.wav";
        classicMode = 1;
        fruitsBadge = 0;
        optionsChanged = 0;
    }

    // Writes the file's bytes exactly as given.
    void WriteFile(const std::string& content)
    {
        FILE* f = fopen(m_path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << m_path;
        ASSERT_EQ(fwrite(content.data(), 1, content.size(), f), content.size());
        fclose(f);
    }

    std::string ReadFile()
    {
        std::string content;
        FILE* f = fopen(m_path.c_str(), "rb");
        if (!f)
            return content;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
            content.append(buffer, n);
        fclose(f);
        return content;
    }

    bool FileExists() const
    {
        return GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    void RemoveFile()
    {
        DeleteFileA(m_path.c_str());
        ASSERT_FALSE(FileExists()) << m_path;
    }

    std::string m_path;
};
