/*
 * Finds the built game data through the environment, checks that it is there and copies it for
 * tests that need a folder of their own.
 */
#include "tests/support/BuiltDataSet.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string BuiltDataSetDir()
{
    std::string dir;
    if (const char* given = std::getenv("ZORBLAT2_GAME_DATA"); given && *given)
        dir = given;
    else if (const char* binary = std::getenv("ZORBLAT2_BINARY_DIR"); binary && *binary)
        dir = std::string(binary) + "/game";
    // An empty dir is refused first, or the check would look for /zb2.cfg at the root.
    if (dir.empty() || !std::filesystem::is_regular_file(dir + "/zb2.cfg"))
        throw std::runtime_error("no built game data in \"" + dir + "\": build the game-data target first");
    return dir;
}

void CopyBuiltDataSet(const std::string& dir)
{
    std::filesystem::copy(BuiltDataSetDir(), dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}
