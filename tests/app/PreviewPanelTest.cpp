// The preview panel: which picture it shows, where a move lands on the
// thumbnail, and how hint marks blink and clear.
#include <vector>

#include "AppHarness.h"
#include "engine/Engine.h"

using namespace apptest;

namespace {

const POINT* MarkerPositions()
{
    static VarnokDisplay* panel = new VarnokDisplay;   // no window: positions only
    return panel->m_markerPos;
}

}  // namespace

TEST(PanelPicture, LowestMarkerThenTheChoiceTheMarkPointsAt)
{
    const POINT* pos = MarkerPositions();
    const POINT none = NO_POINT;
    struct Case {
        const char* status;
        POINT firstMark;
        int picture;
    } cases[] = {
        {"X..........", none, 0},          // marker 0
        {".....X.....", none, 5},          // marker 5
        {"...X..X....", none, 3},          // the lowest of 0 to 6 wins
        {"......XX...", none, 6},          // game over beats the Blitz choice
        {".......XX..", pos[8], 8},        // mode choice, hint on Classic
        {".......XX..", pos[7], 7},        // mode choice, hint on Blitz
        {".......XX..", none, -1},         // mode choice, mark cleared: the thumbnail
        {"...........", pos[8], -1},       // the board: the thumbnail
        {".........XX", none, -1},         // positions 9 and 10 never choose
        {"", none, -1},                    // a short status reads as all off
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePanelPicture(c.status, c.firstMark, pos), c.picture) << c.status;
}

TEST(PanelThumbnail, ScalesMovePointsLikeTheDrawing)
{
    struct Case {
        RECT snapshot;
        POINT game, panel;
        SIZE thumb;
    } cases[] = {
        {{86, 0, 460, 373}, {273, 200}, {105, 91}, {210, 160}},   // the board, shrunk to fit
        {{86, 0, 460, 373}, {86, 0}, {1, 6}, {210, 160}},         // its corner: the thumbnail origin
        {{10, 20, 109, 69}, {30, 40}, {21, 26}, {100, 50}},       // small: not scaled, only shifted
    };
    for (const Case& c : cases) {
        const POINT p = ThumbPoint(c.game, c.snapshot);
        EXPECT_EQ(p.x, c.panel.x);
        EXPECT_EQ(p.y, c.panel.y);
        const SIZE s = ThumbSize(c.snapshot);
        EXPECT_EQ(s.cx, c.thumb.cx);
        EXPECT_EQ(s.cy, c.thumb.cy);
    }
}

TEST(PanelThumbnail, MoveMarkFollowsABoardThatMovedSinceItsSearch)
{
    // The move was found with the board's first cell at (194, 124); the
    // board now shows 20 px right and 13 px lower, and so does its snapshot.
    VarnokDisplay panel;   // no window: marks only
    lastSearchBoard.assign(BOARD_CELLS, crystals());
    lastSearchBoard[0].m_x = 194;
    lastSearchBoard[0].m_y = 124;
    gameBoard = lastSearchBoard;
    gameBoard[0].m_x += 20;
    gameBoard[0].m_y += 13;
    boardThumbRect = RECT{192, 161, 566, 534};
    movePoints[0].store(POINT{311, 241});
    movePoints[1].store(NO_POINT);
    panel.ShowActions(ActionList{ACTION_PLAY_MOVE});
    const POINT expected = ThumbPoint(POINT{331, 254}, boardThumbRect);
    EXPECT_EQ(panel.m_marks[0].x, expected.x);
    EXPECT_EQ(panel.m_marks[0].y, expected.y);
    EXPECT_EQ(panel.m_marks[1].x, NO_POINT.x);

    movePoints[0].store(NO_POINT);
    gameBoard.clear();
    lastSearchBoard.clear();
    boardThumbRect = RECT{0, 0, 0, 0};
}

namespace {

// Pixels of the panel around a mark centre, as the screen shows them.
std::vector<COLORREF> MarkArea(HWND panel, POINT centre)
{
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(panel);
    for (int y = -MARK_HALF + 1; y < MARK_HALF; y += 2)
        for (int x = -MARK_HALF + 1; x < MARK_HALF; x += 2)
            pixels.push_back(::GetPixel(dc, centre.x + x, centre.y + y));
    ::ReleaseDC(panel, dc);
    return pixels;
}

// Paints the panel once (a new status, as after a scan) and tells whether
// the mark shows.
bool PaintShowsMark(VarnokDisplay& panel, POINT centre, const std::vector<COLORREF>& bare)
{
    panel.SetStatus("...........");
    panel.UpdateWindow();
    return MarkArea(panel.m_hWnd, centre) != bare;
}

}  // namespace

class PreviewPanelTest : public MainDialogTest {};

TEST_F(PreviewPanelTest, MarksBlinkAndClear)
{
    struct Case {
        const char* alwaysHint;
        std::vector<int> shown;   // per paint after ShowActions
    } cases[] = {
        {"1", {1, 0, 1, 0, 1, 0, 1, 0, 0}},   // blinks, gone after the seventh paint
        {"0", {1, 0, 0, 0}},                  // drawn once, cleared in the same paint
    };
    for (const Case& c : cases) {
        WriteWith("GENERAL", "AlwaysHint:", c.alwaysHint);
        ResetRunState();
        RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
            probe.StopMonitor();
            VarnokDisplay& panel = probe.Display();
            // A marker action on an empty marker slot: the mark on the bare skin.
            const POINT centre = panel.m_markerPos[STATUS_MARKER1];
            panel.SetStatus("...........");
            panel.UpdateWindow();
            const std::vector<COLORREF> bare = MarkArea(panel.m_hWnd, centre);
            panel.ShowActions(ActionList{STATUS_MARKER1});
            std::vector<int> shown;
            for (size_t i = 0; i < c.shown.size(); ++i)
                shown.push_back(PaintShowsMark(panel, centre, bare) ? 1 : 0);
            EXPECT_EQ(shown, c.shown) << "alwaysHint " << c.alwaysHint;
        });
    }
}

TEST_F(PreviewPanelTest, SameHintKeepsItsPhaseNewHintStartsVisible)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        probe.StopMonitor();
        VarnokDisplay& panel = probe.Display();
        const POINT centre = panel.m_markerPos[STATUS_MARKER1];
        const POINT other = panel.m_markerPos[STATUS_GAME_OVER];
        panel.SetStatus("...........");
        panel.UpdateWindow();
        const std::vector<COLORREF> bare = MarkArea(panel.m_hWnd, centre);
        const std::vector<COLORREF> bareOther = MarkArea(panel.m_hWnd, other);

        panel.ShowActions(ActionList{STATUS_MARKER1});
        EXPECT_TRUE(PaintShowsMark(panel, centre, bare));
        panel.ShowActions(ActionList{STATUS_MARKER1});   // unchanged: the blink goes on
        EXPECT_FALSE(PaintShowsMark(panel, centre, bare));
        EXPECT_TRUE(PaintShowsMark(panel, centre, bare));
        panel.ShowActions(ActionList{STATUS_MARKER2});   // another action, same place: unchanged
        EXPECT_FALSE(PaintShowsMark(panel, centre, bare));
        panel.ShowActions(ActionList{STATUS_GAME_OVER});   // another place: shown at once
        EXPECT_TRUE(PaintShowsMark(panel, other, bareOther));
        panel.ShowActions(ActionList{});   // nothing to show: every mark cleared
        for (const POINT& m : panel.m_marks)
            EXPECT_TRUE(IsSamePoint(m, NO_POINT));
    });
}
