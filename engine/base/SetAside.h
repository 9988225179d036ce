#pragma once

#include <string>
#include <string_view>

// Moves a player's file that the game cannot use out of the way, beside
// itself and byte for byte, so that nothing written later replaces it:
// "name.bad", else "name.bad.1" up to "name.bad.999". Never over another
// file.
class SetAside {
public:
    static constexpr int NameCount = 1000;

    // The n-th name tried (0 gives "name.bad").
    static std::string NameFor(std::string_view name, int n);
    // The name the file has now, or "" when it stays where it was. A taken
    // name makes the move try the next one; any other failure (a folder that
    // cannot be changed, a name too long) would
    // fail for every name, so the move stops there. why, when given, then
    // tells the reason: every name taken, or the name tried and the error.
    static std::string Move(std::string_view name, std::string* why = nullptr);
};
