#pragma once

#include <map>
#include <string>
#include <vector>

// What follows a key in the nested text form.
enum class AssignKind { Error, Value, Block, BracedList };

// The configuration tree: a flat map from dotted key paths
// ("Game.Options.Sound") to value texts kept exactly as written (quotes,
// brackets and escapes included), read through typed getters, and its
// nested, brace-structured text form.
//
// Text form: «name = value» leaves and «name = { ... }» blocks, blanks and
// "//" comments between tokens. Values are a bare word (12, 0x1F, 3.5), a
// bracketed list ([1,2,3]), a quoted string with backslash escapes, or a
// braced list of bracketed groups ({[1 2][3 4]}). A later duplicate wins.
//
// Numbers are read and written the same way whatever the process locale.
class OConfig {
public:
    // 1 when the last getter found no key, the last parse failed or the last
    // plain-file operation failed; 0 after success.
    unsigned char error = 0;
    // Full key path -> value text; iterated in ascending byte order, which is
    // the order the writer uses.
    std::map<std::string, std::string> entries;
    // Every leaf the parser stored, in text order, once per occurrence; the
    // setters add nothing. The source of ChildKeys.
    std::vector<std::string> keyOrder;
    // The text being parsed; the load operations replace it.
    std::string text;

    // Getters: error := 1 and the default on a missing key, else error := 0.
    // A "0x" value is hexadecimal; otherwise leading blanks and a sign are
    // accepted and reading stops at the first non-digit (no digits: 0).
    // Values beyond int's range are clamped.
    int GetInt(const char* key, int def);
    double GetDouble(const char* key, double def);
    // The value less its first and last character, split at runs of sep.
    // Returns a new[] array the caller delete[]s (null when empty or missing)
    // and sets count to its length.
    int* GetIntList(const char* key, int* count, char sep);
    double* GetDoubleList(const char* key, int* count, char sep);
    // The same lists as vectors, for callers that do not want to own arrays.
    std::vector<int> GetIntList(const char* key, char sep);
    std::vector<double> GetDoubleList(const char* key, char sep);
    // The value less its quotes, with the escapes undone.
    std::string GetString(const char* key, const std::string& def);

    // Setters replace any value and touch neither error nor keyOrder.
    void SetInt(const char* key, int value, bool hex = false);
    // «[1,2,3]» for sep ','; an empty list is stored as «]».
    void SetIntList(const char* key, const int* values, int count, char sep);
    // "%f" per value: «[1.500000 2.000000]» for sep ' '.
    void SetDoubleList(const char* key, const double* values, int count, char sep);
    // Quoted, with '"', TAB, LF, NUL and backslash escaped.
    void SetString(const char* key, const std::string& value);

    // The leaves just below prefix, in text order, duplicates kept; keys made
    // by setters never appear. An empty prefix lists the top-level leaves.
    std::vector<std::string> ChildKeys(const char* prefix) const;

    // Each load empties the tree first and returns 0 on success, 1 when the
    // file cannot be read or the text does not parse (entries stored before
    // the fault stay).
    int LoadFromFile(const char* path);
    int LoadFromString(const char* source);
    int LoadFromText(const char* source);
    // Parses text into the tree, adding to what is there: 0 success, 1 failure
    // (also for a key path longer than maxKeyLength).
    int Parse();
    static constexpr size_t maxKeyLength = 255;
    // The last parse succeeded and closed every block it opened: the text
    // was whole. A parse accepts blocks left open at the end, as a text cut
    // short leaves them.
    bool ParsedWhole() const { return parsedWhole; }

    // The tree in nested text form (an empty tree gives the empty text).
    std::string SaveToText();
    // Writes SaveToText's text whole (see AtomicFile); 1 and error := 1 when
    // that fails, leaving any old file intact.
    int SaveToFile(const char* path);

private:
    bool parsedWhole = false;

    void Clear();
    char At(size_t position) const;
    void SkipSpace(size_t& position) const;
    std::string ReadKey(size_t& position) const;
    AssignKind ReadAssignment(size_t& position) const;
    std::string ReadValue(size_t& position) const;
    std::string ReadList(size_t& position) const;
    const std::string* Find(const char* key);
};
