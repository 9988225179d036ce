#pragma once

class OClip;

// Loads entry index of a shared clip table from the file that pattern
// ("clp/but%d.clp") names with it. Shared clips cannot be done without: a
// file that is missing or does not load shows "Error: file %s not found!"
// with its path and ends the process with exit code 255.
void LoadSharedClipFile(OClip* clip, const char* pattern, int index);
