/*
 * Runs five producers in turn over one DataSet and returns the result.
 */
#include "tests/tools/StartupClipSet.h"

#include "tools/core/Producers.h"

DataSet StartupClipSet()
{
    DataSet set;
    ProduceIntroPicture(set);
    ProduceButtons(set);
    ProduceBackgrounds(set);
    ProduceDigits(set);
    ProduceSlides(set);
    return set;
}
