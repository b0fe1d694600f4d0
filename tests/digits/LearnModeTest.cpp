// Learn mode: glyphs that match no template exactly are saved once each as
// numbered BMP files, with one debug-log line each.
#include "digits/GlyphRenderer.h"
#include "digits/TextRecog.h"
#include "toolkit/ColourOps.h"
#include "toolkit/DebugLog.h"
#include "toolkit/ImageSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "NumberPictures.h"
#include "TestCanvas.h"
#include "TestGlyphs.h"
#include "TestPictures.h"

namespace {

// The debug log lives under the temporary folder: give this test program a
// folder of its own, so that no other program's log lines mix with ours.
class PrivateTempFolder : public testing::Environment {
public:
    void SetUp() override
    {
        // A child run by FirstReadingOfARunNumbersFromOne keeps the folder
        // its parent gave it.
        if (GetEnvironmentVariableA("DIGITS_TESTS_CHILD", nullptr, 0) != 0)
            return;
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        m_saved = temp;
        m_folder = m_saved + "digits_tests_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), nullptr);
        SetEnvironmentVariableA("TMP", m_folder.c_str());
        SetEnvironmentVariableA("TEMP", m_folder.c_str());
    }
    void TearDown() override
    {
        if (m_folder.empty())
            return;
        DeleteFileA((m_folder + "\\Korrindel\\DebugLog.txt").c_str());
        RemoveDirectoryA((m_folder + "\\Korrindel").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

private:
    std::string m_saved, m_folder;
};
testing::Environment* const kPrivateTemp = testing::AddGlobalTestEnvironment(new PrivateTempFolder);

std::string ModulePath()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

bool FileExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The log line expected for a glyph picture given as rows, white on black.
std::string ExpectedLine(const Rows& glyph, int number)
{
    HBITMAP bmp = MakeRowsBitmap(glyph, kWhite, kBlack);
    DWORD checksum = 0;
    ComputeBitmapChecksum(bmp, checksum);
    DeleteObject(bmp);
    std::string runs = ",";
    GlyphSignature sig = SignatureOfRows(glyph);
    for (size_t i = 0; i + 1 < sig.size(); ++i)
        runs += std::to_string(sig[i]) + ",";
    runs += "-1";
    char line[512];
    snprintf(line, sizeof line, "case 0x%x: return 'new lett %d' ; %s",
             static_cast<unsigned>(checksum), number, runs.c_str());
    return line;
}

// Width and height from a BMP file's header; false when it is no BMP.
bool BmpSize(const std::string& path, int* w, int* h)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return false;
    auto i32 = [&](size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    *w = i32(18);
    *h = i32(22);
    return true;
}

// Shapes that no template matches exactly, and their cut glyph pictures
// (one blank column each side, rows trimmed to the ink).
Rows Bordered(const Rows& ink)
{
    return Widen(ink, 1, 1, 0);
}
const Rows kBlock = {"###", "#.#", "###", "#.#", "###"};
Rows OneWithExtraPixel()
{
    Rows one = InkColumns(TemplateOf(FONT_KEY_TOKENS, '1').rows);
    one[8][0] = '#';
    return one;
}
Rows DotTemplate()
{
    return InkColumns(TemplateOf(FONT_KEY_TOKENS, '.').rows);
}

// Draws the shapes two columns apart from x = 20, tops at y = 20; returns
// the right edge of a region with a blank margin.
int DrawShapes(const std::vector<Rows>& shapes)
{
    TestCanvas& canvas = TestCanvas::Get();
    canvas.Fill(kBlack);
    int x = 20;
    for (const Rows& s : shapes) {
        canvas.Draw(x, 20, s, kWhite);
        x += static_cast<int>(s[0].size()) + 2;
    }
    return x;
}

std::string ReadLearning(int right, bool learn, bool trim = true)
{
    TestCanvas& canvas = TestCanvas::Get();
    EXPECT_TRUE(canvas.Show());
    TextRecog recog;
    recog.SetSource(GetDesktopWindow(), 0, 0, FONT_KEY_TOKENS);
    const int sx = canvas.ScreenX(), sy = canvas.ScreenY();
    return recog.ReadText(sx + 18, sy + 18, sx + right, sy + 32, kWhite, kBlack, learn, 25, 1, trim).str();
}

class LearnMode : public testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "digits_learn_" + std::to_string(GetCurrentProcessId()) + "_" +
                   std::to_string(GetTickCount());
        ASSERT_TRUE(CreateDirectoryA(m_folder.c_str(), nullptr));
        char cwd[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, cwd);
        m_savedCwd = cwd;
        ASSERT_TRUE(SetCurrentDirectoryA(m_folder.c_str()));

        // The dump files go where the program's path says; from a folder
        // without a capital R that is "unknown\" of the current directory.
        m_prefix = MakeDumpPrefix(ModulePath().c_str()).str();
        bool relative = m_prefix.find(':') == std::string::npos && m_prefix[0] != '\\';
        m_dumpDir = (relative ? m_folder + "\\" : std::string()) +
                    m_prefix.substr(0, m_prefix.size() - std::string("new_lett_").size());
        CreateDirectoryA(m_dumpDir.c_str(), nullptr);
    }

    void TearDown() override
    {
        SetCurrentDirectoryA(m_savedCwd.c_str());
        for (const std::string& f : m_made)
            DeleteFileA(f.c_str());
        RemoveDirectoryA(m_dumpDir.c_str());
        DeleteFileA((m_folder + "\\Korrindel\\DebugLog.txt").c_str());
        RemoveDirectoryA((m_folder + "\\Korrindel").c_str());
        RemoveDirectoryA((m_folder + "\\unknown").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    std::string DumpFile(int n)
    {
        std::string f = m_dumpDir + "new_lett_" + std::to_string(n) + ".bmp";
        m_made.push_back(f);
        return f;
    }

    std::string m_folder, m_savedCwd, m_prefix, m_dumpDir;
    std::vector<std::string> m_made;
};

TEST_F(LearnMode, EachDistinctUnknownGlyphIsDumpedOnce)
{
    const Rows one = InkColumns(TemplateOf(FONT_KEY_TOKENS, '1').rows);
    const std::vector<Rows> shapes = {kBlock, one, DotTemplate(), kBlock, OneWithExtraPixel()};
    const int right = DrawShapes(shapes);

    // Without learn mode nothing is written; the one-pixel-off '1' is a '1'.
    const int before = dumpCounter;
    const size_t known = dumpedChecksums.size();
    EXPECT_EQ(".1..1", ReadLearning(right, false));
    EXPECT_EQ(before, dumpCounter);
    EXPECT_EQ(known, dumpedChecksums.size());

    // Learn mode: exact matches only. The block (twice), the '.' template's
    // own shape and the one-pixel-off '1' read '.'; three distinct glyphs.
    EXPECT_EQ(".1...", ReadLearning(right, true));
    EXPECT_EQ(before + 3, dumpCounter);
    EXPECT_EQ(known + 3, dumpedChecksums.size());

    const std::vector<Rows> dumped = {Bordered(kBlock), Bordered(DotTemplate()), Bordered(OneWithExtraPixel())};
    for (int i = 0; i < 3; ++i) {
        int w = 0, h = 0;
        ASSERT_TRUE(BmpSize(DumpFile(before + 1 + i), &w, &h)) << before + 1 + i;
        EXPECT_EQ(static_cast<int>(dumped[static_cast<size_t>(i)][0].size()), w);
        EXPECT_EQ(static_cast<int>(dumped[static_cast<size_t>(i)].size()), std::abs(h));
    }
    EXPECT_FALSE(FileExists(DumpFile(before + 4)));

    std::vector<std::string> log = ReadLines(DebugLogPath());
    ASSERT_GE(log.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ExpectedLine(dumped[static_cast<size_t>(i)], before + 1 + i), log[log.size() - 3 + static_cast<size_t>(i)]);

    // The same glyphs again: nothing new, the counter stays.
    EXPECT_EQ(".1...", ReadLearning(right, true));
    EXPECT_EQ(before + 3, dumpCounter);
    EXPECT_EQ(log, ReadLines(DebugLogPath()));
}

TEST_F(LearnMode, GlyphWithInkOnlyInTheLastRowKeepsTheRegionsHeight)
{
    // The trim finds no ink above the last row, so the glyph is cut at the
    // full height of the region (rows 18 to 32): 15 rows, 3 + 2 columns.
    TestCanvas& canvas = TestCanvas::Get();
    canvas.Fill(kBlack);
    canvas.FillRect(30, 32, 3, 1, kWhite);
    const int before = dumpCounter;
    EXPECT_EQ(".", ReadLearning(40, true));
    ASSERT_EQ(before + 1, dumpCounter);
    int w = 0, h = 0;
    ASSERT_TRUE(BmpSize(DumpFile(before + 1), &w, &h));
    EXPECT_EQ(5, w);
    EXPECT_EQ(15, std::abs(h));
}

TEST_F(LearnMode, GlyphPictureIsCutToItsInkRowsOrToTheRegionsHeight)
{
    // The region spans rows 18 to 32 (15 rows), the shape's ink rows 20 to
    // 24; the picture always has one blank column on each side.
    const Rows shape = {"##", "#.", "##", ".#", "##"};
    struct Case {
        bool trim;
        int height;
    } cases[] = {{true, 5}, {false, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trim ? "trim" : "no trim");
        const int right = DrawShapes({shape});
        const int before = dumpCounter;
        EXPECT_EQ(".", ReadLearning(right, true, c.trim));
        ASSERT_EQ(before + 1, dumpCounter);
        int w = 0, h = 0;
        ASSERT_TRUE(BmpSize(DumpFile(before + 1), &w, &h));
        EXPECT_EQ(4, w);
        EXPECT_EQ(c.height, std::abs(h));
    }
}

TEST_F(LearnMode, RunTextOfTheTwoRowExample)
{
    const Rows glyph = {".##..", "....."};
    HBITMAP bmp = MakeRowsBitmap(glyph, kWhite, kBlack);
    TextRecog recog;
    const int before = dumpCounter;
    recog.DumpUnknownGlyph(bmp, kBlack, m_prefix.c_str());
    EXPECT_EQ(before + 1, dumpCounter);
    EXPECT_TRUE(FileExists(DumpFile(before + 1)));
    std::vector<std::string> log = ReadLines(DebugLogPath());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(ExpectedLine(glyph, before + 1), log.back());
    EXPECT_NE(std::string::npos, log.back().find(" ; ,1,2,2,0,5,0,-1"));
    EXPECT_EQ(0u, log.back().find("case 0x"));

    // The same picture once more: no file, no line, no number used.
    recog.DumpUnknownGlyph(bmp, kBlack, m_prefix.c_str());
    EXPECT_EQ(before + 1, dumpCounter);
    EXPECT_EQ(log, ReadLines(DebugLogPath()));
    DeleteObject(bmp);
}

TEST_F(LearnMode, MissingFolderStillUsesTheNumberAndLogs)
{
    const Rows glyph = {".#.#.", "..#..", ".#.#."};
    HBITMAP bmp = MakeRowsBitmap(glyph, kWhite, kBlack);
    TextRecog recog;
    const int before = dumpCounter;
    const std::string prefix = m_folder + "\\no such folder\\new_lett_";
    recog.DumpUnknownGlyph(bmp, kBlack, prefix.c_str());
    EXPECT_EQ(before + 1, dumpCounter);
    EXPECT_FALSE(FileExists(prefix + std::to_string(before + 1) + ".bmp"));
    EXPECT_EQ(ExpectedLine(glyph, before + 1), ReadLines(DebugLogPath()).back());
    DeleteObject(bmp);
}

TEST_F(LearnMode, PalettePicturesAreSavedOnceAndNotLogged)
{
    HBITMAP a = MakePaletteBitmap(4, 3, 1), b = MakePaletteBitmap(4, 3, 0);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    TextRecog recog;
    const std::vector<std::string> logBefore = ReadLines(DebugLogPath());
    const int before = dumpCounter;
    const bool seen = std::find(dumpedChecksums.begin(), dumpedChecksums.end(), 0xFFFFFFFFu) != dumpedChecksums.end();
    recog.DumpUnknownGlyph(a, kBlack, m_prefix.c_str());
    recog.DumpUnknownGlyph(b, kBlack, m_prefix.c_str());  // same checksum: every palette picture
    EXPECT_EQ(seen ? before : before + 1, dumpCounter);
    if (!seen) {
        EXPECT_TRUE(FileExists(DumpFile(before + 1)));
    }
    EXPECT_FALSE(FileExists(DumpFile(before + 2)));
    EXPECT_EQ(logBefore, ReadLines(DebugLogPath()));
    DeleteObject(a);
    DeleteObject(b);
}

TEST_F(LearnMode, SameOutputsInMemoryAndThroughBitmaps)
{
    // Noisy numbers in both fonts, white on black as the game draws them, so
    // that many glyphs match no template exactly and are dumped.
    struct Outputs {
        std::vector<std::string> texts, logLines, files;
        int counter = 0;
        std::vector<DWORD> checksums;
    };
    const HWND game = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    const int startCounter = dumpCounter;
    const std::vector<DWORD> startChecksums = dumpedChecksums;
    HBITMAP saved = lastCapture;
    auto run = [&](bool inMemory) {
        Outputs o;
        dumpCounter = startCounter;
        dumpedChecksums = startChecksums;
        const size_t logBefore = ReadLines(DebugLogPath()).size();
        testimg::Random rnd(11);
        for (int k = 0; k < 40; ++k) {
            const int key = k % 2 ? FONT_KEY_SCORE : FONT_KEY_TOKENS;
            RECT box;
            const testimg::Picture p = NumberPicture(rnd, key, kWhite, kBlack, &box);
            lastCapture = testimg::MakeScreenBitmap(p);
            TextRecog recog;
            recog.SetSource(game, 0, 0, key);
            const RECT r = {box.left - 2, box.top - 2, box.right + 2, box.bottom + 3};
            const bool trim = k % 5 != 0;
            o.texts.push_back(inMemory ? recog.ReadText(r.left, r.top, r.right, r.bottom, kWhite, kBlack, true, 25, 1,
                                                        trim).str()
                                       : recog.ReadTextFromBitmaps(r.left, r.top, r.right, r.bottom, kWhite, kBlack,
                                                                   true, 25, 1, trim, m_prefix.c_str()).str());
            DeleteObject(lastCapture);
        }
        const std::vector<std::string> log = ReadLines(DebugLogPath());
        o.logLines.assign(log.begin() + static_cast<std::ptrdiff_t>(std::min(logBefore, log.size())), log.end());
        for (int n = startCounter + 1; n <= dumpCounter; ++n) {
            std::ifstream in(DumpFile(n), std::ios::binary);
            o.files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            DeleteFileA(DumpFile(n).c_str());
        }
        o.counter = dumpCounter;
        o.checksums = dumpedChecksums;
        return o;
    };
    const Outputs inMemory = run(true), plain = run(false);
    lastCapture = saved;
    EXPECT_EQ(plain.texts, inMemory.texts);
    EXPECT_EQ(plain.counter, inMemory.counter);
    EXPECT_EQ(plain.checksums, inMemory.checksums);
    EXPECT_EQ(plain.logLines, inMemory.logLines);
    ASSERT_EQ(plain.files.size(), inMemory.files.size());
    for (size_t i = 0; i < plain.files.size(); ++i) {
        EXPECT_FALSE(plain.files[i].empty()) << i;
        EXPECT_TRUE(plain.files[i] == inMemory.files[i]) << "dump file " << startCounter + 1 + static_cast<int>(i);
    }
    EXPECT_GE(inMemory.counter - startCounter, 10);  // the comparison saw many dumps
    EXPECT_EQ(static_cast<size_t>(inMemory.counter - startCounter), inMemory.logLines.size());
}

// Run in a fresh process by the test below: the first learn-mode reading of
// a run numbers its files from 1.
TEST(LearnModeChild, DISABLED_FirstReadingOfARun)
{
    ASSERT_EQ(0, dumpCounter);
    const Rows one = InkColumns(TemplateOf(FONT_KEY_TOKENS, '1').rows);
    int right = DrawShapes({kBlock, DotTemplate(), one, OneWithExtraPixel()});
    EXPECT_EQ("..1.", ReadLearning(right, true));
    EXPECT_EQ(3, dumpCounter);
}

TEST_F(LearnMode, FirstReadingOfARunNumbersFromOne)
{
    // The child writes its log under its own temporary folder.
    TestCanvas::Get().Hide();
    std::string cmd = "\"" + ModulePath() +
                      "\" --gtest_filter=LearnModeChild.DISABLED_FirstReadingOfARun --gtest_also_run_disabled_tests";
    char oldTmp[MAX_PATH] = "", oldTemp[MAX_PATH] = "";
    GetEnvironmentVariableA("TMP", oldTmp, MAX_PATH);
    GetEnvironmentVariableA("TEMP", oldTemp, MAX_PATH);
    SetEnvironmentVariableA("TMP", m_folder.c_str());
    SetEnvironmentVariableA("TEMP", m_folder.c_str());
    SetEnvironmentVariableA("DIGITS_TESTS_CHILD", "1");
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  m_folder.c_str(), &si, &pi);
    SetEnvironmentVariableA("TMP", oldTmp[0] ? oldTmp : nullptr);
    SetEnvironmentVariableA("TEMP", oldTemp[0] ? oldTemp : nullptr);
    SetEnvironmentVariableA("DIGITS_TESTS_CHILD", nullptr);
    ASSERT_TRUE(started);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 120000));
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(0u, code);

    const std::vector<Rows> dumped = {Bordered(kBlock), Bordered(DotTemplate()), Bordered(OneWithExtraPixel())};
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(FileExists(DumpFile(n))) << n;
    EXPECT_FALSE(FileExists(DumpFile(4)));
    std::vector<std::string> log = ReadLines(m_folder + "\\Korrindel\\DebugLog.txt");
    ASSERT_EQ(3u, log.size());
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(ExpectedLine(dumped[static_cast<size_t>(n - 1)], n), log[static_cast<size_t>(n - 1)]);
}

}  // namespace
