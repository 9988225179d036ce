/*
 * Stores a target's seeds as numbered files and finds the data files that further seeds can be
 * made from. A failure to create the directory or write a seed sets one lasting flag, so callers
 * can add everything and check once.
 */
#include "fuzz/SeedWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

SeedWriter::SeedWriter(std::string directory_, std::string dataDirectory_)
    : directory(std::move(directory_)), dataDirectory(std::move(dataDirectory_))
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The return value would be false for an existing directory too, so the error code decides.
    failed = static_cast<bool>(error);
}

void SeedWriter::Add(const std::string& bytes)
{
    if (!written.insert({bytes.size(), std::hash<std::string>{}(bytes)}).second)
        return;
    char name[32];
    // Repeats have already returned, so numbers have no gaps: the third distinct seed is
    // seed-0002.
    std::snprintf(name, sizeof name, "/seed-%04d", count++);
    std::ofstream out(directory + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s%s\n", directory.c_str(), name);
        failed = true;
    }
}

std::vector<std::string> SeedWriter::DataFiles() const
{
    std::vector<std::string> files;
    std::error_code error;
    if (dataDirectory.empty() || !std::filesystem::is_directory(dataDirectory, error))
        return files;
    // A walk that fails midway keeps the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(dataDirectory, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting keeps seed numbering repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string SeedWriter::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
