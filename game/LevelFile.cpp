/*
 * Reads a level file in two stages, decrypting and then parsing, and words the message for one
 * that could not be read.
 */
#include "game/LevelFile.h"

#include <cerrno>
#include <cstring>

#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/ShowMessage.h"

ReadOutcome ReadLevelFile(const std::string& name, OConfig& level)
{
    std::string text;
    const ReadOutcome read = ReadEncryptedFileOutcome(name.c_str(), text, levelFileKey);
    // Returning here leaves level untouched; only a text that was decrypted reaches the parser.
    if (read != ReadOutcome::Read)
        return read;
    return level.LoadFromText(text.c_str()) == 0 ? ReadOutcome::Read : ReadOutcome::Damaged;
}

void SayLevelUnread(const std::string& name, int error)
{
    ShowMessage("The level %s could not be read (%s). It stays as it is; the game tries it again the next time "
                "it opens it.",
                name.c_str(), std::strerror(error));
}
