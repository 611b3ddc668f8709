#pragma once

#include <cstddef>
#include <initializer_list>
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
// one, and is judged whole when it ends, whatever the order of its group
// codes. Of a group code that an entity repeats, the last value counts (as
// CAD libraries such as dxflib take it). Sections and tables are not
// interpreted; the entities of a block definition (BLOCK to ENDBLK) are not
// the drawing's and are not read: the first one on the outline's or the
// piles' layer is noted, for the import to refuse (blocks are not inserted).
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

    // An entity of ours that stands in a block definition: a CIRCLE on the
    // piles' layer, a POLYLINE or a VERTEX on the outline's.
    struct EntitaInBlocco {
        enum class Tipo { cerchio, polilinea, vertice };
        Tipo tipo = Tipo::cerchio;
        int riga = 0;        // line of its keyword; 0: there is none
        std::string blocco;  // the block's name (group code 2 of BLOCK), trimmed, kept short
        int riga_blocco = 0; // line of the BLOCK keyword
    };
    EntitaInBlocco in_blocco; // the first in the file

    // A block inserted on the piles' or the outline's layer: in CAD its
    // entities on layer 0 take that layer, so it draws piles or an outline
    // where the reader, which inserts no block, sees nothing.
    struct Inserimento {
        int riga = 0;       // line of its INSERT keyword; 0: there is none
        std::string blocco; // group code 2, trimmed, kept short
        std::string layer;  // as written
    };
    Inserimento inserimento; // the first in the file

private:
    // The entity whose group codes are being read.
    enum class Entita { nessuna, blocco, polilinea, vertice, cerchio, lwpolilinea, inserimento };
    // The group codes an entity is judged by.
    enum Codice { c2, c8, c10, c20, c30, c40, c70, c210, c220, c230, numero_codici };
    // The last value of one of them in the entity being read: a view into the
    // text being scanned, and its line (0: the entity has none).
    struct Valore {
        std::string_view testo;
        int riga = 0;
    };

    void inizia_lettura();
    // One pair: a group code 0 ends the entity being read and starts the
    // next; any other is kept for the judgement. False when the read stops.
    bool leggi_coppia(std::string_view valore);
    void inizia_entita(std::string_view tipo);
    // Judges the entity read whole; false when a value it needs as a number
    // is not one, which ends the read (`interruzione` names its line).
    bool chiudi_entita();
    void chiudi_polilinea();
    bool chiudi_vertice();
    bool chiudi_cerchio();
    void apri_blocco(bool aperto);
    // Of the entity's own layer (the last group code 8).
    bool sul_layer(std::string_view layer) const;
    // Every value of `codici` the entity has is a number (an integer for
    // code 70); else the stop is named at the first bad value in the file.
    bool numeri(std::initializer_list<Codice> codici);
    // The value of `codice`, read as a number (its presence and form were
    // checked by numeri).
    bool numero(Codice codice, double &valore) const;
    void estrusione(Estrusione &e) const;
    // The layer and the coordinates of a vertex or a circle on our layers.
    void leggi_punto(TVertex &v) const;
    void segna_in_blocco(EntitaInBlocco::Tipo tipo);
    bool leggi_numero(std::string_view testo, double &valore) const;
    bool leggi_intero(std::string_view testo, int &valore) const;

    int riga_corrente = 0;
    bool in_polilinea = false;
    Entita entita = Entita::nessuna;
    int riga_entita = 0; // line of the keyword of the entity being read
    Valore valori[numero_codici];
    // Inside a block definition, from its BLOCK to its ENDBLK (or the end of
    // its section).
    bool dentro_blocco = false;
    std::string nome_blocco;
    int riga_blocco = 0;
    bool dopo_insunits = false; // the pair before named $INSUNITS
};

// The comparison form of a line: trimmed of characters up to code 32 at both
// ends, a to z upper-cased.
std::string dxf_trim(std::string_view riga);
std::string dxf_chiave(std::string_view riga);
