/*
 * Shows a list of clips one page at a time as a grid, with two buttons that scroll it and a marker
 * on the selected entry. The list keeps its own copies of the images; Layout copies those of the
 * current page again, gives them to the engine and drops the previous page. Scrolling changes
 * first and then calls Layout, which brings it back into range, so code that sets first from
 * outside must call Layout as well. HitTest turns a point into the selected index.
 */
#include "editor/ImageList.h"

#include "editor/ScreenClips.h"
#include "engine/clip/OClip.h"
#include "engine/controls/OClipButton.h"
#include "engine/screen/OEngine.h"

namespace {

constexpr double ButtonDepth = -10000.0;
constexpr double MarkerDepth = -500.0;
constexpr int NextButtonRise = 30;

// A copy of the source, or an empty clip in its place.
OClip* CopyOf(const OClip* source)
{
    // The cast picks the constructor: a bare nullptr would fit the one taking an OClip pointer as
    // well.
    OClip* clip = new OClip(static_cast<DibSection*>(nullptr));
    if (source)
        clip->CopyFrom(source);
    return clip;
}

}  // namespace

ImageList::ImageList(OEngine* engineIn, const std::vector<OClip*>& sources, const OClip* prevLook,
                     const OClip* nextLook, const OClip* markerLook, int xIn, int yIn, int widthIn, int heightIn,
                     int cellWidthIn, int cellHeightIn)
    : images(new std::vector<OClip*>()),
      shown(new std::vector<OClip*>()),
      prevButton(new OClipButton()),
      nextButton(new OClipButton()),
      marker(CopyOf(markerLook)),
      engine(engineIn),
      x(xIn),
      y(yIn),
      width(widthIn),
      height(heightIn),
      cellWidth(cellWidthIn),
      cellHeight(cellHeightIn)
{
    // A null source becomes an empty clip, so an index here still matches the caller's list.
    for (const OClip* source : sources)
        images->push_back(CopyOf(source));
    if (prevLook)
        prevButton->CopyFrom(prevLook);
    if (nextLook)
        nextButton->CopyFrom(nextLook);
    if (engine)
        engine->AddClip(marker);
    prevButton->x = x + width;
    prevButton->y = y;
    nextButton->x = x + width;
    nextButton->y = y + height - NextButtonRise;
    prevButton->z = ButtonDepth;
    nextButton->z = ButtonDepth;
    if (engine) {
        engine->AddControl(prevButton);
        engine->AddControl(nextButton);
    }
    // Comes last, since it needs the images, the marker and the grid measures in place.
    Layout();
}

ImageList::~ImageList()
{
    for (OClip* clip : *shown)
        DropScreenClip(engine, clip);
    delete shown;
    // These copies were never given to the engine, so a plain delete is enough, unlike the shown
    // ones.
    for (OClip* clip : *images)
        delete clip;
    delete images;
    DropScreenControl(engine, prevButton);
    DropScreenControl(engine, nextButton);
    DropScreenClip(engine, marker);
}

// Never below 1, even for a list narrower than one cell, because Centre and HitTest divide by it.
int ImageList::Columns() const
{
    const int columns = cellWidth > 0 ? width / cellWidth : 0;
    return columns > 0 ? columns : 1;
}

int ImageList::Rows() const
{
    const int rows = cellHeight > 0 ? height / cellHeight : 0;
    return rows > 0 ? rows : 1;
}

void ImageList::Centre(OClip* clip, int index) const
{
    // The place on the page, not in the whole list: with first = 6 and three columns, index 10 is
    // cell 4, in column 1 of row 1.
    const int cell = index - first;
    const double pitchX = PitchX();
    const double pitchY = PitchY();
    clip->x = x + (pitchX - clip->width) * 0.5 + pitchX * (cell % Columns());
    clip->y = y + (pitchY - clip->height) * 0.5 + pitchY * (cell / Columns());
}

void ImageList::Layout()
{
    for (OClip* clip : *shown)
        DropScreenClip(engine, clip);
    shown->clear();

    const int count = Count();
    const int page = Page();
    // Keeps the last page full: 10 images, a page of 6 and first = 6 give first = 4. With only 4
    // images the result is -2, which the next check raises to 0, so the order of the two matters.
    if (count < first + page)
        first = count - page;
    if (first < 0)
        first = 0;
    // The loop below places the marker only when the selected entry is on the page; otherwise it
    // would stay over another image.
    if (selected < first || selected >= first + page)
        marker->visible = 0;

    for (int j = first; j < count && j < first + page; ++j) {
        OClip* clip = CopyOf((*images)[static_cast<size_t>(j)]);
        Centre(clip, j);
        shown->push_back(clip);
        if (engine)
            engine->AddClip(clip);
        if (j == selected) {
            Centre(marker, j);
            marker->z = MarkerDepth;
            // Takes the remembered state, so scrolling does not bring back a marker that
            // HideMarker put away.
            marker->visible = markerShown;
        }
    }
}

void ImageList::OnButton(OClipControl* control)
{
    if (!control)
        return;
    // One click moves by one row. The range is not checked here, as Layout corrects it.
    if (control == prevButton)
        first -= Columns();
    else if (control == nextButton)
        first += Columns();
    else
        return;
    Layout();
}

bool ImageList::HitTest(int px, int py)
{
    const int count = Count();
    const int page = Page();
    const int pitchX = PitchX();
    const int pitchY = PitchY();
    for (int i = first; i < count && i < first + page; ++i) {
        const int cell = i - first;
        const int left = x + (cell % Columns()) * pitchX;
        const int top = y + (cell / Columns()) * pitchY;
        // Both edges count as inside, so a point on the line between two cells goes to the earlier
        // one.
        if (px < left || px > left + pitchX || py < top || py > top + pitchY)
            continue;
        // This runs Layout while selected is still the old entry, so the marker has to be placed
        // again afterwards.
        ShowMarker();
        selected = i;
        Centre(marker, i);
        marker->z = MarkerDepth;
        marker->visible = 1;
        return true;
    }
    return false;
}

void ImageList::SetButtonPositions(int prevX, int prevY, int nextX, int nextY)
{
    prevButton->x = prevX;
    prevButton->y = prevY;
    nextButton->x = nextX;
    nextButton->y = nextY;
}

void ImageList::HideButtons()
{
    prevButton->visible = 0;
    nextButton->visible = 0;
}

void ImageList::ShowMarker()
{
    markerShown = 1;
    Layout();
}

// The selection itself stays, and painting still uses it. Clearing markerShown keeps later Layout
// calls from showing the marker until ShowMarker sets it again.
void ImageList::HideMarker()
{
    marker->visible = 0;
    markerShown = 0;
}
