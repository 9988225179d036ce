#include "tests/frontend/GameDataDir.h"

#include <filesystem>
#include <stdexcept>

#include "tools/DataProducers.h"

namespace {

// Built once per test process; every fixture writes its own copy.
const DataSet& GameData()
{
    static const DataSet set = BuildDataSet();
    return set;
}

}  // namespace

GameDataDir::GameDataDir() : previous(std::filesystem::current_path().string())
{
    for (const auto& [path, bytes] : GameData().Files()) {
        std::filesystem::create_directories(std::filesystem::path(dir.File(path)).parent_path());
        dir.Write(path, bytes);
    }
    std::filesystem::current_path(dir.Path());
}

GameDataDir::~GameDataDir()
{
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
    dir.Write(path, bytes.substr(0, bytes.size() / 2));
}
