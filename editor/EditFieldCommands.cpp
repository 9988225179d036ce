// The commands behind the editor's controls, and the yes/no box that
// confirms the destructive ones.
#include "editor/EditField.h"

#include "editor/AProgressBar.h"
#include "editor/ImageList.h"
#include "engine/base/GameFiles.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/controls/OClipEdit.h"
#include "engine/screen/OEngine.h"
#include "game/CustomLevelSet.h"
#include "uikit/Screens.h"

namespace {

// Both boxes of a pair show the state, whichever was clicked.
void CheckPair(OClipCheckBox* on, OClipCheckBox* off)
{
    if (on)
        on->Check();
    if (off)
        off->Uncheck();
}

}  // namespace

void EditField::OnButton(OClipControl* clicked)
{
    // Fields still null never match a click.
    const auto is = [clicked](const OClipControl* control) { return clicked && clicked == control; };
    // A board from outside the custom set counts as never saved.
    const std::string current = IsCustomLevelName(fileName) ? fileName : std::string();

    if (is(zoom2Box) || is(zoom4Box)) {
        const int wanted = is(zoom2Box) ? 2 : 4;
        if (zoom != wanted)
            ChangeZoom(wanted);
        if (wanted == 2)
            CheckPair(zoom2Box, zoom4Box);
        else
            CheckPair(zoom4Box, zoom2Box);
    } else if (is(drawBox)) {
        drawMode = 1;
        CheckPair(drawBox, eraseBox);
    } else if (is(eraseBox)) {
        drawMode = 0;
        CheckPair(eraseBox, drawBox);
    } else if (is(saveButton)) {
        Save();
        ShowLevelNumber();
    } else if (is(saveAndTestButton)) {
        // Test play only of what is on disk: a failed save plays nothing.
        if (Save())
            testPlayRequested = 1;
    } else if (is(newButton)) {
        ReplaceBoardAsking("");
    } else if (is(deleteButton)) {
        if (!current.empty())
            AskToConfirm(pendingDelete);
    } else if (is(nextButton)) {
        // A board standing in for a level steps on to that level: it is tried again.
        const bool retry = !standsFor.empty() && GameFiles::Exists(standsFor);
        const std::string name = retry ? standsFor : NextCustomLevel(standsFor.empty() ? current : standsFor);
        if (!name.empty())
            ReplaceBoardAsking(name);
    } else if (is(previousButton)) {
        const std::string name = PreviousCustomLevel(standsFor.empty() ? current : standsFor);
        if (!name.empty())
            ReplaceBoardAsking(name);
    } else if (is(lastButton) || is(firstButton)) {
        const std::string name = is(lastButton) ? PreviousCustomLevel("") : NextCustomLevel("");
        if (!name.empty() && name != fileName)
            ReplaceBoardAsking(name);
    } else if (is(growTopButton) || is(growRightButton) || is(growBottomButton) || is(growLeftButton)) {
        const int oldWidth = width;
        const int oldHeight = height;
        HideView();
        if (engine)
            engine->RemoveDeadClips(true);
        if (is(growTopButton)) {
            GrowTop();
            viewRow = 0;
        } else if (is(growRightButton)) {
            GrowRight();
            viewColumn = width;  // SetView clamps it to the right edge
        } else if (is(growBottomButton)) {
            GrowBottom();
            viewRow = height;
        } else {
            GrowLeft();
            viewColumn = 0;
        }
        if (width != oldWidth || height != oldHeight)
            changed = 1;
        SetView(&viewColumn, &viewRow);
    } else if (is(shrinkTopButton)) {
        AskToConfirm(pendingShrinkTop);
    } else if (is(shrinkRightButton)) {
        AskToConfirm(pendingShrinkRight);
    } else if (is(shrinkBottomButton)) {
        AskToConfirm(pendingShrinkBottom);
    } else if (is(shrinkLeftButton)) {
        AskToConfirm(pendingShrinkLeft);
    } else {
        for (ImageList* palette : {landscapePalette, goodiesPalette, enemiesPalette}) {
            if (palette)
                palette->OnButton(clicked);
        }
        for (AProgressBar* bar : {aggressivenessBar, intellectBar}) {
            if (bar)
                bar->OnButton(clicked);
        }
        if (themeList) {
            const int theme = themeList->first;
            themeList->OnButton(clicked);
            if (themeList->first != theme)
                ChangeTheme();
        }
    }
}

void EditField::ChangeZoom(int newZoom)
{
    HideView();
    FreeBackground();
    if (engine)
        engine->RemoveDeadClips(true);
    SetZoom(newZoom);
    BuildBackground();
    SetView(&viewColumn, &viewRow);
}

void EditField::ChangeTheme()
{
    HideView();
    FreeBackground();
    if (engine)
        engine->RemoveDeadClips(true);
    FillClipOfCode(ThemeName());
    DeletePalettes();
    BuildPalettes();
    BuildBackground();
    SetView(&viewColumn, &viewRow);
    changed = 1;  // the next save writes the new theme
}

void EditField::LoadName(const std::string& name)
{
    OMap::Clear();
    DeletePalettes();
    fileName = name;
    OpenLevel(fileName);
    viewColumn = 0;
    viewRow = 0;
    SetView(&viewColumn, &viewRow);
    ShowLevelNumber();
}

void EditField::ReplaceBoard(const std::string& name)
{
    if (!name.empty()) {
        LoadName(name);
        return;
    }
    OMap::Clear();
    DeletePalettes();
    NewBoard();
    viewColumn = 0;
    viewRow = 0;
    SetView(&viewColumn, &viewRow);
    ShowLevelNumber();
}

void EditField::ReplaceBoardAsking(const std::string& name)
{
    if (!HasUnsavedChanges()) {
        ReplaceBoard(name);
        return;
    }
    // The words of every way that would drop unsaved edits; its yes makes
    // the replacement, a no leaves nothing behind.
    OpenDiscardEdits([this, name] { ReplaceBoard(name); });
}

bool EditField::HasUnsavedChanges() const
{
    return changed || (nameBox && nameBox->text != storedOwnerName);
}

void EditField::MarkStored()
{
    changed = 0;
    storedOwnerName = nameBox ? nameBox->text : std::string();
}

void EditField::RecordPending(uint8_t& pending)
{
    // Only the latest question is answered; a "no" leaves its flag for the
    // next question to clear.
    pendingDelete = pendingShrinkTop = pendingShrinkBottom = pendingShrinkLeft = pendingShrinkRight = 0;
    pending = 1;
}

void EditField::AskToConfirm(uint8_t& pending)
{
    RecordPending(pending);
    OpenClearTop10();
}

void EditField::ApplyConfirmedAction()
{
    if (pendingDelete) {
        pendingDelete = 0;
        DeleteLevel();
        return;
    }
    void (EditField::*shrink)() = nullptr;
    if (pendingShrinkTop) {
        pendingShrinkTop = 0;
        shrink = &EditField::ShrinkTop;
    } else if (pendingShrinkBottom) {
        pendingShrinkBottom = 0;
        shrink = &EditField::ShrinkBottom;
    } else if (pendingShrinkLeft) {
        pendingShrinkLeft = 0;
        shrink = &EditField::ShrinkLeft;
    } else if (pendingShrinkRight) {
        pendingShrinkRight = 0;
        shrink = &EditField::ShrinkRight;
    } else {
        return;
    }
    const int oldWidth = width;
    const int oldHeight = height;
    HideView();
    if (engine)
        engine->RemoveDeadClips(true);
    (this->*shrink)();
    if (width != oldWidth || height != oldHeight)
        changed = 1;
    SetView(&viewColumn, &viewRow);
}

void EditField::DeleteLevel()
{
    // Only a level of the custom set is ever deleted.
    if (!IsCustomLevelName(fileName))
        return;
    // The board's name follows its level through whatever an older change
    // still renumbers first: the level deleted is the one on the board.
    if (CustomLevelSet::Delete(fileName) == CustomLevelSet::Deletion::Refused) {
        ShowLevelNumber();
        return;
    }
    OMap::Clear();
    DeletePalettes();
    CompactCustomSet(&fileName);
    // The next level now carries this number; at the end of the set, the
    // one before it. A renumbering that could not be finished leaves its
    // levels to the next opening: the one before them is shown.
    if (GameFiles::Exists(fileName) && !CustomLevelSet::InUnfinishedChange(fileName)) {
        OpenLevel(fileName);
    } else {
        const std::string name = PreviousCustomLevel(fileName);
        if (!name.empty())
            OpenLevel(name);
        else
            NewBoard();
    }
    viewColumn = 0;
    viewRow = 0;
    SetView(&viewColumn, &viewRow);
    ShowLevelNumber();
}
