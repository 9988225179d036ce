#pragma once

// The key string of each kind of enciphered file. They are part of the file
// formats: changing one makes every existing file of that kind unreadable.
// Only the first 8 characters form the cipher key.

inline constexpr char mainConfigKey[] = "KoRTex584";     // "zb2.cfg"
inline constexpr char levelFileKey[] = "HsLpqroV,kzw";   // every level file
inline constexpr char optionsFileKey[] = "90637215";     // "Zorblat2.dat"
inline constexpr char helpFileKey[] = "ZPorkFin";        // "help.dat"
inline constexpr char clipFrameKey[] = "WortLink";       // JPEG frames inside clip files
