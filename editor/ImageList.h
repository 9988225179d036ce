#pragma once

#include <cstdint>
#include <vector>

class OClip;
class OClipButton;
class OClipControl;
class OEngine;

// A page of thumbnails in a grid, with a previous and a next button that
// scroll it by one row and a marker over the selected thumbnail. It is not a
// control itself: it puts its clips and buttons on one screen, and its owner
// hands it the control a click released on (OnButton) or the point of a
// click (HitTest). Coordinates are the screen's, as the clips' positions.
//
// The grid has width / cellWidth columns and height / cellHeight rows; the
// cells are spread evenly over the rectangle (pitch = width / columns).
class ImageList {
public:
    std::vector<OClip*>* images;   // the list's own copies of the source images; owned
    std::vector<OClip*>* shown;    // the clips on the screen, one per visible cell; owned
    OClipButton* prevButton;       // owned
    OClipButton* nextButton;       // owned
    OClip* marker;                 // owned
    uint8_t markerShown = 0;
    OEngine* engine;               // not owned
    int first = 0;                 // index of the image in the top-left cell
    int selected = 0;
    int x;
    int y;
    int width;
    int height;
    int cellWidth;
    int cellHeight;

    // The source images and the three looks stay the caller's; the list
    // copies them. A null image keeps its place as an empty cell.
    ImageList(OEngine* engine, const std::vector<OClip*>& images, const OClip* prevLook, const OClip* nextLook,
              const OClip* markerLook, int x, int y, int width, int height, int cellWidth, int cellHeight);
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;
    virtual ~ImageList();

    // Scrolls by one row when the control is one of the two buttons.
    virtual void OnButton(OClipControl* control);

    // Rebuilds the visible page; first is clamped so that the last page is
    // full whenever there are enough images.
    void Layout();
    // Selects the thumbnail under the point (cell edges count, the lower
    // index wins on a shared edge) and shows the marker there.
    bool HitTest(int px, int py);
    void SetButtonPositions(int prevX, int prevY, int nextX, int nextY);
    // Hidden controls get no mouse events: the list can no longer scroll.
    void HideButtons();
    void ShowMarker();
    void HideMarker();

    int Columns() const;
    int Rows() const;
    int Page() const { return Columns() * Rows(); }
    int Count() const { return static_cast<int>(images->size()); }

private:
    int PitchX() const { return width / Columns(); }
    int PitchY() const { return height / Rows(); }
    // Centres the clip in the cell of image index.
    void Centre(OClip* clip, int index) const;
};
