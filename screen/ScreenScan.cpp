// The scan: one locate, the board read or the one marker detector of the
// recognised screen, the first picture of each marker, and the status.
#include "screen/GameScreen.h"

#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

namespace {

// The board snapshot relative to the board anchor: the whole 8 x 8 board.
const RECT kBoardSnapshot = {86, -317, 460, 56};

// Region 6 while the game-over detector searches, relative to the origin.
const RECT kGameOverSearch = {-82, -66, 216, 86};

// A copy of defaultStatus, made full length if the main dialog has not set it
// yet, so every position can be written.
StatusString FreshStatus()
{
    StatusString status = defaultStatus;
    while (status.GetLength() < STATUS_LENGTH) status += CString(STATUS_OFF);
    return status;
}

// Builds a rectangle from offsets around a point; p = (200, 100) with offsets 34, -15, 167, 15
// gives {234, 85, 367, 115}.
RECT Around(POINT p, int left, int top, int right, int bottom)
{
    return RECT{p.x + left, p.y + top, p.x + right, p.y + bottom};
}

}  // namespace

// Searches the marker's current region for any of the templates and returns STATUS_ON or
// STATUS_OFF for the status string. On a match with `after` given, the region becomes `after`
// shifted to the match point, so the captured picture covers the marker rather than the search
// area. With nullptr the search region stays as it was.
char GameScreen::DetectByTemplates(int position, const WORD* ids, int count, int tolerance, const RECT* after)
{
    colourTolerance = tolerance;
    POINT match{};
    const bool found = FindAnyTemplateAt(ids, count, m_regions[position], match);
    // colourTolerance holds the given tolerance only for this search and is 0 again on every
    // return path, so each detector sets its own.
    colourTolerance = 0;
    if (!found) return STATUS_OFF;
    // A match at (300, 200) with after {3, -61, 91, 15} gives the region {303, 139, 391, 215}.
    if (after) m_regions[position] = OffsetBy(*after, match);
    return STATUS_ON;
}

char GameScreen::DetectMarker0()
{
    static const WORD ids[] = {IDB_MARKER0, IDB_MARKER0_LIGHT};
    static const RECT after = {3, -61, 91, 15};
    return DetectByTemplates(STATUS_MARKER0, ids, 2, TOLERANCE_MARKER0, &after);
}

char GameScreen::DetectMarker1()
{
    static const WORD ids[] = {IDB_MARKER1};
    static const RECT after = {-20, -13, 101, 12};
    return DetectByTemplates(STATUS_MARKER1, ids, 1, TOLERANCE_COMMON, &after);
}

char GameScreen::DetectMarker2()
{
    static const WORD ids[] = {IDB_MARKER2, IDB_MARKER2_LIGHT};
    static const RECT after = {-10, -11, 79, 13};
    return DetectByTemplates(STATUS_MARKER2, ids, 2, TOLERANCE_COMMON, &after);
}

char GameScreen::DetectMarker3()
{
    static const WORD ids[] = {IDB_MARKER3, IDB_MARKER3_LIGHT};
    // No `after`, so this marker's region stays the search region.
    return DetectByTemplates(STATUS_MARKER3, ids, 2, TOLERANCE_COMMON, nullptr);
}

char GameScreen::DetectMarker4()
{
    // The marker can show twice, one copy below the other; the region
    // follows the lower copy.
    static const WORD ids[] = {IDB_MARKER4, IDB_MARKER4_LIGHT};
    colourTolerance = TOLERANCE_COMMON;
    POINT first{};
    WORD id = 0;
    // id receives the template that matched, so the lower copy is searched with that same
    // template.
    if (!FindAnyTemplateAt(ids, 2, m_regions[STATUS_MARKER4], first, &id)) {
        colourTolerance = 0;
        return STATUS_OFF;
    }
    m_regions[STATUS_MARKER4] = Around(first, 34, -15, 167, 15);
    POINT second{};
    // The second search covers only a box 20 to 75 pixels below the first match and 50 to each
    // side. If it finds nothing, the region stays on the first copy.
    if (FindTemplateAt(id, Around(first, -50, 20, 50, 75), second))
        m_regions[STATUS_MARKER4] = Around(second, 34, -15, 167, 15);
    colourTolerance = 0;
    return STATUS_ON;
}

char GameScreen::DetectMarker5()
{
    static const WORD ids[] = {IDB_MARKER5, IDB_MARKER5_LIGHT};
    static const RECT after = {-10, -10, 82, 11};
    return DetectByTemplates(STATUS_MARKER5, ids, 2, TOLERANCE_MARKER5, &after);
}

char GameScreen::DetectGameOver()
{
    static const WORD ids[] = {IDB_GAME_OVER_A, IDB_GAME_OVER_B, IDB_GAME_OVER_C};
    colourTolerance = TOLERANCE_GAME_OVER;
    // This search region is rebuilt from the origin on each call, so a region narrowed by an
    // earlier match does not limit the search.
    m_regions[STATUS_GAME_OVER] = OffsetBy(kGameOverSearch, m_origin);
    POINT match{};
    // A template match alone does not count; CheckGameOverColours must also accept the match
    // point.
    if (!FindAnyTemplateAt(ids, 3, m_regions[STATUS_GAME_OVER], match) || !CheckGameOverColours(match.x, match.y)) {
        colourTolerance = 0;
        return STATUS_OFF;
    }
    gameOverSeenTick = GetTickCount();
    m_regions[STATUS_GAME_OVER] = Around(match, 30, -12, 152, 15);
    colourTolerance = 0;
    return STATUS_ON;
}

char GameScreen::DetectBlitzButton()
{
    static const WORD ids[] = {IDB_BLITZ_CAPTION, IDB_BLITZ_CAPTION_LIGHT};
    return DetectByTemplates(STATUS_BLITZ, ids, 2, TOLERANCE_COMMON, nullptr);
}

char GameScreen::DetectClassicButton()
{
    static const WORD ids[] = {IDB_CLASSIC_CAPTION, IDB_CLASSIC_CAPTION_LIGHT};
    return DetectByTemplates(STATUS_CLASSIC, ids, 2, TOLERANCE_COMMON, nullptr);
}

void GameScreen::CaptureMarkerImages(StatusString status)
{
    // Only positions that exist both in the status string and in gMarkerImages are visited.
    const int n = status.GetLength() < MARKER_REGION_COUNT ? status.GetLength() : MARKER_REGION_COUNT;
    for (int i = 0; i < n; ++i) {
        BITMAP info;
        // Only markers that are on are captured. A slot for which GetObject returns nonzero is
        // skipped, so a picture already held is kept.
        if (status[i] != STATUS_ON || gMarkerImages[i].GetObject(sizeof info, &info)) continue;
        HBITMAP copy = nullptr;
        GrabRegion(m_hGameWnd, m_regions[i], copy, false);
        // When the grab leaves copy null, the slot stays empty and a later scan tries again.
        if (copy) gMarkerImages[i].Attach(copy);
    }
}

StatusString GameScreen::Scan()
{
    // When the game is not located, a fresh status is returned and lastScanStatus is left as it
    // was.
    if (!LocateGame()) return FreshStatus();
    if (lastScanStatus.IsEmpty()) lastScanStatus = FreshStatus();
    // While the primary button is held, the previous scan's status is returned without detecting.
    // The line above makes sure that status is never empty.
    if (IsMouseButtonDown(MOUSE_PRIMARY)) return lastScanStatus;
    // Every full scan starts from a fresh status, so markers not detected this time read as off.
    lastScanStatus = FreshStatus();

    // The board is read and snapshotted only on the board screen. Elsewhere gameBoard is emptied
    // so an old board is not kept.
    if (currentScreenKind == SCREEN_BOARD) {
        ReadBoard();
        const RECT r = OffsetBy(kBoardSnapshot, m_origin);
        SnapshotRegion(r.left, r.top, r.right, r.bottom);
    } else {
        gameBoard.clear();
    }

    // Only the detector for the recognised screen runs: two on the mode-choice screen, one on the
    // others, none on any other kind.
    switch (currentScreenKind) {
    case SCREEN_MARKER1: lastScanStatus.SetAt(STATUS_MARKER1, DetectMarker1()); break;
    case SCREEN_MARKER2: lastScanStatus.SetAt(STATUS_MARKER2, DetectMarker2()); break;
    case SCREEN_GAME_OVER: lastScanStatus.SetAt(STATUS_GAME_OVER, DetectGameOver()); break;
    case SCREEN_MARKER0: lastScanStatus.SetAt(STATUS_MARKER0, DetectMarker0()); break;
    case SCREEN_MARKER5: lastScanStatus.SetAt(STATUS_MARKER5, DetectMarker5()); break;
    case SCREEN_MARKER4: lastScanStatus.SetAt(STATUS_MARKER4, DetectMarker4()); break;
    case SCREEN_MODE_CHOICE:
        lastScanStatus.SetAt(STATUS_BLITZ, DetectBlitzButton());
        lastScanStatus.SetAt(STATUS_CLASSIC, DetectClassicButton());
        break;
    case SCREEN_MARKER3: lastScanStatus.SetAt(STATUS_MARKER3, DetectMarker3()); break;
    default: break;
    }

    // Runs after the detectors so that regions narrowed by this scan's matches are the ones
    // captured.
    CaptureMarkerImages(lastScanStatus);
    return lastScanStatus;
}
