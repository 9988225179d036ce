/*
 * Builds the shared clip set on the first call, then returns that same object.
 */
#include "tests/tools/PlaySet.h"

#include "tools/core/Producers.h"

const DataSet& PlayClipSet()
{
    static const DataSet set = [] {
        DataSet made;
        ProduceTileSets(made);
        ProduceInterfaceClips(made);
        return made;
    }();
    return set;
}
