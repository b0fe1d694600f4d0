/*
 * Turns a screen rectangle's glyphs into characters. ReadText grabs the region's pixels once and
 * keys them with KeyedPicture. It then repeats a cycle: find a glyph's bounding blank columns,
 * trim it to its ink rows if asked, build its signature and match it against the font in fontKey.
 * When the pixels cannot be grabbed, ReadTextFromBitmaps does the same work through GDI bitmaps,
 * GetPixel and crops. In learn mode, glyphs that read '.' are dumped, and dumpCounter and
 * dumpedChecksums persist across calls so each distinct glyph is written once per run.
 */
#include "digits/TextRecog.h"

#include <mbstring.h>

#include <algorithm>
#include <cstdint>

#include "digits/KeyedPicture.h"
#include "toolkit/ColourOps.h"
#include "toolkit/CxImage.h"
#include "toolkit/DebugLog.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/RegionPixels.h"

int dumpCounter = 0;
std::vector<DWORD> dumpedChecksums;

CString MakeDumpPrefix(const char* programPath)
{
    // A null path is treated as empty, which leaves the prefix as just the relative
    // "unknown\new_lett_".
    std::string path = programPath ? programPath : "";
    const unsigned char* p = reinterpret_cast<const unsigned char*>(path.c_str());
    // _mbsrchr scans by multibyte character, so a trail byte that happens to equal 'R' is not
    // taken as the cut point.
    const unsigned char* r = _mbsrchr(p, 'R');
    path.resize(r ? static_cast<size_t>(r - p) : 0);
    path += "unknown\\";
    CString prefix;
    prefix.Format("%snew_lett_", path.c_str());
    return prefix;
}

bool BuildGlyphSignature(const CxImage& image, COLORREF backColour, GlyphSignature& signature)
{
    signature.clear();
    long width = image.GetWidth(), height = image.GetHeight();
    // Only 24-bit true-colour pictures have the three-byte pixels the lambda below reads.
    if (!image.IsValid() || image.IsIndexed() || image.GetBpp() != 24 || width <= 0 || height <= 0)
        return false;
    const BYTE backB = GetBValue(backColour), backG = GetGValue(backColour), backR = GetRValue(backColour);
    signature.reserve(static_cast<size_t>(height) * 4 + 1);
    for (long y = 0; y < height; ++y) {
        // CxImage stores rows bottom-up, so row y from the top is buffer row height-1-y.
        const BYTE* px = image.GetBits(static_cast<unsigned int>(height - 1 - y));
        if (!px) {
            // Dropping the partial rows keeps the rule that a false return always leaves the
            // signature empty.
            signature.clear();
            return false;
        }
        AppendSignatureRow(signature, static_cast<int>(width), [&](int x) {
            const BYTE* p = px + 3 * x;
            // Bytes are blue, green, red; a pixel is background only when all three match exactly,
            // so a near-background pixel counts as ink.
            return !(p[0] == backB && p[1] == backG && p[2] == backR);
        });
    }
    signature.push_back(SIGNATURE_END);
    return true;
}

namespace {

// Whether a column of the picture selected into dc holds a pixel of colour.
bool ColumnHasInk(HDC dc, int x, int height, COLORREF colour)
{
    for (int y = 0; y < height; ++y)
        if (GetPixel(dc, x, y) == colour)
            return true;
    return false;
}

// A memory DC with a picture selected into it while it lives.
class PictureDc {
public:
    // The previously selected object is restored before DeleteDC, so the picture is no longer
    // selected into a DC and the caller can delete it. Copying is disabled so the DC is never
    // deleted twice.
    explicit PictureDc(HBITMAP picture)
        : m_dc(CreateCompatibleDC(nullptr)), m_old(SelectObject(m_dc, picture)) {}
    ~PictureDc()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    PictureDc(const PictureDc&) = delete;
    PictureDc& operator=(const PictureDc&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

TextRecog::TextRecog() : m_hSource(nullptr), m_origin{0, 0}, fontKey(0) {}

TextRecog::~TextRecog() {}

void TextRecog::SetSource(HWND window, int originX, int originY, int key)
{
    m_hSource = window;
    m_origin.x = originX;
    m_origin.y = originY;
    fontKey = key;
}

int TextRecog::FindGlyphStart(HBITMAP picture, int left, int top, int right, int bottom,
                              int from, COLORREF textColour)
{
    // The rectangle is inclusive: left 10, right 19 gives 10 columns.
    const int width = right - left + 1, height = bottom - top + 1;
    PictureDc dc(picture);
    // A glyph already under `from` is skipped. Example from 0: ink, ink, blank, blank, ink sets
    // passedBlank at 2 and returns 3.
    bool passedBlank = false;
    for (int x = from; x < width; ++x) {
        bool ink = ColumnHasInk(dc, x, height, textColour);
        if (!passedBlank) {
            if (!ink)
                passedBlank = true;
        } else if (ink) {
            return x - 1;
        }
    }
    return -1;
}

int TextRecog::FindGlyphEnd(HBITMAP picture, int left, int top, int right, int bottom,
                            int from, COLORREF textColour)
{
    const int width = right - left + 1, height = bottom - top + 1;
    PictureDc dc(picture);
    for (int x = from; x < width; ++x)
        if (!ColumnHasInk(dc, x, height, textColour))
            return x;
    return -1;
}

namespace {

// The dump prefix for the running program.
CString ProgramDumpPrefix()
{
    char modulePath[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
    modulePath[MAX_PATH - 1] = '\0';
    return MakeDumpPrefix(modulePath);
}

// Where the search for the glyph after the one from start to end begins: the
// closing blank column with step 1. Never back at this glyph's start, or the
// same glyph would be read again and again.
int NextGlyphSearch(int start, int end, int step, int width)
{
    // The sum is taken in long long so a huge step cannot overflow. Example: start 3, end 9, step
    // 1 gives 9, the closing blank, which can serve as the blank before the next glyph. A step
    // past the width clamps to width, so the next FindGlyphStart finds nothing and reading stops.
    long long next = static_cast<long long>(end) + step - 1;
    if (next <= start)
        next = start + 1;
    if (next > width)
        next = width;
    return static_cast<int>(next);
}

}  // namespace

CString TextRecog::ReadText(int left, int top, int right, int bottom, COLORREF textColour,
                            COLORREF backColour, bool learn, int tolerance, int step,
                            bool trimVertically)
{
    // The prefix is built once per call, before any dump needs it.
    const CString dumpPrefix = ProgramDumpPrefix();
    korr::RegionPixels pixels;
    if (!korr::GrabRegionPixels(m_hSource, RECT{left, top, right, bottom}, pixels))
        return ReadTextFromBitmaps(left, top, right, bottom, textColour, backColour, learn, tolerance, step,
                                   trimVertically, dumpPrefix);

    const KeyedPicture keyed(pixels, textColour, backColour, tolerance);
    const int width = keyed.Width(), height = keyed.Height();
    HBITMAP twoTone = nullptr;  // made only for a glyph to dump
    CString result;
    int from = 0;
    for (;;) {
        // start is the blank column before the ink, so start + 1 is the glyph's first ink column.
        // When start is -1, the end search runs from 0, but the check below stops the loop anyway.
        int start = keyed.FindGlyphStart(from);
        int end = keyed.FindGlyphEnd(start + 1);
        if (start == -1 || end == -1)
            break;

        int r0 = 0, r1 = height - 1;
        // Ink only in the last row finds nothing: keep the full height.
        int first = 0, last = 0;
        // The row limit height - 1 reproduces FindColourPixel's bottom bound in the bitmap path,
        // so both paths trim alike.
        if (trimVertically && keyed.InkRows(start, end, height - 1, first, last)) {
            r0 = first;
            r1 = last;
        }

        const RECT cut = {start, r0, end, r1};
        GlyphSignature signature;
        keyed.Signature(cut, signature);
        char c = MatchGlyphSignature(signature, fontKey, learn);
        if (c == '.' && learn) {
            // The full keyed bitmap is made at most once per call, at the first unknown glyph,
            // shared by later dumps and deleted after the loop.
            if (!twoTone)
                twoTone = keyed.MakeBitmap();
            HBITMAP glyph = nullptr;
            CropBitmap(twoTone, cut, glyph);
            DumpUnknownGlyph(glyph, backColour, dumpPrefix);
            if (glyph)
                DeleteObject(glyph);
        }
        result += c;
        // `from` always moves past start, so each pass reads a new glyph or ends.
        from = NextGlyphSearch(start, end, step, width);
    }
    if (twoTone)
        DeleteObject(twoTone);
    return result;
}

CString TextRecog::ReadTextFromBitmaps(int left, int top, int right, int bottom, COLORREF textColour,
                                       COLORREF backColour, bool learn, int tolerance, int step,
                                       bool trimVertically, const CString& dumpPrefix)
{
    RECT rect = {left, top, right, bottom};
    HBITMAP grabbed = nullptr;
    GrabRegion(m_hSource, rect, grabbed, false);
    HBITMAP twoTone = nullptr;
    // The grabbed picture is only needed as input to the keying, so it is deleted right after.
    KeyColourToTwoTone(grabbed, textColour, backColour, twoTone, tolerance);
    if (grabbed)
        DeleteObject(grabbed);

    const int width = right - left + 1, height = bottom - top + 1;
    CString result;
    int from = 0;
    for (;;) {
        int start = FindGlyphStart(twoTone, left, top, right, bottom, from, textColour);
        int end = FindGlyphEnd(twoTone, left, top, right, bottom, start + 1, textColour);
        if (start == -1 || end == -1)
            break;

        int r0 = 0, r1 = height - 1;
        if (trimVertically) {
            POINT first = {-1, -1}, last = {-1, -1};
            // Both searches must succeed; if either fails, r0 and r1 keep the full height.
            FindColourPixel(twoTone, textColour, first, start, 0, end, height - 1,
                            FIND_BY_ROWS, FIND_FIRST, false);
            FindColourPixel(twoTone, textColour, last, start, 0, end, height - 1,
                            FIND_BY_ROWS, FIND_LAST, false);
            // Ink only in the last row finds nothing: keep the full height.
            if (first.x != -1 && last.x != -1) {
                r0 = first.y;
                r1 = last.y;
            }
        }

        RECT cut = {start, r0, end, r1};
        HBITMAP glyph = nullptr;
        CropBitmap(twoTone, cut, glyph);
        // learn doubles as the exactness switch, as in ReadText's call to MatchGlyphSignature.
        char c = RecogniseGlyph(glyph, backColour, learn);
        if (c == '.' && learn)
            DumpUnknownGlyph(glyph, backColour, dumpPrefix);
        result += c;
        from = NextGlyphSearch(start, end, step, width);

        // The crop is deleted only after a possible dump has saved it.
        if (glyph)
            DeleteObject(glyph);
    }
    if (twoTone)
        DeleteObject(twoTone);
    return result;
}

int TextRecog::TextToNumber(const CString& text)
{
    // Unsigned arithmetic makes overflow wrap instead of being undefined. "-1,234" gives 1234,
    // negated to -1234; "5-3" gives 53 because only a leading '-' counts.
    uint32_t value = 0;
    const char* p = text.GetString();
    for (const char* c = p; *c; ++c)
        if (*c >= '0' && *c <= '9')
            value = value * 10u + static_cast<uint32_t>(*c - '0');
    if (p[0] == '-')
        value = 0u - value;
    return static_cast<int32_t>(value);
}

char TextRecog::RecogniseGlyph(HBITMAP glyph, COLORREF backColour, bool exact)
{
    CxImage image;
    // A glyph that cannot be converted reads as unknown, the same as a failed match.
    if (!image.CreateFromHBITMAP(glyph, nullptr))
        return '.';
    GlyphSignature signature;
    if (!BuildGlyphSignature(image, backColour, signature))
        return '.';
    return MatchGlyphSignature(signature, fontKey, exact);
}

void TextRecog::DumpUnknownGlyph(HBITMAP glyph, COLORREF backColour, const CString& prefix)
{
    // The number is taken before the duplicate check and given back on a duplicate, so the files
    // written are numbered without gaps.
    ++dumpCounter;
    CString name;
    name.Format("%s%d.bmp", prefix.GetString(), dumpCounter);

    DWORD checksum = 0xFFFFFFFF;
    ComputeBitmapChecksum(glyph, checksum);
    if (std::find(dumpedChecksums.begin(), dumpedChecksums.end(), checksum) != dumpedChecksums.end()) {
        --dumpCounter;
        return;
    }
    dumpedChecksums.push_back(checksum);
    SaveBitmapAsBmp(glyph, name.GetString());

    CxImage image;
    image.CreateFromHBITMAP(glyph, nullptr);
    // A palette picture is still saved, but gets no log line, since BuildGlyphSignature would
    // reject it.
    if (image.IsIndexed())
        return;

    GlyphSignature signature;
    BuildGlyphSignature(image, backColour, signature);
    CString runs(",");
    // Each value is logged followed by a comma after a leading comma. The row-end marker just
    // before SIGNATURE_END is written as the literal "0,-1", and the loop stops at SIGNATURE_END
    // itself.
    for (size_t i = 0; i < signature.size(); ++i) {
        int v = signature[i];
        if (v == SIGNATURE_END)
            break;
        if (v == ROW_END && i + 1 < signature.size() && signature[i + 1] == SIGNATURE_END)
            runs += "0,-1";
        else
            runs.AppendFormat("%d,", v);
    }
    DebugLog("case 0x%x: return 'new lett %d' ; %s", static_cast<unsigned int>(checksum),
             dumpCounter, runs.GetString());
}
