#pragma once

#include <ostream>
#include <string>

// Loads a clip file with the engine's own loader and lists it, one line per
// item:
//   clip sequences=S frames=F width=W height=H
//   sequence s frames=F                      (s = 0 for a frame clip)
//   frame s f width=W height=H offset=X,Y key=K action=A args=A1,A2 mask=0|1
// A file that does not load: "error: " and the reason on err, exit code 1.
int RunInspect(const std::string& path, std::ostream& out, std::ostream& err);
