// Narrow (ANSI) text string with value semantics.
//
// Copies are independent: changing one never changes another.  Errors:
//  - GetAt / operator[] / SetAt outside 0 .. GetLength()-1 throw
//    CInvalidArgException, which derives from std::invalid_argument;
//  - an allocation failure throws std::bad_alloc.
// A CString cannot be passed through "..." (the compiler refuses it): pass
// (const char*)s or s.GetString() to Format and printf-style calls.
#pragma once

#include <windows.h>
#include <stdarg.h>
#include <stdexcept>
#include <string>

#if defined(__GNUC__)
#define KORR_PRINTF_CHECK(fmt, args) __attribute__((format(__MINGW_PRINTF_FORMAT, fmt, args)))
#else
#define KORR_PRINTF_CHECK(fmt, args)
#endif

// The framework's invalid-argument exception (string positions and the like).
class CInvalidArgException : public std::invalid_argument {
public:
    explicit CInvalidArgException(const char* what) : std::invalid_argument(what) {}
};

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length);
    explicit CString(char ch, int repeat = 1) : m_text(repeat > 0 ? (size_t)repeat : 0, ch) {}
    CString(const std::string& text) : m_text(text) {}

    CString& operator=(const char* text) { m_text = text ? text : ""; return *this; }
    CString& operator=(char ch) { m_text.assign(1, ch); return *this; }

    // Length and content
    int GetLength() const { return (int)m_text.size(); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    // Characters; a position outside the string throws CInvalidArgException.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    // printf-style formatting into this string; any length.
    void Format(const char* format, ...) KORR_PRINTF_CHECK(2, 3);
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) KORR_PRINTF_CHECK(2, 3);

    // Concatenation
    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const char* text) { if (text) m_text += text; return *this; }
    CString& operator+=(char ch) { m_text += ch; return *this; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    // Comparison (byte-wise, case-sensitive)
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    // Pieces.  Counts and positions are clamped to the string.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    // Position of the first match at or after start, or -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    // Position of the last occurrence of ch, or -1.
    int ReverseFind(char ch) const;
    CString& MakeUpper();
    CString& MakeLower();

    // Direct writing into the string's storage: GetBuffer(n) gives room for
    // at least n characters and a terminator; ReleaseBuffer(-1) then sets
    // the length to that of the zero-terminated text written there
    // (ReleaseBuffer(n) to exactly n), and so also shrinks the storage.
    char* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string m_text;
};
