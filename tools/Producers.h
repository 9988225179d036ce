#pragma once

class DataSet;

// The producers of the start-up data set; each adds its own files.
void ProduceIntroPicture(DataSet& out);  // "clp/i1.clp"
void ProduceButtons(DataSet& out);       // "clp/but0.clp" .. "clp/but26.clp"
void ProduceBackgrounds(DataSet& out);   // "clp/bg0.clp" .. "clp/bg20.clp"
void ProduceDigits(DataSet& out);        // "clp/num.clp"
void ProduceSlides(DataSet& out);        // "clp/sld0.clp" .. "clp/sld2.clp"
void ProduceUiSounds(DataSet& out);      // "wav/i0.wav" .. "wav/i18.wav"
void ProduceMainConfig(DataSet& out);    // "zb2.cfg"
void ProduceHelpPages(DataSet& out);     // "help.dat"
