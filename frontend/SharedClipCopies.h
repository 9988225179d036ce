#pragma once

class OBitmap;
class OClip;
class OClipButton;

// The dialogs' own copies of shared table entries (the tables must be loaded).
OClip* CopyBackground(int index);
OClipButton* CopyButtonClip(OClipButton* into, int index);
// The first frame image of a clip, or of its first sequence; null when none.
const OBitmap* FirstFrameOf(const OClip* clip);
