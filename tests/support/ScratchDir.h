#pragma once

#include <string>
#include <vector>

// A fresh, empty directory for one test, removed with its contents when the
// test ends.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

    // Whole-file bytes, binary safe; Read gives "" for a missing file.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Names of the entries inside, sorted.
    std::vector<std::string> List() const;

private:
    std::string path;
};
