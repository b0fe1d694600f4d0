/*
 * Opens the maker's support pages in the default browser: each command passes its fixed address to
 * OpenPage.
 */
#include "support/Support.h"

#include "support/Links.h"
#include "toolkit/ShellCalls.h"

namespace {

void OpenPage(const char* url)
{
    gShellExecute(nullptr, "open", url, nullptr, nullptr, SW_SHOW);
}

}  // namespace

void RequestAFeature() { OpenPage(URL_MAKER_FEATURE_REQUEST); }
void ReferAVarnok() { OpenPage(URL_MAKER_REFER); }
void HelpFile() { OpenPage(URL_MAKER_INSTRUCTIONS); }
void Forum() { OpenPage(URL_MAKER_FORUM); }
