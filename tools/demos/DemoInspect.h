#pragma once

#include <ostream>
#include <string>

class OConfig;

// Whether a configuration tree reads as a demo: it holds "LevelName" or
// one of the demo's event arrays.
bool LooksLikeDemo(OConfig& config);

// Lists a demo file's tree, one item a line:
//   demo level=PATH ticks=T seconds=S      (T: the last event's tick + 1; S with 3 decimals)
//   group NAME events=K                    (keys, e, stop-e, b, bomb, n, t)
//   weapon keys 1=N 2=N 3=N 4=N Q=N W=N E=N Alt=N
//                                          (presses of each weapon choice and of Alt)
// Returns false, with "error: " lines on err, for a group whose arrays
// differ in length or a demo without its level.
bool InspectDemo(OConfig& demo, std::ostream& out, std::ostream& err);

// Steps of 30 ms as seconds with 3 decimals ("79.560").
std::string DemoSeconds(long long ticks);
