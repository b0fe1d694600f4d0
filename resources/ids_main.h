// Ids of the main dialog, its controls, menus, skin, buttons, hint mark and icon 128.
#ifndef KORR_IDS_MAIN_H
#define KORR_IDS_MAIN_H

#endif
