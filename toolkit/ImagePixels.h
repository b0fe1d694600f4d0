// A bitmap's pixels read through CxImage, for the toolkit's own scans.
#pragma once
#include <windows.h>

#include <cstddef>

#include "toolkit/CxImage.h"
#include "toolkit/SearchKernel.h"

namespace korr {

// Copies a bitmap into an image; false when it has no pixels to read.
inline bool LoadPixels(HBITMAP bitmap, CxImage& image) {
    return image.CreateFromHBITMAP(bitmap, nullptr) && image.GetBits(0) &&
           image.GetWidth() > 0 && image.GetHeight() > 0;
}

// A loaded 24-bit image (bottom-up rows) as a view from its top row.
inline PixelView ViewOf(const CxImage& image) {
    PixelView v;
    v.width = image.GetWidth();
    v.height = image.GetHeight();
    v.top = image.GetBits(static_cast<unsigned int>(v.height - 1));
    v.stride = -static_cast<std::ptrdiff_t>(image.GetEffWidth());
    return v;
}

}  // namespace korr
