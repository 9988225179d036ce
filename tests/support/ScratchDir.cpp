/*
 * Creates a uniquely named directory under TMPDIR, or under /tmp, and works on the files inside it
 * by name. Failure to create it throws, while errors during removal are ignored.
 */
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

ScratchDir::ScratchDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; used as it is, it would put the directory at the file
    // system root.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zorblat2-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern must be writable and holds
    // the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch directory under " + pattern);
    path = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // The overload with an error code reports a failed removal instead of throwing it out of the
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + File(name));
}

std::string ScratchDir::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchDir::List() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting is what lets a test compare the list
    // directly.
    std::sort(names.begin(), names.end());
    return names;
}
