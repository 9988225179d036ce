// fuzz_config: the configuration tree's parser on arbitrary text (NUL bytes
// included, as a file gives them), its getters on whatever it stored, and the
// writer's text read back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/config/OConfig.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/SeedWriter.h"

namespace {

// The text form has no escapes for keys nor for every value the parser can
// store, so the writer's text reads back as the same tree only when
// - every key component is non-empty and begins with neither "}" (it would
//   close the block) nor "//" (a comment);
// - no name written right after a block's "{" begins with "[" (the block
//   would read as a braced list);
// - no value is empty (the parser would take the next line as the value);
// - a quoted value ends at its own closing quote (one cut off by the end of
//   the text right after a backslash got a closing quote that reads as
//   escaped).
bool WriterCanExpress(const OConfig& config)
{
    std::vector<std::string_view> open;
    std::vector<std::string_view> parts;
    for (const auto& [key, value] : config.entries) {
        parts.clear();
        std::string_view rest = key;
        for (size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1))
            parts.push_back(rest.substr(0, dot));
        parts.push_back(rest);
        // As the writer goes: the blocks shared with the key before stay open.
        size_t common = 0;
        while (common < open.size() && common + 1 < parts.size() && open[common] == parts[common])
            ++common;
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string_view part = parts[i];
            if (part.empty() || part[0] == '}' || part.substr(0, 2) == "//")
                return false;
            if (i > common && part[0] == '[')
                return false;
        }
        open.assign(parts.begin(), parts.end() - 1);
        if (value.empty())
            return false;
        if (value[0] == '"') {
            size_t p = 1;
            while (p < value.size() && value[p] != '"')
                p += value[p] == '\\' ? 2 : 1;
            if (p != value.size() - 1)
                return false;
        }
    }
    return true;
}

// Every getter on every stored key; none may fail on a present key, and an
// int list stored back by the setter reads as the same numbers.
void ReadEverything(OConfig& config)
{
    std::vector<std::string> keys;
    for (const auto& entry : config.entries)
        keys.push_back(entry.first);
    for (const std::string& key : keys) {
        const char* k = key.c_str();
        config.GetInt(k, 0);
        FUZZ_CHECK(config.error == 0);
        config.GetDouble(k, 0.0);
        config.GetString(k, "");
        FUZZ_CHECK(config.error == 0);
        for (char sep : {',', ' '}) {
            int count = -1;
            int* ints = config.GetIntList(k, &count, sep);
            FUZZ_CHECK(count >= 0 && (count == 0) == (ints == nullptr));
            OConfig copy;
            copy.SetIntList("k", ints, count, sep);
            FUZZ_CHECK(copy.GetIntList("k", sep) == std::vector<int>(ints, ints + count));
            delete[] ints;
            double* doubles = config.GetDoubleList(k, &count, sep);
            FUZZ_CHECK((count == 0) == (doubles == nullptr));
            copy.SetDoubleList("d", doubles, count, sep);
            delete[] doubles;
        }
    }
    config.GetInt("", 0);
    FUZZ_CHECK(config.error == (config.entries.count("") ? 0 : 1));
    config.ChildKeys("");
    if (!keys.empty())
        config.ChildKeys(keys.back().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // What LoadFromFile does with a file of these bytes.
    OConfig config;
    config.text.assign(reinterpret_cast<const char*>(data), size);
    int result = config.Parse();
    FUZZ_CHECK(result == config.error);
    FUZZ_CHECK(config.keyOrder.size() >= config.entries.size());
    ReadEverything(config);

    const std::string written = config.SaveToText();
    OConfig back;
    back.text = written;
    int backResult = back.Parse();
    if (WriterCanExpress(config)) {
        FUZZ_CHECK(backResult == 0);
        FUZZ_CHECK(back.entries == config.entries);
        FUZZ_CHECK(back.SaveToText() == written);
    }

    // A saved game is a whole tree kept as one string inside another.
    OConfig outer;
    outer.SetString("Game.Saved", written);
    outer.SetInt("Game.Level", result);
    OConfig reread;
    reread.text = outer.SaveToText();
    FUZZ_CHECK(reread.Parse() == 0);
    FUZZ_CHECK(reread.GetString("Game.Saved", "") == written);
    FUZZ_CHECK(reread.GetInt("Game.Level", -1) == result);
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    // The shapes of the parser and writer tests.
    const char* const texts[] = {
        "a = 1\nb = 2\n",
        "x = { y = 1 z = { w = 7 } }\n",
        "a.b = 1\na = {\n\tc=2\n}\n",
        "a = 1 a = 2\n",
        "n = 0x1F\nd = -3.5\nl = [1, 2,\n 3]\ns = \"a b\"\n",
        "b = { [1 2]  [3 4] }\n",
        "b = { [1] // ]\n [2]junk[3} ] }\n",
        "q = \"a\\\"b\\\\\" r = 1\n",
        "// note\na = 5 // five\n",
        "a = 1 b",
        "a = { b = 1 }",
        "a = { b = 1\n",
        "a = [1,2",
        "s = \"ab",
        "}\n",
        "a =\n",
        "a} = 1\n",
        "x.y = { a = 1 } b = 2 }\n",
        "k = v}\n",
        "i = 2147483648\nj = -99999999999999999999\nh = 0xFFFFFFFF\ne = 1e308\n",
        "m = [0,0,0,0,1,27,0,0,0]\nt = [0.500000 1234.250000 -1.000000]\n",
    };
    for (const char* text : texts)
        seeds.Add(text);

    // The writer's own text, with a saved tree nested as a string.
    OConfig tree;
    tree.SetString("Game.Player", "A \"quoted\"\tname\\\n");
    const int map[] = {0, 0, 1, 27, -5};
    tree.SetIntList("level.map", map, 5, ',');
    const double times[] = {0.5, -1.0};
    tree.SetDoubleList("demo.Times", times, 2, ' ');
    tree.SetInt("level.w", 15);
    std::string inner = tree.SaveToText();
    seeds.Add(inner);
    tree.SetString("Saved", inner);
    seeds.Add(tree.SaveToText());

    // The data set's trees: plain ones (demo files) and enciphered ones.
    const char* const keys[] = {mainConfigKey, levelFileKey, optionsFileKey, helpFileKey};
    for (const std::string& file : seeds.DataFiles()) {
        std::string text = SeedWriter::ReadFile(file);
        for (const char* key : keys) {
            if (ReadEncryptedFile(file.c_str(), text, key))
                break;
        }
        OConfig parsed;
        parsed.text = text;
        if (parsed.Parse() == 0 && !parsed.entries.empty())
            seeds.Add(text);
    }
}
