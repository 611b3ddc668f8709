#pragma once

#include "dxf/read_dxf.h"

#include <string>
#include <vector>

// The import's rules: which outline and which piles a drawing gives a custom
// pile cap, or why it gives none. Plain code: the window only asks for the
// file, calls importa_dxf and fills its grids or shows the reason.
namespace dxf {

struct Punto {
    double x = 0;
    double y = 0;
};

struct Palo {
    double x = 0;
    double y = 0;
    double diametro = 0; // twice the circle's radius
};

struct ImportDXF {
    // The outline as it comes in: its corners in file order, a point drawn
    // twice once (the closing repeat is the grid's, not the drawing's), and
    // along each arc the points that keep its sides within a millimetre of
    // it; the piles in file order.
    std::vector<Punto> contorno;
    std::vector<Palo> pali;
    // Why the drawing gives no pile cap, for the user (UTF-8), naming the
    // lines of the file it speaks of; empty when it was imported. When it is
    // not empty, contorno and pali are empty.
    std::string rifiuto;
};

// Reads the file `percorso` (a name in the file system's encoding) with
// `lettore` and judges it. `nome` is the file's name as the user sees it,
// quoted in the messages.
ImportDXF importa_dxf(TReadDXF &lettore, const std::string &percorso, const std::string &nome);

// The judgement alone, over what `lettore` holds from its last read.
ImportDXF esito_dxf(const TReadDXF &lettore, const std::string &nome);

} // namespace dxf
