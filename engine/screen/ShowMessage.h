#pragma once

// Formats the text printf-style (at most 1023 characters; longer text is cut)
// and shows it in a task-modal message box with an empty caption. Returns
// the box's answer. Callers that treat the message as fatal end the process
// themselves.
int ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
