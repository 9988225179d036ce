/*
 * Reads the text source of a level, line by line, into a LevelDraft. The keywords may come in any
 * order, so the settings of monsters are first stored with their line numbers, by kind and by
 * cell, and matched with the map only when everything has been read. The draft is built aside and
 * moved to the caller's at the very end, so a failed Parse leaves that one untouched and puts the
 * reason into error. Whether the level obeys the game's rules is not judged here; LevelRules does
 * that.
 */
#include "tools/levels/LevelSourceParser.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "game/CellCode.h"
#include "tools/levels/LevelSymbols.h"

namespace {

std::string Trimmed(const std::string& text)
{
    // The carriage return is among the blanks, so sources with Windows line ends read the same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<int> Number(const std::string& word)
{
    // Six digits at most keep stoi from overflowing. Signs are refused too, so "-1" is not a
    // number here.
    if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(word);
}

// "aggressiveness A intellect I", in either order.
bool ReadSettings(std::istringstream& words, LevelDraft::Settings& settings, std::string& error)
{
    // Optionals tell a setting that was given as 0 from one that was not given, which both the
    // check for doubles and the final check need.
    std::optional<int> aggressiveness, intellect;
    std::string name, value;
    while (words >> name) {
        if (!(words >> value)) {
            error = "\"" + name + "\" needs a value";
            return false;
        }
        const std::optional<int> number = Number(value);
        if (!number) {
            error = "\"" + value + "\" is not a number";
            return false;
        }
        std::optional<int>* slot = name == "aggressiveness" ? &aggressiveness : name == "intellect" ? &intellect : nullptr;
        if (!slot) {
            error = "unknown setting \"" + name + "\" (aggressiveness, intellect)";
            return false;
        }
        if (*slot) {
            error = "\"" + name + "\" given twice";
            return false;
        }
        *slot = number;
    }
    // Also catches a line with no settings at all, where the loop does not run. The ranges 0 to 4
    // and 0 to 9 are not tested here; LevelRules tests them on the tree.
    if (!aggressiveness || !intellect) {
        error = "a monster needs both aggressiveness and intellect";
        return false;
    }
    settings = {*aggressiveness, *intellect};
    return true;
}

// Returns false in every case, so a caller can report and leave in one statement.
bool Fail(std::string& error, size_t line, const std::string& reason)
{
    error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

}  // namespace

bool LevelSourceParser::Parse(const std::string& text, int number, LevelDraft& out, std::string& error)
{
    // The lines are gathered first because a map block takes several of them and moves the index
    // on by itself.
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
    }
    LevelDraft draft;
    draft.number = number;
    std::optional<std::string> theme, author;
    std::vector<std::string> rows;
    bool haveMap = false;
    std::map<char, std::pair<size_t, LevelDraft::Settings>> byKind;
    std::map<std::pair<int, int>, std::pair<size_t, LevelDraft::Settings>> byCell;

    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t lineNumber = i + 1;
        const std::string line = Trimmed(lines[i]);
        // Blank lines and comments are skipped only outside a map block; inside it each line up to
        // "end" is a row.
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        std::string rest;
        // Takes all that follows the keyword, so a theme or an author may hold several words.
        std::getline(words, rest);
        rest = Trimmed(rest);
        if (keyword == "theme" || keyword == "author") {
            std::optional<std::string>& slot = keyword == "theme" ? theme : author;
            if (slot)
                return Fail(error, lineNumber, keyword + " given twice");
            if (rest.empty())
                return Fail(error, lineNumber, keyword + " needs a value");
            slot = rest;
        } else if (keyword == "map") {
            if (haveMap)
                return Fail(error, lineNumber, "a second map");
            if (!rest.empty())
                return Fail(error, lineNumber, "\"map\" stands alone on its line");
            haveMap = true;
            size_t row = i + 1;
            // The inner loop stops at "end" or runs off the last line, which is how a missing
            // "end" is noticed below.
            for (; row < lines.size() && Trimmed(lines[row]) != "end"; ++row) {
                std::string cells = lines[row];
                // Only the right side is trimmed. Blanks on the left stay and are tested as map
                // characters, since dropping them would shift the columns.
                while (!cells.empty() && (cells.back() == '\r' || cells.back() == ' ' || cells.back() == '\t'))
                    cells.pop_back();
                // Every row is measured against the first, so the grid comes out rectangular. An
                // empty line after a filled row is refused here as a row of 0 cells.
                if (!rows.empty() && cells.size() != rows.front().size())
                    return Fail(error, row + 1,
                                "a map row of " + std::to_string(cells.size()) + " cells, the first has " +
                                    std::to_string(rows.front().size()));
                // Columns are counted from 0 in the message, as in the cells of "monster" lines,
                // while lines are counted from 1.
                for (size_t column = 0; column < cells.size(); ++column)
                    if (LevelSymbols::CodeOf(cells[column]) < 0)
                        return Fail(error, row + 1,
                                    std::string("unknown map character '") + cells[column] + "' in column " +
                                        std::to_string(column));
                rows.push_back(cells);
            }
            if (row == lines.size())
                return Fail(error, lineNumber, "the map has no \"end\" line");
            // A first row that is empty lets only empty rows follow, so testing the front one
            // covers the whole block.
            if (rows.empty() || rows.front().empty())
                return Fail(error, lineNumber, "the map is empty");
            // Leaves the index on the "end" line; the outer loop's own step then goes past it.
            i = row;
        } else if (keyword == "monsters") {
            std::istringstream settingWords(rest);
            std::string kind;
            settingWords >> kind;
            // The length is tested first, so kind[0] is read only when there is a character.
            if (kind.size() != 1 || !IsMonsterCode(LevelSymbols::CodeOf(kind[0])))
                return Fail(error, lineNumber, "\"" + kind + "\" is no monster's character (1 to 8, N)");
            if (byKind.count(kind[0]))
                return Fail(error, lineNumber, "monsters " + kind + " given twice");
            LevelDraft::Settings settings;
            std::string reason;
            if (!ReadSettings(settingWords, settings, reason))
                return Fail(error, lineNumber, reason);
            byKind[kind[0]] = {lineNumber, settings};
        } else if (keyword == "monster") {
            std::istringstream settingWords(rest);
            std::string cell;
            settingWords >> cell;
            const size_t comma = cell.find(',');
            // The cell must be one word: "5,7" is read, but "5, 7" breaks at the blank and leaves
            // no row number. A second comma fails too, as Number refuses it.
            const std::optional<int> column = comma == std::string::npos ? std::nullopt : Number(cell.substr(0, comma));
            const std::optional<int> row = comma == std::string::npos ? std::nullopt : Number(cell.substr(comma + 1));
            if (!column || !row)
                return Fail(error, lineNumber, "\"" + cell + "\" is not a cell (column,row)");
            // The numbers are compared, not the text, so "4,6" and "04,6" are the same cell.
            if (byCell.count({*column, *row}))
                return Fail(error, lineNumber, "monster " + cell + " given twice");
            LevelDraft::Settings settings;
            std::string reason;
            if (!ReadSettings(settingWords, settings, reason))
                return Fail(error, lineNumber, reason);
            byCell[{*column, *row}] = {lineNumber, settings};
        } else {
            return Fail(error, lineNumber, "unknown keyword \"" + keyword + "\" (theme, author, map, monsters, monster)");
        }
    }
    // Only the first missing part is named, in the order theme, author, map.
    if (!theme || !author || !haveMap) {
        error = std::string("the source lacks its ") + (!theme ? "theme" : !author ? "author" : "map");
        return false;
    }

    draft.theme = *theme;
    draft.author = *author;
    draft.grid.width = static_cast<int>(rows.front().size());
    draft.grid.height = static_cast<int>(rows.size());
    // The codes are appended row by row from the top left, the order At counts on. Each character
    // was tested while reading, so CodeOf gives a valid code here.
    for (const std::string& cells : rows)
        for (char symbol : cells)
            draft.grid.codes.push_back(LevelSymbols::CodeOf(symbol));
    // Checked only now because a "monster" line may stand before the map. Inside comes before At,
    // since the numbers in the source may lie far outside the grid. The stored line number lets
    // the message point at the setting.
    for (const auto& [cell, entry] : byCell) {
        const auto [column, row] = cell;
        if (!draft.grid.Inside(column, row) || !IsMonsterCode(draft.grid.At(column, row)))
            return Fail(error, entry.first,
                        "no monster starts in column " + std::to_string(column) + ", row " + std::to_string(row));
    }
    // Refuses settings for a kind that the map does not hold. A kind whose monsters all have lines
    // of their own still passes.
    for (const auto& [kind, entry] : byKind) {
        if (std::find(draft.grid.codes.begin(), draft.grid.codes.end(), LevelSymbols::CodeOf(kind)) ==
            draft.grid.codes.end())
            return Fail(error, entry.first, std::string("the map has no monster ") + kind);
    }
    for (int row = 0; row < draft.grid.height; ++row) {
        for (int column = 0; column < draft.grid.width; ++column) {
            const int code = draft.grid.At(column, row);
            if (!IsMonsterCode(code))
                continue;
            auto cell = byCell.find({column, row});
            auto kind = byKind.find(LevelSymbols::SymbolOf(code));
            // A cell's own line wins over its kind's. With "monsters 3 aggressiveness 2 intellect
            // 5" and "monster 4,6 aggressiveness 0 intellect 1", the 3 at column 4, row 6 gets 0
            // and 1, the other 3s get 2 and 5. A monster with neither line gets no entry and Parse
            // still succeeds; LevelRules then reports the lack.
            if (cell != byCell.end())
                draft.monsters[CellKey(column, row)] = cell->second.second;
            else if (kind != byKind.end())
                draft.monsters[CellKey(column, row)] = kind->second.second;
        }
    }
    out = std::move(draft);
    return true;
}
