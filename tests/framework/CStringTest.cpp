/*
 * Exercises the framework's CString through formatting, printf-style conversions, bounds-checked
 * character access, copy independence, concatenation and comparison, clamped searching and
 * cutting, and writing through a raw buffer. Each test builds strings from literals and compares
 * them with gtest assertions, so a failure points at one behaviour of the string class.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/CString.h"

TEST(CStringFormat, FormatsTextsLongerThanAnyFixedBuffer)
{
    // The expected length is the 100000 characters plus ten more: "[" 1, "|" 1, "-42" 3, "|" 1,
    // "end" 3, "]" 1.
    const std::string big(100000, 'x');
    CString s;
    s.Format("[%s|%d|%s]", big.c_str(), -42, "end");
    ASSERT_EQ(s.GetLength(), 100000 + 10);
    EXPECT_EQ(std::string(s), "[" + big + "|-42|end]");

    // Growing a string by formatting into it keeps every earlier character.
    CString grown("start");
    for (int i = 0; i < 2000; ++i)
        grown.AppendFormat("%04d;", i);
    // Each "%04d;" adds five characters, so 5 + 2000 * 5 = 10005.
    EXPECT_EQ(grown.GetLength(), 5 + 2000 * 5);
    EXPECT_EQ(grown.Right(5), CString("1999;"));
    // Mid(5, 10) skips the five letters of "start" and takes the first two entries.
    EXPECT_EQ(grown.Mid(5, 10), CString("0000;0001;"));
}

TEST(CStringFormat, PrintfConversions)
{
    struct Case {
        const char* expected;
        CString made;
    };
    // A variadic lambda forwards its arguments to Format, so each case builds its string inline in
    // the table.
    auto fmt = [](const char* f, auto... args) {
        CString s;
        s.Format(f, args...);
        return s;
    };
    const Case cases[] = {
        {"Games: 0", fmt("Games: %d", 0)},
        {"HiScore: -7", fmt("HiScore: %d", -7)},
        {"Play Speed        7  ", fmt("Play Speed        %d  ", 7)},
        {"0x1f", fmt("0x%x", 31)},
        {"new_lett_12.bmp", fmt("%s%d.bmp", "new_lett_", 12)},
        {"", fmt("%s", "")},
        {"100%", fmt("%d%%", 100)},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.made, c.expected);
}

TEST(CStringAccess, PositionsOutsideTheStringThrowInvalidArgument)
{
    const CString s("abc");
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s[2], 'c');
    // Each bad position, from one before the start to 1 << 30, must throw from both GetAt and
    // operator[].
    for (int bad : {-1, 3, 4, 1 << 30}) {
        EXPECT_THROW(s.GetAt(bad), CInvalidArgException) << bad;
        EXPECT_THROW(s[bad], std::invalid_argument) << bad;
    }
    CString empty;
    // Even position 0 is out of range on an empty string.
    EXPECT_THROW(empty.GetAt(0), std::invalid_argument);
    CString w("xyz");
    EXPECT_THROW(w.SetAt(3, 'q'), CInvalidArgException);
    // A rejected SetAt leaves the string as it was.
    EXPECT_EQ(w, "xyz");
}

TEST(CStringValue, CopiesAreIndependent)
{
    CString a("11 dots....");
    CString b = a;
    b.SetAt(0, 'X');
    b += "!";
    EXPECT_EQ(a, "11 dots....");
    EXPECT_EQ(b, "X1 dots....!");
    a = b;
    b.Empty();
    EXPECT_EQ(a, "X1 dots....!");
    EXPECT_TRUE(b.IsEmpty());

    CString dots;
    for (int i = 0; i < 11; ++i)
        dots += '.';
    EXPECT_EQ(dots.GetLength(), 11);
    // CString('.', 11) repeats the character, so it must equal eleven single-character appends.
    EXPECT_EQ(dots, CString('.', 11));
}

TEST(CStringValue, ConcatenationAndComparison)
{
    CString dir("C:\\games");
    CString path = dir + "\\" + CString("Tessaly.wav");
    EXPECT_EQ(path, "C:\\games\\Tessaly.wav");
    EXPECT_EQ("a" + CString("b") + 'c', "abc");
    EXPECT_NE(CString("abc"), "abd");
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    // A null pointer constructs an empty string, not a crash.
    EXPECT_EQ(CString((const char*)nullptr), "");
    const char* raw = path;
    EXPECT_STREQ(raw, "C:\\games\\Tessaly.wav");
}

TEST(CStringPieces, SearchAndCutAreClampedToTheString)
{
    const CString s("Z:\\tmp\\Release\\x.exe");
    // Indexes in "Z:\tmp\Release\x.exe": the backslashes sit at 2, 6 and 14, and "Release" starts
    // at 7.
    EXPECT_EQ(s.ReverseFind('\\'), 14);
    EXPECT_EQ(s.Left(s.ReverseFind('\\')), "Z:\\tmp\\Release");
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.Find('\\', 3), 6);
    EXPECT_EQ(s.Find("Release"), 7);
    EXPECT_EQ(s.Find('#'), -1);
    // A start past the end gives -1 rather than throwing.
    EXPECT_EQ(s.Find('x', 100), -1);
    EXPECT_EQ(CString("none").ReverseFind('\\'), -1);

    struct Cut {
        CString got;
        const char* expected;
    };
    const CString t("abcdef");
    // Counts are clamped: negative or zero counts give "", counts past the end stop at the end,
    // and Mid(-2, 3) starts at 0 and gives "abc".
    const Cut cuts[] = {
        {t.Left(0), ""},   {t.Left(-3), ""},     {t.Left(99), "abcdef"}, {t.Right(2), "ef"},
        {t.Right(99), "abcdef"}, {t.Mid(4), "ef"}, {t.Mid(6), ""},       {t.Mid(-2, 3), "abc"},
        {t.Mid(2, 99), "cdef"},  {t.Mid(1, 0), ""},
    };
    for (const Cut& c : cuts)
        EXPECT_STREQ(c.got, c.expected);

    CString u("MiXed 1");
    EXPECT_EQ(u.MakeUpper(), "MIXED 1");
    EXPECT_EQ(u.MakeLower(), "mixed 1");
}

TEST(CStringBuffer, WritingThroughTheBufferSetsTheLength)
{
    CString s;
    char* p = s.GetBuffer(32767);
    strcpy(p, "Tessaly.wav");
    // With no argument ReleaseBuffer takes the length up to the terminating null, here 11.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 11);
    EXPECT_EQ(s, "Tessaly.wav");

    p = s.GetBuffer(4);   // at least the present length stays available
    p[3] = 'S';
    // An explicit length of 4 keeps "Tes" plus the written 'S'.
    s.ReleaseBuffer(4);
    EXPECT_EQ(s, "TesS");
}
