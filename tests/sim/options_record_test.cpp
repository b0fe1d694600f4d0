// The stand-in's options (command line and scenario file) and its JSON lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/Options.h"
#include "sim/Record.h"

namespace {

using sim::Options;
using sim::Screen;
using sim::WindowMode;

// The arguments mix "--name value" and "--name=value" forms, and the bare flags --fixed,
// --panel-left and --vary take no value and turn their bool on.
TEST(SimOptions, CommandLineSetsEveryKindOfValue) {
    Options o;
    std::string err;
    std::vector<std::string> args = {"--seed", "99", "--window=chrome", "--start", "gameover", "--fixed",
                                     "--score", "12345", "--tokens=7", "--panel-left", "--moves", "5",
                                     "--interstitials", "inter2,list,inter5", "--record", "C:\\x y\\r.jsonl",
                                     "--quit-after", "2500", "--vary"};
    ASSERT_TRUE(sim::ParseArguments(o, args, err)) << err;
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.window, WindowMode::Chrome);
    EXPECT_EQ(o.start, Screen::GameOver);
    EXPECT_TRUE(o.fixed);
    EXPECT_EQ(o.score, 12345);
    EXPECT_EQ(o.tokens, 7);
    EXPECT_TRUE(o.panelAtLeft);
    // --second-rects is not given, so this checks that the field stays false when no option sets
    // it.
    EXPECT_FALSE(o.secondRects);
    EXPECT_EQ(o.moves, 5);
    EXPECT_EQ(o.interstitials, (std::vector<Screen>{Screen::Inter2, Screen::List, Screen::Inter5}));
    // The quoted value keeps its backslashes and inner space unchanged, as it arrives as one
    // argument.
    EXPECT_EQ(o.record, "C:\\x y\\r.jsonl");
    EXPECT_EQ(o.quitAfterMs, 2500);
    EXPECT_TRUE(o.vary);
}

// Each case parses into a fresh Options, and only a key phrase of the error is matched, so the
// rest of the message may be worded freely.
TEST(SimOptions, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* inMessage;
    } cases[] = {
        {{"--nonsense", "1"}, "unknown option"},
        {{"--seed"}, "missing value"},
        {{"--seed", "-3"}, "bad value"},
        {{"--moves", "0"}, "bad value"},
        {{"--moves", "12x"}, "bad value"},
        {{"--window", "firefox"}, "bad value"},
        {{"--start", "nowhere"}, "bad value"},
        {{"--interstitials", "inter1,board"}, "bad value"},
        {{"--board", "123"}, "bad value"},
        {{"--flags", std::string(64, 'x')}, "bad value"},
        {{"--list-copies", "3"}, "bad value"},
        {{"plain"}, "not an option"},
        {{"--scenario", "Z:\\no\\such\\file.txt"}, "cannot read"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        // The first argument is streamed into the failure message to tell the cases apart.
        EXPECT_FALSE(sim::ParseArguments(o, c.args, err)) << c.args[0];
        EXPECT_NE(err.find(c.inMessage), std::string::npos) << c.args[0] << ": " << err;
    }
}

// The file uses CRLF line ends, a whole-line comment, a trailing comment after a value, a blank
// line and optional spaces around '=', so the scenario parser must accept all of them.
TEST(SimOptions, ScenarioFileThenCommandLineOverride) {
    const char* path = "sim_scenario_test.txt";
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("# a test scenario\r\nseed = 5\r\nwindow = edge   # browser\r\n\r\nstart=list\r\n"
               "list-copies = 2\r\ninterstitials = none\r\nsecond-rects = yes\r\n", f);
    std::fclose(f);
    Options o;
    std::string err;
    // Arguments after --scenario override the file: seed is 5 in the file and 6 after parsing.
    ASSERT_TRUE(sim::ParseArguments(o, {"--scenario", path, "--seed", "6"}, err)) << err;
    EXPECT_EQ(o.seed, 6u);
    EXPECT_EQ(o.window, WindowMode::Edge);
    EXPECT_EQ(o.start, Screen::List);
    EXPECT_EQ(o.listCopies, 2);
    // "none" gives an empty interstitial list rather than being refused as an unknown screen name.
    EXPECT_TRUE(o.interstitials.empty());
    EXPECT_TRUE(o.secondRects);
    std::remove(path);

    Options bad;
    EXPECT_FALSE(sim::ParseScenario(bad, "seed = 1\nzoom = 5000\n", err));
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
}

TEST(SimOptions, ShippedScenariosAreValid) {
    for (const char* name : {"demo-chrome.txt", "blitz-edge.txt", "board-fixed.txt"}) {
        // KORRSIM_SCENARIO_DIR comes from the build, so the shipped files are read where they are
        // kept.
        std::string path = std::string(KORRSIM_SCENARIO_DIR) + "/" + name;
        if (path[0] == '/') path = "Z:" + path;
        Options o;
        std::string err;
        EXPECT_TRUE(sim::ParseArguments(o, {"--scenario", path}, err)) << name << ": " << err;
    }
}

TEST(SimOptions, EveryScreenNameRoundTrips) {
    for (Screen s : {Screen::Title, Screen::Inter1, Screen::Inter2, Screen::Inter3, Screen::Inter5, Screen::List,
                     Screen::ModeChoice, Screen::Board, Screen::GameOver}) {
        // back starts as Title, so the Title round trip passes only if ScreenFromName also returns
        // true.
        Screen back = Screen::Title;
        ASSERT_TRUE(sim::ScreenFromName(sim::ScreenName(s), back)) << sim::ScreenName(s);
        EXPECT_EQ(back, s);
    }
}

// Double quotes group spaces, \" inside quotes yields a literal quote, a backslash not before a
// quote stays as it is, "" yields an empty argument, and an empty line yields no arguments.
TEST(SimOptions, CommandLineSplitsLikeTheRuntime) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"  --a  b ", {"--a", "b"}},
        {"--record \"Z:\\tmp\\a b.jsonl\" --seed 3", {"--record", "Z:\\tmp\\a b.jsonl", "--seed", "3"}},
        {"--title \"say \\\"hi\\\"\"", {"--title", "say \"hi\""}},
        {"C:\\dir\\ \"\"", {"C:\\dir\\", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(sim::SplitCommandLine(c.line), c.args) << c.line;
}

TEST(SimRecord, LinesAreJsonWithEscapedText) {
    sim::JsonLine j("click");
    // Add returns the JsonLine so calls chain; numbers and bools are written bare, strings quoted
    // and escaped, and AddRaw inserts its text unchanged.
    j.Add("x", 12).Add("hit", "play_again").Add("ok", true).Add("path", "C:\\a \"b\"\n").AddRaw("p", "[1,2]");
    EXPECT_EQ(j.Text(),
              "{\"event\":\"click\",\"x\":12,\"hit\":\"play_again\",\"ok\":true,"
              "\"path\":\"C:\\\\a \\\"b\\\"\\n\",\"p\":[1,2]}");
    EXPECT_EQ(sim::JsonLine::Quote(std::string("\x01\xe9", 2)), "\"\\u0001\\u00e9\"");

    const char* path = "sim_record_test.jsonl";
    {
        sim::Record r;
        ASSERT_TRUE(r.Open(path));
        r.Write(sim::JsonLine("one"));
        sim::JsonLine two("two");
        two.Add("n", -5);
        r.Write(two);
    }
    FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    char buf[256] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // Each Write adds exactly one line ending in "\n", in call order.
    EXPECT_EQ(std::string(buf, n), "{\"event\":\"one\"}\n{\"event\":\"two\",\"n\":-5}\n");
    std::remove(path);

    sim::Record nowhere;
    // Open fails when the folder does not exist.
    EXPECT_FALSE(nowhere.Open("Z:\\no\\such\\dir\\r.jsonl"));
    nowhere.Write(sim::JsonLine("dropped"));  // no file: nothing happens
}

}  // namespace
