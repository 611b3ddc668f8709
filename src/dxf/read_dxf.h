#pragma once

#include <string>
#include <string_view>
#include <vector>

// One polyline vertex or one circle, as read. A codNN field is NN once the
// value of group code NN was read, else 0.
struct TVertex {
    int cod8 = 0;
    std::string layer; // trimmed, case as in the file
    int cod10 = 0;
    double x = 0;
    int cod20 = 0;
    double y = 0;
    int cod30 = 0;
    double z = 0;
    int cod40 = 0;
    double raggio = 0; // circles only
    int riga = 0;      // line of its VERTEX or CIRCLE keyword, counted from 1
};

// Counted from 0, in file order.
using TPoligonoSingolo = std::vector<TVertex>;
using TPoligoni = std::vector<TPoligonoSingolo>;

// A line scanner for the outline and the piles of a pile cap drawn in an R12
// DXF file: outline vertices are the VERTEX entities of POLYLINEs, piles the
// CIRCLEs on "PALO". It looks for a few keywords and group codes anywhere and
// leans on DXF's alternation of group-code and value lines inside an entity;
// sections, tables and blocks are not interpreted.
class TReadDXF {
public:
    TReadDXF();
    virtual ~TReadDXF();
    TReadDXF(const TReadDXF &) = delete;
    TReadDXF &operator=(const TReadDXF &) = delete;

    // Why the last read stopped early, for the import to tell the user.
    struct Interruzione {
        enum class Motivo { nessuno, file_non_aperto, dxf_binario, valore_non_numerico };
        Motivo motivo = Motivo::nessuno;
        int riga = 0;      // counted from 1
        std::string testo; // the offending value line, trimmed
    };

    // Reads a file from start to end; true when it was read to its end.
    bool leggi_dxf(const std::string &nome_file);
    // The same scan over text already in memory (the file's bytes).
    bool leggi_testo(std::string_view testo);

    // Numbers in a DXF file always use '.', whatever the user's locale.
    char separatore_decimale = '.';
    const std::string layer_contorno = "P1";
    const std::string layer_pali = "PALO";
    const std::string layer_trefoli = "TREFOLI";
    int codice_gruppo = -1;
    int conta_vertice = -1;
    int conta_cerchio = -1;
    int stato_cerchio = 0; // 0 none, 1 cerchi_pali, 2 cerchi_trefoli
    TPoligoni poligoni;
    TPoligonoSingolo cerchi_pali;
    TPoligonoSingolo cerchi_trefoli; // kept across reads
    Interruzione interruzione;

    // What the import needs beyond the entities, all of the last read.
    int ultima_riga = 0; // the last line that is not blank, 0 for none
    int riga_eof = 0;    // the closing "EOF" line, 0 when the file does not end on one
    std::string insunits; // the value of the header variable $INSUNITS, trimmed; empty if absent
    int riga_insunits = 0;
    int riga_lwpolilinea = 0; // first LWPOLYLINE on the outline layer, 0 if none

private:
    void inizia_lettura();
    // Header variable and lightweight polylines, watched on every line.
    void osserva(const std::string &t);
    // One line inside, respectively outside, a polyline; false when a value
    // is not a number, which ends the read.
    bool leggi_vertice(const std::string &riga);
    bool leggi_cerchio(const std::string &riga);
    bool leggi_numero(const std::string &testo, double &valore) const;

    int riga_corrente = 0;
    int riga_cerchio = 0;  // line of the CIRCLE keyword being read
    std::string precedente; // the line before, in comparison form
    int attesa_insunits = 0; // 1: its group code comes next, 2: its value
    int conta_lw = -1;       // lines since an LWPOLYLINE keyword, -1 outside one
    int codice_lw = -1;
    int riga_lw = 0;
};

// The comparison form of a line: trimmed of characters up to code 32 at both
// ends, a to z upper-cased.
std::string dxf_trim(std::string_view riga);
std::string dxf_chiave(std::string_view riga);
