/*
 * Turns command-line arguments and scenario text into an Options value, one key at a time through
 * ApplyOption. ApplyOption checks each value's form and range and writes the field only when the
 * value is good. ParseArguments splits "--key=value" or takes the next argument as the value, and
 * hands a named scenario file to ParseScenario, whose lines pass through ApplyOption in order, so
 * whatever comes later wins. SplitCommandLine turns one raw command-line string into that argument
 * list. Errors come back as text, prefixed with the line number and file name where they arose.
 */
#include "sim/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sim {

namespace {

struct ScreenNameEntry {
    Screen screen;
    const char* name;
};

// One table serves both ScreenName and ScreenFromName, so a screen added here is known to both.
const ScreenNameEntry kScreenNames[] = {
    {Screen::Title, "title"},   {Screen::Inter1, "inter1"},         {Screen::Inter2, "inter2"},
    {Screen::Inter3, "inter3"}, {Screen::Inter5, "inter5"},         {Screen::List, "list"},
    {Screen::ModeChoice, "mode"}, {Screen::Board, "board"},         {Screen::GameOver, "gameover"},
};

// Accepts only a whole decimal number in lo..hi inclusive. "12x", an empty text and values that
// overflow long long all fail, while strtoll skips leading blanks.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end == s.c_str() || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseBool(const std::string& s, bool& out) {
    // An empty value counts as true, so a bare "--fixed" or a scenario line "fixed" switches the
    // flag on.
    if (s.empty() || s == "1" || s == "yes" || s == "on" || s == "true") { out = true; return true; }
    if (s == "0" || s == "no" || s == "off" || s == "false") { out = false; return true; }
    return false;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Appends to text rather than replacing it, and only a failed open is reported.
bool ReadFile(const std::string& path, std::string& text) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return true;
}

// Options that take no value on the command line.
bool IsFlag(const std::string& key) {
    // These keys never take the next argument as their value. Every other key, blitz-shown
    // included, consumes one when no '=' is given.
    return key == "fixed" || key == "panel-left" || key == "second-rects" || key == "vary";
}

}  // namespace

const char* ScreenName(Screen s) {
    for (const auto& e : kScreenNames)
        if (e.screen == s) return e.name;
    return "unknown";
}

bool ScreenFromName(const std::string& name, Screen& out) {
    for (const auto& e : kScreenNames) {
        if (name == e.name) {
            out = e.screen;
            return true;
        }
    }
    return false;
}

const char* WindowModeName(WindowMode m) {
    switch (m) {
    case WindowMode::Chrome: return "chrome";
    case WindowMode::Edge: return "edge";
    default: return "plain";
    }
}

bool ApplyOption(Options& o, const std::string& key, const std::string& value, std::string& error) {
    long long n = 0;
    auto bad = [&]() {
        error = "bad value for " + key + ": '" + value + "'";
        return false;
    };
    // The field is written only when the value parses, so a bad value leaves the old setting in
    // place.
    auto intIn = [&](long long lo, long long hi, int& field) {
        if (!ParseInt(value, lo, hi, n)) return bad();
        field = static_cast<int>(n);
        return true;
    };

    if (key == "record") { o.record = value; return true; }
    if (key == "seed") {
        // Parsed as a signed long long, so only non-negative values that fit one are accepted,
        // although the seed is unsigned.
        if (!ParseInt(value, 0, 0x7FFFFFFFFFFFFFFFll, n)) return bad();
        o.seed = static_cast<std::uint64_t>(n);
        return true;
    }
    if (key == "window") {
        if (value == "plain") o.window = WindowMode::Plain;
        else if (value == "chrome") o.window = WindowMode::Chrome;
        else if (value == "edge") o.window = WindowMode::Edge;
        else return bad();
        return true;
    }
    if (key == "start") return ScreenFromName(value, o.start) ? true : bad();
    if (key == "fixed") return ParseBool(value, o.fixed) ? true : bad();
    if (key == "mode") {
        if (value == "classic") o.classic = true;
        else if (value == "blitz") o.classic = false;
        else return bad();
        return true;
    }
    if (key == "moves") return intIn(1, 100000, o.moves);
    if (key == "seconds") return intIn(1, 100000, o.seconds);
    if (key == "locked") return intIn(0, 64, o.lockedCells);
    if (key == "bonus") return intIn(0, 100, o.bonusPercent);
    if (key == "interstitials") {
        // Comma-separated screen names; "none" or empty for none.
        std::vector<Screen> list;
        std::string rest = value == "none" ? std::string() : value;
        size_t pos = 0;
        // A trailing or doubled comma yields an empty name, which ScreenFromName rejects:
        // "inter1," is a bad value, while "inter1, list" gives two screens.
        while (!rest.empty() && pos <= rest.size()) {
            size_t comma = rest.find(',', pos);
            std::string name = Trim(rest.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
            Screen s;
            // Only the interstitial screens and the list may appear; the title, mode choice, board
            // and game-over screens are refused.
            if (!ScreenFromName(name, s) || s == Screen::Board || s == Screen::GameOver ||
                s == Screen::ModeChoice || s == Screen::Title)
                return bad();
            list.push_back(s);
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        // The list is replaced, not extended, and only after every name has been accepted;
        // duplicates are kept.
        o.interstitials = list;
        return true;
    }
    if (key == "list-copies") return intIn(1, 2, o.listCopies);
    if (key == "list-mark") return intIn(0, 3, o.listMark);
    if (key == "blitz-shown") return ParseBool(value, o.blitzShown) ? true : bad();
    if (key == "game-over-mark") return intIn(0, 2, o.gameOverMark);
    if (key == "vary") return ParseBool(value, o.vary) ? true : bad();
    if (key == "panel-left") return ParseBool(value, o.panelAtLeft) ? true : bad();
    if (key == "second-rects") return ParseBool(value, o.secondRects) ? true : bad();
    if (key == "score") return intIn(0, 999999999, o.score);
    if (key == "tokens") return intIn(0, 999999999, o.tokens);
    if (key == "board") {
        if (value.size() != 64 || value.find_first_not_of("01234567") != std::string::npos) return bad();
        o.board = value;
        return true;
    }
    if (key == "flags") {
        if (value.size() != 64 || value.find_first_not_of(".bL") != std::string::npos) return bad();
        o.flags = value;
        return true;
    }
    if (key == "zoom") return intIn(25, 400, o.zoom);
    if (key == "x") return intIn(-10000, 10000, o.x);
    if (key == "y") return intIn(-10000, 10000, o.y);
    if (key == "width") return intIn(0, 10000, o.width);
    if (key == "height") return intIn(0, 10000, o.height);
    if (key == "title") { o.title = value; return true; }
    if (key == "screenshot") { o.screenshot = value; return true; }
    if (key == "hover") return intIn(-1, 16, o.hover);
    if (key == "blitz-tick-ms") return intIn(10, 60000, o.blitzTickMs);
    if (key == "quit-after") return intIn(0, 86400000, o.quitAfterMs);
    // An unknown key is an error rather than being ignored, so a misspelt scenario line stops the
    // parse.
    error = "unknown option: " + key;
    return false;
}

bool ParseScenario(Options& o, const std::string& text, std::string& error) {
    size_t pos = 0;
    int lineNo = 0;
    // The <= lets a text without a final newline still read its last line; an empty text reads one
    // empty line and succeeds.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        ++lineNo;
        size_t hash = line.find('#');
        // Everything after '#' is dropped, so no value can contain '#'.
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (!line.empty()) {
            size_t eq = line.find('=');
            std::string key = Trim(line.substr(0, eq));
            // A line without '=' gives an empty value, which the boolean keys read as true and the
            // numeric keys reject.
            std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
            // Refusing nested scenarios keeps a file from reading another file, or itself, in a
            // loop.
            if (key == "scenario") {
                error = "line " + std::to_string(lineNo) + ": a scenario cannot name another";
                return false;
            }
            if (!ApplyOption(o, key, value, error)) {
                error = "line " + std::to_string(lineNo) + ": " + error;
                return false;
            }
        }
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return true;
}

bool ParseArguments(Options& o, const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An argument must start with "--" and name at least one character after it.
        if (a.size() < 3 || a[0] != '-' || a[1] != '-') {
            error = "not an option: " + a;
            return false;
        }
        std::string key = a.substr(2), value;
        size_t eq = key.find('=');
        // Splits at the first '=', so "--title=a=b" sets the title to "a=b".
        if (eq != std::string::npos) {
            value = key.substr(eq + 1);
            key.erase(eq);
        } else if (!IsFlag(key)) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + key;
                return false;
            }
            // The next argument is taken as it stands, even if it starts with "--".
            value = args[++i];
        }
        if (key == "scenario") {
            std::string text;
            if (!ReadFile(value, text)) {
                error = "cannot read scenario " + value;
                return false;
            }
            // The file's options take effect at this point in the argument order, and a failure
            // reads as "file: line n: ...".
            if (!ParseScenario(o, text, error)) {
                error = value + ": " + error;
                return false;
            }
            continue;
        }
        if (!ApplyOption(o, key, value, error)) return false;
    }
    return true;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuotes = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        // Backslashes count only before a quote. 2n of them give n, and the quote then toggles
        // quoting; 2n+1 give n and a literal quote, so three backslashes before a quote give one
        // backslash and a quote.
        if (ch == '\\') {
            // Backslashes are literal unless they come before a quote.
            size_t j = i;
            while (j < line.size() && line[j] == '\\') ++j;
            size_t count = j - i;
            if (j < line.size() && line[j] == '"') {
                cur.append(count / 2, '\\');
                if (count % 2) {
                    cur += '"';
                    i = j;
                } else {
                    // Stopping just before the quote lets the next pass toggle quoting with it.
                    i = j - 1;
                }
            } else {
                cur.append(count, '\\');
                i = j - 1;
            }
            have = true;
        } else if (ch == '"') {
            inQuotes = !inQuotes;
            // Setting have means that a pair of quotes with nothing between them still yields an
            // empty argument.
            have = true;
        } else if ((ch == ' ' || ch == '\t') && !inQuotes) {
            // Only a space or tab outside quotes ends an argument.
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    if (have) out.push_back(cur);
    return out;
}

}  // namespace sim
