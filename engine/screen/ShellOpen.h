#pragma once

// Opens a document or web address with the desktop's default handler; the
// outcome is not examined.
void ShellOpen(const char* target);
