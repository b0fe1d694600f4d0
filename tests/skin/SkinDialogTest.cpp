#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SkinTestDialog.h"
#include "toolkit/CxImage.h"

using skintest::CSkinTestDlg;
using skintest::Pixels;

namespace {

const int COLLAPSE_OFFSET = 232;

// The pane rectangles for a client of w x h pixels.
CRect ExpectedPane(unsigned index, int w, int h)
{
    const CRect panes[] = {
        {9, h - 19, w - 75, h - 2},           // status, bottom left
        {w - 59, h - 19, w, h - 4},           // clock, bottom right
        {w - 218, h - 138, w - 116, h - 125}, // games
        {w - 115, h - 138, w - 5, h - 125},   // high score
        {w - 218, h - 125, w - 5, h - 110},   // tokens
    };
    return panes[index];
}

std::vector<CRect> ButtonRects(CSkinTestDlg& dlg)
{
    std::vector<CRect> rects;
    for (int id : {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_EXPAND}) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        rects.push_back(r);
    }
    return rects;
}

// Repaints the whole dialog now and returns its client area as shown.
Pixels Repaint(CSkinTestDlg& dlg)
{
    dlg.Invalidate(TRUE);
    dlg.UpdateWindow();
    skintest::Settle();
    return skintest::CaptureClient(dlg.m_hWnd);
}

// Pixels of the shot inside `area` that differ from the skin read from
// skinTop rows down, leaving out the buttons and the rectangles in `skip`.
int SkinMismatches(CSkinTestDlg& dlg, const Pixels& shot, const Pixels& skin, int skinTop,
                   const RECT& area, std::vector<CRect> skip = {})
{
    for (const CRect& r : ButtonRects(dlg))
        skip.push_back(r);
    int mismatches = 0;
    for (int y = std::max(0L, area.top); y < area.bottom && y < shot.height; ++y) {
        if (y + skinTop >= skin.height)
            break;
        for (int x = std::max(0L, area.left); x < area.right && x < shot.width && x < skin.width;
             ++x) {
            const POINT p = {x, y};
            bool skipped = false;
            for (const CRect& r : skip)
                skipped = skipped || r.PtInRect(p);
            if (!skipped && shot.at(x, y) != skin.at(x, y + skinTop))
                ++mismatches;
        }
    }
    return mismatches;
}

const RECT WHOLE = {0, 0, 10000, 10000};

// The rectangles of the given panes.
std::vector<CRect> Panes(CSkinTestDlg& dlg, std::initializer_list<unsigned> panes)
{
    std::vector<CRect> rects;
    for (unsigned i : panes)
        rects.push_back(dlg.GetPanelRect(i));
    return rects;
}

void SaveWindowShot(HWND hwnd, const char* name)
{
    char path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, n);
    file = file.substr(0, file.find_last_of('\\') + 1) + name;
    RECT r;
    ::GetWindowRect(hwnd, &r);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    SaveBitmapAsBmp(bmp, file.c_str());
    ::DeleteObject(bmp);
}

}  // namespace

// The panes follow the client size, and keep their places while minimised.
TEST(SkinDialog, PaneRectanglesFollowTheClientSize)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        for (int grow : {0, 6, 60}) {
            CRect w;
            dlg.GetWindowRect(&w);
            dlg.SetWindowPos(nullptr, 0, 0, w.Width() + grow, w.Height() + grow,
                             SWP_NOMOVE | SWP_NOZORDER);
            CRect c;
            dlg.GetClientRect(&c);
            for (unsigned i = 0; i < CSkinDialog::PANE_COUNT; ++i)
                EXPECT_EQ(dlg.GetPanelRect(i), ExpectedPane(i, c.Width(), c.Height()))
                    << "pane " << i << ", grown by " << grow;
        }
        CRect c;
        dlg.GetClientRect(&c);
        dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
        EXPECT_EQ(dlg.GetPanelRect(0), ExpectedPane(0, c.Width(), c.Height()))
            << "a zero height keeps the rectangles";
    });
}

// Every pixel outside the buttons and the written panes is the skin's own;
// text shows inside its pane and is cut at the pane's right edge (the empty
// neighbour to the right stays pure skin).
TEST(SkinDialog, PanesDrawnOverTheSkinAndCutAtTheirRightEdge)
{
    const Pixels skin = skintest::LoadResourcePixels(IDB_SKIN);
    ASSERT_EQ(skin.width, 227);
    ASSERT_EQ(skin.height, 330);
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        const std::string longText(80, 'W');
        EXPECT_TRUE(dlg.SetPanelText(0, longText.c_str(), 1));   // cut before the clock
        EXPECT_TRUE(dlg.SetPanelText(2, longText.c_str(), 1));   // cut before the high score
        EXPECT_TRUE(dlg.SetPanelText(4, "Tokens: 42", 1));
        const Pixels shot = Repaint(dlg);

        EXPECT_EQ(SkinMismatches(dlg, shot, skin, 0, WHOLE, Panes(dlg, {0, 2, 4})), 0)
            << "outside the written panes (the empty panes 1 and 3 included)";
        for (unsigned i : {0u, 2u, 4u})
            EXPECT_GT(SkinMismatches(dlg, shot, skin, 0, dlg.GetPanelRect(i)), 20)
                << "text in pane " << i;
    });
}

// Collapsed, the window shows the skin from 232 rows down; expanded again,
// from the top. The bottom panes stay on the bottom edge.
TEST(SkinDialog, CollapsedWindowPaintedFromFurtherDownTheSkin)
{
    const Pixels skin = skintest::LoadResourcePixels(IDB_SKIN);
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        dlg.SetPanelText(0, "Monitoring game...", 0);
        dlg.SetPanelText(2, "Games: 1", 0);

        dlg.Collapse(true);
        Pixels shot = Repaint(dlg);
        EXPECT_EQ(SkinMismatches(dlg, shot, skin, COLLAPSE_OFFSET, WHOLE, Panes(dlg, {0})), 0);
        EXPECT_GT(SkinMismatches(dlg, shot, skin, COLLAPSE_OFFSET, dlg.GetPanelRect(0)), 20)
            << "status on the bottom edge";
        EXPECT_LT(dlg.GetPanelRect(2).bottom, 0) << "statistics above the client area";
        EXPECT_NE(SkinMismatches(dlg, shot, skin, 0, WHOLE, Panes(dlg, {0})), 0)
            << "not the skin's top";

        dlg.Collapse(false);
        shot = Repaint(dlg);
        EXPECT_EQ(SkinMismatches(dlg, shot, skin, 0, WHOLE, Panes(dlg, {0, 2})), 0);
        EXPECT_GT(SkinMismatches(dlg, shot, skin, 0, dlg.GetPanelRect(2)), 10);
    });
}

// An enlarged window shows the skin at its own size, never stretched, and
// the light strip colour beyond it.
TEST(SkinDialog, EnlargedWindowShowsTheSkinUnstretched)
{
    const Pixels skin = skintest::LoadResourcePixels(IDB_SKIN);
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        CRect w;
        dlg.GetWindowRect(&w);
        dlg.SetWindowPos(nullptr, 0, 0, w.Width() + 30, w.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
        const Pixels shot = Repaint(dlg);
        ASSERT_GT(shot.width, skin.width);
        ASSERT_GT(shot.height, skin.height);
        EXPECT_EQ(SkinMismatches(dlg, shot, skin, 0, WHOLE, Panes(dlg, {0, 1, 2, 3, 4})), 0);
        const COLORREF fill = RGB(212, 220, 236);
        EXPECT_EQ(shot.at(skin.width + 5, 5), fill);
        EXPECT_EQ(shot.at(5, skin.height + 2), fill);
        EXPECT_EQ(shot.at(shot.width - 1, shot.height - 1), fill);
    });
}

// The pane font: 10 points are 13 pixels whatever the screen's setting.
TEST(SkinDialog, PaneFontSize)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        LOGFONTA font{};
        ASSERT_TRUE(dlg.GetPaneFont(font)) << "made by the first paint";
        EXPECT_EQ(font.lfHeight, -13);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_STREQ(font.lfFaceName, "Arial");
        dlg.SetTextFont("Tahoma", 12, 1, 1);
        ASSERT_TRUE(dlg.GetPaneFont(font));
        EXPECT_EQ(font.lfHeight, -16);
        EXPECT_EQ(font.lfWeight, FW_BOLD);
        EXPECT_EQ(font.lfItalic, 1);
    });
}

TEST(SkinDialog, PanelTextIndexNullAndRedraw)
{
    const Pixels skin = skintest::LoadResourcePixels(IDB_SKIN);
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        EXPECT_FALSE(dlg.SetPanelText(5, "x", 1));
        EXPECT_TRUE(dlg.SetPanelText(3, "HiScore: 9", 1));
        EXPECT_TRUE(dlg.SetPanelText(3, nullptr, 1));
        EXPECT_STREQ(dlg.GetPanelText(3), "");
        Pixels shot = Repaint(dlg);
        EXPECT_EQ(SkinMismatches(dlg, shot, skin, 0, dlg.GetPanelRect(3)), 0);

        // Without redraw the text waits for the next paint.
        EXPECT_TRUE(dlg.SetPanelText(4, "Tokens: 77", 0));
        skintest::Settle();
        const CRect pane = dlg.GetPanelRect(4);
        shot = skintest::CaptureClient(dlg.m_hWnd);
        EXPECT_EQ(SkinMismatches(dlg, shot, skin, 0, pane), 0);
        shot = Repaint(dlg);
        EXPECT_GT(SkinMismatches(dlg, shot, skin, 0, pane), 10);
        EXPECT_STREQ(dlg.GetPanelText(4), "Tokens: 77");
    });
}

// Auto play turns AutoPlay into STOP and disables both hint buttons; after
// it, Show Hint comes back only in the expanded window, Play Hint always.
TEST(SkinDialog, AutoPlayAndCollapsedLooks)
{
    struct Case {
        const char* what;
        bool collapsed;
        int playing;
        BOOL showHintEnabled;
        BOOL playHintEnabled;
        UINT autoPlayPicture;
    } const cases[] = {
        {"playing", false, 1, FALSE, FALSE, IDB_STOP_NORMAL},
        {"stopped, expanded", false, 0, TRUE, TRUE, IDB_AUTOPLAY_NORMAL},
        {"playing, collapsed", true, 1, FALSE, FALSE, IDB_STOP_NORMAL},
        {"stopped, collapsed", true, 0, FALSE, TRUE, IDB_AUTOPLAY_NORMAL},
    };
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        for (const Case& c : cases) {
            if (c.collapsed != (dlg.Expanded() == 0))
                dlg.Collapse(c.collapsed);
            dlg.SetAutoPlayLook(c.playing);
            skintest::Settle(30);
            EXPECT_EQ(dlg.Button(IDC_SHOW_HINT).IsWindowEnabled(), c.showHintEnabled) << c.what;
            EXPECT_EQ(dlg.Button(IDC_PLAY_HINT).IsWindowEnabled(), c.playHintEnabled) << c.what;
            EXPECT_EQ(dlg.Button(IDC_AUTOPLAY).IsWindowEnabled(), TRUE) << c.what;

            CRect r;
            dlg.Button(IDC_AUTOPLAY).GetWindowRect(&r);
            const Pixels shown = skintest::CaptureScreen(r);
            EXPECT_EQ(shown.pixels, skintest::LoadResourcePixels(c.autoPlayPicture).pixels) << c.what;

            dlg.Button(IDC_EXPAND).GetWindowRect(&r);
            const UINT collapsePicture =
                c.collapsed ? IDB_EXPAND_NORMAL : IDB_COLLAPSE_NORMAL;
            EXPECT_EQ(skintest::CaptureScreen(r).pixels,
                      skintest::LoadResourcePixels(collapsePicture).pixels)
                << c.what;
        }
    });
}

// A picture of the skinned dialog with its panes written and one button
// lit, beside the test program.
TEST(SkinDialog, Screenshot)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        dlg.SetPanelText(0, "Monitoring game...", 1);
        dlg.SetPanelText(1, "00:12:34", 1);
        dlg.SetPanelText(2, "Games: 3", 1);
        dlg.SetPanelText(3, "HiScore: 12840", 1);
        dlg.SetPanelText(4, "Tokens: 57", 1);
        dlg.Button(IDC_AUTOPLAY).SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        dlg.Button(IDC_PLAY_HINT).EnableWindow(FALSE);
        Repaint(dlg);
        SaveWindowShot(dlg.m_hWnd, "skin_dialog.bmp");
        dlg.Collapse(true);
        Repaint(dlg);
        SaveWindowShot(dlg.m_hWnd, "skin_dialog_collapsed.bmp");
        ::ReleaseCapture();
    });
}
