#include "support/Support.h"

void BugReport(char*, HWND)
{
}
