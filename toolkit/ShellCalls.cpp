/*
 * Sets both swappable pointers to the real shell and sound calls.
 */
#include "toolkit/ShellCalls.h"

#include <mmsystem.h>
#include <shellapi.h>

ShellExecuteFn gShellExecute = ShellExecuteA;
PlaySoundFn gPlaySound = sndPlaySoundA;
