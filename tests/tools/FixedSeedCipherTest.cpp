/*
 * Checks that encrypting a text gives the same bytes whatever state the game's random generator is
 * in, leaves that state alone, and yields a file the engine reads back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/base/Random.h"
#include "tests/support/ScratchDir.h"
#include "tools/core/FixedSeedCipher.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Texts of a multiple of 8 bytes get random filler: the one case that could
// make two builds differ.
TEST(FixedSeedCipherTest, FillerBlocksRepeatAndTheGameSequenceIsUntouched)
{
    // Lengths 0, 8 and 24 take the filler; 3 does not.
    for (const std::string& text : {std::string(), std::string("8 bytes!"), std::string(24, 'z'), std::string("odd")}) {
        SCOPED_TRACE(text.size());
        Random::Seed(77);
        Random::Next();
        const uint32_t before = Random::State();
        const std::string first = FixedSeedCipher::Container(text, helpFileKey);
        EXPECT_EQ(Random::State(), before);
        // Another seed: a container that drew on the game's sequence would now differ.
        Random::Seed(12345);
        EXPECT_EQ(FixedSeedCipher::Container(text, helpFileKey), first);

        ScratchDir dir;
        dir.Write("file", first);
        // Not empty, so the empty text passes only if the read really sets it.
        std::string back = "unread";
        ASSERT_TRUE(ReadEncryptedFile(dir.File("file").c_str(), back, helpFileKey));
        EXPECT_EQ(back, text);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
