/*
 * Tests LoadSettings, which fills the global settings values from the ini file beside the
 * executable, and tests the values those globals hold before any load. A global test environment
 * takes a snapshot before the first test, because the fixture's reset would hide the real start
 * values. Each load test writes a file, moves globals away from the expected results, calls
 * LoadSettings and checks the rules. Play speed outside 1 to 10 becomes 2, play time below 6
 * forces play-again on, and flags read as 0 or 1. fruitsBadge is read only while optionsChanged is
 * set, and loading never writes the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "IniFileFixture.h"
#include "settings/Settings.h"

namespace {

// The settings values as they stand before any test has run.
struct Snapshot {
    int playSpeed;
    uint8_t alwaysHint, minimizeToTray, alwaysOnTop, alwaysPlayAgain;
    int playTime;
    uint8_t playSoundOnStart;
    std::string soundFile;
    uint8_t classicMode, fruitsBadge, optionsChanged;
};
// Filled by StartValuesEnvironment::SetUp; until then it holds zeros and an empty string.
Snapshot startValues;

class StartValuesEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // fruitsBadge is atomic, so its value is taken with load(), while soundFile is copied out
        // as a std::string.
        startValues = {playSpeed,  alwaysHint,       minimizeToTray,  alwaysOnTop,
                       alwaysPlayAgain, playTime,    playSoundOnStart, soundFile.str(),
                       classicMode, fruitsBadge.load(), optionsChanged};
    }
};
// Registering from a namespace-scope initialiser adds the environment before the tests run. gtest
// owns the pointer and calls SetUp before the first test.
const auto* const startEnvironment =
    ::testing::AddGlobalTestEnvironment(new StartValuesEnvironment);

// Checks the snapshot rather than the live globals, because fixture tests reset and change the
// globals.
TEST(SettingsStartValues, HoldTheirStartValuesBeforeAnyLoad)
{
    EXPECT_EQ(startValues.playSpeed, 2);
    EXPECT_EQ(startValues.alwaysHint, 1);
    EXPECT_EQ(startValues.minimizeToTray, 0);
    EXPECT_EQ(startValues.alwaysOnTop, 1);
    EXPECT_EQ(startValues.alwaysPlayAgain, 1);
    EXPECT_EQ(startValues.playTime, 6);
    EXPECT_EQ(startValues.playSoundOnStart, 0);
    EXPECT_EQ(startValues.soundFile, "Tessaly.wav");
    EXPECT_EQ(startValues.classicMode, 1);
    EXPECT_EQ(startValues.fruitsBadge, 0);
    EXPECT_EQ(startValues.optionsChanged, 0);
    EXPECT_EQ(PLAY_SPEED_UNIT_MS, 301);
}

using LoadSettingsTest = IniFileTest;

// Puts every value away from its default, so that a load that misses a value
// shows.
void SetAllAwayFromDefaults()
{
    playSpeed = 9;
    alwaysHint = 0;
    minimizeToTray = 1;
    alwaysOnTop = 0;
    alwaysPlayAgain = 0;
    playTime = 6;
    playSoundOnStart = 1;
    soundFile = "other.wav";
    classicMode = 0;
}

// Covers the values that SetAllAwayFromDefaults moves. Each caller checks fruitsBadge itself,
// because its rule depends on optionsChanged.
void ExpectDefaults()
{
    EXPECT_EQ(playSpeed, 2);
    EXPECT_EQ(alwaysHint, 1);
    EXPECT_EQ(minimizeToTray, 0);
    EXPECT_EQ(alwaysOnTop, 1);
    EXPECT_EQ(alwaysPlayAgain, 1);
    EXPECT_EQ(playTime, 6);
    EXPECT_EQ(playSoundOnStart, 0);
    EXPECT_STREQ(soundFile, "Tessaly.wav");
    EXPECT_EQ(classicMode, 1);
}

// None of the four files holds a usable key: there is no file, an empty file, keys under another
// section, or every section with no keys.
TEST_F(LoadSettingsTest, MissingFileOrKeysGiveDefaultsAndFileIsNotCreated)
{
    const char* const files[] = {
        nullptr,                                   // no file at all
        "",                                        // an empty file
        "[OTHER]\r\nPlaySpeed:=7\r\n",             // the keys under another section
        "[SPEED]\r\n[GENERAL]\r\n[AUTO-PLAY]\r\n[SOUND]\r\n[GAME]\r\n",
    };
    for (const char* content : files) {
        SCOPED_TRACE(content ? content : "(no file)");
        if (content)
            WriteFile(content);
        // While optionsChanged is off, fruitsBadge must keep what it held, so both 0 and 1 are
        // tried.
        for (uint8_t fruits : {0, 1}) {
            SetAllAwayFromDefaults();
            fruitsBadge = fruits;
            LoadSettings();
            ExpectDefaults();
            EXPECT_EQ(fruitsBadge.load(), fruits) << "kept while optionsChanged is off";
        }
        // After an OK in the options dialog the fruit-gem default applies.
        fruitsBadge = 1;
        optionsChanged = 1;
        LoadSettings();
        EXPECT_EQ(fruitsBadge.load(), 0);
        EXPECT_EQ(optionsChanged, 1) << "the engine clears it, not the loader";
        optionsChanged = 0;

        // The file exists only when the case wrote one. The load must neither create it nor change
        // its bytes.
        EXPECT_EQ(FileExists(), content != nullptr);
        if (content) {
            EXPECT_EQ(ReadFile(), content) << "loading never writes the file";
        }
        // Each case then starts with no file, which is what the null case expects.
        RemoveFile();
    }
}

// optionsChanged is set so that fruitsbadge=1 is read. PlayTime 6 with AlwaysPlayAgain 0 shows
// that play-again stays off at 6.
TEST_F(LoadSettingsTest, ReadsTheFileTheOptionsDialogWrites)
{
    WriteFile(
        "[SPEED]\r\nPlaySpeed:=7\r\n"
        "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n"
        "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n"
        "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\Media\\ding.wav\r\n"
        "[GAME]\r\nclassic=0\r\nfruitsbadge=1\r\n");
    optionsChanged = 1;
    LoadSettings();
    EXPECT_EQ(playSpeed, 7);
    EXPECT_EQ(alwaysHint, 0);
    EXPECT_EQ(minimizeToTray, 1);
    EXPECT_EQ(alwaysOnTop, 0);
    EXPECT_EQ(alwaysPlayAgain, 0);
    EXPECT_EQ(playTime, 6);
    EXPECT_EQ(playSoundOnStart, 1);
    EXPECT_STREQ(soundFile, "D:\\Media\\ding.wav");
    EXPECT_EQ(classicMode, 0);
    EXPECT_EQ(fruitsBadge.load(), 1);
}

// A leading blank is skipped ("  4" reads 4) and trailing text is ignored ("7 fast" reads 7). 0,
// 11, 100 and negatives fall outside 1 to 10 and become 2.
TEST_F(LoadSettingsTest, PlaySpeedOutsideOneToTenBecomesTwo)
{
    struct Case { const char* stored; int expected; };
    const Case cases[] = {
        {"0", 2}, {"1", 1}, {"2", 2}, {"5", 5}, {"10", 10}, {"11", 2},
        {"-1", 2}, {"-3", 2}, {"100", 2}, {"7 fast", 7}, {"  4", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(std::string("[SPEED]\r\nPlaySpeed:=") + c.stored + "\r\n");
        // 9 is in range, so a result of 2 can only come from the range rule.
        playSpeed = 9;
        LoadSettings();
        EXPECT_EQ(playSpeed, c.expected);
    }
}

// alwaysPlayAgain starts at 7, so only the load can make it 0 or 1. A play time below 6, 0
// included, forces it to 1 whatever is stored. At 6 and above the stored flag is used: 0 stays 0
// and 9 becomes 1.
TEST_F(LoadSettingsTest, LimitedPlayTimeForcesPlayAgainOn)
{
    struct Case { const char* playTime; const char* playAgain; int expectedTime; uint8_t expectedAgain; };
    const Case cases[] = {
        {"3", "0", 3, 1},
        {"0", "0", 0, 1},
        {"5", "0", 5, 1},
        {"6", "0", 6, 0},
        {"7", "0", 7, 0},    // no range rule: used as read
        {"42", "0", 42, 0},
        {"6", "1", 6, 1},
        {"3", "1", 3, 1},
        {"6", "9", 6, 1},    // any non-zero flag is on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("PlayTime ") + c.playTime + ", AlwaysPlayAgain " + c.playAgain);
        WriteFile(std::string("[AUTO-PLAY]\r\nAlwaysPlayAgain:=") + c.playAgain +
                  "\r\nPlayTime:=" + c.playTime + "\r\n");
        alwaysPlayAgain = 7;
        LoadSettings();
        EXPECT_EQ(playTime, c.expectedTime);
        EXPECT_EQ(alwaysPlayAgain, c.expectedAgain);
    }
}

TEST_F(LoadSettingsTest, NegativePlayTimeCountsAsLimited)
{
    // However the platform reads a negative number (as itself or as 0), the
    // result is below 6 and play-again is forced on.
    WriteFile("[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=-1\r\n");
    LoadSettings();
    EXPECT_LT(playTime, 6);
    EXPECT_EQ(alwaysPlayAgain, 1);
}

// Ties each flag's section and key to its global, so one loop covers all seven flags.
struct FlagKey {
    const char* section;
    const char* key;
    uint8_t* value;     // null for fruitsBadge, which is atomic
};

// Reads through the pointer, or from the atomic when the pointer is null.
uint8_t ReadFlag(const FlagKey& k) { return k.value ? *k.value : fruitsBadge.load(); }

const FlagKey flagKeys[] = {
    {"GENERAL", "AlwaysHint:", &alwaysHint},
    {"GENERAL", "MinimizeToTray:", &minimizeToTray},
    {"GENERAL", "AlwaysOnTop:", &alwaysOnTop},
    {"AUTO-PLAY", "AlwaysPlayAgain:", &alwaysPlayAgain},
    {"SOUND", "PlaySoundOnStart2:", &playSoundOnStart},
    {"GAME", "classic", &classicMode},
    {"GAME", "fruitsbadge", nullptr},
};

// 5, 255 and 256 all read as 1, and "00" reads as 0. The value is reduced to on or off, not cut to
// a byte, because 256 cut to a byte would be 0. optionsChanged is on so that fruitsbadge is read
// too.
TEST_F(LoadSettingsTest, AnyNonZeroFlagIsOnAndStoredAsOne)
{
    struct Case { const char* stored; uint8_t expected; };
    const Case cases[] = {
        {"0", 0}, {"1", 1}, {"5", 1}, {"255", 1}, {"256", 1}, {"00", 0},
    };
    optionsChanged = 1;
    for (const FlagKey& k : flagKeys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.key) + "=" + c.stored);
            // Play time 6 keeps the play-again rule out of the way.
            std::string file = "[AUTO-PLAY]\r\nPlayTime:=6\r\n";
            // The AUTO-PLAY header already opens the file, so it is not written twice. The flag
            // line always follows the last header written.
            if (std::string(k.section) != "AUTO-PLAY")
                file += std::string("[") + k.section + "]\r\n";
            WriteFile(file + k.key + "=" + c.stored + "\r\n");
            LoadSettings();
            EXPECT_EQ(ReadFlag(k), c.expected);
        }
    }
}

// The stored fruitsbadge replaces fruitsBadge only when optionsChanged is 1; otherwise the value
// from before the load stays. The load never changes optionsChanged itself.
TEST_F(LoadSettingsTest, FruitGemFlagIsReadOnlyAfterOptionsOk)
{
    struct Case { const char* stored; uint8_t before; uint8_t changed; uint8_t expected; };
    const Case cases[] = {
        {"1", 0, 0, 0},   // start-up: the stored choice is not read
        {"1", 1, 0, 1},   // ... and the current value is kept
        {"0", 1, 0, 1},
        {"1", 0, 1, 1},   // after OK it is read
        {"0", 1, 1, 0},
        {"3", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", before " << int(c.before)
                                          << ", optionsChanged " << int(c.changed));
        WriteFile(std::string("[GAME]\r\nclassic=1\r\nfruitsbadge=") + c.stored + "\r\n");
        fruitsBadge = c.before;
        optionsChanged = c.changed;
        LoadSettings();
        EXPECT_EQ(fruitsBadge.load(), c.expected);
        EXPECT_EQ(optionsChanged, c.changed);
    }
}

TEST_F(LoadSettingsTest, KeysAreFoundOnlyWithTheirExactColon)
{
    // Each line stores a non-default value under a key one colon off from
    // the real one, so the default must apply.
    struct Case { const char* file; };
    const Case wrongKeys[] = {
        {"[SPEED]\r\nPlaySpeed=7\r\n"},
        {"[GENERAL]\r\nAlwaysHint=0\r\nMinimizeToTray=1\r\nAlwaysOnTop=0\r\n"},
        {"[AUTO-PLAY]\r\nAlwaysPlayAgain=0\r\nPlayTime=3\r\n"},
        {"[SOUND]\r\nPlaySoundOnStart2=1\r\nSoundFile=x.wav\r\nPlaySoundOnStart:=1\r\n"},
        {"[GAME]\r\nclassic:=0\r\nfruitsbadge:=1\r\n"},
        {"[SPEED:]\r\nPlaySpeed:=7\r\n"},
    };
    // optionsChanged is on and fruitsBadge starts at 1, so a wrongly matched fruitsbadge key would
    // leave 1 instead of the default 0.
    optionsChanged = 1;
    for (const Case& c : wrongKeys) {
        SCOPED_TRACE(c.file);
        WriteFile(c.file);
        SetAllAwayFromDefaults();
        fruitsBadge = 1;
        LoadSettings();
        ExpectDefaults();
        EXPECT_EQ(fruitsBadge.load(), 0);
    }

    // The same values under the exact keys are read; key and section names
    // match without regard to case, as the platform's ini calls do.
    WriteFile("[speed]\r\nplayspeed:=7\r\n[GAME]\r\nCLASSIC=0\r\n");
    LoadSettings();
    EXPECT_EQ(playSpeed, 7);
    EXPECT_EQ(classicMode, 0);
}

TEST_F(LoadSettingsTest, TextThatIsNoNumberReadsAsTheIntegerCallReadsIt)
{
    // The platform reads text that does not start with a number as 0; the
    // default is not used for it.
    WriteFile(
        "[SPEED]\r\nPlaySpeed:=fast\r\n"
        "[GENERAL]\r\nAlwaysHint:=yes\r\nMinimizeToTray:=on\r\nAlwaysOnTop:=true\r\n"
        "[AUTO-PLAY]\r\nAlwaysPlayAgain:=no\r\nPlayTime:=never\r\n"
        "[SOUND]\r\nPlaySoundOnStart2:=x1\r\n"
        "[GAME]\r\nclassic=classic\r\nfruitsbadge=Y\r\n");
    optionsChanged = 1;
    fruitsBadge = 1;
    LoadSettings();
    EXPECT_EQ(playSpeed, 2);        // 0, out of range
    EXPECT_EQ(alwaysHint, 0);
    EXPECT_EQ(minimizeToTray, 0);
    EXPECT_EQ(alwaysOnTop, 0);
    EXPECT_EQ(playTime, 0);
    EXPECT_EQ(alwaysPlayAgain, 1);  // forced on by play time 0
    EXPECT_EQ(playSoundOnStart, 0);
    EXPECT_EQ(classicMode, 0);
    EXPECT_EQ(fruitsBadge.load(), 0);
}

// Each file is malformed input: a 4096-byte generated pattern, a long line without newlines,
// broken headers, an embedded NUL, and a 100000-character line. No exact values are expected; only
// the rules must hold after the load.
TEST_F(LoadSettingsTest, GarbageFilesLoadWithoutHarm)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += (char)((i * 131 + 7) & 0xFF);
    std::string noNewlines(2000, '[');
    const std::string files[] = {
        binary,
        noNewlines,
        "=\r\n[\r\n]\r\n==\r\n[SPEED\r\nPlaySpeed:=5\r\n",
        "[SPEED]]\r\n=7\r\nPlaySpeed:\r\n:=\r\n",
        std::string("[SPEED]\r\nPlaySpeed:=3") + std::string(1, '\0') + "9\r\n",
        std::string(100000, 'x'),
    };
    for (const std::string& content : files) {
        SCOPED_TRACE(content.substr(0, 40));
        WriteFile(content);
        optionsChanged = 1;
        LoadSettings();
        EXPECT_GE(playSpeed, 1);
        EXPECT_LE(playSpeed, 10);
        // Play time is used as read, so only the play-again rule is checked, and only when it
        // applies.
        if (playTime < 6) {
            EXPECT_EQ(alwaysPlayAgain, 1);
        }
        for (const FlagKey& k : flagKeys)
            EXPECT_LE(ReadFlag(k), 1) << k.key;
    }
}

// Numbers at and past the 32-bit limits are stored under every key. AlwaysPlayAgain is stored as
// 0, so its value depends only on the play-time rule.
TEST_F(LoadSettingsTest, HugeNumbersKeepTheRules)
{
    const char* const huge[] = {
        "2147483647", "2147483648", "4294967295", "4294967296", "4294967298",
        "99999999999999999999999999", "-2147483648", "-99999999999999999999",
    };
    for (const char* number : huge) {
        SCOPED_TRACE(number);
        std::string file = std::string("[SPEED]\r\nPlaySpeed:=") + number + "\r\n[GENERAL]\r\n";
        file += std::string("AlwaysHint:=") + number + "\r\nMinimizeToTray:=" + number +
                "\r\nAlwaysOnTop:=" + number + "\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=" +
                number + "\r\n[SOUND]\r\nPlaySoundOnStart2:=" + number + "\r\nSoundFile:=" + number +
                "\r\n[GAME]\r\nclassic=" + number + "\r\nfruitsbadge=" + number + "\r\n";
        WriteFile(file);
        optionsChanged = 1;
        LoadSettings();
        EXPECT_GE(playSpeed, 1);
        EXPECT_LE(playSpeed, 10);
        // Play time is used as read; a value that reads as negative counts
        // as a limit and forces play-again on.
        EXPECT_EQ(alwaysPlayAgain, playTime < 6 ? 1 : 0);
        for (const FlagKey& k : flagKeys) {
            // alwaysPlayAgain is skipped because the check above already fixes its value.
            if (k.value != &alwaysPlayAgain) {
                EXPECT_LE(ReadFlag(k), 1) << k.key;
            }
        }
        // SoundFile is read as text, so each number comes back character for character.
        EXPECT_STREQ(soundFile, number);
    }
}

TEST_F(LoadSettingsTest, SoundFileIsReadAsPlainText)
{
    struct Case { const char* stored; const char* expected; };
    const Case cases[] = {
        {"ding.wav", "ding.wav"},
        {"sounds\\ding.wav", "sounds\\ding.wav"},
        {"D:\\My Media\\ding (2).wav", "D:\\My Media\\ding (2).wav"},
        {"  padded.wav  ", "padded.wav"},     // the platform trims blanks
        {"", ""},                             // an empty value is not the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(std::string("[SOUND]\r\nSoundFile:=") + c.stored + "\r\n");
        // before.wav differs from every case, including the empty one, so a read that did not
        // happen would show.
        soundFile = "before.wav";
        LoadSettings();
        EXPECT_STREQ(soundFile, c.expected);
    }
}

// A mark every 100 characters cycles through 20 letters from 'b', so index 0 is 'b', 100 is 'c'
// and 2000 is 'b' again. A shifted or wrong slice then fails the compare, and the value must be
// cut to 32766 characters.
TEST_F(LoadSettingsTest, SoundFileLongerThanTheBufferIsCut)
{
    std::string longName(40000, 'a');
    for (size_t i = 0; i < longName.size(); i += 100)
        longName[i] = (char)('b' + (i / 100) % 20);
    WriteFile("[SOUND]\r\nSoundFile:=" + longName + "\r\n[GAME]\r\nclassic=0\r\n");
    LoadSettings();
    ASSERT_EQ(soundFile.GetLength(), 32766);
    EXPECT_EQ(soundFile.str(), longName.substr(0, 32766));
    EXPECT_EQ(classicMode, 0) << "the keys after the long line are still read";
}

}  // namespace
