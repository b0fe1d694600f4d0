// The running stand-in at the window sizes it really takes, in all three
// window modes, before and after the browsers' page fix: on every screen the
// capture of the whole window is searched in each of the assistant's six
// search regions. A region that wholly holds the screen's own template must
// locate that screen with the intended origin; any other region must locate
// nothing at all (a template found there would be a false match or a wrong
// origin). The 51 x 51 tracking square keeps the screen, the game-over panel
// is at the left exactly when it is drawn there, the numbers of the game-over
// screen read back in both rectangle variants, and every click the
// assistant's detectors lead to hits what it means to.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "sim/Options.h"
#include "tests/sim/Locate.h"
#include "tests/sim/SimProcess.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"
#ifdef KORR_HAVE_DIGITS
#include "digits/TextRecog.h"
#endif

namespace {

using namespace simtest;

SIZE SizeOf(HWND w) {
    RECT r = WindowRect(w);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Waits until the window has the size and has had time to paint.
void SettleAt(HWND w, SIZE want) {
    for (int i = 0; i < 50; ++i) {
        SIZE s = SizeOf(w);
        if (s.cx == want.cx && s.cy == want.cy) break;
        Sleep(20);
    }
    Sleep(250);
}

// One call's worth of the assistant's page-size fix for a Chrome or Edge
// window; true when it resized the window.
bool PageFixStep(HWND w) {
    POINT marker;
    if (!FindPageMarker(w, marker)) return false;
    if (HWND page = FindWindowExA(w, nullptr, "Chrome_RenderWidgetHostHWND", nullptr))
        return ChromePageFixStep(w, page);
    HWND core = FindWindowExA(w, nullptr, "Windows.UI.Core.CoreWindow", nullptr);
    return core && EdgePageFixStep(w, core, marker.y);
}

// Runs the fix call by call until it has nothing left to do; the size it ends at.
SIZE ApplyPageFix(HWND w) {
    for (int call = 0; call < 4 && PageFixStep(w); ++call) Sleep(250);
    Sleep(150);
    return SizeOf(w);
}

void Resize(HWND w, SIZE s) {
    SetWindowPos(w, nullptr, 0, 0, s.cx, s.cy, 0x206);
    SettleAt(w, s);
}

// The identifying template the stand-in draws for a state.
int IdentifyingTemplate(const sim::ScreenState& s) {
    static const int listMarks[4] = {177, 178, 181, 182};
    static const int overMarks[3] = {998, 997, 996};
    switch (s.screen) {
    case sim::Screen::Title: return 171;
    case sim::Screen::Inter1: return 994;
    case sim::Screen::Inter2: return s.hover == 0 ? 195 : 194;
    case sim::Screen::Inter3: return 191;
    case sim::Screen::Inter5: return 174;
    case sim::Screen::List: return listMarks[s.listMark];
    case sim::Screen::ModeChoice: return 185;
    case sim::Screen::Board: return 157;
    case sim::Screen::GameOver: return overMarks[s.gameOverMark];
    }
    return 0;
}

struct Found {
    Located where;
    RECT click{};
    bool hasClick = false;
};

// Searches the capture in all six regions for a window of the current size
// and checks each answer against where the stand-in says it drew the screen
// (`picture`: the game picture's top-left in window coordinates).
Found CheckRegions(HWND w, const sim::ScreenState& st, POINT picture, const std::string& label) {
    SCOPED_TRACE(label);
    Found result;
    WindowShot shot;
    ShotOwner own{shot};
    if (!CaptureShot(w, shot)) {
        ADD_FAILURE() << "no capture";
        return result;
    }
    const SIZE ws = SizeOf(w);
    const POINT o = sim::GameOrigin(st);
    const POINT origin{picture.x + o.x, picture.y + o.y};
    // The template's centre: the origin, but for the board (origin - (12, 27)).
    POINT centre = origin;
    if (st.screen == sim::Screen::Board) centre = POINT{origin.x - 12, origin.y - 27};
    BITMAP bm{};
    GetObjectA(sim::ArtBitmap(IdentifyingTemplate(st)), sizeof bm, &bm);
    const RECT tmpl{centre.x - bm.bmWidth / 2, centre.y - bm.bmHeight / 2, centre.x - bm.bmWidth / 2 + bm.bmWidth - 1,
                    centre.y - bm.bmHeight / 2 + bm.bmHeight - 1};
    const std::string kind = KindOf(st.screen);

    int holding = 0;
    auto regions = SearchRegions(ws.cx, ws.cy);
    for (size_t i = 0; i < regions.size(); ++i) {
        const RECT& r = regions[i];
        const bool holds =
            tmpl.left >= r.left && tmpl.top >= r.top && tmpl.right <= r.right && tmpl.bottom <= r.bottom;
        Located l;
        const bool located = Locate(shot, r, l);
        if (!holds) {
            EXPECT_FALSE(located) << "region " << i + 1 << " locates " << l.kind << " at " << l.match.x << ","
                                  << l.match.y << " without the screen's template";
            continue;
        }
        ++holding;
        EXPECT_TRUE(located) << "region " << i + 1 << " holds the template but locates nothing";
        if (!located) continue;
        EXPECT_EQ(l.kind, kind) << "region " << i + 1;
        EXPECT_EQ(l.origin.x, origin.x) << "region " << i + 1;
        EXPECT_EQ(l.origin.y, origin.y) << "region " << i + 1;
        result.where = l;
    }
    EXPECT_GE(holding, 1) << "no search region of a " << ws.cx << " x " << ws.cy
                          << " window holds the screen's template";
    if (result.where.kind.empty()) return result;

    // The pixel at the origin belongs to this window, so the assistant's
    // window finder confirms it as the game window.
    RECT wr = WindowRect(w);
    HWND under = WindowFromPoint(POINT{wr.left + origin.x, wr.top + origin.y});
    EXPECT_EQ(under ? GetAncestor(under, GA_ROOT) : nullptr, w) << "the origin shows another window";

    // Tracked: the square around the last match keeps the screen.
    const POINT m = result.where.match;
    Located again;
    EXPECT_TRUE(Locate(shot, RECT{m.x - 25, m.y - 25, m.x + 25, m.y + 25}, again));
    EXPECT_EQ(again.kind, kind);
    EXPECT_EQ(again.origin.x, origin.x);
    EXPECT_EQ(again.origin.y, origin.y);

    if (st.screen == sim::Screen::GameOver) {
        EXPECT_EQ(m.x < ws.cx / 3, st.panelAtLeft) << "match x " << m.x << ", window " << ws.cx << " wide";
#ifdef KORR_HAVE_DIGITS
        TextRecog recog;
        EXPECT_EQ(ReadGameOverNumber(recog, w, result.where.origin, kTokensReader), st.tokens);
        EXPECT_EQ(ReadGameOverNumber(recog, w, result.where.origin, kScoreReader), st.score);
#endif
    }
    result.hasClick = st.screen != sim::Screen::Board && AssistantClick(shot, result.where, true, result.click);
    return result;
}

sim::WindowMode ModeOf(const std::string& m) {
    return m == "chrome" ? sim::WindowMode::Chrome : m == "edge" ? sim::WindowMode::Edge : sim::WindowMode::Plain;
}

// True when any of the six search regions locates a screen.
bool LocatedAnywhere(HWND w) {
    WindowShot shot;
    ShotOwner own{shot};
    if (!CaptureShot(w, shot)) return false;
    const SIZE ws = SizeOf(w);
    for (const RECT& r : SearchRegions(ws.cx, ws.cy)) {
        Located l;
        if (Locate(shot, r, l)) return true;
    }
    return false;
}

// Starts the stand-in in the mode and undoes the browsers' start zoom; the
// game picture's top-left (window coordinates) comes from its record.
// `zoomedUnseen`: the zoomed page must be located in no search region.
HWND StartAt100(RunningSim& sim, const std::string& mode, const std::string& args, const std::string& record,
                bool zoomedUnseen = false) {
    if (!sim.Start("--window " + mode + " --x 10 --y 10 " + args, record)) return nullptr;
    std::string start = sim.WaitFor("start", 1);
    if (start.empty() || sim.WaitFor("screen", 1).empty()) return nullptr;
    HWND w = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
    sim.hwnd_ = w;
    SetForegroundWindow(w);
    Sleep(300);
    if (ModeOf(mode) != sim::WindowMode::Plain) {
        if (zoomedUnseen) {
            EXPECT_FALSE(LocatedAnywhere(w)) << "a screen is located on the zoomed page";
        }
        SendCtrl0();
        if (sim.WaitFor("zoom", 1).empty()) return nullptr;
        Sleep(250);
    }
    return w;
}

POINT PictureAt(RunningSim& sim) {
    auto layouts = Events(sim.Lines(), "layout");
    return layouts.empty() ? POINT{0, 0} : FieldPair(layouts.back(), "origin");
}

// Away from the window, so that no button shows its lighter look.
void ParkCursor() { MoveScreen(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2}); }

class SimGeometry : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sim::LoadArt()); }
};

TEST_P(SimGeometry, EveryScreenIsLocatedInTheRegionsThatHoldItAtBothSizes) {
    const std::string mode = GetParam();
    const bool browser = ModeOf(mode) != sim::WindowMode::Plain;
    RunningSim sim;
    HWND w = StartAt100(sim, mode,
                        "--moves 1 --locked 0 --seed 3 --list-copies 2 "
                        "--interstitials inter1,inter2,inter3,inter5,list",
                        "sim_geometry_" + mode + "_record.jsonl", true);
    ASSERT_NE(w, nullptr);
    ParkCursor();
    const SIZE startSize = SizeOf(w);
    SIZE fixedSize = startSize;
    if (browser) {
        fixedSize = ApplyPageFix(w);
        ASSERT_FALSE(PageFixStep(w)) << "the page fix does not settle";
        Resize(w, startSize);
    }

    const sim::Screen order[] = {sim::Screen::Title, sim::Screen::Inter1,     sim::Screen::Inter2,
                                 sim::Screen::Inter3, sim::Screen::Inter5,   sim::Screen::List,
                                 sim::Screen::ModeChoice, sim::Screen::Board, sim::Screen::GameOver};
    size_t screens = 1;
    for (sim::Screen screen : order) {
        SCOPED_TRACE(sim::ScreenName(screen));
        std::string shown = sim.WaitFor("screen", screens);
        ASSERT_EQ(Field(shown, "screen"), sim::ScreenName(screen));
        sim::ScreenState st;
        st.screen = screen;
        st.listCopies = 2;
        if (screen == sim::Screen::GameOver) {
            std::string game = sim.WaitFor("game", 1);
            st.score = static_cast<int>(FieldInt(game, "score"));
            st.tokens = static_cast<int>(FieldInt(game, "tokens"));
        }
        Sleep(200);
        Found found;
        for (int size = 0; size < (browser ? 2 : 1); ++size) {
            const SIZE s = size ? fixedSize : startSize;
            if (size) Resize(w, fixedSize);
            found = CheckRegions(w, st, PictureAt(sim),
                                 mode + " window " + std::to_string(s.cx) + " x " + std::to_string(s.cy));
        }
        if (HasFatalFailure() || screen == sim::Screen::GameOver) break;

        // Move on as the assistant would, at the fixed size: the detector's
        // click area, pressed at its last pixel (a click rectangle excludes
        // its right and bottom edges); on the board, the move click's last
        // pixel, 2 px right of and below the block's centre.
        POINT target;
        if (screen == sim::Screen::Board) {
            const POINT o = found.where.origin;
            target = POINT{o.x + 108 + 47 * 3 + 23 + 2, o.y - 296 + 47 * 4 + 23 + 2};
        } else {
            ASSERT_TRUE(found.hasClick) << "the screen's detector finds no marker";
            target = POINT{found.click.right - 1, found.click.bottom - 1};
        }
        RECT wr = WindowRect(w);
        ClickScreen(POINT{wr.left + target.x, wr.top + target.y});
        ParkCursor();
        std::string click = sim.WaitFor("click", screens);
        ASSERT_FALSE(click.empty());
        if (screen == sim::Screen::Board) {
            EXPECT_EQ(Field(click, "hit"), "block");
            EXPECT_EQ(FieldInt(click, "row"), 4);
            EXPECT_EQ(FieldInt(click, "col"), 3);
        } else {
            EXPECT_NE(Field(click, "hit"), "none") << click;
        }
        ++screens;
        if (browser) Resize(w, startSize);
    }
    sim.Stop();
    EXPECT_EQ(sim.ExitCode(), 0u);
}

// The game-over variants: the panel in the left third, and the numbers in
// their second rectangles.
TEST_P(SimGeometry, GameOverVariantsAreLocatedAndReadAtBothSizes) {
    const std::string mode = GetParam();
    const bool browser = ModeOf(mode) != sim::WindowMode::Plain;
    struct Variant {
        const char* args;
        bool left, second;
        int score, tokens;
    } variants[] = {
        {"--panel-left --score 73190 --tokens 41 --game-over-mark 1", true, false, 73190, 41},
        {"--second-rects --score 5068 --tokens 9 --game-over-mark 2", false, true, 5068, 9},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.args);
        RunningSim sim;
        HWND w = StartAt100(sim, mode, std::string("--start gameover --fixed ") + v.args,
                            "sim_geometry_" + mode + "_gameover_record.jsonl");
        ASSERT_NE(w, nullptr);
        ParkCursor();
        sim::ScreenState st;
        st.screen = sim::Screen::GameOver;
        st.panelAtLeft = v.left;
        st.secondRects = v.second;
        st.score = v.score;
        st.tokens = v.tokens;
        st.gameOverMark = v.left ? 1 : 2;
        Sleep(200);
        CheckRegions(w, st, PictureAt(sim), mode + " start size");
        if (browser) {
            SIZE s = ApplyPageFix(w);
            Sleep(100);
            CheckRegions(w, st, PictureAt(sim),
                         mode + " fixed size " + std::to_string(s.cx) + " x " + std::to_string(s.cy));
        }
        sim.Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SimGeometry, testing::Values("plain", "chrome", "edge"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
