/*
 * Produces the help pages, writes them to a scratch directory and reads them back: the main
 * configuration key must fail and the help key must give the text. That text is then scanned from
 * one '<' to the next, and each tag found must be closed, free of blanks and known to KnownTag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "tests/support/ScratchDir.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A word between '<' and '>' that the help view understands; anything else
// would be shown as written.
bool KnownTag(const std::string& tag)
{
    static const char* whole[] = {"<b>",     "</b>",     "<sh>",     "</sh>",        "<i>",          "</i>",
                                  "<u>",     "</u>",     "<normal>", "</font_size>", "<inverse>",    "<left>",
                                  "<right>", "<center>", "<justify>", "<left_clip>", "<right_clip>", "<br>",
                                  "<tab>"};
    const std::string lower = Lower(tag);
    for (const char* known : whole)
        if (lower == known)
            return true;
    const std::string size = "<font_size_";
    // At least one digit must stand between the prefix and the last character: "<font_size_>" has
    // 12 characters and fails, "<font_size_3>" has 13 and passes.
    if (lower.rfind(size, 0) == 0 && lower.size() > size.size() + 1 &&
        std::all_of(lower.begin() + size.size(), lower.end() - 1, [](unsigned char c) { return std::isdigit(c); }))
        return true;
    // The jpeg prefix is matched in the tag as written, so case counts there; the other forms are
    // matched in lower case.
    return tag.rfind("<add_jpeg_", 0) == 0 || lower.rfind("<add_clip_", 0) == 0 ||
           lower.find("<pic_up_") != std::string::npos || lower.find("<pic_down_") != std::string::npos ||
           lower.find("<pic_center_") != std::string::npos;
}

TEST(HelpTextTest, DeciphersWithTheHelpKeyOnlyAndUsesKnownMarkUp)
{
    DataSet set;
    ProduceHelpPages(set);
    ScratchDir dir;
    dir.Write("help.dat", set.Files().at("help.dat"));
    std::string other;
    EXPECT_FALSE(ReadEncryptedFile(dir.File("help.dat").c_str(), other, mainConfigKey));
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(dir.File("help.dat").c_str(), text, helpFileKey));
    ASSERT_GT(text.size(), 1000u);

    int tags = 0;
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const size_t close = text.find('>', open);
        ASSERT_NE(close, std::string::npos) << "unclosed tag at " << open;
        const std::string tag = text.substr(open, close - open + 1);
        EXPECT_EQ(tag.find_first_of(" \t\n"), std::string::npos) << "a tag is one word: " << tag;
        EXPECT_TRUE(KnownTag(tag)) << tag;
        ++tags;
    }
    // Keeps the loop from passing merely because it found hardly any tags.
    EXPECT_GT(tags, 20);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
