#pragma once

// What a shallow-footing row shows only on the screen and the next row
// overwrites: the weights in the captions of the two check boxes, the
// sub-layer table, the spacing captions, the take-off in "Computo" and the
// steel incidence. Formatting and writing them at every row cost as much as
// the row itself; during a run they are held here and written for the rows
// whose state stays visible: before a row's report, which reads the
// sub-layer table, and when the run ends, however it ends.
#include "shallow/cedimenti.h"
#include "shallow/reinforcement.h"

#include <optional>
#include <vector>

class TForm1;

struct ShallowScreen {
    // Weights of the slab and of the soil; none for an unchecked box.
    bool weightsPending = false;
    std::optional<double> slabWeight, soilWeight;

    bool layersPending = false;
    std::vector<shallow::SubLayerValues> layers;

    bool steelPending = false;
    shallow::SpacingCaptions spacing;
    shallow::TakeOff takeOff;
    double incidence = 0;

    // Writes what is pending and forgets it.
    void show(TForm1 &f);
};

// Holds the screen-only writes of the rows of a run in `screen` while it
// lives, and writes the last of them when it goes.
class ShallowScreenDeferral {
public:
    ShallowScreenDeferral(TForm1 &f, ShallowScreen &screen);
    ~ShallowScreenDeferral();
    ShallowScreenDeferral(const ShallowScreenDeferral &) = delete;
    ShallowScreenDeferral &operator=(const ShallowScreenDeferral &) = delete;

private:
    TForm1 &m_form;
    ShallowScreen &m_screen;
};
