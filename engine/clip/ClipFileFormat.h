#pragma once

#include <cstddef>

// The clip file: all integers 32-bit little-endian, signed.
//
//   header (28 bytes): signature "qzw-anim clp" (12 bytes, no NUL),
//     imageCount, sequenceCount, surface ((width << 16) | height of one
//     strip for all images, or 0), reserved
//   imageCount images: width, height, kind, then
//     kinds 10, 26: decodedLength, storedLength, storedLength bytes of a JPEG
//       enciphered with EncryptBuffer under clipFrameKey
//     other kinds: width * height * 3 bytes, rows top first, blue-green-red
//     kinds 4, 5, 6, 26: then width * height mask bytes, rows top first
//   sequenceCount sequences: frameCount, then frameCount frame records of
//     xOffset, yOffset, imageIndex, colourKey, frameAction, actionArg1,
//     actionArg2
namespace ClipFile {

inline constexpr char signature[] = "qzw-anim clp";
inline constexpr size_t signatureSize = sizeof(signature) - 1;
inline constexpr size_t headerSize = 28;
inline constexpr size_t imageRecordSize = 12;
inline constexpr size_t frameRecordSize = 28;
inline constexpr int maxImages = 1000;

inline constexpr int kindJpeg = 10;
inline constexpr int kindMaskedJpeg = 26;

inline bool IsJpegKind(int kind) { return kind == kindJpeg || kind == kindMaskedJpeg; }
inline bool HasMask(int kind) { return kind == 4 || kind == 5 || kind == 6 || kind == kindMaskedJpeg; }

}  // namespace ClipFile
