#pragma once

#include <string>
#include <string_view>

class TScoresTable;

// The report of the best result to the score-report page: its text, and
// that text as decimal digits, the only thing appended to the page's address.

// The best row of mode "0": its score, TAB "0" TAB, its name, then
// ScoreReportSuffix. Empty when the table holds no row of mode "0".
std::string ScoreReportText(const TScoresTable& table);

// Two check bytes (the sum of the bytes, and the sum of the bytes XOR
// ScoreReportMask, both mod 256) go before the text's bytes; each byte is
// then XORed with the byte before it (ScoreReportStart for the first) and
// with ScoreReportTable in turn, and written as three digits "000".."255".
// 3 x (text length + 2) digits.
std::string EncodeScoreReport(std::string_view text);
