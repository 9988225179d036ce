#pragma once

#include <functional>

#include "frontend/AFramedWnd.h"

class OClipCheckBox;

// The main menu, opened darkened over the game screen whenever play stops
// for the player's choice. It starts, resumes, saves and loads games,
// starts the level editor and the demo, opens help, the slide show, the
// top 10 and the exit question, and switches sound, the custom level set
// and full screen. The custom-levels choice is taken over only by a new
// game, a confirmed restart or a confirmed exit.
//
// New game, load, the demo, a restart and the exit leave the level editor:
// with unsaved edits there they ask first, as the editor does before its own
// commands drop them. That is the one question: the restart and the exit
// then go on without their own, and a no leaves the menu as it stood.
//
// Buttons that would do nothing stay hidden: the top 10 while the custom
// box is ticked, save and load where the game screen has nothing to store
// or restore, and the home-page links while no web address is set.
class AOptionsWnd : public AFramedWnd {
public:
    // All made by the constructor; the control list owns them after Init.
    OClipButton* newGameButton;
    OClipButton* loadButton;
    OClipButton* saveButton;
    OClipButton* helpButton;
    OClipButton* top10Button;
    OClipButton* editorButton;
    OClipButton* exitButton;
    OClipButton* linkButton;
    OClipButton* demoButton;
    OClipButton* resumeButton;
    OClipButton* cornerLinkButton;
    OClipButton* comicsButton;
    OClipCheckBox* soundBox;
    OClipCheckBox* customBox;
    OClipCheckBox* fullScreenBox;

    AOptionsWnd(OWindow* window, int x, int y, int width, int height);
    ~AOptionsWnd() override;

    // Keeps the game screen presenting its picture beneath the menu.
    void Update(int elapsedMs) override;
    // Applies the sound and full-screen boxes.
    OClipControl* OnLButtonUp(int x, int y) override;
    void OnButton(OClipButton* button) override;
    void OnChildClosed(OEngine* child, int result) override;
    // The boxes show the game screen's options.
    void Activate(OEngine** current) override;
    bool Init() override;
    // Resume: asks first when the custom box was changed.
    void OnOk() override;
    void OnCancel() override;

private:
    void ShowTop10ByCustomBox();
    // Every visibility rule, and the selection off a hidden control.
    void ApplyVisibility();
    void SwitchFullScreen();
    void AdoptCustomChoice();
    // A command that leaves the level editor: after a yes when the editor
    // has unsaved edits (a no keeps the menu open), otherwise after a yes to
    // its own question when it has one, or at once.
    void LeaveThen(std::function<void()> command, std::function<void()> ownQuestion = nullptr);
    // Hides the menu under the dialog that open opens.
    void OpenOverTheMenu(void (*open)());
    // What a yes to the exit and to the restart question does, whichever
    // question asked it (the restart's own or the discard question).
    void Quit();
    void Restart();
};
