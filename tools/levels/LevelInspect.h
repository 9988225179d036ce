#pragma once

#include <ostream>
#include <string>

class OConfig;

// Lists a level file's tree (already deciphered), one item a line:
//   level size=WxH rooms=CxR theme=T owner="O" set=S number=N
//   code C Name count=K                      (every code the map holds)
//   monster C,R Name aggressiveness=A intellect=I   ("none" when missing)
//   difficulty F route=R monsters=M traps=T pickups=P   (LevelDifficulty)
//   map                                      then one row of LevelSymbols a line
//   check ok | check: PROBLEM               (LevelRules against path)
// A map that is not whole rows gives "level cells=K width=W" and no map.
void InspectLevel(OConfig& level, const std::string& path, std::ostream& out);
