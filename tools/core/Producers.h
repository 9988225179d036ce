#pragma once

class DataSet;

// The producers of the data set; each adds its own files.

// The start-up set.
void ProduceIntroPicture(DataSet& out);  // "clp/i1.clp"
void ProduceButtons(DataSet& out);       // "clp/but0.clp" .. "clp/but26.clp"
void ProduceBackgrounds(DataSet& out);   // "clp/bg0.clp" .. "clp/bg20.clp"
void ProduceDigits(DataSet& out);        // "clp/num.clp"
void ProduceSlides(DataSet& out);        // "clp/sld0.clp" .. "clp/sld2.clp"
void ProduceUiSounds(DataSet& out);      // "wav/i0.wav" .. "wav/i18.wav"
void ProduceMainConfig(DataSet& out);    // "zb2.cfg"
void ProduceHelpPages(DataSet& out);     // "help.dat"

// The play set.
void ProduceTileSets(DataSet& out);        // "clp/set02/clp000.clp" .. "clp062.clp", "clp/set01/clp000.clp" .. "clp061.clp"
void ProduceInterfaceClips(DataSet& out);  // "clp/set03/sclp000.clp" .. "sclp043.clp", "clp/set04/tclp00.clp" .. "tclp04.clp"
void ProduceStandardLevels(DataSet& out);  // "levels/lev0000.cfg" upwards
// Recorded on what the producers before it made: it runs last.
void ProduceDemos(DataSet& out);           // "demo/demo00.cfg" upwards
