// The DXF line scanner on any bytes: no crash, hang or leak, and what it keeps
// stays consistent with the lists it fills; each outline it reads goes through
// the check the import makes of it, and the whole drawing through the
// import's judgement (blocks as model space places them, nested or placing
// each other, included).
#include "dxf/import_dxf.h"
#include "dxf/read_dxf.h"
#include "pilecap/layouts.h"
#include "pilecap/outline_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TReadDXF lettore;
    const bool letto = lettore.leggi_testo(
        std::string_view(reinterpret_cast<const char *>(data), size));
    if (letto != (lettore.interruzione.motivo == TReadDXF::Interruzione::Motivo::nessuno))
        std::abort();
    for (const TVertex &c : lettore.cerchi_pali)
        if (c.cod8 != 8)
            std::abort(); // a circle enters the pile list only by its layer line
    // Every line the import may name lies within what was read.
    const int ultima = lettore.ultima_riga;
    const auto dentro = [ultima](int riga) { return riga >= 1 && riga <= ultima; };
    for (const TVertex &c : lettore.cerchi_pali)
        if (!dentro(c.riga))
            std::abort();
    for (const TPoligonoSingolo &p : lettore.poligoni)
        for (const TVertex &v : p)
            if (!dentro(v.riga))
                std::abort();
    // Each polyline has its header, named by a line before its first vertex.
    if (lettore.polilinee.size() != lettore.poligoni.size())
        std::abort();
    for (std::size_t k = 0; k < lettore.poligoni.size(); ++k) {
        const int riga = lettore.polilinee[k].riga;
        if (!dentro(riga) ||
            (!lettore.poligoni[k].empty() && lettore.poligoni[k].front().riga <= riga))
            std::abort();
        std::vector<double> x, y;
        for (const TVertex &v : lettore.poligoni[k]) {
            x.push_back(v.x);
            y.push_back(v.y);
        }
        // The edges it names are edges of the outline.
        const pilecap::DifettoContorno d = pilecap::difetto_contorno(x, y);
        for (const pilecap::DifettoContorno::Lato &l : {d.primo, d.secondo})
            if (d.tipo == pilecap::DifettoContorno::Tipo::lati_incrociati &&
                (l.da >= x.size() || l.a >= x.size()))
                std::abort();
    }
    // A refused value is kept short, whatever the file holds.
    if (lettore.interruzione.testo.size() > TReadDXF::kTestoMassimo)
        std::abort();
    if ((lettore.riga_eof && lettore.riga_eof != ultima) ||
        (lettore.riga_insunits && !dentro(lettore.riga_insunits)) ||
        (lettore.riga_lwpolilinea && !dentro(lettore.riga_lwpolilinea)))
        std::abort();
    // What a block holds stands after its block's keyword, in file order
    // with the blocks; model space's inserts and paper space's entities stand
    // in what was read.
    int dopo = 0;
    for (const TReadDXF::Blocco &b : lettore.blocchi) {
        if (!dentro(b.riga) || b.riga <= dopo)
            std::abort();
        for (const TReadDXF::EntitaInBlocco *e :
             {&b.palo, &b.contorno, &b.palo_layer0, &b.contorno_layer0})
            if (e->riga && (!dentro(e->riga) || e->riga <= b.riga))
                std::abort();
        for (const TReadDXF::Inserimento &i : b.inserimenti)
            if (!dentro(i.riga) || i.riga <= b.riga)
                std::abort();
        dopo = b.riga;
    }
    for (const auto *inserimenti : {&lettore.inserimenti, &lettore.inserimenti_carta})
        for (const TReadDXF::Inserimento &i : *inserimenti)
            if (!dentro(i.riga))
                std::abort();
    if ((lettore.riga_palo_carta && !dentro(lettore.riga_palo_carta)) ||
        (lettore.riga_contorno_carta && !dentro(lettore.riga_contorno_carta)))
        std::abort();
    // Imported: an outline and piles; refused: nothing.
    const dxf::ImportDXF esito = dxf::esito_dxf(lettore, "fuzz.dxf");
    if (esito.rifiuto.empty() ? (esito.contorno.empty() || esito.pali.empty())
                              : (!esito.contorno.empty() || !esito.pali.empty()))
        std::abort();
    // An outline with its arcs followed is within the run's limit, every
    // point a number, and no point where the one before it is.
    const std::vector<dxf::Punto> &c = esito.contorno;
    if (c.size() > std::size_t(pilecap::kMaxVerticiCustom))
        std::abort();
    for (std::size_t k = 0; k < c.size(); ++k) {
        const dxf::Punto &prima = c[(k + c.size() - 1) % c.size()];
        if (!std::isfinite(c[k].x) || !std::isfinite(c[k].y) ||
            (c.size() > 1 && c[k].x == prima.x && c[k].y == prima.y))
            std::abort();
    }
    return 0;
}
