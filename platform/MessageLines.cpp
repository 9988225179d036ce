#include "platform/MessageLines.h"

namespace {

// One line of the text (no line break in it), broken.
void BreakLine(const std::string& line, std::size_t maxChars, std::string* out)
{
    std::size_t start = 0;
    while (line.size() - start > maxChars) {
        // The last space that leaves a line short enough, else the word cut.
        std::size_t cut = line.rfind(' ', start + maxChars);
        std::size_t next = cut;
        if (cut == std::string::npos || cut < start) {
            cut = start + maxChars;
            next = cut;
        } else {
            while (cut > start && line[cut - 1] == ' ')
                --cut;
            while (next < line.size() && line[next] == ' ')
                ++next;
            if (cut == start) {  // nothing but spaces before it
                start = next;
                continue;
            }
        }
        out->append(line, start, cut - start);
        out->push_back('\n');
        start = next;
    }
    out->append(line, start, std::string::npos);
}

}  // namespace

std::string BreakIntoLines(const std::string& text, std::size_t maxChars)
{
    if (maxChars == 0)
        return text;
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        BreakLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), maxChars, &out);
        if (end == std::string::npos)
            return out;
        out.push_back('\n');
        start = end + 1;
    }
}
