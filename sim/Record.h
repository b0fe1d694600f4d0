// The stand-in's record: one JSON object per line, written and flushed as
// things happen, so a test can read it while the program still runs or after
// it was ended.
#pragma once
#include <cstdio>
#include <string>

namespace sim {

// One JSON object built field by field: {"event":"...", ...}.
class JsonLine {
public:
    explicit JsonLine(const char* event);
    JsonLine& Add(const char* key, const std::string& value);
    JsonLine& Add(const char* key, const char* value);
    JsonLine& Add(const char* key, long long value);
    JsonLine& Add(const char* key, int value) { return Add(key, static_cast<long long>(value)); }
    JsonLine& Add(const char* key, long value) { return Add(key, static_cast<long long>(value)); }
    JsonLine& Add(const char* key, bool value);
    // A value already in JSON form (an array or object built by the caller).
    JsonLine& AddRaw(const char* key, const std::string& json);
    std::string Text() const { return text_ + "}"; }

    static std::string Quote(const std::string& s);

private:
    void Key(const char* key);
    std::string text_;
};

class Record {
public:
    Record() = default;
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // Opens (truncates) the file; false when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const JsonLine& line);
    void Close();

private:
    FILE* file_ = nullptr;
};

}  // namespace sim
