// Ids of the options and About dialogs, their controls and icons 133 and 134.
#ifndef KORR_IDS_DIALOGS_H
#define KORR_IDS_DIALOGS_H

#endif
