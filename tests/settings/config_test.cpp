/*
 * Tests the settings path helpers and CConfig, which reads and writes the ini file beside the test
 * executable. Each fixture test starts and ends with no file, because IniFileTest deletes it in
 * SetUp and TearDown. A CConfig made in a test therefore sees only what that test writes, either
 * through WriteFile or through CConfig's own write calls. Write tests let their CConfig go out of
 * scope before a second instance reads the values back, and they also check the raw text that
 * ReadFile returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "IniFileFixture.h"
#include "settings/Config.h"
#include "settings/Paths.h"

namespace {

using ConfigTest = IniFileTest;

// The fixture builds m_path from GetAppDirectory, a backslash and the file name. CConfig must land
// on that same string, and the string must also equal the module path cut after its last
// backslash, so both helpers have to agree on the folder.
TEST_F(ConfigTest, PathIsTheIniFileBesideTheExecutable)
{
    CConfig config;
    EXPECT_STREQ(config.GetPath(), m_path.c_str());
    std::string module = GetModulePath().str();
    size_t slash = module.rfind('\\');
    ASSERT_NE(slash, std::string::npos);
    EXPECT_EQ(std::string(config.GetPath()), module.substr(0, slash + 1) + "Tessaly.ini");
}

// Each case first fills the buffer with 'Z', so a result that is not terminated, or that keeps old
// bytes, shows up in the string compare. Failing cases must leave an empty string. Only
// backslashes count as separators: forward slashes, a bare name and an empty path all give false.
TEST(MakeSettingsPath, ReplacesTheFileNameOrGivesUp)
{
    // A folder whose path with the file name takes exactly 259 characters,
    // the most that fits with the terminator in MAX_PATH.
    const std::string folder248 = "C:\\" + std::string(244, 'f') + "\\";
    // Worked: "C:\" is 3 characters, then 244 f's and a backslash make 248, and the 11 characters
    // of Tessaly.ini bring it to 259, one under MAX_PATH's 260.
    ASSERT_EQ(folder248.size() + 11, 259u);

    struct Case { std::string module; bool ok; std::string expected; };
    // A module path that ends in a backslash is kept whole as the folder, and a UNC path works
    // like a drive path. The last case inserts one more character into the 248-character folder,
    // so the result needs 260 characters plus the terminator and must fail.
    const Case cases[] = {
        {"C:\\Tools\\app.exe", true, "C:\\Tools\\Tessaly.ini"},
        {"Z:\\tmp\\build\\x.exe", true, "Z:\\tmp\\build\\Tessaly.ini"},
        {"C:\\app.exe", true, "C:\\Tessaly.ini"},
        {"C:\\Tools\\", true, "C:\\Tools\\Tessaly.ini"},
        {"\\\\server\\share\\a.exe", true, "\\\\server\\share\\Tessaly.ini"},
        {"C:/Tools/app.exe", false, ""},
        {"app.exe", false, ""},
        {"", false, ""},
        {folder248 + "app.exe", true, folder248 + "Tessaly.ini"},
        {folder248.substr(0, 3) + "g" + folder248.substr(3) + "app.exe", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        char out[MAX_PATH];
        memset(out, 'Z', sizeof(out));
        EXPECT_EQ(MakeSettingsPath(c.module.c_str(), out, sizeof(out)), c.ok);
        EXPECT_EQ(std::string(out), c.expected);
    }
    // A 4-byte buffer cannot hold even C:\Tessaly.ini. The call must fail and still overwrite
    // "abc" with an empty string, and a null module path must also give false.
    char tiny[4] = "abc";
    EXPECT_FALSE(MakeSettingsPath("C:\\a.exe", tiny, sizeof(tiny)));
    EXPECT_STREQ(tiny, "");
    EXPECT_FALSE(MakeSettingsPath(nullptr, tiny, sizeof(tiny)));
}

// Each lookup misses in its own way: the key is absent from its section, or the section NOPE never
// exists. The lookups run first with no file and then with a file that holds other keys and
// sections.
TEST_F(ConfigTest, MissingFileSectionOrKeyGivesTheDefault)
{
    CConfig config;
    struct Case { const char* section; const char* key; };
    const Case cases[] = {{"SPEED", "PlaySpeed:"}, {"NOPE", "PlaySpeed:"}, {"SPEED", "Nope:"}};
    for (int withFile = 0; withFile < 2; ++withFile) {
        if (withFile)
            WriteFile("[SPEED]\r\nOther:=5\r\n[GAME]\r\nclassic=0\r\n");
        for (const Case& c : cases) {
            if (withFile && std::string(c.key) == "PlaySpeed:" && std::string(c.section) == "SPEED")
                continue;
            SCOPED_TRACE(::testing::Message() << c.section << "/" << c.key << " file " << withFile);
            EXPECT_EQ(config.GetInt(c.section, c.key, 42), 42u);
            // -7 passed as an unsigned default must come back with the same bits, 4294967289, so a
            // negative default survives the call.
            EXPECT_EQ(config.GetInt(c.section, c.key, -7), (unsigned int)-7);
            EXPECT_STREQ(config.GetString(c.section, c.key, "dflt"), "dflt");
            EXPECT_STREQ(config.GetString(c.section, c.key, ""), "");
        }
    }
}

// The writes go through one instance that goes out of scope, and a fresh CConfig then reads them,
// so every value is checked through a separate instance.
TEST_F(ConfigTest, WritesAreReadBackAndStoredWithTheKeyAsGiven)
{
    {
        CConfig config;
        config.WriteInt("SPEED", "PlaySpeed:", 2);
        config.WriteInt("AUTO-PLAY", "PlayTime:", -5);
        config.WriteString("SOUND", "SoundFile:", "C:\\Media\\a b.wav");
        config.WriteInt("GAME", "classic", 1);
        config.WriteInt("GAME", "fruitsbadge", 0);
        config.WriteInt("GAME", "classic", 0);  // replaces, keeps its place
    }
    CConfig config;
    EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 0), 2u);
    // -5 is stored as the text "-5". GetInt returns it as unsigned, and the cast to int gives back
    // -5, while GetString on the same key shows the stored text.
    EXPECT_EQ((int)config.GetInt("AUTO-PLAY", "PlayTime:", 0), -5);
    EXPECT_STREQ(config.GetString("AUTO-PLAY", "PlayTime:", ""), "-5");
    EXPECT_STREQ(config.GetString("SOUND", "SoundFile:", ""), "C:\\Media\\a b.wav");
    EXPECT_EQ(config.GetInt("GAME", "classic", 1), 0u);

    std::string text = ReadFile();
    for (const char* line : {"[SPEED]", "PlaySpeed:=2", "[AUTO-PLAY]", "PlayTime:=-5", "[SOUND]",
                             "SoundFile:=C:\\Media\\a b.wav", "[GAME]", "classic=0", "fruitsbadge=0"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // classic was written before fruitsbadge and then rewritten after it. It must still come
    // first, and its old value 1 must be gone.
    EXPECT_LT(text.find("classic=0"), text.find("fruitsbadge=0"));
    EXPECT_EQ(text.find("classic=1"), std::string::npos);
}

TEST_F(ConfigTest, WritingTheDefaultsGivesTheExpectedFile)
{
    {
        CConfig config;
        config.WriteInt("SPEED", "PlaySpeed:", 2);
        config.WriteInt("GENERAL", "AlwaysHint:", 1);
        config.WriteInt("GENERAL", "MinimizeToTray:", 0);
        config.WriteInt("GENERAL", "AlwaysOnTop:", 1);
        config.WriteInt("AUTO-PLAY", "AlwaysPlayAgain:", 1);
        config.WriteInt("AUTO-PLAY", "PlayTime:", 6);
        config.WriteInt("SOUND", "PlaySoundOnStart2:", 0);
        config.WriteString("SOUND", "SoundFile:", "Tessaly.wav");
        config.WriteInt("GAME", "classic", 1);
        config.WriteInt("GAME", "fruitsbadge", 0);
    }
    std::string text = ReadFile();
    std::string lines;
    for (char ch : text)
        if (ch != '\r')
            lines += ch;
    // Blank lines between sections are the platform's choice; drop them.
    std::string compact;
    // Splits on '\n' after the '\r' characters are dropped, and appends each non-empty line with a
    // single '\n'. Only content and order are compared, not spacing.
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        if (end > start)
            compact += lines.substr(start, end - start) + "\n";
        start = end + 1;
    }
    // Sections and keys appear in the order of their first write.
    EXPECT_EQ(compact,
              "[SPEED]\nPlaySpeed:=2\n"
              "[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
              "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n"
              "[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Tessaly.wav\n"
              "[GAME]\nclassic=1\nfruitsbadge=0\n");
}

// Values up to 32766 characters come back whole, while 32767 and longer are cut to 32766. For
// example, a 50000-character value reads as its first 32766 characters, all 'v', because the final
// 'w' is cut.
TEST_F(ConfigTest, GetStringCutsAtTheBufferAndKeepsShortValuesExact)
{
    struct Case { size_t length; size_t expected; };
    const Case cases[] = {{0, 0}, {1, 1}, {259, 259}, {32765, 32765}, {32766, 32766},
                          {32767, 32766}, {50000, 32766}};
    CConfig config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string value(c.length, 'v');
        // An empty value has no last character to mark, so the 0 case is written as it is.
        if (c.length)
            value.back() = 'w';
        WriteFile("[S]\r\nK=" + value + "\r\n");
        CString read = config.GetString("S", "K", "dflt");
        EXPECT_EQ((size_t)read.GetLength(), c.expected);
        EXPECT_EQ(read.str(), value.substr(0, c.expected));
    }
}

}  // namespace
