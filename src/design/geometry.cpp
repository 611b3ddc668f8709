/*
 * Computes section properties of polygons stored from index 1, and writes the rectangular outlines
 * of the four columns and of the shallow-footing slab into DesignState. One helper serves all four
 * columns, each from its own size and eccentricity fields. The slab is traced clockwise, so
 * proprieta_poligono returns a positive area for it. Each outline is resized to six entries, and
 * index 0 is not written.
 */
#include "design/geometry.h"

#include "design/design_state.h"
#include "platform/core/fperror.h"

#include <cstddef>

void proprieta_poligono(const std::vector<double> &x, const std::vector<double> &y, double &A,
                        double &Sx, double &Sy, double &Ix, double &Iy, double &Ixy)
{
    A = Sx = Sy = Ix = Iy = Ixy = 0;
    // Index 0 is unused, so the last vertex is size - 1. An empty vector gives -1, which the
    // signed type keeps below 3 instead of wrapping.
    const std::ptrdiff_t n = std::ptrdiff_t(x.size()) - 1; // last index
    if (n < 3 || std::ptrdiff_t(y.size()) - 1 != n)
        return;

    platform::FloatScope scope;
    double a = 0, sx = 0, sy = 0, ix = 0, iy = 0, ixy = 0;
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        // The last vertex wraps to vertex 1, so the closing edge is always summed. When vertex 1
        // is repeated at n, that edge has zero length and adds nothing.
        const std::size_t j = i == n ? 1 : k + 1;
        // Reverse of the usual shoelace term: clockwise outlines come out positive.
        const double c = x[j] * y[k] - x[k] * y[j];
        a += c / 2;
        sx += (y[k] + y[j]) * c / 6;
        sy += (x[k] + x[j]) * c / 6;
        ix += (y[k] * y[k] + y[k] * y[j] + y[j] * y[j]) * c / 12;
        iy += (x[k] * x[k] + x[k] * x[j] + x[j] * x[j]) * c / 12;
        ixy += (x[k] * y[k] + x[j] * y[j] + (x[k] * y[j] + x[j] * y[k]) / 2) * c / 12;
    }
    A = platform::checked(a);
    Sx = platform::checked(sx);
    Sy = platform::checked(sy);
    Ix = platform::checked(ix);
    Iy = platform::checked(iy);
    Ixy = platform::checked(ixy);
}

namespace {

void rectangle(pilastro_dati &outline, double bx, double by, double ex, double ey)
{
    outline.x.resize(6);
    outline.y.resize(6);
    // Example: bx 0.4, by 0.6, ex 0.1, ey 0 give (0.3,-0.3), (0.3,0.3), (-0.1,0.3), (-0.1,-0.3)
    // and (0.3,-0.3) again. This is counterclockwise, so proprieta_poligono gives the column a
    // negative area.
    const double xs[] = {ex + bx / 2, ex + bx / 2, ex - bx / 2, ex - bx / 2, ex + bx / 2};
    const double ys[] = {ey - by / 2, ey + by / 2, ey + by / 2, ey - by / 2, ey - by / 2};
    for (std::size_t v = 1; v <= 5; ++v) {
        outline.x[v] = xs[v - 1];
        outline.y[v] = ys[v - 1];
    }
}

} // namespace

void contorno_pilastro1(DesignState &s) { rectangle(s.pilastro, s.bx, s.by, s.ex_coll, s.ey_coll); }
void contorno_pilastro2(DesignState &s) { rectangle(s.pilastro2, s.bx2, s.by2, s.ex_coll2, s.ey_coll2); }
void contorno_pilastro3(DesignState &s) { rectangle(s.pilastro3, s.bx3, s.by3, s.ex_coll3, s.ey_coll3); }
void contorno_pilastro4(DesignState &s) { rectangle(s.pilastro4, s.bx4, s.by4, s.ex_coll4, s.ey_coll4); }

void contorno_suola_rett(DesignState &state, double Lx, double Ly)
{
    suola_dati &suola = state.suola;
    suola.x.resize(6);
    suola.y.resize(6);
    // Example: Lx 2, Ly 1 give (1,-0.5), (-1,-0.5), (-1,0.5), (1,0.5), (1,-0.5). Each of the first
    // four edges adds 0.5 to the area, and the repeated fifth adds 0, so A = 2.
    const double xs[] = {Lx / 2, -Lx / 2, -Lx / 2, Lx / 2, Lx / 2};
    const double ys[] = {-Ly / 2, -Ly / 2, Ly / 2, Ly / 2, -Ly / 2};
    for (std::size_t v = 1; v <= 5; ++v) {
        suola.x[v] = xs[v - 1];
        suola.y[v] = ys[v - 1];
    }
}
