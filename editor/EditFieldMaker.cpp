#include "editor/EditFieldMaker.h"

#include "editor/EditField.h"

namespace {

// The editor keeps pointers to its clip sets: an empty stand-in lives as
// long as the program.
const std::vector<OClip*>& OrEmpty(const std::vector<OClip*>* set)
{
    static const std::vector<OClip*> none;
    return set ? *set : none;
}

}  // namespace

EditorWorld* MakeEditField(OConfig* mainConfig, OEngine* screen, EditorTileClips* tileClips,
                           InterfaceClips* interfaceClips, ThemeClips* themeClips, const std::string& fileName)
{
    return new EditField(mainConfig, screen, OrEmpty(tileClips), OrEmpty(interfaceClips), OrEmpty(themeClips),
                         fileName);
}
