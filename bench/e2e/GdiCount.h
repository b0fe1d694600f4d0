// How many GDI objects the calling process can still make: 1 x 1 bitmaps
// are made until one fails (or a cap well above any process's handle table
// is reached), then all deleted again.
#pragma once
#include <windows.h>

#include <vector>

namespace e2ebench {

inline int MakeableGdiObjects() {
    constexpr int kCap = 80000;
    std::vector<HBITMAP> made;
    made.reserve(kCap);
    HDC screen = GetDC(nullptr);
    while (static_cast<int>(made.size()) < kCap) {
        HBITMAP b = CreateCompatibleBitmap(screen, 1, 1);
        if (!b) break;
        made.push_back(b);
    }
    ReleaseDC(nullptr, screen);
    for (HBITMAP b : made) DeleteObject(b);
    return static_cast<int>(made.size());
}

}  // namespace e2ebench
