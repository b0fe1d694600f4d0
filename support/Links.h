// Every web address the program opens, and the hosts they live on, in one
// place: the game site's pages (main dialog), the maker's pages (support
// functions, About box).
//
// The hosts are placeholders under the reserved ".example" domain, so that
// nothing ever sends a user to a stranger's site; a release sets the real
// ones here. The game site's pages use "http", the maker's "https".
#pragma once

// Hosts.
#define KORR_GAME_SITE "http://www.divagames.example"
#define KORR_FACEBOOK_APPS "http://apps.facebook.com"
#define KORR_MAKER_HOST "www.varnok.example"
#define KORR_MAKER_SITE "https://" KORR_MAKER_HOST

// The maker's host name and support mailbox, as shown in the About box.
inline constexpr char MAKER_HOST_NAME[] = KORR_MAKER_HOST;
inline constexpr char MAKER_SUPPORT_MAIL[] = "support@varnok.example";

// The game site's pages (the Rooms menu and the commands without an item).
inline constexpr char URL_GAME_PAGE[] = KORR_GAME_SITE "/games/korrindel";
inline constexpr char URL_FACEBOOK_BOOKMARK[] = KORR_FACEBOOK_APPS "/divagames/bookmark?count=0";
inline constexpr char URL_ROOM_TAB_20S[] = KORR_GAME_SITE "/games/dedar?tab=20s";
inline constexpr char URL_ROOM_TAB_30S[] = KORR_GAME_SITE "/games/dedar?tab=30s";
inline constexpr char URL_ROOM_TAB_40S[] = KORR_GAME_SITE "/games/dedar?tab=40s";
inline constexpr char URL_ROOM_TAB_50[] = KORR_GAME_SITE "/games/dedar?tab=50";

// The maker's pages.
inline constexpr char URL_MAKER_HOME[] = KORR_MAKER_SITE "/";
inline constexpr char URL_MAKER_CONTACT[] = KORR_MAKER_SITE "/contact-support.php";
inline constexpr char URL_MAKER_FEATURE_REQUEST[] = KORR_MAKER_SITE "/request-feature.php";
inline constexpr char URL_MAKER_REFER[] = KORR_MAKER_SITE "/refer-a-friend.php";
inline constexpr char URL_MAKER_INSTRUCTIONS[] = KORR_MAKER_SITE "/instructions.php";
inline constexpr char URL_MAKER_FORUM[] = KORR_MAKER_SITE "/forum/";
