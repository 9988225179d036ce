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
