#include "tools/InspectCommand.h"

// Stands in for the inspect command in a build without the engine's clip
// loader (the build picks one of the two files).
int RunInspect(const std::string& path, std::ostream&, std::ostream& err)
{
    err << "error: cannot inspect " << path << ": this build has no clip loader\n";
    return 1;
}
