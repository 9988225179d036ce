#pragma once

#include <ostream>
#include <string>

// Lists what a file holds, by what it is:
// - a clip file, loaded with the engine's own loader, one line per item:
//     clip sequences=S frames=F width=W height=H
//     sequence s frames=F                      (s = 0 for a frame clip)
//     frame s f width=W height=H offset=X,Y key=K action=A args=A1,A2 mask=0|1
// - a level file (deciphered with the level key): InspectLevel;
// - a demo file (plain configuration text): InspectDemo.
// A file that is none of them, or does not load: "error: " and the reason
// on err, exit code 1 (a demo whose groups do not add up also gives 1).
int RunInspect(const std::string& path, std::ostream& out, std::ostream& err);
