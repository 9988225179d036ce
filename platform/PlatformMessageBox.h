#pragma once

// Style bits and answer of PlatformMessageBox.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;

// Writes the text (Windows-1252) to standard error, then shows it in a box
// and waits for the answer. The box is skipped when ZORBLAT2_NO_MESSAGE_BOX
// is set or no display can show one. Returns IDOK.
int PlatformMessageBox(const char* text, const char* caption, unsigned style);

// Where the box goes once the text is written out: the desktop's box, or
// a test's own function, which sees the caption and the text as the box
// shows them (UTF-8, broken into lines). Null brings back the desktop's.
using MessageBoxShow = void (*)(const char* caption, const char* text, bool error);
void SetMessageBoxShow(MessageBoxShow show);
