#pragma once

#include <ostream>
#include <string>

// Lists what a file holds, by what it is:
// - a clip file, loaded with the engine's own loader, one line per item:
//     clip sequences=S frames=F width=W height=H
//     sequence s frames=F                      (s = 0 for a frame clip)
//     frame s f width=W height=H offset=X,Y key=K action=A args=A1,A2 mask=0|1
// - a level file (deciphered with the level key): InspectLevel;
// - a demo file (plain configuration text): InspectDemo, then its replay on
//   the data set it lies in (DIR/demo/demoNN.cfg: the set in DIR):
//     replay ticks=T exit=0|1       (T: the steps played back, up to the
//                                    field's end of the level; exit 1 when
//                                    the hero reached the exit)
//     still ticks=K seconds=S       (the longest StillStretch, S with 3 decimals)
//     room ticks=K seconds=S        (the longest RoomStretch: in one room
//                                    without a score change)
//     hero kills=K lives-lost=L score=S   (at the end of the playback)
//   T is the count of steps; InspectDemo's ticks is the last event's
//   tick + 1, which is no more than T and often T itself, but the hero may
//   walk on to the exit for some steps after his last key and the
//   monsters' last event. Where no data set lies there (no zb2.cfg), a
//   "note: " line says so and the exit code is the tree's own. The replay
//   reads the set as the game does (GameFiles); a demo the game would not
//   play (its level name no level file of a set, the level or the set not
//   reading, the map refusing the level) gives "error: " and exit code 1.
// The file is read as the game reads its data: a regular file of at most
// 64 MB, a level of at most 8 MB, a demo of at most 16 MB. A file that is
// none of them, or does not load: "error: " and the reason on err, exit
// code 1 (a demo whose groups do not add up also gives 1). Every "error: "
// line comes with exit code 1.
int RunInspect(const std::string& path, std::ostream& out, std::ostream& err);
