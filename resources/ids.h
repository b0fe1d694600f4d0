// Resource and control ids of the assistant, shared by the resource scripts and
// the code. Only #define lines: windres reads this file too.
#ifndef KORR_IDS_H
#define KORR_IDS_H

#include "resources/ids_templates.h"
#include "resources/ids_main.h"
#include "resources/ids_dialogs.h"

#endif
