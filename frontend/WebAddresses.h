#pragma once

#include <cstdint>
#include <string>

// The web pages the program links to, and the constants the score-report
// page shares with the program. There is no web site yet: both addresses
// are empty, and every button that would open one stays hidden until its
// address is a web address (http or https).

// The publisher's home page: a host followed by "/?r=zrb".
inline std::string HomePageAddress;
// The score-report page: a host followed by "/cgi-bin/gameres.pl?g=zrb&e=";
// the report's digits are appended to it.
inline std::string ScoreReportAddress;

// Ends every report text: TAB "zrb" TAB "exe".
inline constexpr char ScoreReportSuffix[] = "\tzrb\texe";
// The report's second check byte sums the text's bytes XOR this mask.
inline constexpr uint8_t ScoreReportMask = 0xA7;
// The byte before the first one of the chained encoding.
inline constexpr uint8_t ScoreReportStart = 0x3D;
inline constexpr int ScoreReportTableSize = 10;
inline constexpr uint8_t ScoreReportTable[ScoreReportTableSize] = {0x17, 0xC2, 0x5E, 0x89, 0x34,
                                                                   0xF1, 0x6B, 0x0D, 0xB8, 0x92};

// "http://" or "https://" (in any letter case) and at least one more
// character, with no blank or control character anywhere.
bool IsWebAddress(const std::string& address);
// Opens the address in the browser when it is a web address; false (and
// nothing opened) otherwise.
bool OpenWebPage(const std::string& address);
// What OpenWebPage hands the address to: ShellOpen, unless a test puts its own.
extern void (*WebPageOpener)(const char* address);
