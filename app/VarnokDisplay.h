// The preview panel at the top of the main dialog: the picture of the game
// screen that shows (its marker picture), or else a scaled copy of the last
// board snapshot, with blinking red hint marks where the next click goes.
//
// It takes over the dialog's static control (SubclassDlgItem) and paints
// every pixel itself through an off-screen buffer; the background is never
// erased.  Panel coordinates are client pixels of the control.  The pictures
// it draws (gMarkerImages, gBoardThumb, boardThumbRect) are program-wide
// values filled by the game screen reader.
#pragma once

#include <windows.h>

#include "engine/Engine.h"
#include "engine/Status.h"
#include "framework/Framework.h"
#include "toolkit/TransBmp.h"

// Marks one panel can show at a time.
constexpr int PANEL_MARK_COUNT = 5;
// Where the thumbnail's top-left corner goes on the panel.
constexpr POINT THUMB_ORIGIN = {1, 6};
// The largest thumbnail, in pixels; a larger snapshot is shrunk to fit.
constexpr int THUMB_MAX_WIDTH = 210;
constexpr int THUMB_MAX_HEIGHT = 160;
// A hint mark is centred on its point: the picture is 23 x 23.
constexpr int MARK_HALF = 12;
// With "Always hint" on, a new hint blinks for this many paints and is then
// cleared.
constexpr int MARK_PAINTS = 5;
// The panel shows the part of the skin that lies under it in the dialog.
constexpr POINT PANEL_SKIN_OFFSET = {8, 11};

// Blink state shared by every panel (there is one).
extern bool blinkPhase;           // true: marks are skipped at the next paint
extern int paintsSinceShow;       // paints since the last ShowActions
extern POINT lastShownMarks[PANEL_MARK_COUNT];

// The thumbnail size for a snapshot rectangle (both edges included).
SIZE ThumbSize(const RECT& snapshot);
// Where a game-window point lands on the panel's thumbnail of the snapshot.
POINT ThumbPoint(POINT gamePoint, const RECT& snapshot);
// Which marker picture the panel shows for the status and the first mark:
// the slot (0 to 8), or -1 for the board thumbnail.
int ChoosePanelPicture(const char* status, POINT firstMark, const POINT markerPos[STATUS_LENGTH]);

class VarnokDisplay : public CStatic {
public:
    VarnokDisplay();
    ~VarnokDisplay() override;

    void ClearMarks();
    void InitMarkerPositions();
    // Keeps a copy of the scan's status and repaints the panel.
    void SetStatus(StatusString status);
    // Places the marks for the list's first action and repaints the panel.
    void ShowActions(const ActionList& actions);

    StatusString m_status;
    CBitmap m_background;
    POINT m_marks[PANEL_MARK_COUNT];
    CTransBmp m_markBitmap;
    POINT m_markerPos[STATUS_LENGTH];

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
