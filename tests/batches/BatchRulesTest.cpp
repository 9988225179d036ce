#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ZORBLAT2_TEST_FILE {

namespace {

// The test files of a folder compile eight to a batch, one after another in
// one translation unit. What one file declares must not reach the next: each
// file keeps everything of its own in the namespace ZORBLAT2_TEST_FILE, a
// name the build makes unique per file, and leaves nothing behind it, so a
// file means in its batch what it means alone.
//
// A file with a header of its own (a fixture other files call) keeps its
// interface where the header puts it, and only its helpers in that namespace.
constexpr char Open[] = "namespace ZORBLAT2_TEST_FILE {";
constexpr char Close[] = "}  // namespace ZORBLAT2_TEST_FILE";

struct Source {
    std::string name;
    std::string text;
    bool hasHeader = false;
    bool alone = false;  // named after ALONE: compiled by itself
};

// System headers whose macros (X11's None, Bool, Status...) no file can
// take back: a file that includes one compiles by itself.
const char* const macroHeaders[] = {"<SDL_syswm.h>", "<X11/"};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? "" : line.substr(first);
}

// A preprocessor line's directive and the word after it: "define", "X" for
// "#  define X 1"; empty for any other line.
std::pair<std::string, std::string> Directive(const std::string& text)
{
    if (!text.starts_with("#"))
        return {};
    std::istringstream words(text.substr(1));
    std::string directive;
    std::string word;
    words >> directive >> word;
    if (directive == "define" || directive == "undef")
        word = word.substr(0, word.find('('));
    return {directive, word};
}

// What breaks the rules, one text per fault, each naming its line.
std::vector<std::string> Faults(const Source& file)
{
    std::vector<std::string> faults;
    const auto fault = [&](size_t line, const std::string& what) {
        faults.push_back(file.name + ":" + std::to_string(line + 1) + ": " + what);
    };
    const std::vector<std::string> lines = Lines(file.text);
    std::map<std::string, size_t> defined;
    bool inside = false;
    bool opened = false;
    bool inComment = false;
    bool continued = false;  // a preprocessor line that goes on
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string text = Trimmed(line);
        const auto [directive, word] = Directive(text);
        if (directive == "define")
            defined.emplace(word, i);
        else if (directive == "undef")
            defined.erase(word);
        for (const char* header : macroHeaders) {
            if (directive == "include" && word.starts_with(header) && !file.alone)
                fault(i, "includes a system header whose macros would reach the files after it: name it after ALONE");
        }
        const bool preprocessor = continued || text.starts_with("#");
        continued = preprocessor && text.ends_with("\\");
        const bool comment = inComment || text.starts_with("/*");
        if (comment)
            inComment = text.find("*/") == std::string::npos;
        if (preprocessor || comment || text.empty() || text.starts_with("//"))
            continue;
        if (line == Open) {
            if (inside)
                fault(i, "the file's namespace opened twice");
            inside = opened = true;
            continue;
        }
        if (line == Close) {
            if (!inside)
                fault(i, "the file's namespace closed without being opened");
            inside = false;
            continue;
        }
        if (inside)
            continue;
        if (line.starts_with("using namespace"))
            fault(i, "a using-directive outside the file's namespace reaches the files after it");
        else if (!file.hasHeader)
            fault(i, "code outside the file's namespace: put it inside");
        else if (line.starts_with("namespace {") || line.starts_with("static "))
            fault(i, "a helper outside the file's namespace: put it inside");
    }
    if (inside)
        fault(lines.size() - 1, "the file's namespace is not closed");
    if (!opened && !file.hasHeader)
        fault(0, "no namespace of the file's own");
    for (const auto& [macro, line] : defined)
        fault(line, "the macro " + macro + " is not undefined at the end: it would reach the files after it");
    return faults;
}

// Every folder whose test files compile in batches, with its sources.
std::vector<Source> BatchedSources()
{
    namespace fs = std::filesystem;
    const char* root = std::getenv("ZORBLAT2_SOURCE_DIR");
    std::vector<Source> sources;
    if (!root)
        return sources;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / "tests")) {
        if (entry.path().filename() != "CMakeLists.txt")
            continue;
        std::ifstream lists(entry.path());
        const std::string cmake((std::istreambuf_iterator<char>(lists)), std::istreambuf_iterator<char>());
        if (cmake.find("zorblat2_tests(") == std::string::npos)
            continue;
        // The files after ALONE, up to the call's end.
        std::set<std::string> alone;
        const size_t aloneAt = cmake.find("ALONE");
        if (aloneAt != std::string::npos) {
            std::istringstream names(cmake.substr(aloneAt + 5, cmake.find(')', aloneAt) - aloneAt - 5));
            for (std::string name; names >> name;)
                alone.insert(name);
        }
        for (const auto& file : fs::directory_iterator(entry.path().parent_path())) {
            const fs::path path = file.path();
            if (path.extension() != ".cpp" && path.extension() != ".h")
                continue;
            std::ifstream in(path);
            Source source;
            source.name = fs::relative(path, root).string();
            source.text.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A header is read before the files that include it: none of
            // its own helpers may sit outside a namespace either.
            fs::path header = path;
            source.hasHeader = path.extension() == ".h" || fs::exists(header.replace_extension(".h"));
            source.alone = alone.count(path.filename().string()) > 0;
            sources.push_back(std::move(source));
        }
    }
    return sources;
}

TEST(BatchRules, EveryBatchedTestFileKeepsItsNamesToItself)
{
    const std::vector<Source> sources = BatchedSources();
    ASSERT_GT(sources.size(), 100u) << "ZORBLAT2_SOURCE_DIR names no source tree";
    std::vector<std::string> faults;
    for (const Source& source : sources) {
        const std::vector<std::string> found = Faults(source);
        faults.insert(faults.end(), found.begin(), found.end());
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// The rules themselves, on small files.
TEST(BatchRules, WhatReachesTheNextFileIsFound)
{
    const std::string opened = std::string("#include <x>\n\n") + Open + "\n";
    const std::string closed = std::string("\n") + Close + "\n";
    struct Case {
        const char* what;
        std::string text;
        bool hasHeader;
        size_t faults;
    };
    const Case cases[] = {
        {"all inside", opened + "namespace {\nint Helper();\n}\n#define X 1\n#undef X\n" + closed, false, 0},
        {"comments and a macro's lines outside", "// a file\n/* a\n   comment */\n#define Y \\\n  2\n#undef Y\n" +
                                                     opened + closed,
         false, 0},
        {"a helper after the namespace", opened + closed + "int Helper();\n", false, 1},
        {"a using-directive before it", "#include <x>\nusing namespace testing;\n" + opened + closed, false, 1},
        {"a using-directive inside it", opened + "using namespace testing;\n" + closed, false, 0},
        {"a macro left defined", opened + "#define LEFT 1\n" + closed, false, 1},
        {"no namespace at all", "#include <x>\nnamespace {\nint Helper();\n}\n", false, 4},
        {"not closed", opened + "int Helper();\n", false, 1},
        {"a fixture's interface outside", "#include \"f.h\"\nint Fixture() { return 1; }\n", true, 0},
        {"a fixture's helper outside", "#include \"f.h\"\nnamespace {\nint Helper();\n}\n", true, 1},
        {"a fixture's static helper", "#include \"f.h\"\nstatic int Helper();\n", true, 1},
        {"a fixture's helper inside", "#include \"f.h\"\n" + std::string(Open) + "\nint Helper();\n" + Close + "\n",
         true, 0},
        {"X11's macros in a batch", "#include <SDL_syswm.h>\n" + opened + closed, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = Faults({"t.cpp", c.text, c.hasHeader});
        std::string all;
        for (const std::string& f : faults)
            all += f + "\n";
        EXPECT_EQ(faults.size(), c.faults) << all;
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
