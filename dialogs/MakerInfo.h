// Who makes Korrindel Varnok and where to find them: the web host, the
// support mailbox, the pages the About box opens and the About box's notice
// texts, all in this one place.  Only #define lines of string literals, so
// that the resource script can use the notice too.
//
// The host is a name under the reserved .example domain: the maker has no
// public site, and a link must not send anyone to a stranger's page.
#ifndef KORR_MAKER_INFO_H
#define KORR_MAKER_INFO_H

#define MAKER_WEB_HOST          "korrindel-varnok.example"
#define MAKER_SUPPORT_MAILBOX   "support@korrindel-varnok.example"
#define MAKER_HOME_PAGE         "https://" MAKER_WEB_HOST "/"
#define MAKER_CONTACT_PAGE      "https://" MAKER_WEB_HOST "/contact-support.php"

// Under the program's name in the About box (about two lines).
#define MAKER_NOTICE \
    "An independent helper for the game Korrindel, written by the Korrindel Varnok team."

#define MAKER_COPYRIGHT_WARNING \
    "This program is protected by copyright. Do not copy, sell or pass it on " \
    "without the Korrindel Varnok team's permission."

#define MAKER_TRADEMARK_DISCLAIMER \
    "Korrindel and Diva are names and trademarks of their owners. Korrindel Varnok " \
    "is not made, endorsed or supported by them, and has no connection with them."

#endif
