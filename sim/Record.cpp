#include "sim/Record.h"

namespace sim {

JsonLine::JsonLine(const char* event) { text_ = "{\"event\":" + Quote(event ? event : ""); }

std::string JsonLine::Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                // Non-ASCII bytes of a narrow code page are kept readable as \u00XX.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void JsonLine::Key(const char* key) {
    text_ += ",";
    text_ += Quote(key);
    text_ += ":";
}

JsonLine& JsonLine::Add(const char* key, const std::string& value) {
    Key(key);
    text_ += Quote(value);
    return *this;
}

JsonLine& JsonLine::Add(const char* key, const char* value) { return Add(key, std::string(value ? value : "")); }

JsonLine& JsonLine::Add(const char* key, long long value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Add(const char* key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::AddRaw(const char* key, const std::string& json) {
    Key(key);
    text_ += json;
    return *this;
}

Record::~Record() { Close(); }

bool Record::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void Record::Write(const JsonLine& line) {
    if (!file_) return;
    std::string t = line.Text();
    t += "\n";
    std::fwrite(t.data(), 1, t.size(), file_);
    std::fflush(file_);
}

void Record::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace sim
