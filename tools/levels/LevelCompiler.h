#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelDraft.h"

// Turns a standard level's text source into its level file: parsed
// (LevelSourceParser), written as the level file's text, read back as the
// game reads it and checked (LevelRules). A source that breaks a rule
// gives no file.
class LevelCompiler {
public:
    // The enciphered level file of source number n, or false with every
    // problem found.
    static bool Compile(const std::string& source, int number, std::string& levelFile,
                        std::vector<std::string>& problems);
    // The draft of a source that compiles; false with the problems.
    static bool Draft(const std::string& source, int number, LevelDraft& draft, std::vector<std::string>& problems);
};
