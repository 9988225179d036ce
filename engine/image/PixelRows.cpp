/*
 * Applies the drawing rules row by row, 16 pixels at a time where the build has SSE2; the scalar
 * forms take the pixels left over, or whole rows without it. Each entry point returns on an empty
 * width, prepares its constants, then steps the row pointers by their strides. The keyed and
 * masked vector loops classify a whole block first, so that a block with nothing to draw is
 * skipped and only a mixed one is merged with the destination. Vector and scalar forms must give
 * identical bytes, since a pixel's column alone decides which of them draws it.
 */
#include "engine/image/PixelRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using PixelRows::ColourAt;
using PixelRows::Mix;

// ColourAt yields at most 0xFFFFFF, so a key outside this range, such as -1, matches no pixel and
// callers can take an unkeyed path.
inline bool IsKey(int key)
{
    return key >= 0 && key <= 0xFFFFFF;
}

// Scalar forms; the vector loops below use them for the pixels left over.

void CopyScalar(uint8_t* dst, const uint8_t* src, int n, uint32_t key)
{
    for (int i = 0; i < n; ++i, dst += 3, src += 3)
        if (ColourAt(src) != key) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
}

// A key of 0xFFFFFFFF turns the key test off, because ColourAt fills only the low 24 bits.
void BlendScalar(uint8_t* dst, const uint8_t* src, int n, uint32_t key, int alpha)
{
    for (int i = 0; i < n; ++i, dst += 3, src += 3)
        if (ColourAt(src) != key) {
            // Mix rounds down even for a negative difference: source 10, destination 5, alpha 128
            // gives 10 + (-640 >> 8) = 10 - 3 = 7. Mix8 reaches the same 7 as (1280 + 640) >> 8.
            dst[0] = Mix(src[0], dst[0], alpha);
            dst[1] = Mix(src[1], dst[1], alpha);
            dst[2] = Mix(src[2], dst[2], alpha);
        }
}

void SilhouetteScalar(uint8_t* dst, const uint8_t* src, int n, uint32_t key, int colour)
{
    for (int i = 0; i < n; ++i, dst += 3, src += 3)
        if (ColourAt(src) != key) {
            dst[0] = static_cast<uint8_t>(colour);
            dst[1] = static_cast<uint8_t>(colour >> 8);
            dst[2] = static_cast<uint8_t>(colour >> 16);
        }
}

void MaskedScalar(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int n, int alpha)
{
    for (int i = 0; i < n; ++i, dst += 3, src += 3) {
        // The sum is an int and may leave the byte range: mask 200 with alpha 100 gives 300 and
        // keeps the destination, mask 40 with alpha -60 gives -20 and copies the source.
        int t = mask[i] + alpha;
        if (t <= 0) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        } else if (t < 255) {
            dst[0] = Mix(src[0], dst[0], t);
            dst[1] = Mix(src[1], dst[1], t);
            dst[2] = Mix(src[2], dst[2], t);
        }
    }
}

void FillScalar(uint8_t* dst, int n, int colour)
{
    for (int i = 0; i < n; ++i, dst += 3) {
        dst[0] = static_cast<uint8_t>(colour);
        dst[1] = static_cast<uint8_t>(colour >> 8);
        dst[2] = static_cast<uint8_t>(colour >> 16);
    }
}

#if defined(__SSE2__)

// Blocks of 16 pixels: 48 bytes in three vectors.
constexpr int kBlock = 16;
constexpr uint64_t kPixelBits = 0x249249249249ull;  // bit 3i for pixel i

// 48 bytes is the shortest run that holds both whole 3-byte pixels and whole 16-byte vectors, so
// every block starts on a blue byte and one pattern fits them all.
struct Vec48 {
    __m128i v0, v1, v2;
};

// Unaligned access is needed here and in Store, as a pixel starts at any multiple of three bytes.
inline Vec48 Load(const uint8_t* p)
{
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))};
}

inline void Store(uint8_t* p, const Vec48& b)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), b.v0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), b.v1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), b.v2);
}

// A colour repeated over 16 pixels.
inline Vec48 Pattern(uint32_t colour)
{
    // 48 bytes are three 16-byte phases of the 3-byte colour, each a
    // rotation of the last: phase 0 starts with blue, 1 with green, 2 with red.
    const uint32_t b = colour & 0xFF, g = (colour >> 8) & 0xFF, r = (colour >> 16) & 0xFF;
    // The lowest byte of a word comes first in memory: colour 0x112233 gives 0x33112233, stored as
    // 33 22 11 33.
    const uint32_t bgr = b | g << 8 | r << 16 | b << 24;   // bytes 0..3 of phase 0
    const uint32_t grb = g | r << 8 | b << 16 | g << 24;   // bytes 4..7 (and phase 1's 0..3)
    const uint32_t rbg = r | b << 8 | g << 16 | r << 24;   // bytes 8..11 (and phase 2's 0..3)
    // Three words are 12 bytes, or four whole pixels, so the fourth word of a vector repeats its
    // first.
    auto phase = [](uint32_t w0, uint32_t w1, uint32_t w2) {
        return _mm_setr_epi32(static_cast<int>(w0), static_cast<int>(w1), static_cast<int>(w2), static_cast<int>(w0));
    };
    // Byte 16 lies 4 bytes into the 12-byte cycle, so each following vector starts one word later.
    return {phase(bgr, grb, rbg), phase(grb, rbg, bgr), phase(rbg, bgr, grb)};
}

// Bit 3i set when pixel i of the block equals the key pattern.
inline uint64_t KeyBits(const Vec48& s, const Vec48& key)
{
    uint64_t m = static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s.v0, key.v0)))
        | (static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s.v1, key.v1))) << 16)
        | (static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s.v2, key.v2))) << 32);
    // A pixel matches only if all three of its bytes do; the shifts bring the green and red
    // results down to the blue bit. kPixelBits then drops runs of three equal bytes that straddle
    // two pixels.
    return m & (m >> 1) & (m >> 2) & kPixelBits;
}

// 16 bits to 16 bytes of 0xFF (bit set) or 0.
inline __m128i BitsToBytes(uint32_t bits)
{
    const __m128i select = _mm_set_epi8(
        -128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    // The unpacks repeat the low byte of bits over lanes 0 to 7 and the high byte over lanes 8 to
    // 15; each lane then tests its own bit through select.
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);
    v = _mm_unpacklo_epi32(v, v);
    return _mm_cmpeq_epi8(_mm_and_si128(v, select), select);
}

// Per byte: a where the key pixels lie, b elsewhere.
inline Vec48 SelectKeyed(uint64_t keyBits, const Vec48& a, const Vec48& b)
{
    // Widens each pixel's bit to its three bytes; pixel 15 ends at bit 47, so three 16-bit pieces
    // cover the block.
    uint64_t bytes = keyBits | (keyBits << 1) | (keyBits << 2);
    __m128i m0 = BitsToBytes(static_cast<uint32_t>(bytes));
    __m128i m1 = BitsToBytes(static_cast<uint32_t>(bytes >> 16));
    __m128i m2 = BitsToBytes(static_cast<uint32_t>(bytes >> 32));
    return {_mm_or_si128(_mm_and_si128(m0, a.v0), _mm_andnot_si128(m0, b.v0)),
        _mm_or_si128(_mm_and_si128(m1, a.v1), _mm_andnot_si128(m1, b.v1)),
        _mm_or_si128(_mm_and_si128(m2, a.v2), _mm_andnot_si128(m2, b.v2))};
}

// (s * (256 - w) + d * w) >> 8 per 16-bit lane, which equals
// s + floor((d - s) * w / 256); w in 0 .. 256 keeps every sum below 2^16.
inline __m128i Mix8(__m128i s, __m128i d, __m128i w)
{
    const __m128i full = _mm_set1_epi16(256);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, _mm_sub_epi16(full, w)), _mm_mullo_epi16(d, w));
    return _mm_srli_epi16(sum, 8);
}

// Widens the bytes to 16-bit lanes for Mix8 and packs them again. Results stay within 255, so the
// saturating pack alters nothing.
inline __m128i Mix16(__m128i s, __m128i d, __m128i wLo, __m128i wHi)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Mix8(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wLo);
    __m128i hi = Mix8(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wHi);
    return _mm_packus_epi16(lo, hi);
}

inline Vec48 MixBlock(const Vec48& s, const Vec48& d, __m128i w)
{
    return {Mix16(s.v0, d.v0, w, w), Mix16(s.v1, d.v1, w, w), Mix16(s.v2, d.v2, w, w)};
}

// Takes the source lanes in order, lowest destination lane first.
#define ZB_SHUF(a, b, c, d) ((d) << 6 | (c) << 4 | (b) << 2 | (a))

// Eight 16-bit weights (one per pixel) spread to the 24 channel lanes of
// those pixels, as three vectors of eight lanes.
inline void SpreadWeights(__m128i w, __m128i out[3])
{
    // shufflelo rearranges only the low four lanes, so two results are made and their low halves
    // joined.
    __m128i a = _mm_shufflelo_epi16(w, ZB_SHUF(0, 0, 0, 1));
    __m128i b = _mm_shufflelo_epi16(w, ZB_SHUF(1, 1, 2, 2));
    out[0] = _mm_unpacklo_epi64(a, b);                                                  // 0 0 0 1 1 1 2 2
    // One vector is enough here: lanes 2 3 3 3 come from the low half of w and 4 4 4 5 from the
    // high half, and each shuffle leaves the other half alone.
    out[1] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, ZB_SHUF(2, 3, 3, 3)), ZB_SHUF(0, 0, 0, 1));  // 2 3 3 3 4 4 4 5
    __m128i e = _mm_shufflehi_epi16(w, ZB_SHUF(1, 1, 2, 2));
    __m128i f = _mm_shufflehi_epi16(w, ZB_SHUF(2, 3, 3, 3));
    out[2] = _mm_unpackhi_epi64(e, f);                                                  // 5 5 6 6 6 7 7 7
}

#undef ZB_SHUF

#endif  // __SSE2__

}  // namespace

namespace PixelRows {

void KeyedCopy(const Block& b, int key)
{
    if (b.width <= 0)
        return;
    uint8_t* dstRow = b.dst;
    const uint8_t* srcRow = b.src;
    if (!IsKey(key)) {
        // Without a key whole rows can be moved; memmove stays defined when a row overlaps its own
        // source.
        for (int r = 0; r < b.rows; ++r, dstRow += b.dstStride, srcRow += b.srcStride)
            std::memmove(dstRow, srcRow, static_cast<size_t>(b.width) * 3);
        return;
    }
    const uint32_t k32 = static_cast<uint32_t>(key);
#if defined(__SSE2__)
    const Vec48 k = Pattern(k32);
#endif
    for (int r = 0; r < b.rows; ++r, dstRow += b.dstStride, srcRow += b.srcStride) {
        uint8_t* dst = dstRow;
        const uint8_t* src = srcRow;
        int i = 0;
#if defined(__SSE2__)
        for (; i + kBlock <= b.width; i += kBlock, dst += 3 * kBlock, src += 3 * kBlock) {
            Vec48 s = Load(src);
            uint64_t keyBits = KeyBits(s, k);
            if (keyBits == 0)
                Store(dst, s);
            else if (keyBits != kPixelBits)
                Store(dst, SelectKeyed(keyBits, Load(dst), s));
        }
#endif
        // At most 15 pixels remain after the vector loop: width 37 leaves 37 - 32 = 5. Without
        // SSE2 i is still 0 and the whole row is done here.
        CopyScalar(dst, src, b.width - i, k32);
    }
}

void KeyedBlend(const Block& b, int key, int alpha)
{
    if (b.width <= 0)
        return;
    const bool keyed = IsKey(key);
    const uint32_t k32 = keyed ? static_cast<uint32_t>(key) : 0xFFFFFFFFu;
#if defined(__SSE2__)
    const Vec48 k = Pattern(k32);
    const __m128i w = _mm_set1_epi16(static_cast<short>(alpha));
#endif
    uint8_t* dstRow = b.dst;
    const uint8_t* srcRow = b.src;
    for (int r = 0; r < b.rows; ++r, dstRow += b.dstStride, srcRow += b.srcStride) {
        uint8_t* dst = dstRow;
        const uint8_t* src = srcRow;
        int i = 0;
#if defined(__SSE2__)
        for (; i + kBlock <= b.width; i += kBlock, dst += 3 * kBlock, src += 3 * kBlock) {
            Vec48 s = Load(src);
            // The keyed test is essential: Pattern drops the top byte of 0xFFFFFFFF, so without a
            // key k is plain white and white source pixels would be taken as transparent.
            uint64_t keyBits = keyed ? KeyBits(s, k) : 0;
            if (keyBits == kPixelBits)
                continue;
            Vec48 d = Load(dst);
            Vec48 mixed = MixBlock(s, d, w);
            Store(dst, keyBits == 0 ? mixed : SelectKeyed(keyBits, d, mixed));
        }
#endif
        BlendScalar(dst, src, b.width - i, k32, alpha);
    }
}

void Silhouette(const Block& b, int key, int colour)
{
    if (b.width <= 0)
        return;
    // With no transparent pixels the shape is the full rectangle, so the source need not be read.
    if (!IsKey(key)) {
        Fill(b, colour);
        return;
    }
    const uint32_t k32 = static_cast<uint32_t>(key);
#if defined(__SSE2__)
    const Vec48 k = Pattern(k32);
    const Vec48 c = Pattern(static_cast<uint32_t>(colour));
#endif
    uint8_t* dstRow = b.dst;
    const uint8_t* srcRow = b.src;
    for (int r = 0; r < b.rows; ++r, dstRow += b.dstStride, srcRow += b.srcStride) {
        uint8_t* dst = dstRow;
        const uint8_t* src = srcRow;
        int i = 0;
#if defined(__SSE2__)
        for (; i + kBlock <= b.width; i += kBlock, dst += 3 * kBlock, src += 3 * kBlock) {
            // The source serves only for the key test; its colours never reach the destination.
            uint64_t keyBits = KeyBits(Load(src), k);
            if (keyBits == 0)
                Store(dst, c);
            else if (keyBits != kPixelBits)
                Store(dst, SelectKeyed(keyBits, Load(dst), c));
        }
#endif
        SilhouetteScalar(dst, src, b.width - i, k32, colour);
    }
}

void MaskedBlend(const Block& b, const uint8_t* maskRow, ptrdiff_t maskStride, int alpha)
{
    // Mask bytes are at least 0, so an alpha of 255 or more puts t at 255 or above everywhere and
    // nothing would change.
    if (b.width <= 0 || alpha >= 255)
        return;
#if defined(__SSE2__)
    // t saturated to 0 .. 255, which keeps the rule: 0 copies, 255 keeps.
    const __m128i add = _mm_set1_epi8(static_cast<char>(alpha > 0 ? alpha : 0));
    // At most one of add and sub is nonzero. An alpha of -255 or less subtracts 255, which brings
    // even mask 255 to 0, a copy.
    const __m128i sub = _mm_set1_epi8(static_cast<char>(alpha < 0 ? (alpha > -255 ? -alpha : 255) : 0));
    const __m128i zero = _mm_setzero_si128();
    const __m128i clear = _mm_set1_epi8(-1);
    const __m128i opaque = _mm_set1_epi16(255);
#endif
    uint8_t* dstRow = b.dst;
    const uint8_t* srcRow = b.src;
    for (int r = 0; r < b.rows; ++r, dstRow += b.dstStride, srcRow += b.srcStride, maskRow += maskStride) {
        uint8_t* dst = dstRow;
        const uint8_t* src = srcRow;
        const uint8_t* mask = maskRow;
        int i = 0;
#if defined(__SSE2__)
        for (; i + kBlock <= b.width; i += kBlock, dst += 3 * kBlock, src += 3 * kBlock, mask += kBlock) {
            __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
            t = _mm_subs_epu8(_mm_adds_epu8(t, add), sub);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(t, zero)) == 0xFFFF) {
                Store(dst, Load(src));
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(t, clear)) == 0xFFFF)
                continue;
            // Weight 255 becomes 256, so that a skipped pixel keeps d exactly.
            __m128i wLo = _mm_unpacklo_epi8(t, zero);
            __m128i wHi = _mm_unpackhi_epi8(t, zero);
            // An equal lane compares as -1, so subtracting it adds 1. With weight 255, source 0
            // over destination 200 would give 199; with 256 it stays 200.
            wLo = _mm_sub_epi16(wLo, _mm_cmpeq_epi16(wLo, opaque));
            wHi = _mm_sub_epi16(wHi, _mm_cmpeq_epi16(wHi, opaque));
            __m128i lanes[6];
            SpreadWeights(wLo, lanes);
            SpreadWeights(wHi, lanes + 3);
            Vec48 s = Load(src);
            Vec48 d = Load(dst);
            // Eight pixels fill one and a half vectors, so v1 straddles both halves: its low bytes
            // belong to pixels 5 to 7 (lanes[2]), its high bytes to pixels 8 to 10 (lanes[3]).
            Store(dst, {Mix16(s.v0, d.v0, lanes[0], lanes[1]),
                           Mix16(s.v1, d.v1, lanes[2], lanes[3]),
                           Mix16(s.v2, d.v2, lanes[4], lanes[5])});
        }
#endif
        MaskedScalar(dst, src, mask, b.width - i, alpha);
    }
}

// Only the low 24 bits of colour count in both the vector and the scalar part, so -1 fills with
// white.
void Fill(const Block& b, int colour)
{
    if (b.width <= 0)
        return;
#if defined(__SSE2__)
    const Vec48 c = Pattern(static_cast<uint32_t>(colour));
#endif
    uint8_t* dstRow = b.dst;
    for (int r = 0; r < b.rows; ++r, dstRow += b.dstStride) {
        uint8_t* dst = dstRow;
        int i = 0;
#if defined(__SSE2__)
        for (; i + kBlock <= b.width; i += kBlock, dst += 3 * kBlock)
            Store(dst, c);
#endif
        FillScalar(dst, b.width - i, colour);
    }
}

}  // namespace PixelRows
