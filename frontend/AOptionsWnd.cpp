#include "frontend/AOptionsWnd.h"

#include <utility>

#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/screen/OWindow.h"
#include "frontend/OMainWindow.h"
#include "frontend/ScreenOpeners.h"
#include "frontend/SharedClipCopies.h"
#include "frontend/WebAddresses.h"
#include "uikit/BackgroundClipIndex.h"
#include "uikit/ButtonClipIndex.h"
#include "uikit/ButtonClips.h"
#include "uikit/Screens.h"
#include "uikit/UiSounds.h"
#include "game/AGameWnd.h"
#include "game/CustomLevelSet.h"

namespace {

constexpr int TitleY = 20;
constexpr int FrameGap = 10;
constexpr int ColumnTopGap = 15;
constexpr int ColumnGap = 16;
constexpr double BoxDepth = -1.0;
constexpr double ResumeDepth = -10.0;
constexpr int CornerRightMargin = 10;
constexpr int CornerBottomMargin = 9;

void SetTicked(OClipCheckBox* box, bool ticked)
{
    if (ticked)
        box->Check();
    else
        box->Uncheck();
}

}  // namespace

AOptionsWnd::AOptionsWnd(OWindow* window, int x, int y, int width, int height)
    : AFramedWnd(window, x, y, width, height, nullptr, nullptr, nullptr),
      newGameButton(new OClipButton),
      loadButton(new OClipButton),
      saveButton(new OClipButton),
      helpButton(new OClipButton),
      top10Button(new OClipButton),
      editorButton(new OClipButton),
      exitButton(new OClipButton),
      linkButton(new OClipButton),
      demoButton(new OClipButton),
      resumeButton(new OClipButton),
      cornerLinkButton(new OClipButton),
      comicsButton(new OClipButton),
      soundBox(new OClipCheckBox),
      customBox(new OClipCheckBox),
      fullScreenBox(new OClipCheckBox)
{
}

AOptionsWnd::~AOptionsWnd() = default;

bool AOptionsWnd::Init()
{
    title = CopyBackground(BackgroundClipIndex::MenuTitle);
    AFramedWnd::Init();
    title->y = TitleY;
    OClip* frame = CopyBackground(BackgroundClipIndex::TitleFrame);
    frame->x = (initialRect.width - frame->width) / 2;
    frame->y = title->y + title->height + FrameGap;
    frame->z = 0;
    AddClip(frame);

    struct Item {
        OClipControl* control;
        int look;
        double z;
    };
    // Also the order of keyboard selection.
    const Item column[] = {
        {newGameButton, ButtonClipIndex::NewGame, 0},
        {demoButton, ButtonClipIndex::Demo, 0},
        {loadButton, ButtonClipIndex::LoadGame, 0},
        {saveButton, ButtonClipIndex::SaveGame, 0},
        {helpButton, ButtonClipIndex::Help, 0},
        {comicsButton, ButtonClipIndex::SlideShow, 0},
        {top10Button, ButtonClipIndex::Top10, 0},
        {editorButton, ButtonClipIndex::LevelEditor, 0},
        {soundBox, ButtonClipIndex::SoundBox, BoxDepth},
        {customBox, ButtonClipIndex::CustomLevelsBox, BoxDepth},
        {fullScreenBox, ButtonClipIndex::FullScreenBox, BoxDepth},
        {linkButton, ButtonClipIndex::WebLink, 0},
        {resumeButton, ButtonClipIndex::Ok, ResumeDepth},
        {exitButton, ButtonClipIndex::Exit, 0},
    };
    double y = frame->y + frame->height + ColumnTopGap;
    for (const Item& item : column) {
        item.control->CopyFrom(ButtonClips.at(static_cast<size_t>(item.look)));
        item.control->x = (initialRect.width - item.control->width) / 2;
        item.control->y = y;
        item.control->z = item.z;
        AddControl(item.control);
        y = item.control->y + item.control->height + ColumnGap;
    }
    cornerLinkButton->CopyFrom(ButtonClips.at(ButtonClipIndex::CornerLink));
    cornerLinkButton->x = initialRect.width - cornerLinkButton->width - CornerRightMargin;
    cornerLinkButton->y = initialRect.height - cornerLinkButton->height - CornerBottomMargin;
    cornerLinkButton->z = ResumeDepth;
    AddControl(cornerLinkButton);
    return true;
}

void AOptionsWnd::Activate(OEngine** current)
{
    if (GameScreen) {
        SetTicked(customBox, GameScreen->customMode != 0);
        SetTicked(soundBox, GameScreen->soundOn != 0);
        SetTicked(fullScreenBox, GameScreen->windowMode != 0);
    }
    // Before the base opens: the first picture, the first selection and the
    // hover refresh see only the buttons that are shown.
    ApplyVisibility();
    AFramedWnd::Activate(current);
}

void AOptionsWnd::ShowTop10ByCustomBox() { SetClipVisible(top10Button, customBox->checked == 0); }

void AOptionsWnd::ApplyVisibility()
{
    ShowTop10ByCustomBox();
    // Saving in the editor, a demo or test play would store nothing (or an
    // empty level over the good saved game); loading there would drop the
    // editor's unsaved edits.
    SetClipVisible(saveButton, !GameScreen || GameScreen->CanSaveGame());
    SetClipVisible(loadButton, !GameScreen || GameScreen->CanLoadGame());
    const bool homePage = IsWebAddress(HomePageAddress);
    SetClipVisible(linkButton, homePage);
    SetClipVisible(cornerLinkButton, homePage);
    RefreshSelection();
}

void AOptionsWnd::SwitchFullScreen()
{
    if (!GameScreen)
        return;
    // A switch that fails leaves the mode, and the box, as they were.
    if (fullScreenBox->checked) {
        if (window && window->EnterFullScreen())
            GameScreen->windowMode = 1;
        else
            fullScreenBox->Uncheck();
    } else {
        if (window && window->LeaveFullScreen())
            GameScreen->windowMode = 0;
        else
            fullScreenBox->Check();
    }
}

OClipControl* AOptionsWnd::OnLButtonUp(int x, int y)
{
    OClipControl* control = AFramedWnd::OnLButtonUp(x, y);
    if (control == fullScreenBox) {
        SwitchFullScreen();
    } else if (control == soundBox) {
        UiSounds.enabled = soundBox->checked != 0;
        if (GameScreen)
            GameScreen->soundOn = soundBox->checked;
    }
    // A button may have closed the menu or hidden it under a child: the
    // next opening or the child's close decides then.
    if (currentSlot && *currentSlot == this) {
        ShowTop10ByCustomBox();
        RefreshSelection();
    }
    return control;
}

void AOptionsWnd::OnButton(OClipButton* button)
{
    if (!button)
        return;
    if (button == newGameButton) {
        LeaveThen([this] {
            AdoptCustomChoice();
            NewGameNeeded = 1;
            Close(0);
        });
    } else if (button == loadButton) {
        LeaveThen([this] {
            if (GameScreen) {
                GameScreen->LoadOptions(false);
                // The window stays as the box shows it, as the sound stays
                // as its box shows it: the file gets that mode at the close.
                GameScreen->windowMode = fullScreenBox->checked ? 1 : 0;
            }
            Close(0);
        });
    } else if (button == editorButton) {
        // One window of the game edits the custom set at a time; otherwise
        // the menu stays, with the message.
        if (!CustomLevelSet::OpenForEditing())
            return;
        if (GameScreen)
            GameScreen->editMode = 1;
        NewGameNeeded = 1;
        Close(0);
    } else if (button == saveButton) {
        if (GameScreen)
            GameScreen->SaveOptions();
        Close(0);
    } else if (button == exitButton) {
        LeaveThen([this] { Quit(); }, [this] { OpenOverTheMenu(OpenExit); });
    } else if (button == helpButton) {
        OpenOverTheMenu(OpenHelp);
    } else if (button == top10Button) {
        OpenOverTheMenu(OpenTop10);
    } else if (button == linkButton || button == cornerLinkButton) {
        OpenWebPage(HomePageAddress);
    } else if (button == demoButton) {
        LeaveThen([this] {
            if (GameScreen)
                GameScreen->EnterAttractMode(true);
            Close(0);
        });
    } else if (button == resumeButton) {
        OnOk();
    } else if (button == comicsButton) {
        OpenComics();  // the slide show's backdrop shows the menu
    }
}

void AOptionsWnd::LeaveThen(std::function<void()> command, std::function<void()> ownQuestion)
{
    if (GameScreen && GameScreen->HasUnsavedEdits()) {
        // One question: its yes is also the command's own.
        AskBeforeDiscardingEdits(std::move(command));
    } else if (ownQuestion) {
        ownQuestion();
    } else {
        command();
    }
}

void AOptionsWnd::OpenOverTheMenu(void (*open)())
{
    HideAll();
    RedrawAll();
    open();
}

void AOptionsWnd::Quit()
{
    AdoptCustomChoice();
    Close(0);
    QuitRequested = 1;
}

void AOptionsWnd::Restart()
{
    AdoptCustomChoice();
    Close(0);
    NewGameNeeded = 1;  // after the screens beneath handled the result
}

void AOptionsWnd::AdoptCustomChoice()
{
    if (GameScreen)
        GameScreen->customMode = customBox->checked;
}

void AOptionsWnd::OnOk()
{
    if (!GameScreen || (GameScreen->customMode != 0) == (customBox->checked != 0)) {
        Close(0);
        return;
    }
    // The level set would change: ask first.
    LeaveThen([this] { Restart(); }, [this] { OpenOverTheMenu(OpenRestart); });
}

void AOptionsWnd::OnCancel() { Close(1); }

void AOptionsWnd::OnChildClosed(OEngine* child, int result)
{
    AFramedWnd::OnChildClosed(child, result);
    if (child == RestartScreen) {
        if (result == 0) {
            Restart();
            return;
        }
        if (GameScreen)
            SetTicked(customBox, GameScreen->customMode != 0);
    } else if (child == ExitScreen && result == 0) {
        Quit();
        return;
    }
    // What the child changed (the custom box, the saved game) decides anew.
    ApplyVisibility();
}

void AOptionsWnd::Update(int elapsedMs)
{
    AFramedWnd::Update(elapsedMs);
    if (GameScreen)
        GameScreen->present = 1;
}
