/*
 * Turns nested brace text into a flat, sorted map of dotted paths to raw value texts, and back
 * again. A load empties the tree, fills text and runs Parse, which carries one position through
 * ReadKey, ReadAssignment and then ReadList or ReadValue, checking between steps whether the text
 * ran out. Values keep their quotes and brackets in the map, so getters strip and convert them on
 * each call and setters put them on. Getters go through Find, which sets error, so read error
 * before the next call.
 */
#include "engine/config/OConfig.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string_view>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"

namespace {

// Blanks of the text form: NUL, TAB, LF, CR and space.
bool IsBlank(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// The blanks that decimal conversion skips before a number.
bool IsNumberSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading blanks, an optional sign, then digits up to the first non-digit;
// no digits gives 0 and values beyond int are clamped to its range.
int ParseDecimalInt(const char* p, const char* end)
{
    while (p < end && IsNumberSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // One more is allowed below zero than above, so -2147483648 reads exactly while 2147483648
    // becomes 2147483647.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > limit) {
            value = limit;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex digits read as "%x" reads them: leading blanks, an optional sign and
// an optional "0x" first. The digits give a 32-bit pattern (0xFFFFFFFF reads
// as -1, as colours and masks expect; a sign negates it modulo 2^32); more
// than 32 bits saturate. False when there is no digit.
bool ParseHexInt(const char* p, const char* end, int& result)
{
    while (p < end && IsNumberSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // The prefix is dropped just when a hex digit follows it: 0x1F reads 1F, while a lone 0x reads
    // as the digit 0 and stops at the x.
    if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0)
        p += 2;
    unsigned long long value = 0;
    const char* start = p;
    for (; p < end && HexDigit(*p) >= 0; ++p) {
        value = value * 16 + static_cast<unsigned>(HexDigit(*p));
        if (value > 0xFFFFFFFFull)
            value = 0xFFFFFFFFull;
    }
    if (p == start)
        return false;
    uint32_t bits = static_cast<uint32_t>(value);
    result = static_cast<int>(negative ? 0u - bits : bits);
    return true;
}

// Decimal floating point in the "C" locale whatever the process uses, so a
// decimal-comma locale reads the same files.
double ParseDouble(const std::string& token)
{
    // Made on the first call and kept for the life of the process. If it cannot be made, strtod
    // reads by the process locale instead.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale ? strtod_l(token.c_str(), nullptr, cLocale) : std::strtod(token.c_str(), nullptr);
}

void AppendInt(std::string& out, int value)
{
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// "%f": six decimals, the point always a '.'.
void AppendFixed(std::string& out, double value)
{
    // Room for the largest double: a sign, 309 digits, the point and six decimals make 317.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

// The value less its first and last character, split at runs of sep.
template <typename Visit>
void ForEachListToken(const std::string& value, char sep, Visit visit)
{
    // With fewer than two characters end would lie before p. This is also how the «]» of an empty
    // list reads back as no tokens.
    if (value.size() < 2)
        return;
    const char* p = value.data() + 1;
    const char* end = value.data() + value.size() - 1;
    while (p < end) {
        while (p < end && *p == sep)
            ++p;
        if (p == end)
            break;
        const char* tokenEnd = p;
        while (tokenEnd < end && *tokenEnd != sep)
            ++tokenEnd;
        visit(p, tokenEnd);
        p = tokenEnd;
    }
}

template <typename T>
T* ToNewArray(const std::vector<T>& values, int* count)
{
    if (count)
        *count = static_cast<int>(values.size());
    if (values.empty())
        return nullptr;
    T* array = new T[values.size()];
    for (size_t i = 0; i < values.size(); ++i)
        array[i] = values[i];
    return array;
}

}  // namespace

// A null key counts as missing, since the map would have to build a string from it. The pointer
// leads to the value inside the map, so it must not be used after that entry is replaced or
// cleared.
const std::string* OConfig::Find(const char* key)
{
    error = 0;
    auto it = key ? entries.find(key) : entries.end();
    if (it == entries.end()) {
        error = 1;
        return nullptr;
    }
    return &it->second;
}

int OConfig::GetInt(const char* key, int def)
{
    const std::string* value = Find(key);
    if (!value)
        return def;
    const char* p = value->data();
    const char* end = p + value->size();
    // The prefix counts just in lower case and as the first two characters; 0X1F, or a blank
    // before 0x1F, goes to the decimal branch and gives 0.
    if (value->size() >= 2 && p[0] == '0' && p[1] == 'x') {
        // Starting from def means that a 0x without digits returns def, though error stays 0.
        int result = def;
        ParseHexInt(p + 2, end, result);
        return result;
    }
    return ParseDecimalInt(p, end);
}

double OConfig::GetDouble(const char* key, double def)
{
    const std::string* value = Find(key);
    return value ? ParseDouble(*value) : def;
}

std::vector<int> OConfig::GetIntList(const char* key, char sep)
{
    std::vector<int> list;
    if (const std::string* value = Find(key))
        ForEachListToken(*value, sep, [&](const char* b, const char* e) { list.push_back(ParseDecimalInt(b, e)); });
    return list;
}

std::vector<double> OConfig::GetDoubleList(const char* key, char sep)
{
    std::vector<double> list;
    if (const std::string* value = Find(key))
        ForEachListToken(*value, sep, [&](const char* b, const char* e) { list.push_back(ParseDouble(std::string(b, e))); });
    return list;
}

int* OConfig::GetIntList(const char* key, int* count, char sep)
{
    return ToNewArray(GetIntList(key, sep), count);
}

double* OConfig::GetDoubleList(const char* key, int* count, char sep)
{
    return ToNewArray(GetDoubleList(key, sep), count);
}

// The outer characters go by position, whatever they are, so the key should hold a quoted value:
// the bare word abc comes back as b. def stands in for a missing key alone; a value shorter than
// two characters gives the empty string.
std::string OConfig::GetString(const char* key, const std::string& def)
{
    const std::string* value = Find(key);
    if (!value)
        return def;
    std::string result;
    if (value->size() < 2)
        return result;
    const char* p = value->data() + 1;
    const char* end = value->data() + value->size() - 1;
    result.reserve(static_cast<size_t>(end - p));
    while (p < end) {
        char c = *p++;
        if (c == '\\' && p < end) {
            // Only the five escapes are undone; any other backslash stays.
            switch (*p) {
            case '"': c = '"'; ++p; break;
            case 't': c = '\t'; ++p; break;
            case 'n': c = '\n'; ++p; break;
            case '0': c = '\0'; ++p; break;
            case '\\': c = '\\'; ++p; break;
            default: break;
            }
        }
        result += c;
    }
    return result;
}

void OConfig::SetInt(const char* key, int value, bool hex)
{
    std::string text;
    if (hex) {
        char buffer[16];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned>(value), 16);
        text.assign(buffer, result.ptr);
    } else {
        AppendInt(text, value);
    }
    entries[key] = std::move(text);
}

// Writes a separator after each value, then trades the last one for the bracket: 1, 2, 3 grows to
// «[1,2,3,» and ends as «[1,2,3]». Null values act like a count of zero.
void OConfig::SetIntList(const char* key, const int* values, int count, char sep)
{
    std::string text = "[";
    if (values && count > 0)
        text.reserve(static_cast<size_t>(count) * 4 + 2);
    for (int i = 0; values && i < count; ++i) {
        AppendInt(text, values[i]);
        text += sep;
    }
    // The final separator goes; with no values that takes the "[".
    text.pop_back();
    text += ']';
    entries[key] = std::move(text);
}

void OConfig::SetDoubleList(const char* key, const double* values, int count, char sep)
{
    std::string text = "[";
    for (int i = 0; values && i < count; ++i) {
        AppendFixed(text, values[i]);
        text += sep;
    }
    text.pop_back();
    text += ']';
    entries[key] = std::move(text);
}

// Escapes the same five characters that GetString undoes, so a value is read back byte for byte.
// Escaping the backslash keeps a literal \n in the value apart from a line feed.
void OConfig::SetString(const char* key, const std::string& value)
{
    std::string text = "\"";
    text.reserve(value.size() + 2);
    for (char c : value) {
        switch (c) {
        case '"': text += "\\\""; break;
        case '\t': text += "\\t"; break;
        case '\n': text += "\\n"; break;
        case '\0': text += "\\0"; break;
        case '\\': text += "\\\\"; break;
        default: text += c; break;
        }
    }
    text += '"';
    entries[key] = std::move(text);
}

// With prefix Game the search text is «Game.»: Game.Sound gives Sound, while Game.Opt.X is passed
// over because another dot follows. The added dot also keeps GameX.Y out.
std::vector<std::string> OConfig::ChildKeys(const char* prefix) const
{
    std::string start = prefix ? prefix : "";
    if (!start.empty() && start.back() != '.')
        start += '.';
    std::vector<std::string> children;
    for (const std::string& key : keyOrder) {
        if (key.compare(0, start.size(), start) == 0 && key.find('.', start.size()) == std::string::npos)
            children.push_back(key.substr(start.size()));
    }
    return children;
}

void OConfig::Clear()
{
    entries.clear();
    keyOrder.clear();
    text.clear();
    parsedWhole = false;
}

int OConfig::LoadFromFile(const char* path)
{
    Clear();
    std::FILE* file = path ? GameFiles::Open(path, "rb") : nullptr;
    if (!file) {
        error = 1;
        return 1;
    }
    char chunk[1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, n);
    // fread returns 0 both at the end and on a failure; the flag that tells them apart must be
    // read before fclose.
    bool readFailed = std::ferror(file);
    std::fclose(file);
    // Text read in part is dropped unparsed, since the parser would accept a file cut between two
    // items.
    if (readFailed) {
        text.clear();
        error = 1;
        return 1;
    }
    return Parse();
}

int OConfig::LoadFromString(const char* source)
{
    Clear();
    text = source ? source : "";
    return Parse();
}

int OConfig::LoadFromText(const char* source)
{
    return LoadFromString(source);
}

// The NUL given beyond the end is a blank to IsBlank, which ends the scans in ReadKey and
// ReadValue without a length test.
char OConfig::At(size_t position) const
{
    return position < text.size() ? text[position] : '\0';
}

// Skips blanks and "//" comments, but never moves past the last character.
void OConfig::SkipSpace(size_t& position) const
{
    const size_t length = text.size();
    for (;;) {
        // Trailing blanks stop on the last one, so ReadKey finds no key there and Parse ends
        // without error.
        while (position + 1 < length && IsBlank(text[position]))
            ++position;
        if (position + 1 < length && text[position] == '/' && text[position + 1] == '/') {
            size_t lf = text.find('\n', position);
            position = lf == std::string::npos ? length : lf;
            continue;
        }
        return;
    }
}

// Up to the first blank or '='; a "}" that begins a token is a token alone.
std::string OConfig::ReadKey(size_t& position) const
{
    SkipSpace(position);
    if (At(position) == '}') {
        ++position;
        return "}";
    }
    size_t start = position;
    for (char c = At(position); !IsBlank(c) && c != '='; c = At(position))
        ++position;
    return text.substr(start, position - start);
}

AssignKind OConfig::ReadAssignment(size_t& position) const
{
    // A copy is advanced, so on Error position still stands behind the key.
    size_t p = position;
    SkipSpace(p);
    if (At(p) != '=')
        return AssignKind::Error;
    ++p;
    // Line ends are blanks too, so the value may stand on the next line: after «a=» followed by a
    // line «b=1», the value of a is b=1.
    SkipSpace(p);
    if (At(p) != '{') {
        position = p;
        return AssignKind::Value;
    }
    // One more token decides between a block and a braced list. For a list, position is left on
    // its first "[", where ReadList starts; for a block, just behind the "{", where the next key
    // starts.
    size_t afterBrace = p + 1;
    SkipSpace(afterBrace);
    if (At(afterBrace) == '[') {
        position = afterBrace;
        return AssignKind::BracedList;
    }
    position = p + 1;
    return AssignKind::Block;
}

std::string OConfig::ReadValue(size_t& position) const
{
    SkipSpace(position);
    const size_t length = text.size();
    const size_t start = position;
    char first = At(start);
    if (first == '[') {
        size_t close = text.find(']', start + 1);
        // An unclosed list takes the rest of the text and is given its bracket, so the stored
        // value still has both ends for the getters to strip. Unclosed strings are treated alike.
        if (close == std::string::npos) {
            position = length;
            return text.substr(start) + ']';
        }
        position = close + 1;
        return text.substr(start, position - start);
    }
    if (first == '"') {
        // A backslash escapes the next character, itself included.
        size_t p = start + 1;
        while (p < length && text[p] != '"')
            p += text[p] == '\\' ? 2 : 1;
        // A backslash as the last character moves p one past the end, hence >= and not ==.
        if (p >= length) {
            position = length;
            return text.substr(start) + '"';
        }
        position = p + 1;
        return text.substr(start, position - start);
    }
    size_t p = start;
    // Stopping at '}' lets «a=1}» close its block. A comment must be set off by a blank: 5//x is
    // kept whole as the value.
    for (char c = At(p); !IsBlank(c) && c != '}'; c = At(p))
        ++p;
    position = p;
    return text.substr(start, p - start);
}

// «{ [1 2]  [3 4] }» is stored as «{[1 2][3 4]}»: whatever lies between the
// groups is dropped.
std::string OConfig::ReadList(size_t& position) const
{
    const size_t length = text.size();
    std::string list = "{";
    bool inGroup = false;
    while (position < length) {
        char c = text[position];
        if (inGroup) {
            list += c;
            ++position;
            inGroup = c != ']';
        } else if (c == '}') {
            ++position;
            break;
        } else if (c == '/' && position + 1 < length && text[position + 1] == '/') {
            size_t lf = text.find('\n', position);
            position = lf == std::string::npos ? length : lf + 1;
        } else {
            if (c == '[') {
                list += c;
                inGroup = true;
            }
            ++position;
        }
    }
    list += '}';
    return list;
}

int OConfig::Parse()
{
    const size_t length = text.size();
    std::string prefix;
    size_t position = 0;
    parsedWhole = false;
    auto fail = [this] {
        error = 1;
        return 1;
    };
    // For «a=1 a=2» the map keeps 2 and keyOrder lists a twice. The map copies key first, because
    // the second step moves it away.
    auto store = [this](std::string key, std::string value) {
        entries.insert_or_assign(key, std::move(value));
        keyOrder.push_back(std::move(key));
    };
    for (;;) {
        if (position >= length)
            break;
        std::string key = ReadKey(position);
        if (key.empty())
            break;
        // A key needs something after it. The same test refuses a "}" that is the last character
        // of the text, so the line end SaveToText puts after each brace is needed for reading
        // back.
        if (position >= length)
            return fail();
        if (key == "}") {
            if (prefix.empty())
                return fail();
            // Only the last component closes, even for a block named «x.y».
            size_t dot = prefix.size() >= 2 ? prefix.rfind('.', prefix.size() - 2) : std::string::npos;
            // size - 2 steps over the closing dot: «Game.Options.» finds the dot at 4 and is cut
            // to «Game.», while «Game.» finds none and becomes empty.
            prefix.resize(dot == std::string::npos ? 0 : dot + 1);
            continue;
        }
        AssignKind kind = ReadAssignment(position);
        if (kind == AssignKind::Error || position >= length)
            return fail();
        // Every stored key carries its whole path: a hand-made text nesting
        // blocks without end would multiply its size in memory.
        if (prefix.size() + key.size() > maxKeyLength)
            return fail();
        if (kind == AssignKind::Block) {
            prefix += key;
            prefix += '.';
            continue;
        }
        if (kind == AssignKind::BracedList) {
            std::string list = ReadList(position);
            if (position >= length)
                return fail();
            store(prefix + key, std::move(list));
            continue;
        }
        std::string value = ReadValue(position);
        if (position >= length && value.empty())
            return fail();
        store(prefix + key, std::move(value));
    }
    parsedWhole = prefix.empty();
    error = 0;
    return 0;
}

// Walks the sorted map with the open blocks as a stack. Keys that share a block path are
// neighbours in byte order, so a block is opened once. From Game.A.x to Game.B.y one component is
// common: A is closed, B opened, and Game stays open.
std::string OConfig::SaveToText()
{
    std::string out;
    std::vector<std::string_view> open;
    std::vector<std::string_view> parts;
    for (const auto& [key, value] : entries) {
        parts.clear();
        std::string_view rest = key;
        for (size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1))
            parts.push_back(rest.substr(0, dot));
        // parts now holds the block path and rest the leaf name.
        size_t common = 0;
        while (common < open.size() && common < parts.size() && open[common] == parts[common])
            ++common;
        for (size_t i = open.size(); i-- > common;)
            out.append(i, '\t').append("}\n");
        for (size_t i = common; i < parts.size(); ++i)
            out.append(i, '\t').append(parts[i]).append(" = {\n");
        open.assign(parts.begin(), parts.end());
        out.append(parts.size(), '\t').append(rest).append("=").append(value).append("\n");
    }
    for (size_t i = open.size(); i-- > 0;)
        out.append(i, '\t').append("}\n");
    error = 0;
    return out;
}

int OConfig::SaveToFile(const char* path)
{
    // SaveToText clears error, so a failed write is recorded after it has run.
    if (!AtomicFile::Write(path, SaveToText())) {
        error = 1;
        return 1;
    }
    error = 0;
    return 0;
}
