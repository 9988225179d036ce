// Looks at a real window's pixels for the end-to-end scripts.
//   zorblat2-windowshot shot <window id> <out.png> [x,y ...]
//       writes the window's client area as a PNG, prints "size W H" and, for
//       each point, "x,y RRGGBB".
//   zorblat2-windowshot diff <a.png> <b.png> <x> <y> <w> <h>
//       prints how many pixels of the rectangle differ between two shots.
//   zorblat2-windowshot diffat <a.png> <ax> <ay> <b.png> <bx> <by> <w> <h> [tolerance]
//       the same for a rectangle at one place of a and another of b (two
//       places of a number, the same place in two shots); a pixel differs
//       when a channel is more than tolerance (default 0) apart.
//   zorblat2-windowshot count <a.png> <RRGGBB> <tolerance> <x> <y> <w> <h>
//       prints how many pixels of the rectangle lie within tolerance (per
//       channel) of the colour.
//   zorblat2-windowshot centre <a.png> <RRGGBB> <tolerance> <x> <y> <w> <h>
//       the same count and the mean place of those pixels, "N X Y" (just
//       "0" for none): where a sprite of that colour stands, little moved
//       by its own animation.
//   zorblat2-windowshot watch <window> <out.png> <seconds> <least> <RRGGBB> <tolerance> <x> <y> <w> <h> [first]
//       grabs the window as fast as it can for up to that long and writes
//       the grab with the most pixels of the colour in the rectangle; stops
//       early once at least `least` have shown and most are gone again, or
//       with "first" at the first grab that shows `least`. The window is an
//       id, or "title:<name>" for the first viewable top-level window of
//       that name, waited for. Prints "watching" once it looks (started in
//       the background before what makes the picture show, the script waits
//       for that line), then "size W H" of the grab written and "best N".
//       For what shows only for a moment, which one shot at a time may miss
//       on a slow machine.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <string>
#include <vector>

namespace {

// Writes the image as a PNG, fast: the scripts read each shot once or
// twice, and the default compression took most of a look's time.
bool WritePng(XImage* image, int width, int height, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(3 * static_cast<size_t>(width));
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                row[3 * x] = static_cast<png_byte>(pixel >> 16);
                row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
                row[3 * x + 2] = static_cast<png_byte>(pixel);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

int Shot(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "no such window\n");
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "the window cannot be read\n");
        return 1;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    const bool written = WritePng(image, width, height, argv[3]);
    std::printf("size %d %d\n", width, height);
    for (int i = 4; i < argc; ++i) {
        int x = -1, y = -1;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= width || y >= height) {
            std::printf("%s outside\n", argv[i]);
            continue;
        }
        std::printf("%d,%d %06lX\n", x, y, XGetPixel(image, x, y) & 0xFFFFFFul);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return written ? 0 : 1;
}

cairo_surface_t* LoadPng(const char* path)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot read %s\n", path);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
}

bool Inside(cairo_surface_t* surface, int x, int y, int w, int h)
{
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= cairo_image_surface_get_width(surface)
        && y + h <= cairo_image_surface_get_height(surface);
}

bool Near(uint32_t p, uint32_t q, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
        if (std::abs(d) > tolerance)
            return false;
    }
    return true;
}

int Diff(int argc, char** argv)
{
    if (argc != 8)
        return 2;
    cairo_surface_t* a = LoadPng(argv[2]);
    cairo_surface_t* b = LoadPng(argv[3]);
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]), w = std::atoi(argv[6]), h = std::atoi(argv[7]);
    int result = 1;
    if (a && b && Inside(a, x, y, w, h) && Inside(b, x, y, w, h)) {
        long differing = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                differing += PixelAt(a, i, j) != PixelAt(b, i, j);
        std::printf("%ld\n", differing);
        result = 0;
    }
    if (a)
        cairo_surface_destroy(a);
    if (b)
        cairo_surface_destroy(b);
    return result;
}

int DiffAt(int argc, char** argv)
{
    if (argc != 10 && argc != 11)
        return 2;
    const int tolerance = argc == 11 ? std::atoi(argv[10]) : 0;
    cairo_surface_t* a = LoadPng(argv[2]);
    cairo_surface_t* b = LoadPng(argv[5]);
    const int ax = std::atoi(argv[3]), ay = std::atoi(argv[4]), bx = std::atoi(argv[6]), by = std::atoi(argv[7]);
    const int w = std::atoi(argv[8]), h = std::atoi(argv[9]);
    int result = 1;
    if (a && b && Inside(a, ax, ay, w, h) && Inside(b, bx, by, w, h)) {
        long differing = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                differing += !Near(PixelAt(a, ax + i, ay + j), PixelAt(b, bx + i, by + j), tolerance);
        std::printf("%ld\n", differing);
        result = 0;
    }
    if (a)
        cairo_surface_destroy(a);
    if (b)
        cairo_surface_destroy(b);
    return result;
}

// Count and Centre: the pixels of a rectangle near a colour, and their mean
// place.
int Matching(int argc, char** argv, bool centre)
{
    if (argc != 9)
        return 2;
    cairo_surface_t* a = LoadPng(argv[2]);
    const uint32_t colour = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
    const int tolerance = std::atoi(argv[4]);
    const int x = std::atoi(argv[5]), y = std::atoi(argv[6]), w = std::atoi(argv[7]), h = std::atoi(argv[8]);
    int result = 1;
    if (a && Inside(a, x, y, w, h)) {
        long matching = 0;
        double sumX = 0, sumY = 0;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                if (!Near(PixelAt(a, i, j), colour, tolerance))
                    continue;
                ++matching;
                sumX += i;
                sumY += j;
            }
        }
        if (centre && matching > 0)
            std::printf("%ld %.0f %.0f\n", matching, sumX / matching, sumY / matching);
        else
            std::printf("%ld\n", matching);
        result = 0;
    }
    if (a)
        cairo_surface_destroy(a);
    return result;
}

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long CountInImage(XImage* image, uint32_t colour, int tolerance, int x, int y, int w, int h)
{
    long matching = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i)
            matching += Near(static_cast<uint32_t>(XGetPixel(image, i, j)) & 0xFFFFFFu, colour, tolerance);
    }
    return matching;
}

// A window may go (the program ends) or change its size while it is
// watched: what Xlib reports then is only a grab that failed.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The first viewable top-level window titled `title`, or 0.
Window ViewableTitled(Display* display, std::string_view title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        XTextProperty name{};
        if (!XGetWMName(display, children[i], &name) || !name.value)
            continue;
        if (name.format == 8 && std::string_view(reinterpret_cast<const char*>(name.value), name.nitems) == title)
            found = children[i];
        XFree(name.value);
    }
    if (children)
        XFree(children);
    return found;
}

void PauseBriefly()
{
    const timespec pause{0, 20'000'000};
    nanosleep(&pause, nullptr);
}

void PauseShortly()
{
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
}

int Watch(int argc, char** argv)
{
    const bool first = argc == 13 && std::strcmp(argv[12], "first") == 0;
    if (argc != 12 && !first)
        return 2;
    const std::string_view target = argv[2];
    constexpr std::string_view TitlePrefix = "title:";
    const bool byTitle = target.substr(0, TitlePrefix.size()) == TitlePrefix;
    const double seconds = std::atof(argv[4]);
    const long least = std::atol(argv[5]);
    const uint32_t colour = static_cast<uint32_t>(std::strtoul(argv[6], nullptr, 16));
    const int tolerance = std::atoi(argv[7]);
    const int x = std::atoi(argv[8]), y = std::atoi(argv[9]), w = std::atoi(argv[10]), h = std::atoi(argv[11]);
    if (x < 0 || y < 0 || w <= 0 || h <= 0)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    Window window = byTitle ? 0 : std::strtoul(argv[2], nullptr, 0);
    XWindowAttributes attributes{};
    if (!byTitle && !XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "no such window\n");
        XCloseDisplay(display);
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);

    XImage* best = nullptr;
    int bestWidth = 0, bestHeight = 0;
    long bestCount = 0;
    const double end = Now() + seconds;
    while (Now() < end) {
        if (!window) {
            window = ViewableTitled(display, target.substr(TitlePrefix.size()));
            if (!window)
                PauseBriefly();
            continue;
        }
        if (!XGetWindowAttributes(display, window, &attributes))
            break;  // gone
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            continue;  // resized under the grab
        const bool inside = x + w <= attributes.width && y + h <= attributes.height;
        const long count = inside ? CountInImage(image, colour, tolerance, x, y, w, h) : 0;
        if (count > bestCount) {
            if (best)
                XDestroyImage(best);
            best = image;
            bestWidth = attributes.width;
            bestHeight = attributes.height;
            bestCount = count;
            if (first && count >= least)
                break;
            continue;
        }
        XDestroyImage(image);
        // Shown and gone again: nothing better is coming.
        if (bestCount >= least && count * 4 < bestCount)
            break;
        // Nothing of it yet: a short breath between grabs, far shorter than
        // a frame, leaves the game and the other tests the processor, which
        // grab after grab would take from them on a small machine.
        if (count == 0)
            PauseShortly();
    }
    bool written = true;
    if (best) {
        written = WritePng(best, bestWidth, bestHeight, argv[3]);
        XDestroyImage(best);
        std::printf("size %d %d\n", bestWidth, bestHeight);
    }
    std::printf("best %ld\n", bestCount);
    XCloseDisplay(display);
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int result = 2;
    if (argc >= 2 && std::strcmp(argv[1], "shot") == 0)
        result = Shot(argc, argv);
    else if (argc >= 2 && std::strcmp(argv[1], "diff") == 0)
        result = Diff(argc, argv);
    else if (argc >= 2 && std::strcmp(argv[1], "diffat") == 0)
        result = DiffAt(argc, argv);
    else if (argc >= 2 && std::strcmp(argv[1], "count") == 0)
        result = Matching(argc, argv, false);
    else if (argc >= 2 && std::strcmp(argv[1], "centre") == 0)
        result = Matching(argc, argv, true);
    else if (argc >= 2 && std::strcmp(argv[1], "watch") == 0)
        result = Watch(argc, argv);
    if (result == 2)
        std::fprintf(stderr, "usage: see the head of WindowShot.cpp\n");
    return result;
}
