/*
 * Switches the process into a private copy of the game data and back, and lets tests damage that
 * copy.
 */
#include "tests/frontend/GameDataDir.h"

#include <filesystem>
#include <stdexcept>

#include "tests/support/BuiltDataSet.h"

// Every fixture gets its own copy of the data set the build wrote.
GameDataDir::GameDataDir() : previous(std::filesystem::current_path().string())
{
    CopyBuiltDataSet(dir.Path());
    std::filesystem::current_path(dir.Path());
}

GameDataDir::~GameDataDir()
{
    // The error_code overload keeps a failed return from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}

void GameDataDir::Remove(const std::string& path) const
{
    if (!std::filesystem::remove(dir.File(path)))
        throw std::runtime_error("no " + path + " to remove");
}

void GameDataDir::Truncate(const std::string& path) const
{
    const std::string bytes = dir.Read(path);
    if (bytes.empty())
        throw std::runtime_error("no " + path + " to truncate");
    // Integer division rounds down: 101 bytes leave 50.
    dir.Write(path, bytes.substr(0, bytes.size() / 2));
}
