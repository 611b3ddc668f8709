#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An entity's extrusion direction (group codes 210, 220, 230); the plan's
// own is (0, 0, 1).
struct Estrusione {
    double x = 0;
    double y = 0;
    double z = 1;
};

// 1 for the plan seen from above, -1 for the plan seen from below (what a
// mirror command writes), 0 for a direction out of the plan or none at all.
int verso_estrusione(const Estrusione &e);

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
    Estrusione estrusione; // circles only: a polyline's is in its header
};

// What a POLYLINE entity says of its vertices.
struct TPolilinea {
    // Bits of its flags (group code 70).
    static constexpr int flag_3d = 8; // vertices in world coordinates
    static constexpr int flag_mesh = 16;
    static constexpr int flag_polyface = 64;

    int riga = 0; // line of its POLYLINE keyword
    int flag = 0;
    Estrusione estrusione;
};

// Counted from 0, in file order.
using TPoligonoSingolo = std::vector<TVertex>;
using TPoligoni = std::vector<TPoligonoSingolo>;

// A scanner for the outline and the piles of a pile cap drawn in an R12 DXF
// file: outline vertices are the VERTEX entities of POLYLINEs, piles the
// CIRCLEs on "PALO". The file is read as pairs of lines, a group code and its
// value; an entity starts at each value of group code 0 and lasts to the next
// one. Sections, tables and blocks are not interpreted: an entity in a block
// counts as one of the drawing.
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
        // The offending value line, trimmed; of a long one only the first
        // kTestoMassimo bytes, more than any message quotes.
        std::string testo;
    };
    static constexpr std::size_t kTestoMassimo = 256;

    // Reads a file from start to end; true when it was read to its end.
    bool leggi_dxf(const std::string &nome_file);
    // The same scan over text already in memory (the file's bytes).
    bool leggi_testo(std::string_view testo);

    // Numbers in a DXF file always use '.', whatever the user's locale.
    char separatore_decimale = '.';
    const std::string layer_contorno = "P1";
    const std::string layer_pali = "PALO";
    const std::string layer_trefoli = "TREFOLI";
    int codice_gruppo = -1; // the group code read last
    TPoligoni poligoni;
    std::vector<TPolilinea> polilinee; // the header of each element of poligoni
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
    // The entity whose group codes are being read.
    enum class Entita { nessuna, polilinea, vertice, cerchio, lwpolilinea };

    void inizia_lettura();
    void inizia_entita(std::string_view tipo);
    void chiudi_entita();
    // One pair of the entity being read; false when a value that must be a
    // number is not, which ends the read.
    bool leggi_coppia(std::string_view valore);
    bool leggi_polilinea(std::string_view valore);
    bool leggi_vertice(std::string_view valore);
    bool leggi_cerchio(std::string_view valore);
    bool leggi_numero(std::string_view testo, double &valore) const;
    bool leggi_intero(std::string_view testo, int &valore) const;
    bool leggi_estrusione(std::string_view testo, Estrusione &e) const;

    int riga_corrente = 0;
    bool in_polilinea = false;
    Entita entita = Entita::nessuna;
    // The vertex or circle being read stops taking values: after its z or its
    // radius, or when its layer is not one of ours.
    bool completa = false;
    bool scartata = false; // the vertex or circle is not on our layers: the rest is skipped
    int riga_entita = 0;   // line of the keyword of the entity being read
    int flag_vertice = 0;
    Estrusione estrusione_cerchio;
    TPoligonoSingolo *lista_cerchio = nullptr; // where the circle being read went, if anywhere
    bool dopo_insunits = false; // the pair before named $INSUNITS
};

// The comparison form of a line: trimmed of characters up to code 32 at both
// ends, a to z upper-cased.
std::string dxf_trim(std::string_view riga);
std::string dxf_chiave(std::string_view riga);
