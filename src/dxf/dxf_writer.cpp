/*
 * Writes DXF entities as raw CR LF text lines, with each routine spelling out its group codes and
 * values directly. Every routine ends on a group code 0 line so the next one starts with its
 * entity type name. A polyline is dxf_polilinea, then one dxf_vertice per vertex, then
 * dxf_fine_sequenza. dxf_cerchio stands alone, and dxf_chiusura ends ENTITIES and the file.
 * Coordinates pass through testo_double, which throws GeometryError on a non-finite value before
 * any line of that entity is written.
 */
#include "dxf/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dxf {

namespace {

void riga(std::ostream &out, const std::string &testo)
{
    out << testo << "\r\n";
}

} // namespace

std::string testo_double(double value)
{
    if (!std::isfinite(value))
        throw GeometryError("Valore non finito nel disegno DXF");
    if (value == 0)
        value = 0; // -0 is written as 0
    char buffer[64];
    // Precision 16 in scientific form gives 17 significant digits; 64 bytes hold the longest such
    // text.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    const std::string text(buffer, result.ptr); // "-1.2345678901234567e+05"
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    const std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    // Parses the signed exponent after 'e', e.g. "+05" -> 5.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = std::to_string(std::abs(exponent));
    // Pads to three digits, e.g. 5 -> "005"; a double's exponent never exceeds three digits, so
    // nothing is cut.
    digits.insert(0, 3 - std::min<std::size_t>(digits.size(), 3), '0');
    // A positive value gets a leading blank, keeping every result 24 characters wide, e.g. 1.5 ->
    // " 1.5000000000000000E+000".
    return std::string(negative ? "-" : " ") + mantissa + 'E' + (exponent < 0 ? '-' : '+') + digits;
}

// Writes the polyline's layer, colour, code 66 = 1 and a 0.0 elevation point, leaving the next
// line for dxf_vertice's "VERTEX".
void dxf_polilinea(std::ostream &file_dxf, int colore, const std::string &layer)
{
    for (const std::string &testo : {std::string("POLYLINE"), std::string("  8"), layer,
                                     std::string("62"), std::to_string(colore), std::string("66"),
                                     std::string("1"), std::string("10"), std::string("0.0"),
                                     std::string("20"), std::string("0.0"), std::string("30"),
                                     std::string("0.0"), std::string("0")})
        riga(file_dxf, testo);
}

// Every vertex lies on "P1" in red, whatever its polyline's layer and colour.
void dxf_vertice(std::ostream &file_dxf, double x, double y)
{
    // Both coordinates are formatted before any output, so a throw leaves no partial VERTEX in the
    // stream.
    const std::string tx = testo_double(x);
    const std::string ty = testo_double(y);
    for (const std::string &testo : {std::string("VERTEX"), std::string("  8"), std::string("P1"),
                                     std::string("62"), std::string("  1"), std::string("10"), tx,
                                     std::string("20"), ty, std::string("30"), std::string("0.00"),
                                     std::string("0")})
        riga(file_dxf, testo);
}

void dxf_fine_sequenza(std::ostream &file_dxf)
{
    riga(file_dxf, "SEQEND");
    riga(file_dxf, "  0");
}

void dxf_cerchio(std::ostream &file_dxf, double x, double y, double raggio, int colore,
                 int tipo_linea, const std::string &layer)
{
    const std::string tx = testo_double(x);
    const std::string ty = testo_double(y);
    const std::string tr = testo_double(raggio);
    riga(file_dxf, "CIRCLE");
    riga(file_dxf, "  8");
    riga(file_dxf, layer);
    // A line type of 0 omits code 6; any other number is written as the line type's value.
    if (tipo_linea != 0) {
        riga(file_dxf, "  6");
        riga(file_dxf, std::to_string(tipo_linea));
    }
    // The colour is prefixed with four blanks rather than right-aligned, e.g. 7 -> "    7".
    for (const std::string &testo : {std::string("62"), "    " + std::to_string(colore),
                                     std::string("10"), tx, std::string("20"), ty,
                                     std::string("30"), std::string("0"), std::string("40"), tr,
                                     std::string("  0")})
        riga(file_dxf, testo);
}

// Completes the group code 0 left by the last entity with ENDSEC, closing the ENTITIES section
// that dxf_intestazione opened.
void dxf_chiusura(std::ostream &file_dxf)
{
    riga(file_dxf, "ENDSEC");
    riga(file_dxf, "  0");
    riga(file_dxf, "EOF");
}

} // namespace dxf
