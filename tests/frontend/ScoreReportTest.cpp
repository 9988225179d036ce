/*
 * Checks the text made from a score table, its encoding as decimal digits, and the filter on web
 * addresses. The encoder is tested by a round trip: a decoder written here undoes its steps and
 * must give the same text back. The address tests replace the function that opens a page with one
 * that records what it is given, so no browser starts.
 */
#include "frontend/ScoreReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontend/WebAddresses.h"
#include "game/TScoresTable.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// What the score-report page does with the digits: undoes the chain and
// checks both check bytes. False when the digits are not a report.
bool DecodeScoreReport(const std::string& digits, std::string* text)
{
    // Each byte is three digits and two check bytes come first, so the shortest report has six
    // digits. This also keeps the substr(2) below within the data.
    if (digits.size() % 3 != 0 || digits.size() < 6)
        return false;
    std::string data;
    uint8_t previous = ScoreReportStart;
    for (size_t i = 0; i * 3 < digits.size(); ++i) {
        const std::string three = digits.substr(i * 3, 3);
        // Ruling out other characters first means std::stoi cannot throw or accept a sign or a
        // blank.
        if (three.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int v = std::stoi(three);
        if (v > 255)
            return false;
        // XOR undoes itself, so the same start value, table and preceding plain byte give the byte
        // back. The chain runs over decoded bytes, so one wrong value also spoils those after it.
        const auto b = static_cast<uint8_t>(v ^ previous ^ ScoreReportTable[i % ScoreReportTableSize]);
        data += static_cast<char>(b);
        previous = b;
    }
    *text = data.substr(2);
    // The first check byte is the sum of the text bytes modulo 256, the second the sum of the same
    // bytes after XOR with the mask. The casts keep bytes above 127 from counting as negative
    // where char is signed.
    unsigned sum = 0;
    unsigned masked = 0;
    for (const char c : *text) {
        sum += static_cast<uint8_t>(c);
        masked += static_cast<uint8_t>(static_cast<uint8_t>(c) ^ ScoreReportMask);
    }
    return static_cast<uint8_t>(data[0]) == sum % 256 && static_cast<uint8_t>(data[1]) == masked % 256;
}

TEST(ScoreReport, AnnsBestRowOf1234IsEighteenCharactersAndSixtyDigitsThatDecodeBack)
{
    TScoresTable table;
    table.AddRecord("1-2-124\tBob\t0\t     90");
    table.AddRecord("1-2-124\tAnn\t0\t   1234");
    table.AddRecord("1-2-124\tEve\t1\t   9999");  // another mode is never reported

    const std::string text = ScoreReportText(table);
    EXPECT_EQ(text, "1234\t0\tAnn\tzrb\texe");
    // "1234", "0", "Ann", "zrb" and "exe" make 14 characters, and four tabs bring it to 18. With
    // the two check bytes that is 20 values of three digits, hence 60.
    EXPECT_EQ(text.size(), 18u);

    const std::string digits = EncodeScoreReport(text);
    EXPECT_EQ(digits.size(), 60u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    std::string decoded;
    ASSERT_TRUE(DecodeScoreReport(digits, &decoded));
    EXPECT_EQ(decoded, text);
}

TEST(ScoreReport, NamesWithHighBytesGiveOnlyDigitsThatDecodeBack)
{
    const std::string text = std::string("77\t0\t\xE9\xFF\x80 Z") + ScoreReportSuffix;
    const std::string digits = EncodeScoreReport(text);
    EXPECT_EQ(digits.size(), 3 * (text.size() + 2));
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    std::string decoded;
    ASSERT_TRUE(DecodeScoreReport(digits, &decoded));
    EXPECT_EQ(decoded, text);
}

TEST(ScoreReport, AChangedDigitFailsTheCheck)
{
    std::string digits = EncodeScoreReport("1234\t0\tAnn\tzrb\texe");
    // Digit 20 is the last of the seventh group. The new digit always differs from the old one and
    // cannot lift the group above 255, so it is the check bytes that must reject the report.
    digits[20] = digits[20] == '0' ? '1' : '0';
    std::string decoded;
    EXPECT_FALSE(DecodeScoreReport(digits, &decoded));
}

TEST(ScoreReport, EmptyTextGivesTheTwoCheckBytesOnly)
{
    EXPECT_EQ(EncodeScoreReport("").size(), 6u);
}

TEST(ScoreReport, TableWithoutARowOfModeZeroHasNoText)
{
    TScoresTable table;
    EXPECT_EQ(ScoreReportText(table), "");
    // A mode written as "00" does not count as mode 0.
    table.AddRecord("d\tEve\t00\t500");
    EXPECT_EQ(ScoreReportText(table), "");
}

TEST(ScoreReport, EqualBestScoresReportTheRowAddedLast)
{
    TScoresTable table;
    table.AddRecord("d\tAnn\t0\t700");
    table.AddRecord("d\tBob\t0\t700");
    EXPECT_EQ(ScoreReportText(table), "700\t0\tBob\tzrb\texe");
}

struct AddressCase {
    const char* address;
    bool web;
};

// The scheme must stand at the very start, in either case, with something after it, and a space or
// line break anywhere rules the address out.
TEST(WebAddresses, OnlyHttpAndHttpsAddressesWithoutBlanksCount)
{
    const AddressCase cases[] = {
        {"", false},
        {"https://", false},
        {"http://", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"example.org/?r=zrb", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://example.org/?r=zrb", true},
        {"http://example.org/cgi-bin/gameres.pl?g=zrb&e=", true},
        {"HTTPS://EXAMPLE.ORG/", true},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.web) << '"' << c.address << '"';
}

TEST(WebAddresses, TheShippedAddressesAreEmpty)
{
    EXPECT_EQ(HomePageAddress, "");
    EXPECT_EQ(ScoreReportAddress, "");
}

TEST(WebAddresses, OpenWebPageHandsOnlyAWebAddressToTheOpener)
{
    // Static because WebPageOpener is a plain function pointer: the lambda assigned to it cannot
    // capture a local.
    static std::string opened;
    opened = "nothing";
    void (*old)(const char*) = WebPageOpener;
    WebPageOpener = [](const char* address) { opened = address; };

    EXPECT_FALSE(OpenWebPage(""));
    EXPECT_FALSE(OpenWebPage("javascript:alert(1)"));
    // The marker is still there, so the opener was not called for either refused address.
    EXPECT_EQ(opened, "nothing");
    EXPECT_TRUE(OpenWebPage("https://example.org/?r=zrb"));
    EXPECT_EQ(opened, "https://example.org/?r=zrb");

    WebPageOpener = old;
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
