/*
 * Draws a number as a row of animated digit clips. The constructor makes one clip per place from a
 * private template and hands them to the screen, SetValue rebuilds every place from that template,
 * and the destructor takes the clips back. Places are stored from the left, while a value is taken
 * apart from the right.
 */
#include "game/AClipNum.h"

#include "engine/screen/OEngine.h"
#include "engine/base/Random.h"

AClipNum::AClipNum(OEngine* screen, OClip* digitClip, int value, int digits, double x, double y, int spacing, int z)
    : x(x), y(y), z(z), digits(digits), screen(screen), spacing(spacing)
{
    if (digitClip != nullptr) {
        digitTemplate.CopyFrom(digitClip);
    }
    int p = static_cast<int>(x);
    for (int i = 0; i < digits; ++i) {
        OClip* place = new OClip(&digitTemplate);
        place->x = p;
        place->y = y;
        place->z = z;
        place->SetFrame(0, 0);
        digitClips.push_back(place);
        if (screen != nullptr) {
            screen->AddClip(place);
        }
        p += place->width + spacing;
    }
    SetValue(value, 0);
    visible = 1;
}

AClipNum::~AClipNum()
{
    for (auto it = digitClips.rbegin(); it != digitClips.rend(); ++it) {
        // A place copied from an empty digit clip was refused by the screen's
        // list, so nobody else would ever delete it.
        const bool onScreen = (*it)->frameCount != 0 || (*it)->sequenceCount != 0;
        if (screen != nullptr && onScreen) {
            screen->RemoveClip(*it, true);
        } else {
            delete *it;
        }
    }
    digitClips.clear();
}

void AClipNum::SetValue(int value, int mode)
{
    int v = value;
    // For 305 in five places, v runs 305, 30, 3, 0, 0 and the places get 5, 0, 3, 0, 0 from the
    // right.
    for (int i = digits - 1; i >= 0; --i) {
        const int d = v % 10;
        OClip* place = digitClips[i];
        // A fresh copy restarts the animation and shows the place again.
        place->CopyFrom(&digitTemplate);
        place->x = x + i * (place->width + spacing);
        place->y = y;
        place->z = z;
        if (mode == 0) {
            place->stopped = 0;
            place->SetFrame(0, d);
        } else if (v != 0) {
            // v still holds this digit and those to its left, so the inner zero of 305 (v is 30)
            // is animated too.
            place->stopped = 0;
            const int n = place->frameCount;
            const int r = Random::Next();
            // A draw of 0 gives the first frame and 32767 the last, n - 1.
            place->SetFrame(static_cast<int>(r / 32767.0 * (n - 1)), d);
        } else {
            place->stopped = 1;
            int last = 0;
            // v is 0 here, and so is d; when the template has no sequences, last stays 0.
            if (d >= 0 && d < static_cast<int>(place->sequences.size())) {
                last = place->sequences[d]->frameCount - 1;
            }
            place->SetFrame(last, d);
        }
        v /= 10;
    }
}

void AClipNum::SetVisible(bool show)
{
    for (OClip* place : digitClips) {
        if (screen != nullptr) {
            screen->SetClipVisible(place, show);
        } else {
            place->visible = show;
        }
    }
    visible = show;
}
