#pragma once

#include <string>

#include "engine/base/ReadOutcome.h"

class OConfig;

// A level file read whole: its container checked with the level key and its
// text parsed into level. Damaged when the container does not check or the
// text does not parse whole (level then holds what parsed before the
// fault); otherwise the outcome of the read itself, errno telling why for
// DiskFailed.
ReadOutcome ReadLevelFile(const std::string& name, OConfig& level);

// A level the disk or the system failed to read is not the file's fault:
// it is neither refused nor set aside. The player is told which file and
// why (error, an errno), and that the next opening tries it again.
void SayLevelUnread(const std::string& name, int error);
