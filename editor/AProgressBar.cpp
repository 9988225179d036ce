/*
 * Lays out a row of check boxes, registers them with a screen and turns a click on one into a
 * number. OnButton finds the clicked segment's index and passes it to SetValue, which checks that
 * segment and all before it.
 */
#include "editor/AProgressBar.h"

#include "editor/ScreenClips.h"
#include "engine/controls/OClipCheckBox.h"
#include "engine/screen/OEngine.h"

AProgressBar::AProgressBar(OEngine* engineIn, int count, int xIn, int yIn, int zIn, int gap,
                           const OClip* segmentLook)
    : engine(engineIn), x(xIn), y(yIn), z(zIn)
{
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        auto* segment = new OClipCheckBox();
        if (segmentLook)
            segment->CopyFrom(segmentLook);
        // The offset grows by gap plus width: with x = 0, gap 4 and width 20 the segments start at
        // 4, 28 and 52. The look is copied first because it may set the width.
        segment->x = x + offset + gap;
        segment->y = y;
        segment->z = z;
        segment->Uncheck();
        offset += gap + segment->width;
        segments.push_back(segment);
        if (engine)
            engine->AddControl(segment);
    }
    value = 0;
}

AProgressBar::~AProgressBar()
{
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        DropScreenControl(engine, *it);
    segments.clear();
}

bool AProgressBar::OnButton(OClipControl* control)
{
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i] == control) {
            SetValue(static_cast<unsigned>(i));
            return true;
        }
    }
    return false;
}

void AProgressBar::SetValue(unsigned newValue)
{
    // A negative number passed in becomes a huge unsigned one and is refused here too, as is any
    // value when there are no segments.
    if (newValue >= segments.size())
        return;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i <= newValue)
            segments[i]->Check();
        else
            segments[i]->Uncheck();
    }
    value = static_cast<int>(newValue);
}
