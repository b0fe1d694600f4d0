// Ids of the game-screen template pictures and the lock marker.
#ifndef KORR_IDS_TEMPLATES_H
#define KORR_IDS_TEMPLATES_H

// Screens the locator recognises (the first template found decides).
#define IDB_BOARD_CORNER 157
#define IDB_SCREEN_MARKER0 171
#define IDB_SCREEN_MARKER5 174
#define IDB_SCREEN_MARKER4_A 177
#define IDB_SCREEN_MARKER4_B 178
#define IDB_SCREEN_MARKER4_C 181
#define IDB_SCREEN_MARKER4_D 182
#define IDB_SCREEN_MODE_CHOICE 185
#define IDB_SCREEN_MARKER3 191
#define IDB_SCREEN_MARKER2 194
#define IDB_SCREEN_MARKER2_LIGHT 195
#define IDB_SCREEN_MARKER1 994
#define IDB_GAME_OVER_C 996
#define IDB_GAME_OVER_B 997
#define IDB_GAME_OVER_A 998
// The page marker at the browser page's right edge.
#define IDB_PAGE_MARKER 988

// Markers the detectors look for inside their regions (a light look second).
#define IDB_MARKER0 172
#define IDB_MARKER0_LIGHT 173
#define IDB_MARKER5 175
#define IDB_MARKER5_LIGHT 176
#define IDB_MARKER4 179
#define IDB_MARKER4_LIGHT 180
#define IDB_CLASSIC_CAPTION 186
#define IDB_CLASSIC_CAPTION_LIGHT 187
#define IDB_BLITZ_CAPTION 188
#define IDB_BLITZ_CAPTION_LIGHT 189
#define IDB_MARKER3 192
#define IDB_MARKER3_LIGHT 193
#define IDB_MARKER2 196
#define IDB_MARKER2_LIGHT 197
#define IDB_MARKER1 995

// The lock marker on a board cell.
#define IDB_LOCK_MARKER 190

#endif
