#pragma once

#include <string>

#include "engine/base/GameFiles.h"

// The tools read a data set's files as the game reads its own (GameFiles):
// a FIFO, a device, a folder or a file over its kind's size is never
// waited on nor read.

// The whole file at path, read as the game reads a file of kind; false
// when nothing stands there. Throws std::runtime_error, naming the path and
// the reason, when something does but does not read.
bool ReadAsGameFile(const std::string& path, GameFiles::Kind kind, std::string& bytes);

// The most the game reads of a file of kind, in whole megabytes ("8 MB").
std::string SizeLimitText(GameFiles::Kind kind);
