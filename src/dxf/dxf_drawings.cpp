/*
 * Builds DXF drawings of a pile cap or a shallow footing from outline arrays. Every index a
 * drawing will read is checked first, with a GeometryError naming what is incomplete. Each drawing
 * is assembled in a string stream through the writer helpers: header, polylines or circles, then
 * closing. It is then copied to the caller's stream in one write.
 */
#include "dxf/dxf_drawings.h"

#include "dxf/dxf_header.h"
#include "dxf/dxf_writer.h"

#include <sstream>

namespace dxf {

namespace {

void richiedi(bool presente, const char *cosa)
{
    if (!presente)
        throw GeometryError(cosa);
}

// True when index ultimo exists. A negative index counts as absent instead of converting to a huge
// size_t.
bool contiene(const std::vector<double> &a, int ultimo)
{
    return ultimo >= 0 && a.size() > std::size_t(ultimo);
}

void rettangolo(std::ostream &out, int colore, const std::vector<double> &x,
                const std::vector<double> &y)
{
    dxf_polilinea(out, colore, "P1");
    // Reads vertices 1..4 and then 1 again, so slot 4 is the highest index the callers need to
    // check.
    for (int k : {1, 2, 3, 4, 1})
        dxf_vertice(out, x[std::size_t(k)], y[std::size_t(k)]);
    dxf_fine_sequenza(out);
}

} // namespace

void disegno_plinto_pali(std::ostream &file_dxf, const suola_dati &suola, const pali_dati &pali,
                         bool custom, double fi_palo)
{
    // A fixed layout stores vertex 1 again at n, so n - 1 drops the repeat. Example: a four-sided
    // cap stored with n 5 draws 4 vertices.
    const int vertici = custom ? suola.n : suola.n - 1;
    richiedi(vertici >= 1 && contiene(suola.x, vertici) && contiene(suola.y, vertici),
             "Il contorno della suola non è completo.");
    // pali.n 0 passes when the arrays hold element 0, and the drawing then has no piles.
    richiedi(pali.n >= 0 && contiene(pali.x, pali.n) && contiene(pali.y, pali.n) &&
                 (!custom || contiene(pali.diam, pali.n)),
             "I pali del plinto non sono completi.");

    // Built whole first: a value that cannot be written stops before any byte.
    std::ostringstream out;
    dxf_intestazione(out);
    dxf_polilinea(out, 1, "P1");
    for (int i = 1; i <= vertici; ++i)
        dxf_vertice(out, suola.x[std::size_t(i)], suola.y[std::size_t(i)]);
    dxf_fine_sequenza(out);
    for (int i = 1; i <= pali.n; ++i) {
        const auto k = std::size_t(i);
        if (custom)
            dxf_cerchio(out, pali.x[k], pali.y[k], pali.diam[k] * 0.5, 3, 0, "PALO");
        else
            dxf_cerchio(out, pali.x[k], pali.y[k], fi_palo * 0.5, 2, 0, "PALO");
    }
    dxf_chiusura(out);
    file_dxf << out.str();
}

void disegno_plinto_superficiale(std::ostream &file_dxf, const suola_dati &suola,
                                 const pilastro_dati &pilastro, const pilastro_dati *pilastro2)
{
    richiedi(contiene(suola.x, 4) && contiene(suola.y, 4),
             "Il contorno della suola non è completo.");
    richiedi(contiene(pilastro.x, 4) && contiene(pilastro.y, 4),
             "Il contorno del pilastro non è completo.");
    // A null pilastro2 skips both this check and the third rectangle.
    richiedi(!pilastro2 || (contiene(pilastro2->x, 4) && contiene(pilastro2->y, 4)),
             "Il contorno del pilastro 2 non è completo.");

    std::ostringstream out;
    dxf_intestazione(out);
    rettangolo(out, 7, suola.x, suola.y);
    rettangolo(out, 2, pilastro.x, pilastro.y);
    if (pilastro2)
        rettangolo(out, 3, pilastro2->x, pilastro2->y);
    dxf_chiusura(out);
    file_dxf << out.str();
}

} // namespace dxf
