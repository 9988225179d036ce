// The help pages "help.dat": mark-up text enciphered with the help key.
//
// The help view turns every newline of the file into a space, so lines
// break only at <br>; a heading is centred and larger, the text justified.
// Pictures of the game's own tiles join once those clips exist.

#include "engine/datafile/FileKeys.h"
#include "tools/DataSet.h"
#include "tools/FixedSeedCipher.h"
#include "tools/Producers.h"

namespace {

constexpr const char kHelp[] = R"(<center> <font_size_26> <b> Zorblat 2 </b> </font_size> <br>
<font_size_14> a maze adventure </font_size> <br> <br>

<center> <font_size_20> <b> The goal </b> </font_size> <br> <justify>
The monsters of the maze planet Zorblat have taken every goodie. Guide the hero
through the maze, room by room, eat the goodies, pick up what helps you, and
reach the <b> exit </b> of each level. The faster you are, the bigger the time
bonus: every second left of ten minutes counts. You start with three lives;
the game ends when the last one is gone, or when you have finished every level
of the set. <br> <br>

<center> <font_size_20> <b> Controls </b> </font_size> <br> <left>
<b> Arrow keys </b> <tab> walk; the hero turns at the middle of a cell. <br>
<b> Control + arrow </b> <tab> move one cell and stop. <br>
<b> Space </b> <tab> fire the main weapon. <br>
<b> 1 2 3 4 </b> <tab> choose bullets, rockets, grenades or the laser. <br>
<b> Q W E </b> <tab> choose bombs, remote mines or seeker mines. <br>
<b> Alt </b> <tab> lay a bomb or a mine; with remote mines laid, Alt sets them off. <br>
<b> Esc </b> <tab> the main menu. <br>
<b> Pause </b> <tab> pause the game; any key plays on. <br>
<b> F1 </b> <tab> this help. <br> <br>

<center> <font_size_20> <b> Weapons </b> </font_size> <br> <justify>
All weapons share one stock of ammunition, and every goodie you eat adds one.
A bullet costs 1, a rocket 5, a grenade 5 and a laser shot 4. Rockets and
grenades explode where they hit; the laser flies straight through the room.
Bombs cost 2 and go off after two seconds. Remote mines (5) wait until you
press Alt again; seeker mines (5) roll towards the nearest monster. Stay clear
of your own explosions! <br> <br>

<center> <font_size_20> <b> Pick-ups </b> </font_size> <br> <justify>
<b> Goodies </b> give points and ammunition. <b> Health </b> packs heal you, small
ones a little and big ones a lot; <b> armour </b> takes half of every hit for
you while it lasts; the <b> mega pack </b> fills both to the brim. An
<b> extra life </b> is worth hunting for. For a while, <b> invulnerability </b>
keeps you safe, <b> speed-up </b> makes you run faster and <b> freeze </b> stops
the monsters. The <b> range </b> power-up makes bullets and grenades fly further,
the <b> blast </b> power-up makes your explosions reach further. A lamp at the
right of the screen glows while an effect lasts. <br> <br>

<center> <font_size_20> <b> Monsters </b> </font_size> <br> <justify>
Eight kinds of monster roam the maze. Some only wander, others chase you when
you come close, fire at you, drop bombs or give birth to more monsters. The
long chain monster grows a tail of followers; a shot member cuts the chain. Monster
nests cannot be destroyed: they keep breeding monsters while you are in their
room, so finish your business there quickly. Traps in the floor switch on and
off; do not stand on one that is on. Monsters wake up when you enter their
room. <br> <br>

<center> <font_size_20> <b> Doors and keys </b> </font_size> <br> <justify>
Each of the three doors opens only for its own key. Walk into a door while you
hold its key and it opens; without the key it stays locked and blinks. Some
walls break when you shoot or blast them; reinforced walls take more. <br> <br>

<center> <font_size_20> <b> The level editor </b> </font_size> <br> <justify>
Choose <b> Level editor </b> in the main menu to build levels of your own. Pick
a tile from the landscape, goodies or monsters palette at the right and paint it
on the board with the mouse; switch to erase to clear cells. The arrows at the
middle grow or shrink the board by whole rooms, the theme selector at the top
changes the look. Monsters get the aggressiveness and the intellect set on the
two bars below the palettes when you paint them. Give your name as the author,
then save; the first, previous, next and last buttons step through your levels,
and save and test lets you play the level at once. Your levels form the custom
level set: tick <b> Custom levels </b> in the main menu to play them. <br> <br>

<center> Good luck! <br>
)";

}  // namespace

void ProduceHelpPages(DataSet& out)
{
    out.Add("help.dat", FixedSeedCipher::Container(kHelp, helpFileKey));
}
