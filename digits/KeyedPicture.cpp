/*
 * Keys a captured region against a text colour. Each pixel within the tolerance of the text colour
 * is kept, and every other pixel counts as background. A per-column flag records the columns
 * holding a pixel that would read back as the text colour. FindGlyphStart and FindGlyphEnd walk
 * those flags to cut glyphs, InkRows trims a column range to its inked rows, and Signature turns a
 * cut rectangle into a signature for the glyph matcher. MakeBitmap redraws the keyed picture in
 * the two colours. m_text and m_back are stored in blue, green, red order, the order in which
 * pixel bytes are compared and written.
 */
#include "digits/KeyedPicture.h"

#include <algorithm>
#include <cstring>

#include "digits/TextRecog.h"
#include "toolkit/CxImage.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/SearchKernel.h"

namespace {

// A pixel is near the colour only when all three channels pass ChannelNear.
bool NearColour(const BYTE* p, const BYTE* colour, int t)
{
    return korr::ChannelNear(p[0], colour[0], t) && korr::ChannelNear(p[1], colour[1], t) &&
           korr::ChannelNear(p[2], colour[2], t);
}

}  // namespace

KeyedPicture::KeyedPicture(const korr::RegionPixels& pixels, COLORREF textColour, COLORREF backColour,
                           int tolerance)
    : m_width(pixels.width),
      m_height(pixels.height),
      m_kept(static_cast<std::size_t>(pixels.width) * pixels.height),
      m_columnInk(static_cast<std::size_t>(pixels.width), 0),
      m_text{GetBValue(textColour), GetGValue(textColour), GetRValue(textColour)},
      m_back{GetBValue(backColour), GetGValue(backColour), GetRValue(backColour)}
{
    // GetPixel answers with the pixel's red, green and blue only, so a kept
    // pixel reads back as the text colour unless that has a high byte, and
    // a background pixel when both colours are the same.
    const bool keptReadsAsText = (textColour >> 24) == 0;
    // For example, text and background both RGB(255,255,255) make background pixels mark their
    // columns as well.
    const bool backReadsAsText = (backColour & 0x00FFFFFF) == textColour;
    const korr::PixelView view = pixels.View();
    std::uint8_t* kept = m_kept.data();
    for (int y = 0; y < m_height; ++y) {
        const BYTE* p = view.Row(y);
        for (int x = 0; x < m_width; ++x, p += 3, ++kept) {
            *kept = NearColour(p, m_text, tolerance);
            if (*kept ? keptReadsAsText : backReadsAsText)
                m_columnInk[x] = 1;
        }
    }
}

int KeyedPicture::FindGlyphStart(int from) const
{
    // Scanning first needs a blank column, then returns the blank column just before the next
    // inked one. For example, flags 1,1,0,0,1 starting at from give from + 3. The result is -1 if
    // no such column exists.
    bool passedBlank = false;
    for (int x = std::max(from, 0); x < m_width; ++x) {
        if (!passedBlank) {
            if (!m_columnInk[x])
                passedBlank = true;
        } else if (m_columnInk[x]) {
            return x - 1;
        }
    }
    return -1;
}

int KeyedPicture::FindGlyphEnd(int from) const
{
    // Gives the first blank column at or after from, or -1 if the columns stay inked to the right
    // edge.
    for (int x = std::max(from, 0); x < m_width; ++x)
        if (!m_columnInk[x])
            return x;
    return -1;
}

bool KeyedPicture::InkRows(int x0, int x1, int rowEnd, int& first, int& last) const
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width);
    rowEnd = std::min(rowEnd, m_height);
    if (x0 >= x1 || rowEnd <= 0)
        return false;
    // A kept pixel is the text colour itself; a background pixel may lie
    // within the tolerance of it too.
    const int t = colourTolerance;
    // Whether any kept pixel counts is decided once, with equal channels under the tolerance. A
    // background pixel counts only if the background colour itself is near the text colour.
    const bool keptNear = korr::ChannelNear(0, 0, t);
    const bool backNear = NearColour(m_back, m_text, t);
    auto rowHasInk = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (Kept(x, y) ? keptNear : backNear)
                return true;
        return false;
    };
    first = -1;
    for (int y = 0; y < rowEnd && first < 0; ++y)
        if (rowHasInk(y))
            first = y;
    if (first < 0)
        return false;
    // Scanning up from the bottom always stops, because the row first has ink.
    for (last = rowEnd - 1; !rowHasInk(last); --last) {
    }
    return true;
}

void KeyedPicture::Signature(RECT cut, GlyphSignature& signature) const
{
    // When the text and background colours are equal, no pixel is ink, so each row codes as a
    // single background run.
    const bool keptIsBack = std::memcmp(m_text, m_back, 3) == 0;
    // The cut is inclusive. For example, left 3 and right 7 give rows 5 pixels wide.
    const int width = cut.right - cut.left + 1;
    signature.clear();
    signature.reserve(static_cast<std::size_t>(cut.bottom - cut.top + 1) * 4 + 1);
    for (int y = cut.top; y <= cut.bottom; ++y)
        AppendSignatureRow(signature, width, [&](int i) { return Kept(cut.left + i, y) && !keptIsBack; });
    signature.push_back(SIGNATURE_END);
}

HBITMAP KeyedPicture::MakeBitmap() const
{
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    if (!image.Create(static_cast<unsigned int>(m_width), static_cast<unsigned int>(m_height), 24,
                      CXIMAGE_FORMAT_UNKNOWN))
        return nullptr;
    for (int y = 0; y < m_height; ++y) {
        // Picture row y is written to image row height - 1 - y, so row 0 ends up at the top of the
        // bottom-up image.
        BYTE* p = image.GetBits(static_cast<unsigned int>(m_height - 1 - y));
        for (int x = 0; x < m_width; ++x, p += 3)
            std::memcpy(p, Kept(x, y) ? m_text : m_back, 3);
    }
    // A failed Create returns null above, before any pixel is written.
    return image.MakeBitmap(nullptr);
}
