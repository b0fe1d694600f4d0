/*
 * Implements CString's out-of-line members on top of its std::string. Character access is
 * bounds-checked and throws CInvalidArgException. Format and AppendFormat both go through FormatV,
 * which measures the output with one vsnprintf pass before writing it. Pieces clamp their counts
 * to the string, and searches return -1 when nothing matches. GetBuffer hands out writable
 * storage, and ReleaseBuffer afterwards fixes the length of what was written there.
 */
#include "framework/CString.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <vector>

CString::CString(const char* text, int length)
{
    // A null text or a length of zero or less leaves the string empty.
    if (text && length > 0)
        m_text.assign(text, (size_t)length);
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        throw CInvalidArgException("CString: position outside the string");
    return m_text[(size_t)index];
}

void CString::SetAt(int index, char ch)
{
    if (index < 0 || index >= GetLength())
        throw CInvalidArgException("CString: position outside the string");
    m_text[(size_t)index] = ch;
}

void CString::FormatV(const char* format, va_list args)
{
    if (!format)
        throw CInvalidArgException("CString::Format: null format");
    // The first vsnprintf consumes its list, so it works on a copy and args stays usable for the
    // second pass.
    va_list probe;
    va_copy(probe, args);
    char small[256];
    int needed = vsnprintf(small, sizeof small, format, probe);
    va_end(probe);
    if (needed < 0)
        throw CInvalidArgException("CString::Format: invalid format");
    // The 256 bytes include the terminator, so output of up to 255 characters fits. For 300
    // characters, needed is 300 and the vector gets 301 bytes.
    if ((size_t)needed < sizeof small) {
        m_text.assign(small, (size_t)needed);
        return;
    }
    std::vector<char> big((size_t)needed + 1);
    vsnprintf(big.data(), big.size(), format, args);
    m_text.assign(big.data(), (size_t)needed);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // va_end must run even when FormatV throws on a null or invalid format, so the list is ended
    // and the exception rethrown.
    try {
        FormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatting into a separate string leaves this one unchanged if the format throws.
    CString tail;
    va_list args;
    va_start(args, format);
    try {
        tail.FormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    m_text += tail.m_text;
}

int CString::Compare(const char* text) const
{
    return strcmp(m_text.c_str(), text ? text : "");
}

int CString::CompareNoCase(const char* text) const
{
    return _stricmp(m_text.c_str(), text ? text : "");
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_text.substr(0, (size_t)count));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(m_text.substr(m_text.size() - (size_t)count));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Only the start is clamped, not the count. Mid(-2, 3) on "abcdef" gives "abc".
    if (first < 0)
        first = 0;
    if (first >= GetLength() || count <= 0)
        return CString();
    return CString(m_text.substr((size_t)first, (size_t)count));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_text.find(ch, (size_t)start);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the char overload, start may equal the length, so an empty sub matches at the end:
    // Find("", 3) on "abc" gives 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = m_text.find(sub, (size_t)start);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::ReverseFind(char ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : (int)at;
}

CString& CString::MakeUpper()
{
    // The cast to unsigned char keeps bytes above 127 out of toupper's negative, undefined range.
    for (char& c : m_text)
        c = (char)toupper((unsigned char)c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_text)
        c = (char)tolower((unsigned char)c);
    return *this;
}

char* CString::GetBuffer(int minLength)
{
    // GetBuffer never shrinks the string, so a smaller minLength keeps the current contents.
    if (minLength > GetLength())
        m_text.resize((size_t)minLength);
    // std::string keeps a terminator after size() characters, so the caller
    // may write minLength characters plus the terminator.
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // With -1, the length becomes that up to the first zero byte. A newLength beyond the current
    // length does not grow the string.
    if (newLength < 0)
        newLength = (int)strlen(m_text.c_str());
    if (newLength < GetLength())
        m_text.resize((size_t)newLength);
    m_text.shrink_to_fit();
}
