#pragma once

#include <cstddef>
#include <vector>

// Whether a drawn cap outline encloses an area. A self-crossing outline (a
// bow-tie) or one whose vertices lie on a line has a signed area that is not
// the slab's, and would put a wrong weight and wrong moments into the run.
namespace pilecap {

struct DifettoContorno {
    enum class Tipo { nessuno, area_nulla, lati_incrociati };
    // An edge, from vertex `da` to the next distinct vertex `a` (indices of
    // the points as given, from 0).
    struct Lato {
        std::size_t da = 0;
        std::size_t a = 0;
    };
    Tipo tipo = Tipo::nessuno;
    // lati_incrociati: two edges that cross, touch or overlap other than
    // neighbours at their shared vertex; `primo` starts at the lower index.
    Lato primo;
    Lato secondo;
};

// The vertices x[i], y[i] in order, closed or not by a repeat of the first;
// repeated consecutive vertices count once. Points closer than a billionth of
// the outline's size (the larger side of its bounding box) are taken as one:
// two edges that come that close meet, vertices within that distance of one
// line are on it. O(n log n) for ordinary outlines, O(n²) at worst (edges that
// all overlap in x); ten thousand vertices take a few tens of milliseconds.
DifettoContorno difetto_contorno(const std::vector<double> &x, const std::vector<double> &y);

} // namespace pilecap
