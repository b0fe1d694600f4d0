// Every screen of the stand-in, painted into a memory picture of a game
// window, searched the way the assistant searches it: each screen's own
// template is found and gives the intended origin, no template of another
// screen is found on it, the marker found by the screen's detector leads to a
// click area inside the right button, and the board's gems read as their own
// colours. A BMP of every screen is left in the working directory.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "sim/Bmp.h"
#include "sim/Game.h"
#include "sim/ScreenArt.h"
#include "tests/sim/Locate.h"
#include "toolkit/ImageSearch.h"
#ifdef KORR_HAVE_DIGITS
#include "digits/TextRecog.h"
#endif

namespace {

using namespace simtest;

class SimScreens : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(sim::LoadArt());
        BuildShots();
    }
    static void TearDownTestSuite() {
        for (auto& s : shots_)
            if (s.bmp) DeleteObject(s.bmp);
        shots_.clear();
    }

    static void Add(const std::string& name, const ScreenState& st) {
        // Two placements of the picture in the window, so that the search
        // regions cut the screen at different places.
        const POINT offsets[] = {{16, 38}, {23, 107}};
        for (int i = 0; i < 2; ++i) {
            WindowShot s;
            s.name = name + (i ? "_b" : "_a");
            s.state = st;
            s.dx = offsets[i].x;
            s.dy = offsets[i].y;
            SIZE pic = sim::PictureSize();
            // Wide enough for a left panel to count as such, as the stand-in's window is.
            s.w = std::max<int>(s.dx + pic.cx + 60, 3 * (s.dx + 240) + 3);
            s.h = s.dy + pic.cy + 24;
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            s.bmp = CreateCompatibleBitmap(screen, s.w, s.h);
            HGDIOBJ old = SelectObject(dc, s.bmp);
            RECT all{0, 0, s.w, s.h};
            HBRUSH bg = CreateSolidBrush(RGB(228, 231, 236));
            FillRect(dc, &all, bg);
            DeleteObject(bg);
            sim::PaintScreen(dc, s.dx, s.dy, st);
            SelectObject(dc, old);
            DeleteDC(dc);
            ReleaseDC(nullptr, screen);
            int w = 0, h = 0;
            ASSERT_TRUE(sim::ReadPixels(s.bmp, w, h, s.px));
            shots_.push_back(std::move(s));
        }
    }

    static void BuildShots() {
        auto st = [](Screen sc) {
            ScreenState s;
            s.screen = sc;
            return s;
        };
        // Every screen plain, then with each of its buttons in the lighter look.
        for (Screen sc : {Screen::Title, Screen::Inter1, Screen::Inter2, Screen::Inter3, Screen::Inter5,
                          Screen::ModeChoice}) {
            ScreenState s = st(sc);
            Add(KindOf(sc), s);
            sim::ButtonArea areas[8];
            int n = sim::Buttons(s, areas, 8);
            for (int i = 0; i < n; ++i) {
                s.hover = i;
                Add(std::string(KindOf(sc)) + "_hover" + std::to_string(i), s);
            }
        }
        ScreenState modeClassicOnly = st(Screen::ModeChoice);
        modeClassicOnly.blitzShown = false;
        Add("mode_classic_only", modeClassicOnly);
        for (int copies = 1; copies <= 2; ++copies) {
            for (int mark = 0; mark < 4; ++mark) {
                ScreenState s = st(Screen::List);
                s.listCopies = copies;
                s.listMark = mark;
                s.hover = mark == 3 ? copies - 1 : -1;
                Add("list" + std::to_string(copies) + "_mark" + std::to_string(mark), s);
            }
        }
        // A board with every colour, bonus gems and locked gems.
        sim::GameConfig cfg;
        cfg.seed = 5;
        cfg.lockedCells = 4;
        cfg.bonusPercent = 15;
        sim::Game game(cfg);
        ScreenState board = st(Screen::Board);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                board.board[r][c].colour = game.At(r, c).colour;
                board.board[r][c].bonus = game.At(r, c).bonus;
                board.board[r][c].locked = game.At(r, c).locked;
            }
        board.movesLeft = 17;
        board.score = 4321;
        Add("board", board);
        // Every colour plain, as a bonus gem and as a locked gem, beside empty cells.
        ScreenState marks = st(Screen::Board);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                sim::Gem& g = marks.board[r][c];
                g.colour = static_cast<unsigned char>((r + c) % 8);
                g.bonus = g.colour && (r + 2 * c) % 3 == 1;
                g.locked = g.colour && (r + 2 * c) % 3 == 2;
            }
        Add("board_every_mark", marks);
        for (int mark = 0; mark < 3; ++mark) {
            ScreenState s = st(Screen::GameOver);
            s.gameOverMark = mark;
            s.score = 98765;
            s.tokens = 25;
            Add("gameover_mark" + std::to_string(mark), s);
        }
        ScreenState left = st(Screen::GameOver);
        left.panelAtLeft = true;
        left.score = 1200;
        left.tokens = 3;
        Add("gameover_left", left);
        ScreenState second = st(Screen::GameOver);
        second.secondRects = true;
        second.score = 5070;
        second.tokens = 7;
        second.hover = 0;
        Add("gameover_second_hover", second);
    }

    static std::vector<WindowShot> shots_;
};

std::vector<WindowShot> SimScreens::shots_;

TEST_F(SimScreens, ScreenshotOfEveryScreenIsKept) {
    for (const WindowShot& s : shots_) {
        std::string path = "sim_screen_" + s.name + ".bmp";
        EXPECT_TRUE(sim::WriteBmp(path, s.w, s.h, s.px)) << path;
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(SimScreens, NoTemplateShowsOnAScreenWhereItDoesNotBelong) {
    for (const WindowShot& s : shots_) {
        const std::string own = KindOf(s.state.screen);
        RECT whole{0, 0, s.w - 1, s.h - 1};  // every search region lies inside it
        std::vector<const Kind*> kinds{&kGameOverKind};
        for (const Kind& k : kCascade) kinds.push_back(&k);
        for (const Kind* k : kinds) {
            if (k->name == own) continue;
            for (int id : k->ids) {
                POINT m;
                EXPECT_FALSE(Find(s, id, whole, k->tolerance, m))
                    << "template " << id << " (" << k->name << ") found on " << s.name << " at " << m.x << ","
                    << m.y;
            }
        }
    }
}

TEST_F(SimScreens, EachScreenIsLocatedWithItsIntendedOrigin) {
    for (const WindowShot& s : shots_) {
        SCOPED_TRACE(s.name);
        const std::string own = KindOf(s.state.screen);
        POINT o = sim::GameOrigin(s.state);
        POINT expected{o.x + s.dx, o.y + s.dy};
        int hits = 0;
        auto regions = SearchRegions(s.w, s.h);
        for (size_t i = 0; i < regions.size(); ++i) {
            Located l;
            if (!Locate(s, regions[i], l)) continue;
            EXPECT_EQ(l.kind, own) << "region " << i + 1;
            EXPECT_EQ(l.origin.x, expected.x) << "region " << i + 1;
            EXPECT_EQ(l.origin.y, expected.y) << "region " << i + 1;
            ++hits;
            // Once located, the 51 x 51 square around the match keeps it.
            Located again;
            ASSERT_TRUE(Locate(s, RECT{l.match.x - 25, l.match.y - 25, l.match.x + 25, l.match.y + 25}, again));
            EXPECT_EQ(again.kind, own);
            EXPECT_EQ(again.origin.x, expected.x);
            EXPECT_EQ(again.origin.y, expected.y);
        }
        EXPECT_GE(hits, 1) << "not found in any of the six search regions";
        if (s.state.screen == Screen::GameOver) {
            // The left-panel variant is seen as such, the others are not.
            EXPECT_EQ(expected.x < s.w / 3, s.state.panelAtLeft);
        }
    }
}

// The click area of each screen after its detector ran, laid out from the origin.
struct Detector {
    std::vector<int> ids;
    int tolerance;
    RECT region;        // relative to the origin (search area)
    bool moves;         // the region is replaced around the match
    RECT after;         // relative to the match
    sim::Button button; // what the click area must lie on
};

TEST_F(SimScreens, DetectedMarkersLeadTheClickOntoTheRightButton) {
    for (const WindowShot& s : shots_) {
        SCOPED_TRACE(s.name);
        POINT o = sim::GameOrigin(s.state);
        POINT origin{o.x + s.dx, o.y + s.dy};
        std::vector<Detector> dets;
        switch (s.state.screen) {
        case Screen::Title:
            dets.push_back({{172, 173}, 30, {73, -119, 270, 2}, true, {3, -61, 91, 15}, sim::Button::Next});
            break;
        case Screen::Inter1:
            dets.push_back({{995}, 25, {90, 117, 310, 209}, true, {-20, -13, 101, 12}, sim::Button::Next});
            break;
        case Screen::Inter2:
            dets.push_back({{196, 197}, 25, {-15, -21, 94, 23}, true, {-10, -11, 79, 13}, sim::Button::Next});
            break;
        case Screen::Inter3:
            dets.push_back({{192, 193}, 25, {11, 0, 181, 28}, false, {}, sim::Button::Next});
            break;
        case Screen::Inter5:
            dets.push_back({{175, 176}, 35, {-35, -30, 114, 29}, true, {-10, -10, 82, 11}, sim::Button::Next});
            break;
        case Screen::ModeChoice:
            if (s.state.blitzShown)
                dets.push_back({{188, 189}, 25, {266, 48, 353, 76}, false, {}, sim::Button::Blitz});
            dets.push_back({{186, 187}, 25, {-126, 50, -27, 76}, false, {}, sim::Button::Classic});
            break;
        case Screen::GameOver:
            dets.push_back({{998, 997, 996}, 50, {-82, -66, 216, 86}, true, {30, -12, 152, 15}, sim::Button::PlayAgain});
            break;
        default: break;  // the list screen below; the board has no detector
        }

        sim::ButtonArea areas[8];
        int n = sim::Buttons(s.state, areas, 8);
        auto onButton = [&](RECT click, sim::Button what) {
            for (int i = 0; i < n; ++i) {
                if (areas[i].what != what) continue;
                RECT b = Offset(areas[i].rect, POINT{s.dx, s.dy});
                if (Inside(click, b)) return true;
            }
            return false;
        };

        for (const Detector& d : dets) {
            RECT region = Offset(d.region, origin);
            POINT m{};
            bool found = false;
            for (int id : d.ids)
                if ((found = Find(s, id, region, d.tolerance, m))) break;
            ASSERT_TRUE(found) << "detector templates not found";
            RECT click = d.moves ? Offset(d.after, m) : region;
            EXPECT_TRUE(onButton(click, d.button)) << "click area " << click.left << "," << click.top << ","
                                                   << click.right << "," << click.bottom << " not on its button";
            if (s.state.screen == Screen::GameOver) {
                EXPECT_TRUE(GameOverColours(s, m));
            }
        }
        if (s.state.screen == Screen::ModeChoice && !s.state.blitzShown) {
            POINT m;
            EXPECT_FALSE(Find(s, 188, Offset(RECT{266, 48, 353, 76}, origin), 25, m));
            EXPECT_FALSE(Find(s, 189, Offset(RECT{266, 48, 353, 76}, origin), 25, m));
        }
        if (s.state.screen == Screen::List) {
            // The region follows the lower copy when there are two.
            RECT region = Offset(RECT{-13, -86, 476, 47}, origin);
            POINT m{};
            int used = 179;
            bool found = Find(s, 179, region, 25, m);
            if (!found) found = Find(s, used = 180, region, 25, m);
            ASSERT_TRUE(found);
            RECT click{m.x + 34, m.y - 15, m.x + 167, m.y + 15};
            POINT q;
            bool second = Find(s, used, RECT{m.x - 50, m.y + 20, m.x + 50, m.y + 75}, 25, q);
            // A hovered copy shows the other look, so only copies that look
            // alike are both found.
            if (s.state.hover < 0) {
                EXPECT_EQ(second, s.state.listCopies == 2);
            }
            if (second) click = RECT{q.x + 34, q.y - 15, q.x + 167, q.y + 15};
            EXPECT_TRUE(onButton(click, sim::Button::Next));
        }
    }
}

// The board reader's colour rules, in order: colour, tolerance, minimum count, colour id.
struct ColourRule {
    COLORREF colour;
    int tolerance;
    int minimum;
    int id;
};
const ColourRule kRules[] = {
    {RGB(5, 223, 27), 21, 1, 1},    {RGB(103, 220, 101), 21, 1, 1}, {RGB(253, 27, 56), 21, 1, 5},
    {RGB(239, 15, 239), 21, 1, 3},  {RGB(234, 124, 252), 21, 1, 3}, {RGB(254, 122, 23), 21, 1, 2},
    {RGB(254, 250, 36), 21, 1, 6},  {RGB(22, 119, 239), 21, 1, 7},  {RGB(168, 168, 168), 7, 6, 4},
    {RGB(249, 250, 227), 1, 6, 4},
};

TEST_F(SimScreens, BoardGemsReadAsTheirOwnColoursWithTheirMarks) {
    for (const WindowShot& s : shots_) {
        if (s.state.screen != Screen::Board) continue;
        SCOPED_TRACE(s.name);
        POINT o = sim::GameOrigin(s.state);
        POINT origin{o.x + s.dx, o.y + s.dy};
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const sim::Gem& gem = s.state.board[r][c];
                int x = origin.x + 108 + 47 * c, y = origin.y - 296 + 47 * r;
                POINT centre = sim::CellCentre(r, c);
                EXPECT_EQ(x, centre.x + s.dx);
                EXPECT_EQ(y, centre.y + s.dy);
                RECT sq{x - 12, y - 12, x + 12, y + 12};
                int colour = 0;
                for (const ColourRule& rule : kRules) {
                    if (Count(s, sq, rule.colour, rule.tolerance) >= rule.minimum) {
                        colour = rule.id;
                        break;
                    }
                }
                EXPECT_EQ(colour, gem.colour) << "cell " << r << "," << c;
                bool bonus = Count(s, sq, RGB(0, 0, 0), 0) > 5;
                EXPECT_EQ(bonus, gem.bonus) << "cell " << r << "," << c;
                if (!bonus) {
                    POINT m;
                    EXPECT_EQ(Find(s, 190, sq, 25, m), gem.locked) << "cell " << r << "," << c;
                }
            }
        }
    }
}

#ifdef KORR_HAVE_DIGITS

TEST_F(SimScreens, GameOverNumbersReadBackWithTheGamesFonts) {
    // A window to stand for the game window: the reads crop the capture.
    HWND w = CreateWindowExA(0, "STATIC", "game", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    TextRecog recog;
    for (const WindowShot& s : shots_) {
        if (s.state.screen != Screen::GameOver) continue;
        SCOPED_TRACE(s.name);
        if (lastCapture) DeleteObject(lastCapture);
        lastCapture = static_cast<HBITMAP>(CopyImage(s.bmp, IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(lastCapture, nullptr);
        POINT o = sim::GameOrigin(s.state);
        POINT origin{o.x + s.dx, o.y + s.dy};
        EXPECT_EQ(ReadGameOverNumber(recog, w, origin, kTokensReader), s.state.tokens);
        EXPECT_EQ(ReadGameOverNumber(recog, w, origin, kScoreReader), s.state.score);
    }
    DestroyWindow(w);
}
#endif

}  // namespace
