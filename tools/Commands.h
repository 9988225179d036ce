#pragma once

#include <ostream>
#include <string>
#include <vector>

// The commands of zorblat2-data (args without the program name):
//   build DIR               write the game's data set under DIR
//   decrypt ROLE FILE       print the plain text of an enciphered file
//   encrypt ROLE IN OUT     encipher the plain file IN into OUT
//   inspect FILE            list what a clip, level or demo file holds
//   levels                  the standard set at a glance (PrintStandardLevelTable)
//   playtest DIR            how the scripted player fares on the levels of
//                           the data set under DIR (RunPlaytest)
// ROLE names the file kind, and so its key: main, level, options or help.
// Returns the exit code: 0 done, 1 refused (with "error: " and the reason
// on err), 2 wrong usage.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
