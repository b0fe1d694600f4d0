// Ids of the game-screen template pictures and the lock marker.
#ifndef KORR_IDS_TEMPLATES_H
#define KORR_IDS_TEMPLATES_H

#endif
