// The screen reader's program-wide values, and those of the main dialog and
// the preview panel that it reads or writes (defined here because the layers
// only look down).
#include "screen/GameScreen.h"

HWND confirmedGameWnd = nullptr;
ScreenKind currentScreenKind = SCREEN_NONE;
bool gameLocated = false;
HWND lastGameWnd = nullptr;
RECT gameWndRect = {0, 0, 0, 0};
RECT prevGameWndRect = {0, 0, 0, 0};
uint32_t gameWndChangeTick = 0;
bool browserFixPending = false;
bool pageMarkerSeen = false;
POINT pageMarkerPoint = {0, 0};
int searchRegionCounter = 0;
POINT lastMatchPoint = {0, 0};
bool gameOverAtLeft = false;
StatusString lastScanStatus;

HWND mainDialogWnd = nullptr;
uint8_t autoPlayOn = 0;
uint8_t playHintMode = 0;
StatusString defaultStatus;
CTransBmp gMarkerImages[MARKER_REGION_COUNT];
CTransBmp gBoardThumb;
RECT boardThumbRect = {0, 0, 0, 0};
