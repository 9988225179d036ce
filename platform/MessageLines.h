#pragma once

#include <cstddef>
#include <string>

// The text broken into lines of at most maxChars characters: between words
// where a line would grow longer, inside a word only when the word alone
// is longer. Line breaks of the text stay; the spaces at a break go.
std::string BreakIntoLines(const std::string& text, std::size_t maxChars);
