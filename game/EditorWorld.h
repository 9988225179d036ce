#pragma once

#include <cstdint>
#include <string>

#include "engine/map/OMap.h"
#include "game/ClipSets.h"

class OClipControl;
class OConfig;
class OEngine;

// What the game screen needs of the level editor it hosts. The editor is
// built above the game in the library order, so its board (EditField)
// derives from this class, and the front end installs the editor's maker
// when it builds the screen set; the game screen makes and drives the
// editor through this class alone.
class EditorWorld : public OMap {
public:
    // Set by the editor's save-and-test command; the game screen starts
    // test play of fileName at its next tick.
    uint8_t testPlayRequested = 0;
    // The custom level file open in the editor, "" for a new board.
    std::string fileName;

    // The input the game screen forwards, in the play field's order.
    virtual void OnKeyDown(int key, int modifiers) = 0;
    virtual void OnKeyUp(int key, int modifiers) = 0;
    virtual void OnLButtonDown(int x, int y) = 0;
    virtual void OnLButtonUp(int x, int y) = 0;
    virtual void OnMouseMove(int x, int y) = 0;
    // The control a left-button release clicked (null for none), before
    // the release itself; check boxes are controls the editor answers too.
    virtual void OnButton(OClipControl* clicked) = 0;
    // Runs the command that waited for the yes/no box: delete or shrink.
    // ("Lose unsaved changes?" goes on with what it was asked for itself.)
    virtual void ApplyConfirmedAction() = 0;
    // Edits since the board was loaded, made or saved.
    virtual bool HasUnsavedChanges() const = 0;
};

// Makes the editor on the game screen (the screen it puts its clips and
// controls on), opened on fileName ("" opens the first custom level, or a
// new board when the set is empty).
using EditorMaker = EditorWorld* (*)(OConfig* mainConfig, OEngine* screen, EditorTileClips* tileClips,
                                    InterfaceClips* interfaceClips, ThemeClips* themeClips,
                                    const std::string& fileName);

void InstallEditorMaker(EditorMaker maker);
// A new editor, or null while no maker is installed.
EditorWorld* MakeEditor(OConfig* mainConfig, OEngine* screen, EditorTileClips* tileClips,
                        InterfaceClips* interfaceClips, ThemeClips* themeClips, const std::string& fileName);
