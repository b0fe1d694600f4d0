// The wording of the About box's notices, in one place: the line under the
// program's name, the copyright warning and the trademark disclaimer.  Only
// #define lines of string literals, so that the resource script can use them
// too.  The maker's web host, mailbox and pages are in support/Links.h.
#ifndef KORR_ABOUT_NOTICES_H
#define KORR_ABOUT_NOTICES_H

// Under the program's name (about two lines).
#define ABOUT_MAKER_NOTICE \
    "An independent helper for the game Korrindel, written by the Korrindel Varnok team."

#define ABOUT_COPYRIGHT_WARNING \
    "This program is protected by copyright. Do not copy, sell or pass it on " \
    "without the Korrindel Varnok team's permission."

#define ABOUT_TRADEMARK_DISCLAIMER \
    "Korrindel and Diva are names and trademarks of their owners. Korrindel Varnok " \
    "is not made, endorsed or supported by them, and has no connection with them."

#endif
