/*
 * Paints the preview panel: SetStatus and ShowActions only store their input and invalidate, and
 * OnPaint does all drawing. Each paint copies the skin behind the panel, then either the marker
 * picture of the screen the status reports or the scaled board thumbnail, then the hint marks.
 * ChoosePanelPicture picks between those two, and ThumbPoint maps board points into the thumbnail.
 * Two file globals, flipped and counted by each paint, decide when marks blink and when they are
 * dropped.
 */
#include "app/VarnokDisplay.h"

#include <algorithm>
#include <string.h>

#include "resources/ids.h"
#include "screen/GameScreen.h"
#include "settings/Settings.h"
#include "skin/BitmapBtn.h"
#include "toolkit/Input.h"

bool blinkPhase = false;
int paintsSinceShow = 0;
POINT lastShownMarks[PANEL_MARK_COUNT] = {};

namespace {

// Where each marker picture is drawn and where a hint on its action points.
// Blitz (7) and Classic (8) differ by one pixel so that a mark tells them apart.
constexpr POINT MARKER_POS_DEFAULT = {60, 80};
constexpr POINT MARKER_POS_TOP = {60, 60};   // marker 0 and the game-over panel
constexpr POINT MARKER_POS_BLITZ = {62, 60};
constexpr POINT MARKER_POS_CLASSIC = {61, 60};

// Screen markers 0 to 5 and the game-over panel: the lowest one on screen wins.
constexpr int LAST_SCREEN_MARKER = STATUS_GAME_OVER;

// Inclusive bounds: {0, 0, 0, 0} is 1 x 1, and {10, 0, 19, 0} is 10 wide.
int RectWidth(const RECT& r) { return r.right - r.left + 1; }
int RectHeight(const RECT& r) { return r.bottom - r.top + 1; }

}  // namespace

SIZE ThumbSize(const RECT& snapshot)
{
    return SIZE{std::min(RectWidth(snapshot), THUMB_MAX_WIDTH),
                std::min(RectHeight(snapshot), THUMB_MAX_HEIGHT)};
}

// Offsets from the snapshot's corner are scaled by thumb size over snapshot size; within the
// maximum the factor is 1, so (130, 70) with corner (100, 50) lands 30 and 20 past THUMB_ORIGIN.
POINT ThumbPoint(POINT p, const RECT& snapshot)
{
    const int w = RectWidth(snapshot), h = RectHeight(snapshot);
    const SIZE thumb = ThumbSize(snapshot);
    // A snapshot never taken is {0, 0, 0, 0}: one pixel, factor 1.
    const double fx = w > 0 ? double(thumb.cx) / w : 1.0;
    const double fy = h > 0 ? double(thumb.cy) / h : 1.0;
    return POINT{static_cast<LONG>((p.x - snapshot.left) * fx + THUMB_ORIGIN.x),
                 static_cast<LONG>((p.y - snapshot.top) * fy + THUMB_ORIGIN.y)};
}

// With markers 2 and 4 on, the first loop returns 2; Blitz or Classic alone counts only when the
// first mark sits exactly on that marker's position, which ShowActions sets for a hint on that
// action.
int ChoosePanelPicture(const char* status, POINT firstMark, const POINT markerPos[STATUS_LENGTH])
{
    // Positions past the end of a short status count as off.
    const int length = static_cast<int>(strnlen(status, STATUS_LENGTH));
    auto on = [&](int n) { return n < length && status[n] == STATUS_ON; };
    for (int n = 0; n <= LAST_SCREEN_MARKER; ++n)
        if (on(n))
            return n;
    for (int n : {int(STATUS_BLITZ), int(STATUS_CLASSIC)})
        if (on(n) && IsSamePoint(firstMark, markerPos[n]))
            return n;
    return -1;
}

BEGIN_MESSAGE_MAP(VarnokDisplay, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND_FUNC(CBitmapBtn::OnEraseBkgnd)
END_MESSAGE_MAP()

VarnokDisplay::VarnokDisplay()
{
    // Deletes the shared board thumbnail, so any earlier picture is gone once a display is built.
    ClearMarks();
    gBoardThumb.DeleteObject();
    m_background.LoadBitmap(IDB_SKIN);
    m_markBitmap.LoadBitmap(IDB_HINT_MARK);
    InitMarkerPositions();
}

VarnokDisplay::~VarnokDisplay() = default;

void VarnokDisplay::ClearMarks()
{
    for (POINT& mark : m_marks)
        mark = NO_POINT;
}

void VarnokDisplay::InitMarkerPositions()
{
    for (POINT& pos : m_markerPos)
        pos = MARKER_POS_DEFAULT;
    m_markerPos[STATUS_MARKER0] = MARKER_POS_TOP;
    m_markerPos[STATUS_GAME_OVER] = MARKER_POS_TOP;
    m_markerPos[STATUS_BLITZ] = MARKER_POS_BLITZ;
    m_markerPos[STATUS_CLASSIC] = MARKER_POS_CLASSIC;
}

void VarnokDisplay::SetStatus(StatusString status)
{
    m_status = status;
    // Before the control is subclassed there is no window to invalidate; the status is still kept
    // for the first paint.
    if (m_hWnd)
        Invalidate(TRUE);
}

void VarnokDisplay::ShowActions(const ActionList& actions)
{
    paintsSinceShow = 0;
    ClearMarks();
    if (!actions.empty()) {
        const ActionId first = actions.front();
        if (first == ACTION_PLAY_MOVE) {
            for (int j = 0; j < 2; ++j) {
                const POINT p = MovePointNow(j);  // where the board shows now
                if (!IsSamePoint(p, NO_POINT))
                    m_marks[j] = ThumbPoint(p, boardThumbRect);
            }
        } else if (first >= 0 && first <= STATUS_CLASSIC) {
            m_marks[0] = m_markerPos[first];
        }
    }
    // A change of any mark restarts the blink on its drawn phase, so a new hint shows on the next
    // paint.
    bool changed = false;
    for (int i = 0; i < PANEL_MARK_COUNT; ++i)
        changed = changed || !IsSamePoint(m_marks[i], lastShownMarks[i]);
    if (changed)
        blinkPhase = false;
    std::copy(m_marks, m_marks + PANEL_MARK_COUNT, lastShownMarks);
    if (m_hWnd)
        Invalidate(TRUE);
}

void VarnokDisplay::OnPaint()
{
    CBufferDC dc(this);
    RECT window;
    GetWindowRect(&window);
    {
        CDC skin;
        skin.CreateCompatibleDC(&dc);
        const HGDIOBJ old = skin.SelectObject(&m_background);
        // Source offset PANEL_SKIN_OFFSET copies the part of the skin that lies behind the panel.
        dc.BitBlt(0, 0, window.right - window.left, window.bottom - window.top, &skin,
                  PANEL_SKIN_OFFSET.x, PANEL_SKIN_OFFSET.y, SRCCOPY);
        skin.SelectObject(old);
    }
    if (m_status.IsEmpty())
        return;

    const int slot = ChoosePanelPicture(m_status, m_marks[0], m_markerPos);
    if (slot >= 0) {
        gMarkerImages[slot].Draw(&dc, m_markerPos[slot].x, m_markerPos[slot].y);
    } else {
        const SIZE thumb = ThumbSize(boardThumbRect);
        gBoardThumb.DrawStretched(&dc, THUMB_ORIGIN.x, THUMB_ORIGIN.y, thumb.cx, thumb.cy);
    }

    for (POINT& mark : m_marks) {
        if (mark.x <= -1 || mark.y <= -1)
            continue;
        // Without alwaysHint a mark draws on this paint and is cleared below; with it, marks draw
        // on every other paint and go once paintsSinceShow passes MARK_PAINTS.
        if (!blinkPhase || !alwaysHint)
            m_markBitmap.Draw(&dc, mark.x - MARK_HALF, mark.y - MARK_HALF);
        if (paintsSinceShow > MARK_PAINTS || !alwaysHint)
            mark = NO_POINT;
    }
    ++paintsSinceShow;
    blinkPhase = !blinkPhase;
}
