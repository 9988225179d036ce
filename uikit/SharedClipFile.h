#pragma once

#include <vector>

class OClip;

// Loads entry index of a shared clip table from the file that pattern
// ("clp/but%d.clp") names with it. Shared clips cannot be done without: a
// file that is missing or does not load shows "Error: file %s not found!"
// with its path and ends the process with exit code 255.
void LoadSharedClipFile(OClip* clip, const char* pattern, int index);

// Deletes a shared table's clips and empties it.
template <class Clip>
void DeleteSharedClips(std::vector<Clip*>& table)
{
    for (Clip* clip : table)
        delete clip;
    table.clear();
}
