/*
 * Gathers the files in a map and writes them below a folder. Add checks each path once, so WriteTo
 * can join it to the folder as it stands. The map sorts by path, so the order of adding does not
 * affect the order of writing. A failure midway throws and leaves the files written so far in
 * place.
 */
#include "tools/core/DataSet.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"

namespace {

bool SameContent(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    // The size is compared first to spare reading a file that must differ. A missing file sets the
    // error and so counts as different.
    if (std::filesystem::file_size(path, error) != bytes.size() || error)
        return false;
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

}  // namespace

void DataSet::Add(const std::string& path, std::string bytes)
{
    // Two dots are refused anywhere in the path, even inside a name such as "a..b".
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
        throw std::logic_error("not a data-set path: " + path);
    if (GameFiles::IsPlayerName(path))
        throw std::logic_error("the data set never writes the player's file " + path);
    if (!files.emplace(path, std::move(bytes)).second)
        throw std::logic_error("two producers write " + path);
}

size_t DataSet::TotalBytes() const
{
    size_t total = 0;
    for (const auto& [path, bytes] : files)
        total += bytes.size();
    return total;
}

int DataSet::WriteTo(const std::string& dir) const
{
    int written = 0;
    for (const auto& [path, bytes] : files) {
        const std::filesystem::path target = std::filesystem::path(dir) / path;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error)
            throw std::runtime_error("cannot create " + target.parent_path().string() + ": " + error.message());
        if (SameContent(target, bytes))
            continue;
        if (!AtomicFile::Write(target.c_str(), bytes))
            throw std::runtime_error("cannot write " + target.string());
        ++written;
    }
    return written;
}
