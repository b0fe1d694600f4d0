#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/DebugLog.h"

namespace {

std::string ReadAll(const char* path) {
    std::ifstream in(path);  // text mode: CRLF becomes \n
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(DebugLogFile, FirstLineOfARunStartsANewLog) {
    const std::string path = DebugLogPath();
    EXPECT_NE(path.find("\\Korrindel\\DebugLog.txt"), std::string::npos) << path;

    // A log left by an earlier run.
    debugLogFirstUse = true;
    DebugLog("%s", "previous run");
    ASSERT_FALSE(debugLogFirstUse);
    EXPECT_EQ(ReadAll(path.c_str()), "previous run\n");

    debugLogFirstUse = true;  // as in a new process
    DebugLog("first %d", 1);
    DebugLog("second %s %05.1f", "x", 2.25);
    EXPECT_EQ(ReadAll(path.c_str()), "first 1\nsecond x 002.2\n");
}

TEST(DebugLogFile, OverlongLineIsCut) {
    debugLogFirstUse = true;
    const std::string big(100000, 'q');
    DebugLog("%s%s", big.c_str(), "tail");
    DebugLog("after");
    const std::string text = ReadAll(DebugLogPath());
    EXPECT_EQ(text, std::string(65535, 'q') + "\nafter\n");
}
