#pragma once

class AFramedWnd;
class OClip;
class OClipButton;

// The build that the yes/no confirmations (clear the top 10, exit, restart,
// lose the editor's unsaved changes) share: the yes and no buttons from the
// shared button clips, the title from the shared background at titleIndex
// at y 20, the title frame below it and the buttons in the bottom corners.
// Runs the base Init of the dialog.
// Returns the frame picture.
OClip* BuildYesNoBox(AFramedWnd& dialog, OClipButton* yes, OClipButton* no, int titleIndex);
