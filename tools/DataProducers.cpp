/*
 * Keeps the ordered list of producers and runs them one after another on a single data set, which
 * each one extends.
 */
#include "tools/DataProducers.h"

#include "tools/core/Producers.h"

const std::vector<DataProducer>& DataProducers()
{
    // Built on the first call; later calls return the same list.
    static const std::vector<DataProducer> producers = {
        {"intro picture", ProduceIntroPicture},
        {"buttons", ProduceButtons},
        {"backgrounds and titles", ProduceBackgrounds},
        {"digits", ProduceDigits},
        {"slides", ProduceSlides},
        {"interface and game sounds", ProduceUiSounds},
        {"main configuration", ProduceMainConfig},
        {"help pages", ProduceHelpPages},
        {"play and editor tiles", ProduceTileSets},
        {"interface and theme thumbnails", ProduceInterfaceClips},
        {"standard levels", ProduceStandardLevels},
        {"demos", ProduceDemos},
    };
    return producers;
}

DataSet BuildDataSet()
{
    DataSet set;
    // An exception from a producer ends the loop and leaves the function, so a caller never
    // receives a half-filled set.
    for (const DataProducer& producer : DataProducers())
        producer.produce(set);
    return set;
}
