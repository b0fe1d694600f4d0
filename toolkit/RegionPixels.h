// The pixels of a rectangle of the game window's picture without making a
// bitmap for it: the searches, counts and number readings of one scan all
// read their rectangles of lastCapture, so its pixels are decoded once and
// kept, and each rectangle is read from that copy.
//
// The copy follows lastCapture itself: a new capture, or any other bitmap a
// caller stores there (even one whose handle value an old, deleted bitmap
// had), is decoded afresh on its first read. To tell its own bitmap from a
// newcomer with a recycled handle, the copy marks the bitmap it read with a
// number in its dimension field (SetBitmapDimensionEx), which nothing else
// uses. Drawing into lastCapture after it was read is not noticed: the
// program replaces captures, it never draws into them.
//
// Every answer equals what the bitmap route gives (GrabRegion, then
// CxImage::CreateFromHBITMAP of the grab): pixels of the rectangle that lie
// outside the capture read as black, as the parts of a crop that nothing was
// copied to. Where that route would not give a true-colour picture (no
// capture, a palette capture, an empty or absurd rectangle) these functions
// say so, and the caller takes the bitmap route.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/SearchKernel.h"

namespace korr {

// A rectangle's pixels as 24-bit rows from the top (3 bytes blue, green, red).
struct RegionPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // rows of 3 * width bytes, no padding

    PixelView View() const;
};

// What GrabRegion(window, rect) would hand out, decoded. The desktop window
// is copied from the screen now; any other window reads lastCapture.
// False when that picture would not read as true colour.
bool GrabRegionPixels(HWND window, RECT rect, RegionPixels& out);

// Pixels of the rectangle (both edges included, window coordinates) of the
// game window's picture near the colour with the tolerance, as
// CountColourPixels counts them in the grabbed bitmap. False when lastCapture
// does not read as true colour (the count is then not made).
bool CountColourInCapture(COLORREF colour, RECT rect, int tolerance, int& count);

}  // namespace korr
