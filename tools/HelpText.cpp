// The help pages "help.dat": mark-up text enciphered with the help key.
//
// The game's manual: keys, menu, weapons, pick-ups, monsters, doors and walls,
// and the level editor. The help view turns every newline of the file into a
// space, so lines break only at <br>; a heading is centred and larger, the
// text justified; the key table's keys are pictures drawn here too.

#include <string>
#include <vector>

#include "engine/datafile/FileKeys.h"
#include "tools/art/ClipWriter.h"
#include "tools/art/KeyCaps.h"
#include "tools/art/UiStyle.h"
#include "tools/core/DataSet.h"
#include "tools/core/FixedSeedCipher.h"
#include "tools/core/Producers.h"

namespace {

// The key table: each row's keys as a picture of one width (a clip of its
// own, "clp/help/keyNN.clp"), so the words after them form a column.
struct KeyRow {
    // Handed in this order to KeyCaps::Row, which makes one picture of them. The plus sign is an
    // entry of its own, so the Ctrl row has six: Ctrl, +, left, right, up and down.
    std::vector<std::string> caps;
    // Goes into the mark-up unescaped, straight after the picture, so it has to be valid help text
    // itself.
    const char* what;
};

// A row's index decides its place in the table, its clip name and the path of its picture.
// Inserting or moving a row therefore renumbers the pictures after it. Text and pictures still
// agree, because ProduceHelpPages derives both from the same index.
const std::vector<KeyRow>& KeyRows()
{
    static const std::vector<KeyRow> rows = {
        {{"left", "right", "up", "down"}, "walk; the hero turns at the middle of a cell."},
        {{"Ctrl", "+", "left", "right", "up", "down"}, "move one cell and stop."},
        {{"Space"}, "fire the main weapon."},
        {{"1", "2", "3", "4"}, "bullets, rockets, grenades or the laser."},
        {{"Q", "W", "E"}, "bombs, remote mines or seeker mines."},
        {{"Alt"}, "lay a bomb or a mine."},
        {{"Esc"}, "the main menu."},
        {{"Pause"}, "pause; any key or a click plays on."},
        {{"mouse"}, "the right mouse button pauses as well."},
        {{"F1"}, "this help."},
        {{"F3"}, "minimise the window."},
    };
    return rows;
}

// Pads the number to two digits: row 3 gives "clp/help/key03.clp" and row 10 gives
// "clp/help/key10.clp". The mark-up and the data set both take the path from here, so the file
// named in the text is the one that is stored.
std::string KeyPicturePath(size_t row)
{
    return std::string("clp/help/key") + (row < 10 ? "0" : "") + std::to_string(row) + ".clp";
}

// The @KEYS@ mark has to stay in the text, because ProduceHelpPages puts the key table in its
// place. The left alignment before it is for the table, and the justify after it returns to
// running text. Ammunition costs, healing amounts and editor ranges are typed in by hand, not
// taken from the configuration, so a change to the game's rules needs a matching change here. A
// closing parenthesis directly followed by a double quote would end the raw string early; either
// one alone is fine.
constexpr const char kHelp[] = R"(<center> <font_size_26> <b> Zorblat 2 </b> </font_size> <br>
<font_size_14> a maze adventure </font_size> <br> <br>

<center> <font_size_20> <b> The goal </b> </font_size> <br> <justify>
The monsters of the maze planet Zorblat have taken every goodie. Guide the hero
through the maze, room by room, eat the goodies, pick up what helps you, and
reach the <b> exit </b> of each level. The faster you are, the bigger the time
bonus: every second left of ten minutes counts. You start with three lives;
the game ends when the last one is gone, or when you have finished every level
of the set. After each level the statistics show your time, your shots, the
monsters you killed and your score. <br> <br>

<center> <font_size_20> <b> Controls </b> </font_size> <br> <left>
@KEYS@ <justify>
The hero fires and lays nothing before his first step. In a window, drag the
top edge of the game to move the window. The game pauses by itself when its
window loses the focus. <br> <br>

<center> <font_size_20> <b> The main menu </b> </font_size> <br> <justify>
From the main menu you start a <b> new game </b> or play on, <b> save </b> the
game you are playing and <b> load </b> it again later, see the <b> top 10 </b> of
the standard levels, watch the <b> demo </b> or the <b> slide show </b> and open
the <b> level editor </b> to build levels of your own. The boxes switch the full
screen, the sound and the <b> custom levels </b> (your own) on and off; a
change of the level set starts a new game once you agree. <br> <br>

<center> <font_size_20> <b> Weapons </b> </font_size> <br> <justify>
All weapons share one stock of ammunition, and every goodie you eat adds one.
A bullet costs 1, a rocket 5, a grenade 5 and a laser shot 4; a weapon your
stock does not cover stays silent. Bullets fly a short way. A rocket bursts
into a small blast where it hits; a grenade explodes where it hits or where
its flight ends. The laser strikes at once the first monster or wall in line,
harder than a bullet. Bombs cost 2 and go off after two seconds; a blast sets
off every other bomb in its reach. A remote mine (5) waits: the next Alt sets
off every remote mine you have laid, so press W again before Alt to lay
another one first. A seeker mine (5) lies in wait until a monster comes in line
within the reach of your blasts, then rolls towards it and explodes. Blasts
stop at walls and doors. Stay clear of your own explosions! <br> <br>

<center> <font_size_20> <b> Pick-ups </b> </font_size> <br> <justify>
<b> Goodies </b> give a point and ammunition. <b> Health </b> packs heal you,
small ones by 10 and big ones by 50, up to 100; <b> armour </b> (50 or 100, up
to 100) takes half of every hit that is smaller than it, and a bigger hit
breaks it. Packs you do not need stay where they are. The <b> mega pack </b>
raises both health and armour to 200. An <b> extra life </b> is worth hunting
for. For a while, <b> invulnerability </b> keeps you safe, <b> speed-up </b>
makes you run faster and <b> freeze </b> stops the monsters for five seconds,
all but the chain monster. The <b> range </b> power-up makes bullets and
grenades fly further, the <b> blast </b> power-up makes your explosions reach
further. A lamp at the right of the screen glows while an effect lasts.
<br> <br>

<center> <font_size_20> <b> Monsters </b> </font_size> <br> <justify>
Eight kinds of monster roam the maze. They wake up when you enter their room.
Some only wander, others chase you when you come close, fire at you, drop
bombs or give birth to more monsters. Touching a monster hurts you both. The
chain monster grows a tail of followers, up to ten in all; killing a member
cuts the chain. Monster nests cannot be destroyed: they breed monsters while you
are in their room, so finish your business there quickly. Traps in the floor
flash on for a moment and stay off for a while; do not stand on one that is
on. <br> <br>

<center> <font_size_20> <b> Doors and walls </b> </font_size> <br> <justify>
Each of the three doors opens only for its own key. Walk into a door while you
hold its key and it opens; without the key it stays locked and blinks. Doors
stop shots and blasts. Cracked walls break under your weapons: three bullets,
or one explosion. Reinforced walls break the same way, but the monsters' fire
cannot harm them. Solid walls never break. <br> <br>

<center> <font_size_20> <b> The level editor </b> </font_size> <br> <justify>
Choose <b> Level editor </b> in the main menu to build levels of your own.
Pick a tile from the landscape, goodies or monsters palette at the right and
paint it on the board with the mouse; a click paints one cell, a drag paints
every cell on the way. Tick erase to clear cells instead. The outer wall of the
board stays, and the board holds one start for the hero. The theme selector at
the top changes the look; the zoom boxes show the board at half or quarter
size; the scroll arrows or the arrow keys move the view. The arrows in the
middle of the right panel grow or shrink the board by whole rooms. Before you paint a
monster, set its aggressiveness (0 to 4) and its intellect (0 to 9) on the two
bars below the palettes: a monster of aggressiveness 0 never moves. Type your
name as the author, then save. First, previous, next and last step through
your levels; new starts an empty board; delete and shrink ask first; save and
test lets you play the level at once. Your levels form the custom level set,
kept with your own files: tick <b> Custom levels </b> in the main menu to play
them. <br> <br>

<center> Good luck! <br>
)";

}  // namespace

// Adds one picture for each key row and then "help.dat", twelve files with the present eleven
// rows. It reads nothing from the set, so it does not depend on the producers before it.
void ProduceHelpPages(DataSet& out)
{
    std::string table;
    for (size_t row = 0; row < KeyRows().size(); ++row) {
        // The clip's name inside the mark-up has no leading zero, unlike its file: row 3 is "key3"
        // here and "key03.clp" on disk. It only has to be the same in both tags of the row and
        // different from the other rows' names.
        const std::string name = "key" + std::to_string(row);
        // Row 2 becomes an add_clip tag with "key2" and "clp/help/key02.clp", a pic_center tag
        // with "key2", then "fire the main weapon." and a br tag. The br ends the row in the help
        // view; the newline after it only keeps the deciphered text readable.
        table += "<add_clip_" + name + "_" + KeyPicturePath(row) + "> <pic_center_" + name + "> " +
                 KeyRows()[row].what + " <br>\n";
        // Stored in the same pass that writes the tag, so no row can name a picture that was not
        // added.
        out.Add(KeyPicturePath(row), ClipWriter::SingleFrame(KeyCaps::Row(KeyRows()[row].caps), UiStyle::kKeyColour));
    }
    // A copy, since the mark is replaced in place and the constant has to stay whole for another
    // call.
    std::string text = kHelp;
    const std::string mark = "@KEYS@";
    // Takes out the six characters of the mark and puts all the table rows there. Only the first
    // mark is replaced. If the text had none, find would return npos and replace would throw
    // std::out_of_range, which RunCommand reports as an error with code 1 during a build.
    text.replace(text.find(mark), mark.size(), table);
    // Has to come last, once the table is in the text. The key is the one KeyOf gives for the role
    // "help", so the decrypt command with that role prints these pages with the key table filled
    // in.
    out.Add("help.dat", FixedSeedCipher::Container(text, helpFileKey));
}
