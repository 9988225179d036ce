#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include "engine/clip/ClipLoader.h"
#include "engine/clip/OClip.h"
#include "tests/support/ClipFileWriter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

// An 800 x 600 picture with the make-up of painted game art: broad
// gradients and hard-edged shapes, with grain of the given amplitude (0:
// clean art, 16: photo-like). The cipher's share grows with the bytes.
std::string MakeScreenJpeg(int grainAmplitude)
{
    JpegPicture p(800, 600, 0);
    unsigned grain = 12345;
    for (int r = 0; r < 600; ++r)
        for (int c = 0; c < 800; ++c) {
            grain = grain * 1103515245u + 12345u;
            const int n = grainAmplitude ? static_cast<int>((grain >> 16) % grainAmplitude) - grainAmplitude / 2 : 0;
            int red = c * 255 / 800 + n, green = r * 255 / 600 + n, blue = 128 + n;
            const int dx = c - 400, dy = r - 300;
            if (dx * dx + dy * dy < 150 * 150)
                red = 240, green = 200 + n, blue = 40;
            if ((c / 40 + r / 40) % 7 == 0)
                blue = 230;
            auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
            p.Set(c, r, (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue));
        }
    JpegOptions options;
    options.quality = 85;
    options.fullChroma = false;
    return EncodeJpeg(p, options);
}

const std::string& ScreenJpeg(int grainAmplitude)
{
    static const std::string clean = MakeScreenJpeg(0);
    static const std::string grainy = MakeScreenJpeg(16);
    return grainAmplitude ? grainy : clean;
}

// The reference: libjpeg-turbo's own memory source, decoding into a plain
// RGB buffer, nothing else.
void BM_BareJpegDecode(benchmark::State& state)
{
    const std::string& jpeg = ScreenJpeg(static_cast<int>(state.range(0)));
    std::vector<JSAMPLE> pixels(800 * 600 * 3);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + static_cast<size_t>(cinfo.output_scanline) * 800 * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["jpegBytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_BareJpegDecode)->ArgName("grain")->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

std::string JpegClipFile(int grainAmplitude)
{
    ClipFileWriter file;
    file.images = {ClipImageEntry::Jpeg(800, 600, ScreenJpeg(grainAmplitude))};
    return file.Bytes();
}

// Loads the clip file of these bytes from disk, once per iteration.
void LoadFromFile(benchmark::State& state, const std::string& bytes)
{
    ScratchDir dir;
    dir.Write("bench.clp", bytes);
    const std::string path = dir.File("bench.clp");
    for (auto _ : state) {
        OClip clip;
        bool ok = clip.Load(path.c_str());
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("load failed");
    }
}

// The clip path: open and read the file, decipher, decode into the image.
void BM_ClipJpegFrame(benchmark::State& state)
{
    LoadFromFile(state, JpegClipFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ClipJpegFrame)->ArgName("grain")->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// The same from memory: decipher and decode only.
void BM_ClipJpegFrameFromMemory(benchmark::State& state)
{
    const std::string bytes = JpegClipFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OClip clip;
        bool ok = ClipLoader::LoadFromMemory(&clip, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_ClipJpegFrameFromMemory)->ArgName("grain")->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// 30 raw 48 x 48 frames on one shared strip, as a sprite's animation.
void BM_ClipRawFramesOnStrip(benchmark::State& state)
{
    ClipFileWriter file;
    file.surface = (30 * 48 << 16) | 48;
    for (int i = 0; i < 30; ++i)
        file.images.push_back(ClipImageEntry::Raw(48, 48, 0x010101 * (i * 8), 0));
    LoadFromFile(state, file.Bytes());
}
BENCHMARK(BM_ClipRawFramesOnStrip)->Unit(benchmark::kMicrosecond);

}  // namespace
