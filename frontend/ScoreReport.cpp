/*
 * Picks the best mode "0" row as report text, and turns a text into decimal digits. The functions
 * share no state, and an empty text still encodes, to the six digits of its check bytes.
 */
#include "frontend/ScoreReport.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "frontend/WebAddresses.h"
#include "game/TScoresTable.h"

std::string ScoreReportText(const TScoresTable& table)
{
    // Walks from the highest score down, so the first match is the best.
    for (auto it = table.records.rbegin(); it != table.records.rend(); ++it) {
        if (it->second.mode == "0")
            return std::to_string(it->first) + "\t0\t" + it->second.name + ScoreReportSuffix;
    }
    return {};
}

std::string EncodeScoreReport(std::string_view text)
{
    // Unsigned bytes: a name's bytes above 127 give digits too, never a sign.
    unsigned sum = 0;
    unsigned maskedSum = 0;
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        sum += b;
        maskedSum += static_cast<uint8_t>(b ^ ScoreReportMask);
    }
    std::vector<uint8_t> data;
    data.reserve(text.size() + 2);
    data.push_back(static_cast<uint8_t>(sum % 256));
    data.push_back(static_cast<uint8_t>(maskedSum % 256));
    for (const char c : text)
        data.push_back(static_cast<uint8_t>(c));

    std::string digits;
    digits.reserve(data.size() * 3);
    uint8_t previous = ScoreReportStart;
    for (size_t i = 0; i < data.size(); ++i) {
        // Text "A" gives data 65, 230, 65 and digits "107101249".
        const auto v = static_cast<uint8_t>(previous ^ data[i] ^ ScoreReportTable[i % ScoreReportTableSize]);
        char three[4];
        std::snprintf(three, sizeof three, "%03u", static_cast<unsigned>(v));
        digits += three;
        // Chains on the plain byte, not on v, so a decoder must recover each byte before the next.
        previous = data[i];
    }
    return digits;
}
