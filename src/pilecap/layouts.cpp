/*
 * Turns a layout name and the pile spacing into pile positions and a cap outline in DesignState.
 * Each built-in name has fixed pile coordinates around the column at the origin. Its outline lies
 * r = D/2 + c beyond the outer piles. "custom" reads both the piles and the outline from the
 * CustomGrids callbacks instead. All arrays are 1-based, and element 0 is never written here. A
 * built-in outline counts its closing repeat of vertex 1 in n. A custom outline keeps n vertices,
 * puts the repeat at n+1, is checked for crossing sides or zero area, and is stored clockwise.
 * Unknown names throw std::invalid_argument.
 */
#include "pilecap/layouts.h"

#include "design/counts.h"
#include "design/geometry.h"
#include "pilecap/outline_check.h"
#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pilecap {

namespace {

// A point built while a layout is assembled, before it is copied into the state's x and y arrays.
struct Punto {
    double x;
    double y;
};

// The angle constants are evaluated, not typed, so the outlines meet the
// piles exactly where the trigonometry puts them.
const double h = std::cos(0.5235987755982988);  // cos 30°
const double t = std::tan(0.5235987755982988);  // tan 30°
// T·S/2 ≈ 0.866 S gives the half-height of the "8" and "11" outlines, close to the 0.87 S of their
// outer pile rows.
const double T = std::tan(1.0471975511965976);  // tan 60°

// The fixed decimals of the triangle and of the 7- and 8-pile rows are part
// of the layouts as drawn, not approximations to be improved.
const double k3basso = 0.28868;
// k3alto is twice k3basso, so the y values of the three piles of "3" sum to about zero and the
// triangle's centroid sits on the column.
const double k3alto = 0.57735;
const double k87 = 0.87;

// Returned, not thrown, so each caller throws it where the name fails.
std::invalid_argument layoutSconosciuto(const std::string &layout)
{
    return std::invalid_argument("Disposizione dei pali sconosciuta: \"" + layout + "\"");
}

// The eight outer points of a 3 x 3 grid with spacing S. They start at (S, −S) and run up the x =
// S side first. "9" and "15" append to this list, so their first eight pile numbers match "8bis".
std::vector<Punto> griglia8bis(double S)
{
    return {{S, -S}, {S, 0}, {S, S}, {0, S}, {-S, S}, {-S, 0}, {-S, -S}, {0, -S}};
}

// A regular hexagon of side S: every vertex is at distance S from the centre, since (S/2)² +
// (h·S)² = S².
std::vector<Punto> esagono(double S)
{
    return {{S / 2, -h * S}, {S, 0},  {S / 2, h * S},
            {-S / 2, h * S}, {-S, 0}, {-S / 2, -h * S}};
}

// Two columns at x = ±S/2 and three rows at y = −S, 0, S.
std::vector<Punto> sei(double S)
{
    return {{S / 2, -S}, {S / 2, 0}, {S / 2, S}, {-S / 2, S}, {-S / 2, 0}, {-S / 2, -S}};
}

// Extra piles go after the base ones, so the base piles keep their numbers in the larger layout.
std::vector<Punto> append(std::vector<Punto> first, std::initializer_list<Punto> more)
{
    first.insert(first.end(), more);
    return first;
}

// Piles of a built-in layout in pile order; false for any other name.
bool pali_fissi(const std::string &layout, double S, std::vector<Punto> &p)
{
    // q = S/√2 puts the four corner piles of "5" at distance S from the centre pile, and S·√2
    // apart from each other.
    const double q = S / 1.4142135623730951;
    if (layout == "2")
        p = {{S / 2, 0}, {-S / 2, 0}};
    else if (layout == "3")
        p = {{S / 2, -k3basso * S}, {0, k3alto * S}, {-S / 2, -k3basso * S}};
    else if (layout == "4")
        p = {{S / 2, -S / 2}, {S / 2, S / 2}, {-S / 2, S / 2}, {-S / 2, -S / 2}};
    else if (layout == "5")
        p = {{q, -q}, {q, q}, {-q, q}, {-q, -q}, {0, 0}};
    else if (layout == "6")
        p = sei(S);
    else if (layout == "6esag" || layout == "6esa_mod")
        p = esagono(S);
    else if (layout == "7" || layout == "7_mod")
        p = {{S / 2, -k87 * S}, {S, 0},  {S / 2, k87 * S}, {-S / 2, k87 * S},
             {-S, 0},           {-S / 2, -k87 * S}, {0, 0}};
    else if (layout == "8")
        p = {{S, -k87 * S},  {S / 2, 0},  {S, k87 * S},   {0, k87 * S},
             {-S, k87 * S},  {-S / 2, 0}, {-S, -k87 * S}, {0, -k87 * S}};
    else if (layout == "8bis")
        p = griglia8bis(S);
    else if (layout == "9")
        p = append(griglia8bis(S), {{0, 0}});
    else if (layout == "10")
        p = {{S, -h * S},   {1.5 * S, 0}, {S, h * S},  {0, h * S},  {-S, h * S},
             {-1.5 * S, 0}, {-S, -h * S}, {0, -h * S}, {S / 2, 0}, {-S / 2, 0}};
    else if (layout == "11")
        p = append(esagono(S), {{0, 0},
                                {1.5 * S, -h * S},
                                {1.5 * S, h * S},
                                {-1.5 * S, h * S},
                                {-1.5 * S, -h * S}});
    else if (layout == "12")
        p = append(sei(S), {{1.5 * S, -S},
                            {1.5 * S, 0},
                            {1.5 * S, S},
                            {-1.5 * S, S},
                            {-1.5 * S, 0},
                            {-1.5 * S, -S}});
    else if (layout == "15")
        p = append(append(griglia8bis(S), {{0, 0}}),
                   {{2 * S, -S}, {2 * S, 0}, {2 * S, S}, {-2 * S, S}, {-2 * S, 0}, {-2 * S, -S}});
    else if (layout == "16")
        p = {{S / 2, -S / 2},     {S / 2, S / 2},      {-S / 2, S / 2},
             {-S / 2, -S / 2},    {1.5 * S, -1.5 * S}, {1.5 * S, -S / 2},
             {1.5 * S, S / 2},    {1.5 * S, 1.5 * S},  {S / 2, 1.5 * S},
             {-S / 2, 1.5 * S},   {-1.5 * S, 1.5 * S}, {-1.5 * S, S / 2},
             {-1.5 * S, -S / 2},  {-1.5 * S, -1.5 * S}, {-S / 2, -1.5 * S},
             {S / 2, -1.5 * S}};
    else
        return false;
    // p is only set on this path, so a false return leaves it empty as the caller created it.
    return true;
}

// Rectangle from its half-sizes, clockwise from the lower-right corner.
std::vector<Punto> rettangolo(double X, double Y)
{
    // Clockwise when x points right and y points up.
    return {{X, -Y}, {-X, -Y}, {-X, Y}, {X, Y}};
}

// Distinct vertices of a built-in outline, clockwise from the lower-right one
// (so the polygon properties come out positive); false for any other name.
bool contorno_fisso(const std::string &layout, double S, double D, double c,
                    std::vector<Punto> &v)
{
    // r is the reach of the outline beyond a pile centre. For example, D 0.6 and c 0.25 give r
    // 0.55, so "4" with S 1.8 gets a square with a half-side of 1.45.
    const double r = D / 2 + c;
    const double q = S / 1.4142135623730951;
    if (layout == "2")
        v = rettangolo(r + S / 2, r);
    else if (layout == "3")
        v = {{t * r + S / 2, -(r + k3basso * S)},
             {-(t * r + S / 2), -(r + k3basso * S)},
             {-(r / h + S / 2), -k3basso * S},
             {-t * r, r + k3alto * S},
             {t * r, r + k3alto * S},
             {r / h + S / 2, -k3basso * S}};
    else if (layout == "4")
        v = rettangolo(r + S / 2, r + S / 2);
    else if (layout == "5")
        v = rettangolo(r + q, r + q);
    else if (layout == "6")
        v = rettangolo(r + S / 2, r + S);
    else if (layout == "6esag" || layout == "7")
        v = {{t * r + S / 2, -(r + h * S)},
             {-(t * r + S / 2), -(r + h * S)},
             {-(r / h + S), 0},
             {-(t * r + S / 2), r + h * S},
             {t * r + S / 2, r + h * S},
             {r / h + S, 0}};
    else if (layout == "6esa_mod" || layout == "7_mod") {
        // The rectangle keeps midpoints (±X, 0) as extra vertices, so these outlines have six
        // vertices like the hexagon they replace.
        const double X = r / h + S;
        const double Y = r + h * S;
        v = {{X, -Y}, {-X, -Y}, {-X, 0}, {-X, Y}, {X, Y}, {X, 0}};
    } else if (layout == "8")
        v = rettangolo(r + S, r + T * S / 2);
    else if (layout == "8bis" || layout == "9")
        v = rettangolo(r + S, r + S);
    else if (layout == "10")
        v = {{t * r + S, -(r + h * S)},
             {-(t * r + S), -(r + h * S)},
             {-(r / h + 1.5 * S), 0},
             {-(t * r + S), r + h * S},
             {t * r + S, r + h * S},
             {r / h + 1.5 * S, 0}};
    else if (layout == "11")
        v = rettangolo(r + 1.5 * S, r + T * S / 2);
    else if (layout == "12")
        v = rettangolo(r + 1.5 * S, r + S);
    else if (layout == "15")
        v = rettangolo(r + 2 * S, r + S);
    else if (layout == "16")
        v = rettangolo(r + 1.5 * S, r + 1.5 * S);
    else
        return false;
    return true;
}

double cella(const std::function<std::string(int, int)> &reader, int col, int row)
{
    // The reader takes the column first and the row second.
    return platform::toDouble(reader(col, row));
}

void pali_custom(pali_dati &pali, const CustomGrids &custom)
{
    // The count is read first, so a count below one throws before any cell is read.
    const int n = parseCount(custom.pileCount);
    if (n < 1)
        throw std::invalid_argument("La disposizione \"custom\" non ha pali: serve almeno un palo");
    pali.n = n;
    // n + 1 entries, because the piles go in elements 1 to n.
    const auto size = std::size_t(n) + 1;
    pali.x.resize(size);
    pali.y.resize(size);
    pali.diam.resize(size);
    // Row by row, as the table is read: a bad cell stops the run at that row.
    for (int i = 1; i <= n; ++i) {
        // Grid columns 1, 2 and 3 hold x, y and the pile diameter.
        pali.x[std::size_t(i)] = cella(custom.pileCell, 1, i);
        pali.y[std::size_t(i)] = cella(custom.pileCell, 2, i);
        pali.diam[std::size_t(i)] = cella(custom.pileCell, 3, i);
    }
}

// A crossing outline or one without area has no slab to weigh: its signed
// area would cancel out.
void verifica_area(const suola_dati &suola)
{
    const auto n = std::ptrdiff_t(suola.n); // rows 1 to n, without the closing repeat
    // The check is given 0-based copies of vertices 1 to n, so the indexes it reports are 0-based.
    // riga adds 1 to turn them into grid row numbers.
    const DifettoContorno d =
        difetto_contorno(std::vector<double>(suola.x.begin() + 1, suola.x.begin() + 1 + n),
                         std::vector<double>(suola.y.begin() + 1, suola.y.begin() + 1 + n));
    const std::string prefisso = "Il contorno \"custom\" della suola ";
    if (d.tipo == DifettoContorno::Tipo::area_nulla)
        throw std::invalid_argument(prefisso + "ha area nulla: i suoi vertici stanno su una retta");
    if (d.tipo == DifettoContorno::Tipo::lati_incrociati) {
        const auto riga = [](std::size_t i) { return std::to_string(i + 1); };
        throw std::invalid_argument(prefisso + "non racchiude un'area: il lato tra i vertici " +
                                    riga(d.primo.da) + " e " + riga(d.primo.a) +
                                    " tocca o incrocia il lato tra i vertici " +
                                    riga(d.secondo.da) + " e " + riga(d.secondo.a));
    }
}

void contorno_custom(suola_dati &suola, const CustomGrids &custom)
{
    // Fewer than three vertices throws before any cell is read.
    const int n = parseCount(custom.vertexCount);
    if (n < 3)
        throw std::invalid_argument(
            "Il contorno \"custom\" della suola ha meno di tre vertici: ne servono almeno tre");
    suola.n = n;
    // n + 2 entries: element 0 unused, vertices 1 to n, and the closing repeat at n+1.
    const auto size = std::size_t(n) + 2;
    suola.x.resize(size);
    suola.y.resize(size);
    for (int i = 1; i <= n; ++i) {
        suola.x[std::size_t(i)] = cella(custom.vertexCell, 1, i);
        suola.y[std::size_t(i)] = cella(custom.vertexCell, 2, i);
    }
    // Closed by the first row read again.
    suola.x[size - 1] = cella(custom.vertexCell, 1, 1);
    suola.y[size - 1] = cella(custom.vertexCell, 2, 1);
    // The check runs before the direction is fixed, because an outline with zero area or crossing
    // sides has no direction to fix.
    verifica_area(suola);

    // An outline drawn counter-clockwise would give a negative area, and with
    // it a negative cap weight. Store it clockwise whatever way it was drawn:
    // vertex 1 stays first, the others are taken in reverse.
    double A = 0, Sx = 0, Sy = 0, Ix = 0, Iy = 0, Ixy = 0;
    proprieta_poligono(suola.x, suola.y, A, Sx, Sy, Ix, Iy, Ixy);
    // Only elements 2 to n are reversed, so vertex 1 and its repeat at n+1 stay valid. For
    // example, vertices 1 2 3 4 become 1 4 3 2.
    if (A < 0) {
        std::reverse(suola.x.begin() + 2, suola.x.begin() + n + 1);
        std::reverse(suola.y.begin() + 2, suola.y.begin() + n + 1);
    }
}

} // namespace

const std::vector<std::string> &nomi_layout()
{
    // Every name pali_fissi and contorno_fisso accept, plus "custom".
    static const std::vector<std::string> names = {
        "2",    "3", "4",  "5",  "6",  "6esag", "6esa_mod", "7",  "7_mod",
        "8", "8bis", "9", "10", "11", "12",    "15",       "16", "custom"};
    return names;
}

bool layout_noto(const std::string &name)
{
    const auto &names = nomi_layout();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void disposizione_pali(DesignState &s, const std::string &layout, double i_pali,
                       const CustomGrids &custom)
{
    // For "custom", the grid gives the piles' number, positions and diameters, and i_pali is not
    // used.
    if (layout == "custom") {
        pali_custom(s.pali, custom);
        return;
    }
    std::vector<Punto> p;
    if (!pali_fissi(layout, i_pali, p))
        throw layoutSconosciuto(layout);
    // diam belongs to the custom layout and is left as it was.
    s.pali.n = int(p.size());
    // Resizing drops any entries left from a larger earlier layout, so x and y hold exactly n
    // piles.
    s.pali.x.resize(p.size() + 1);
    s.pali.y.resize(p.size() + 1);
    for (std::size_t i = 0; i < p.size(); ++i) {
        s.pali.x[i + 1] = p[i].x;
        s.pali.y[i + 1] = p[i].y;
    }
}

void contorno_suola_pali(DesignState &s, const std::string &layout, double i_pali,
                         double fi_palo, double ric_palo, const CustomGrids &custom)
{
    // A custom outline takes no account of the spacing, pile diameter or cover.
    if (layout == "custom") {
        contorno_custom(s.suola, custom);
        return;
    }
    std::vector<Punto> v;
    if (!contorno_fisso(layout, i_pali, fi_palo, ric_palo, v))
        throw layoutSconosciuto(layout);
    // Built-in outlines count the closing repeat of vertex 1.
    const std::size_t n = v.size() + 1;
    // For example, "4" has four vertices, so n is 5 and x[5] repeats x[1]. A custom outline with
    // the same four vertices would have n = 4 and its repeat at element 5.
    s.suola.n = int(n);
    s.suola.x.resize(n + 1);
    s.suola.y.resize(n + 1);
    for (std::size_t i = 0; i < v.size(); ++i) {
        s.suola.x[i + 1] = v[i].x;
        s.suola.y[i + 1] = v[i].y;
    }
    // The repeat closes the polygon, which the polygon properties and the drawing then go round.
    s.suola.x[n] = v[0].x;
    s.suola.y[n] = v[0].y;
}

} // namespace pilecap
