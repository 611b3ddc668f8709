#pragma once

#include <vector>

struct DesignState;

// Section analysis of a plane section made of weighted polygons (and groups
// of point areas): area, moments and principal axes, and the no-tension
// solution, the stress plane sigma(x, y) = a + b*(y - y0) + c*(x - x0) whose
// integral over the part where sigma > 0 balances N, Mx, My. The
// shallow-footing run uses it for the contact pressure under the slab.
// Compression is positive. An unsolvable section is no exception:
// sezione_parzializzata says so in its return value. Only values so large that
// a stored result overflows end with the platform's FloatError.
namespace shallow {

// One polygon of the section, vertices 1..n in x and y (element 0 unused),
// closed from vertex n back to vertex 1 without repeating it. Clockwise
// order (x right, y up) gives positive integrals.
struct poligono_sezione {
    std::vector<double> x;
    std::vector<double> y;
    int n = 0;
    double coeff = 0; // weight in every sum
    int intero = 0;   // 1: taken whole by the no-tension clipping; else clipped
};

// Two groups of point areas (bars), k = 1..n: area at (x, y) with a weight.
// The program never fills them; the sums take them in all the same.
struct armo_sezione {
    std::vector<double> area;
    std::vector<double> x;
    std::vector<double> y;
    int n = 0;
    std::vector<double> coeff;
};

struct armp_sezione {
    std::vector<double> area;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> coeff;
    int n = 0;
};

struct proprieta_sezione {
    double A = 0;
    double Sx = 0; // ∫y dA
    double Sy = 0; // ∫x dA
    double Ix = 0; // ∫y² dA
    double Iy = 0; // ∫x² dA
    double Ixy = 0;
    double alfa = 0; // principal angle [rad]
    double I1 = 0;
    double I2 = 0;
    double xG = 0;
    double yG = 0;
};

// Mx = ∫sigma*(y - y0) dA, My = ∫sigma*(x - x0) dA.
struct soll_esterne {
    double N = 0;
    double Mx = 0;
    double My = 0;
};

// The stress plane and, per section polygon (1-based), its compressed part.
struct deform {
    double a = 0;
    double b = 0;
    double c = 0;
    std::vector<poligono_sezione> parte_compressa;
};

// The module's state: one instance for the whole program, empty at start.
struct VerificaState {
    int n_poligoni = 0;
    std::vector<poligono_sezione> poligoni_sezione; // 1-based
    proprieta_sezione prop_sezione;   // whole section, from the run's call
    proprieta_sezione prop_compressa; // compressed part, last iteration
    armo_sezione armo;
    armp_sezione armp;
};

// Polygon 1 := vertices 1..4 of state.suola, weight 1, taken whole when
// `intero`; n_poligoni := 1. Counterclockwise polygons are reversed.
void prepara_sezione_suola(VerificaState &v, const DesignState &state, bool intero);

// Reverses the vertex order of polygon p (nothing for a p outside the section).
void inverti_poligono(VerificaState &v, int p);

// Properties of polygons 1..n_poligoni (and of the bars when `with_bars`):
// A, Sx, Sy about the origin, Ix, Iy, Ixy about the centroid (xG, yG).
void caratteristiche_sezione(int n_poligoni, const std::vector<poligono_sezione> &polygons,
                             const armo_sezione &bars1, const armp_sezione &bars2,
                             proprieta_sezione &result, bool with_bars);

// The same six sums all about (x0, y0), bars always included; xG, yG come out
// relative to the point and are left alone when A = 0.
void caratteristiche_sezione_punto(int n_poligoni, const std::vector<poligono_sezione> &polygons,
                                   const armo_sezione &bars1, const armp_sezione &bars2,
                                   proprieta_sezione &result, double x0, double y0);

enum class SectionOutcome {
    Solved,
    NoSolution,   // no compressed part can balance the actions
    NotConverged, // the iteration did not settle within the bound
};

struct SectionSolve {
    SectionOutcome outcome = SectionOutcome::Solved;
    int iterations = 0;
    bool solved() const { return outcome == SectionOutcome::Solved; }
};

inline constexpr int kMaxIterations = 500;

// The no-tension solution about (x0, y0) over the section in `v`. Solved:
// `result` holds the plane and the polygons clipped with the plane that went
// into the last round. Otherwise a = b = c = 0 and every compressed part is
// empty, so nothing half-solved reaches a chart. N = Mx = My = 0 is solved at
// once with a zero plane and empty parts.
SectionSolve sezione_parzializzata(VerificaState &v, const soll_esterne &actions, deform &result,
                                   double x0, double y0, int max_iterations = kMaxIterations);

} // namespace shallow
