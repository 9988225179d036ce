/*
 * Compile enciphers only a draft that Draft has passed. The first stage that fails ends the run,
 * with its messages in problems and levelFile left as it was.
 */
#include "tools/levels/LevelCompiler.h"

#include "engine/config/OConfig.h"
#include "engine/datafile/FileKeys.h"
#include "tools/core/FixedSeedCipher.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelSourceParser.h"

bool LevelCompiler::Draft(const std::string& source, int number, LevelDraft& draft, std::vector<std::string>& problems)
{
    std::string error;
    if (!LevelSourceParser::Parse(source, number, draft, error)) {
        problems = {error};
        return false;
    }
    // The rules look at the tree read back from the text, not at the draft, so what the writing
    // loses or changes is checked too.
    OConfig written = draft.ToConfig();
    OConfig read;
    if (read.LoadFromText(written.SaveToText().c_str()) != 0) {
        problems = {"the level's text does not read back"};
        return false;
    }
    // The assignment replaces what the caller's list held, so success leaves it empty.
    problems = LevelRules::Check(read, draft.Path());
    return problems.empty();
}

bool LevelCompiler::Compile(const std::string& source, int number, std::string& levelFile,
                            std::vector<std::string>& problems)
{
    LevelDraft draft;
    if (!Draft(source, number, draft, problems))
        return false;
    levelFile = FixedSeedCipher::Container(draft.ToConfig().SaveToText(), levelFileKey);
    return true;
}
