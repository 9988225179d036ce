/*
 * Turns tab-separated score lines into a multimap keyed by score, and back. Loading and AddRecord
 * only insert, with ParseScore making the key, so repeated loads add up. The multimap does the
 * sorting and keeps equal scores in insertion order. The limit of ten applies only to the saved
 * text: surplus records stay in memory.
 */
#include "game/TScoresTable.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

int TScoresTable::ParseScore(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Saturate well beyond int so that the clamp below decides.
        if (value < (int64_t(1) << 40)) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

void TScoresTable::LoadFromText(const std::string& text)
{
    std::string buffer;
    std::string date;
    std::string name;
    std::string mode;
    int field = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool last = i + 1 == text.size();
        if (c == '\t' && !last) {
            ++field;
            if (field == 1) {
                date = buffer;
            } else if (field == 2) {
                name = buffer;
            } else if (field == 3) {
                mode = buffer;
            }
            buffer.clear();
        } else if (c == '\r' && !last) {
            // Line ends written as CR LF read like LF.
        } else if (c != '\n' && !last) {
            buffer += c;
        } else {
            // Reached at a newline or at the text's last character, so a final line needs no
            // newline: in a closing "12" the 2 arrives here and is added first. A line without
            // exactly three tabs is dropped.
            if (field == 3) {
                if (c != '\n') {
                    buffer += c;
                }
                records.insert({ParseScore(buffer), TScoresTableRec{date, name, mode}});
            }
            buffer.clear();
            field = 0;
        }
    }
}

void TScoresTable::LoadFromSavedText(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t begin = 0; begin < text.size();) {
        const size_t newline = text.find('\n', begin);
        // The newline stays with its line: LoadFromText takes no tab in last place as a separator,
        // so a line with an empty score would otherwise be dropped.
        const size_t end = newline == std::string::npos ? text.size() : newline + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    // SaveToText writes the last added of equal scores first.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        LoadFromText(*line);
}

std::string TScoresTable::SaveToText()
{
    // The counts outlive a call; without this reset a second save would leave out names that had
    // already reached ten.
    for (auto& entry : counts) {
        entry.second = 0;
    }
    std::string result;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const TScoresTableRec& rec = it->second;
        int& count = counts[rec.name + rec.mode];
        ++count;
        if (count > 10) {
            continue;
        }
        // Room for the longest int, "-2147483648", and its terminator.
        char score[16];
        std::snprintf(score, sizeof score, "%d", it->first);
        result += rec.date + '\t' + rec.name + '\t' + rec.mode + '\t' + score + '\n';
    }
    return result;
}

void TScoresTable::AddRecord(const std::string& line)
{
    std::string buffer;
    TScoresTableRec rec;
    int field = 0;
    for (const char c : line) {
        if (c == '\t') {
            ++field;
            if (field == 1) {
                rec.date = buffer;
            } else if (field == 2) {
                rec.name = buffer;
            } else if (field == 3) {
                rec.mode = buffer;
            }
            buffer.clear();
        } else {
            buffer += c;
        }
    }
    // The text after the last tab is the score, however many tabs came before; fields not reached
    // stay empty.
    records.insert({ParseScore(buffer), rec});
}

void TScoresTable::Clear()
{
    records.clear();
    counts.clear();
}

void TScoresTable::RemoveMode(const std::string& mode)
{
    for (auto it = records.begin(); it != records.end();) {
        if (it->second.mode == mode) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = records.erase(it);
        } else {
            ++it;
        }
    }
}
