/*
 * Runs one command of the data tool. RunCommand picks a branch by the first argument together with
 * the number of arguments, and passes on the exit code of the function it calls. Decrypt and
 * Encrypt look up the key for their role before they touch a file, while Build makes the whole
 * data set in memory and only then writes it out.
 */
#include "tools/Commands.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/base/AtomicFile.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "tools/DataProducers.h"
#include "tools/core/FixedSeedCipher.h"
#include "tools/InspectCommand.h"
#include "tools/PlaytestCommand.h"
#include "tools/levels/LevelTable.h"

namespace {

constexpr const char* kUsage =
    "usage: zorblat2-data build DIR\n"
    "       zorblat2-data decrypt ROLE FILE\n"
    "       zorblat2-data encrypt ROLE IN OUT\n"
    "       zorblat2-data inspect FILE\n"
    "       zorblat2-data levels\n"
    "       zorblat2-data playtest DIR\n"
    "ROLE: main, level, options or help\n";

std::optional<const char*> KeyOf(const std::string& role)
{
    // Matching is exact and case-sensitive, so "Main" is an unknown role. The usage text and both
    // "unknown role" lines spell out the four names by hand and have to change together with this
    // map.
    static const std::map<std::string, const char*> keys = {
        {"main", mainConfigKey}, {"level", levelFileKey}, {"options", optionsFileKey}, {"help", helpFileKey}};
    auto found = keys.find(role);
    if (found == keys.end())
        return std::nullopt;
    return found->second;
}

int Build(const std::string& dir, std::ostream& out)
{
    const auto started = std::chrono::steady_clock::now();
    // The producers finish before WriteTo is given the folder. They are handed only the set, so an
    // exception from one of them leaves before anything is written to dir.
    const DataSet set = BuildDataSet();
    const int written = set.WriteTo(dir);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    out << "zorblat2-data: " << set.Files().size() << " files, " << set.TotalBytes() << " bytes, " << written
        << " written into " << dir << " in " << ms << " ms\n";
    return 0;
}

int Decrypt(const std::string& role, const std::string& path, std::ostream& out, std::ostream& err)
{
    const auto key = KeyOf(role);
    if (!key) {
        err << "error: unknown role " << role << " (main, level, options or help)\n";
        return 1;
    }
    // With an error_code the check does not throw. A missing path or a folder gives "cannot open",
    // kept apart from the later line for a file that does not decipher.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        err << "error: cannot open " << path << '\n';
        return 1;
    }
    std::string text;
    if (!ReadEncryptedFile(path.c_str(), text, *key)) {
        err << "error: " << path << " is not a valid " << role << " file (damaged, or another kind)\n";
        return 1;
    }
    out << text;
    return 0;
}

int Encrypt(const std::string& role, const std::string& in, const std::string& outPath, std::ostream& err)
{
    const auto key = KeyOf(role);
    if (!key) {
        err << "error: unknown role " << role << " (main, level, options or help)\n";
        return 1;
    }
    // Binary mode keeps line ends as they are, so the enciphered text has the same bytes as the
    // input.
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        err << "error: cannot open " << in << '\n';
        return 1;
    }
    // The extra parentheses make this a variable; without them the line would declare a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        err << "error: cannot read " << in << '\n';
        return 1;
    }
    if (!AtomicFile::Write(outPath.c_str(), FixedSeedCipher::Container(text, *key))) {
        err << "error: cannot write " << outPath << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // With no arguments the name is empty and falls through to the usage text. So does a known
    // name with the wrong count: "build" alone returns 2, not 1.
    const std::string command = args.empty() ? "" : args[0];
    try {
        if (command == "build" && args.size() == 2)
            return Build(args[1], out);
        if (command == "decrypt" && args.size() == 3)
            return Decrypt(args[1], args[2], out, err);
        if (command == "encrypt" && args.size() == 4)
            return Encrypt(args[1], args[2], args[3], err);
        if (command == "inspect" && args.size() == 2)
            return RunInspect(args[1], out, err);
        if (command == "playtest" && args.size() == 2)
            return RunPlaytest(args[1], out, err);
        if (command == "levels" && args.size() == 1) {
            PrintStandardLevelTable(out);
            return 0;
        }
    } catch (const std::exception& fault) {
        err << "error: " << fault.what() << '\n';
        return 1;
    }
    err << kUsage;
    return 2;
}
