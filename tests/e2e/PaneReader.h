// Reading the assistant's text panes from the screen.
//
// The panes are drawn over the dialog's skin, not held by child windows, so
// a text is read by comparison: for each candidate text the pane is drawn
// the way the dialog draws it (the skin picture, taken from the program's
// own resources, with the text in 13-pixel Arial, black, transparent,
// single line, clipped to the pane) and compared with the pane on the
// screen. The candidate with the fewest differing pixels is the text shown.
//
// Pane rectangles follow the client size of the (expanded) dialog, in
// client coordinates, right and bottom edges excluded.
#pragma once
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace e2e {

constexpr WORD kSkinBitmapId = 156;
// A pixel differs when one of its channels differs by more than this: room
// for small differences of text smoothing, none for another glyph.
constexpr int kPaneChannelSlack = 48;
// Differing pixels still taken as the same text.
constexpr int kPaneMatchSlack = 8;

inline RECT PaneRect(int pane, int w, int h) {
    switch (pane) {
    case 0: return RECT{9, h - 19, w - 75, h - 2};
    case 1: return RECT{w - 59, h - 19, w, h - 4};
    case 2: return RECT{w - 218, h - 138, w - 116, h - 125};
    case 3: return RECT{w - 115, h - 138, w - 5, h - 125};
    default: return RECT{w - 218, h - 125, w - 5, h - 110};
    }
}

// 24-bit top-down pixels of a device context's rectangle.
inline std::vector<unsigned char> ReadPixels(HDC dc, RECT r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<unsigned char> px;
    if (w <= 0 || h <= 0) return px;
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp && bits) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
        GdiFlush();
        const int stride = (w * 3 + 3) & ~3;
        px.resize(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            memcpy(&px[static_cast<size_t>(y) * w * 3], static_cast<unsigned char*>(bits) + y * stride, w * 3);
        SelectObject(mem, old);
    }
    if (bmp) DeleteObject(bmp);
    DeleteDC(mem);
    return px;
}

inline int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return INT_MAX;
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        if (std::abs(a[i] - b[i]) > kPaneChannelSlack || std::abs(a[i + 1] - b[i + 1]) > kPaneChannelSlack ||
            std::abs(a[i + 2] - b[i + 2]) > kPaneChannelSlack)
            ++n;
    return n;
}

class PaneReader {
public:
    // `exePath`: the running program's file, whose skin picture is used.
    PaneReader(HWND dialog, const std::string& exePath) : dialog_(dialog) {
        module_ = LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (module_) skin_ = LoadBitmapA(module_, MAKEINTRESOURCEA(kSkinBitmapId));
        font_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    }
    ~PaneReader() {
        if (skin_) DeleteObject(skin_);
        if (font_) DeleteObject(font_);
        if (module_) FreeLibrary(module_);
    }
    PaneReader(const PaneReader&) = delete;
    PaneReader& operator=(const PaneReader&) = delete;

    bool Ready() const { return skin_ && font_; }

    // The pane as the screen shows it now.
    std::vector<unsigned char> OnScreen(int pane) const {
        RECT c{};
        GetClientRect(dialog_, &c);
        RECT r = PaneRect(pane, c.right, c.bottom);
        POINT o{0, 0};
        ClientToScreen(dialog_, &o);
        OffsetRect(&r, o.x, o.y);
        HDC screen = GetDC(nullptr);
        auto px = ReadPixels(screen, r);
        ReleaseDC(nullptr, screen);
        return px;
    }

    // The pane as the dialog draws it with the text.
    std::vector<unsigned char> Drawn(int pane, const std::string& text) const {
        RECT c{};
        GetClientRect(dialog_, &c);
        RECT r = PaneRect(pane, c.right, c.bottom);
        HDC screen = GetDC(nullptr);
        HDC canvas = CreateCompatibleDC(screen);
        HBITMAP page = CreateCompatibleBitmap(screen, c.right, c.bottom);
        HDC skinDc = CreateCompatibleDC(screen);
        HGDIOBJ oldPage = SelectObject(canvas, page);
        HGDIOBJ oldSkin = SelectObject(skinDc, skin_);
        BitBlt(canvas, 0, 0, c.right, c.bottom, skinDc, 0, 0, SRCCOPY);
        HGDIOBJ oldFont = SelectObject(canvas, font_);
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, RGB(0, 0, 0));
        RECT tr = r;
        DrawTextA(canvas, text.c_str(), -1, &tr, DT_SINGLELINE);
        auto px = ReadPixels(canvas, r);
        SelectObject(canvas, oldFont);
        SelectObject(skinDc, oldSkin);
        SelectObject(canvas, oldPage);
        DeleteDC(skinDc);
        DeleteObject(page);
        DeleteDC(canvas);
        ReleaseDC(nullptr, screen);
        return px;
    }

    // Index of the candidate the pane shows best, -1 when none can be drawn.
    int Best(int pane, const std::vector<std::string>& candidates, int* difference = nullptr) const {
        const auto shown = OnScreen(pane);
        int best = -1, bestDiff = INT_MAX;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const int d = DifferingPixels(shown, Drawn(pane, candidates[i]));
            if (d < bestDiff) {
                bestDiff = d;
                best = static_cast<int>(i);
            }
        }
        if (difference) *difference = bestDiff;
        return best;
    }

    // The number a "<prefix><n>" pane shows, tried for every n in [0, limit]
    // and for `hint` (a value larger than limit, such as an expected score).
    long Number(int pane, const std::string& prefix, long limit, long hint = -1, int* difference = nullptr) const {
        std::vector<std::string> texts;
        std::vector<long> values;
        for (long n = 0; n <= limit; ++n) {
            values.push_back(n);
            texts.push_back(prefix + std::to_string(n));
        }
        if (hint > limit) {
            for (long n : {hint - 1, hint, hint + 1, hint * 10, hint / 10}) {
                values.push_back(n);
                texts.push_back(prefix + std::to_string(n));
            }
        }
        const int i = Best(pane, texts, difference);
        return i < 0 ? -1 : values[static_cast<size_t>(i)];
    }

private:
    HWND dialog_;
    HMODULE module_ = nullptr;
    HBITMAP skin_ = nullptr;
    HFONT font_ = nullptr;
};

// The texts of pane 0.
inline const std::vector<std::string>& StatusTexts() {
    static const std::vector<std::string> texts = {"",
                                                   "Game Not Found",
                                                   "searching for game area",
                                                   "Searching for game area",
                                                   "Monitoring game...",
                                                   "Playing...",
                                                   "Thinking..."};
    return texts;
}

}  // namespace e2e
