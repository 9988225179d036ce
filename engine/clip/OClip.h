#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/clip/FrameAction.h"
#include "engine/clip/PointSpeed.h"

class DibSection;
class OBitmap;

// The engine's sprite. Either a frame clip (frame images stepped through on
// a timer, each carrying the FrameAction run when its time is up) or a
// container (child clips, "sequences", one shown at a time); never both:
// adding a frame to a container, or a sequence to a frame clip, first
// empties the clip. A clip owns its frame images and its children.
class OClip {
public:
    int width = 0;               // size of the largest frame
    int height = 0;
    double x = 0;
    double y = 0;
    double z = 0;                // depth: larger is further behind
    double vx = 0;
    double vy = 0;
    double vz = 0;
    int transparency = -1;       // last SetTransparency level; -1 never set
    int frame = 0;
    int frameCount = 0;
    int sequence = 0;
    int sequenceCount = 0;
    uint8_t visible = 1;
    uint8_t stopped = 0;
    uint8_t moving = 1;          // the screen applies path or velocity
    uint8_t smooth = 0;          // drawn with OBitmap::DrawSmooth
    std::vector<OBitmap*> frames;      // owned
    std::vector<OClip*> sequences;     // owned
    OClip* parent = nullptr;           // container of a child
    std::vector<OBitmap*> drawList;    // [0] shown frame, then overlays; not owned
    int lifetime = -1;           // ms left; -1 endless; 0 dead
    int frameDelay = 100;        // ms per frame
    // Recorded and compared by the screen's redraw.
    int drawnX = 0;
    int drawnY = 0;
    int drawnWidth = 0;
    int drawnHeight = 0;
    int currentX = 0;
    int currentY = 0;
    int currentWidth = 0;
    int currentHeight = 0;
    int drawnTransparency = 0;
    uint8_t drawnVisible = 0;
    int drawnFrameId = 0;
    int elapsed = 0;             // ms spent on the shown frame
    std::deque<PointSpeed> path; // waypoints still to reach, head first
    DibSection* sharedSurface = nullptr;  // handed to new children

    explicit OClip(DibSection* sharedSurface = nullptr);
    // An empty clip rebuilt as a copy of the source (CopyFrom); no shared surface.
    explicit OClip(const OClip* source);
    OClip(const OClip&) = delete;
    OClip& operator=(const OClip&) = delete;

    virtual ~OClip();
    // Reads a clip file into this clip.
    virtual bool Load(const char* path);
    // Rebuilds this clip as a copy of the source: frame images share the
    // source's pixels; position, timing and state take their defaults.
    virtual void CopyFrom(const OClip* source);
    virtual void OnWaypoint(PointSpeed reached);
    virtual void OnPathDone(PointSpeed reached);
    virtual void OnFrameEvent(int arg1, int arg2);
    virtual void OnExpired();
    // Lifetime countdown and at most one frame step.
    virtual void Tick(int elapsedMs);
    virtual void OnFrameChanged();

    // Every field to its default except frames, sequences, path and
    // sharedSurface; one null entry is appended to drawList.
    void Reset();
    // Deletes children and frame images (last first); empties frames,
    // sequences and drawList.
    void Clear();
    OClip* AddSequence();
    OClip* AddFrame(OBitmap* image);
    // A frame outside the clip's frames means its last frame; on a container
    // a sequence outside its children means child 0. A clip with neither
    // frames nor children is left alone.
    void SetFrameAction(FrameAction action, int arg1, int arg2, int frame, int sequence);
    // Shows a frame (out of range: 0); on a container, of child sequence
    // (-1 keeps the shown child, out of range: 0).
    void SetFrame(int frame, int sequence);
    void SetFrameDelay(int ms, int sequence);
    void SetColourKey(int key);
    void SetTransparency(int level);
    void AddWaypoint(double x, double y, double third, double speed, bool clearFirst);

private:
    void Show(OBitmap* image);
    void RunAction(const OBitmap* image);
    void Advance();
};
