#pragma once

#include "platform/core/errors.h"

#include <ostream>
#include <string>

// The entities of an R12 DXF drawing, line by line, each line ending in CR LF.
// Every routine appends to `file_dxf`; the first entity follows
// dxf_intestazione (dxf_header.h), the last is followed by dxf_chiusura.
namespace dxf {

// A value that cannot be drawn (not finite), or geometry the drawing needs and
// the design state does not hold.
class GeometryError : public platform::Error {
public:
    using Error::Error;
};

// A coordinate or radius in the 24-character form CAD programs of the R12
// era wrote: sign (blank or '-'), d.dddddddddddddddd, 'E', exponent sign and
// three digits; 17 significant digits. 1.5 -> " 1.5000000000000000E+000".
std::string testo_double(double value);

void dxf_polilinea(std::ostream &file_dxf, int colore, const std::string &layer);
void dxf_vertice(std::ostream &file_dxf, double x, double y);
void dxf_fine_sequenza(std::ostream &file_dxf);
// A line type of 0 writes none.
void dxf_cerchio(std::ostream &file_dxf, double x, double y, double raggio, int colore,
                 int tipo_linea, const std::string &layer);
void dxf_chiusura(std::ostream &file_dxf);

} // namespace dxf
