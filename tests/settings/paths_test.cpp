/*
 * Tests GetAppDirectory and MakeFullPath. GetAppDirectory must equal the module path up to its
 * last backslash, without that backslash. In MakeFullPath the base is normalised: slashes become
 * backslashes, runs of separators collapse to one (a leading pair included), and a trailing
 * separator is dropped before one backslash is added. The name is appended as given unless it
 * starts with a drive letter and a colon, in which case it alone is the result. Results are not
 * limited to MAX_PATH.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/Paths.h"

namespace {

// The folder plus one backslash must be a prefix of the module path, and no backslash may follow
// it, so the folder is exactly the executable's parent. The file name pins the test to the
// settings_tests.exe binary.
TEST(GetAppDirectory, IsTheExecutablesFolderWithoutTrailingBackslash)
{
    std::string module = GetModulePath().str();
    std::string folder = GetAppDirectory().str();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    ASSERT_GT(module.size(), folder.size());
    EXPECT_EQ(module.substr(0, folder.size() + 1), folder + "\\");
    EXPECT_EQ(module.find('\\', folder.size() + 1), std::string::npos);
    EXPECT_EQ(module.substr(folder.size() + 1), "settings_tests.exe");
}

TEST(MakeFullPath, ResolvesNamesAgainstTheBaseFolder)
{
    struct Case { const char* base; const char* name; const char* expected; };
    const Case cases[] = {
        {"C:\\Tools", "Tessaly.wav", "C:\\Tools\\Tessaly.wav"},
        {"C:\\Tools\\", "Tessaly.wav", "C:\\Tools\\Tessaly.wav"},
        {"C:/Tools//", "a.wav", "C:\\Tools\\a.wav"},
        {"C:\\\\Tools\\\\\\", "a.wav", "C:\\Tools\\a.wav"},
        {"C:/Tools\\/Sub", "a.wav", "C:\\Tools\\Sub\\a.wav"},
        {"C:\\Tools", "sounds\\a.wav", "C:\\Tools\\sounds\\a.wav"},
        {"C:\\Tools", "sounds/a.wav", "C:\\Tools\\sounds/a.wav"},   // the name is not normalised
        {"C:\\Tools", "..\\a.wav", "C:\\Tools\\..\\a.wav"},
        {"C:\\Tools", "D:\\Media\\a.wav", "D:\\Media\\a.wav"},
        {"C:\\Tools", "d:/media//a.wav", "d:/media//a.wav"},
        {"C:\\Tools", "D:a.wav", "D:a.wav"},
        {"C:\\Tools", "\\Media\\a.wav", "C:\\Tools\\\\Media\\a.wav"},
        {"C:\\Tools", "", "C:\\Tools\\"},
        {"C:\\Tools", "a", "C:\\Tools\\a"},
        {"C:\\Tools", "a.b.wav", "C:\\Tools\\a.b.wav"},
        {"C:\\Tools", ".wav", "C:\\Tools\\.wav"},
        {"C:\\My Tools", "my sound.wav", "C:\\My Tools\\my sound.wav"},
        {"\\\\server\\share", "a.wav", "\\server\\share\\a.wav"},  // a leading pair is reduced too
        {"Tools", "a.wav", "Tools\\a.wav"},
        {"", "a.wav", "\\a.wav"},
        {"", "", "\\"},
        {"Z:\\tmp\\x", "Tessaly.wav", "Z:\\tmp\\x\\Tessaly.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "base \"" << c.base << "\" name \"" << c.name << "\"");
        // The base is its own CString, and the second check shows it keeps its text even when the
        // result is normalised.
        CString base(c.base);
        EXPECT_STREQ(MakeFullPath(base, c.name), c.expected);
        EXPECT_STREQ(base, c.base) << "the caller's base is left alone";
    }
    // A null name acts like an empty one and gives the base with a trailing backslash.
    EXPECT_STREQ(MakeFullPath("C:\\Tools", nullptr), "C:\\Tools\\");
}

// Bases and names past MAX_PATH are joined in full. The longest case is 283 + 1 + 300 + 1 + 300 =
// 885 characters.
TEST(MakeFullPath, LongNamesAreNotCut)
{
    const std::string longFolder(300, 'f');
    const std::string longFile(300, 'n');
    const std::string longBase = "C:\\" + std::string(280, 'b');
    struct Case { std::string base; std::string name; std::string expected; };
    const Case cases[] = {
        {"C:\\Tools", longFile + ".wav", "C:\\Tools\\" + longFile + ".wav"},
        {"C:\\Tools", longFolder + "\\a.wav", "C:\\Tools\\" + longFolder + "\\a.wav"},
        {longBase, "a.wav", longBase + "\\a.wav"},
        {longBase, longFolder + "\\" + longFile, longBase + "\\" + longFolder + "\\" + longFile},
        {"C:\\Tools", "D:\\" + longFolder + "\\a.wav", "D:\\" + longFolder + "\\a.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.base.size() << " / " << c.name.size());
        EXPECT_EQ(MakeFullPath(c.base.c_str(), c.name.c_str()).str(), c.expected);
    }
}

}  // namespace
