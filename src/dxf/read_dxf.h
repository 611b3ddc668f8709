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
    // Vertices only (group code 42): the side to the next vertex is an arc
    // whose included angle is four times its arctangent, counterclockwise
    // when positive, as the plan shows it (a mirrored polyline's turned).
    double bulge = 0;
    int riga = 0;      // line of its VERTEX or CIRCLE keyword, counted from 1
    Estrusione estrusione; // circles only: a polyline's is in its header
};

// What a POLYLINE entity says of its vertices.
struct TPolilinea {
    // Bits of its flags (group code 70).
    static constexpr int flag_chiusa = 1; // a side from the last vertex to the first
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
// value, up to the first EOF; an entity starts at each value of group code 0
// and lasts to the next one, and is judged whole when it ends, whatever the
// order of its group codes. Of a group code that an entity repeats, the last
// value counts (as CAD libraries such as dxflib take it). Sections and tables
// are not interpreted. The lists hold model space, the plan: entities of
// paper space (group code 67 = 1, or the blocks of layouts, *Paper_Space...)
// and of block definitions are not the plan's. Of a block definition the
// scanner notes what the import needs to judge it where the drawing places
// it (blocks are not inserted); a dimension's block (*D...) is its own
// drawing of arrows and texts and is not noted.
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
    // A block's entities on this layer take the layer of the INSERT placing it.
    const std::string layer_0 = "0";
    int codice_gruppo = -1; // the group code read last
    TPoligoni poligoni;
    std::vector<TPolilinea> polilinee; // the header of each element of poligoni
    TPoligonoSingolo cerchi_pali;
    TPoligonoSingolo cerchi_trefoli; // kept across reads
    Interruzione interruzione;

    // What the import needs beyond the entities, all of the last read.
    int ultima_riga = 0; // the last line read that is not blank, 0 for none
    int riga_eof = 0;    // the "EOF" line the drawing ends at, 0 when it has none
    std::string insunits; // the value of the header variable $INSUNITS, trimmed; empty if absent
    int riga_insunits = 0;
    int riga_lwpolilinea = 0; // first LWPOLYLINE on the outline layer, 0 if none

    // An entity of ours that a block definition holds: where the drawing
    // places the block, CAD shows a pile or (part of) the outline there.
    struct EntitaInBlocco {
        enum class Tipo { cerchio, polilinea, vertice, lwpolilinea };
        Tipo tipo = Tipo::cerchio;
        int riga = 0; // line of its keyword; 0: there is none
    };

    // An INSERT (also an array of inserts, which DXF writes as an INSERT
    // with row and column counts): it places a block, whose entities on
    // layer 0 take the INSERT's layer in CAD.
    struct Inserimento {
        int riga = 0;       // line of its INSERT keyword
        std::string blocco; // group code 2, trimmed
        std::string layer;  // group code 8, trimmed
    };

    // A block definition, as far as the import judges it.
    struct Blocco {
        std::string nome; // group code 2 of BLOCK, trimmed
        int riga = 0;     // line of its BLOCK keyword
        // The first entity of each kind it holds: a CIRCLE on the piles'
        // layer, a POLYLINE, VERTEX or LWPOLYLINE on the outline's, and the same on
        // layer 0, which are piles or the outline where an INSERT on PALO or
        // P1 places the block.
        EntitaInBlocco palo, contorno, palo_layer0, contorno_layer0;
        std::vector<Inserimento> inserimenti; // the blocks it places, in file order
    };
    std::vector<Blocco> blocchi;          // in file order; not layouts nor dimensions
    std::vector<Inserimento> inserimenti; // the INSERTs of model space, in file order

    // What paper space holds of ours: the first CIRCLE on PALO and the first
    // POLYLINE on P1 (or with a vertex on P1), by their keyword line; 0: none.
    int riga_palo_carta = 0;
    int riga_contorno_carta = 0;
    // The INSERTs of paper space, in file order: the blocks they place may
    // draw the piles or the outline on a sheet.
    std::vector<Inserimento> inserimenti_carta;

private:
    // The entity whose group codes are being read.
    enum class Entita { nessuna, blocco, polilinea, vertice, cerchio, lwpolilinea, inserimento };
    // Where an entity stands: in the plan, in a block definition (the last
    // of `blocchi`), on a sheet, or in a dimension's own block.
    enum class Luogo { modello, blocco, carta, quota };
    // The group codes an entity is judged by.
    enum Codice { c2, c8, c10, c20, c30, c40, c42, c67, c70, c210, c220, c230, numero_codici };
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
    bool chiudi_polilinea();
    // A polyline or a vertex outside the plan (where its polyline stands) is
    // noted where the import needs it; true then, false in the plan.
    bool contorno_fuori_pianta(EntitaInBlocco::Tipo tipo);
    bool chiudi_vertice();
    bool chiudi_cerchio();
    void chiudi_inserimento();
    void apri_blocco(bool aperto);
    void chiudi_blocco();
    // Where the entity being judged stands, by its block or its group code
    // 67; a vertex stands where its polyline does (`luogo_polilinea`).
    Luogo luogo() const;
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
    // Notes an entity of a block definition as the first of its kind there:
    // on the outline's layer in `contorno`, on layer 0 in `layer0`.
    void segna_in_blocco(EntitaInBlocco &primo, EntitaInBlocco::Tipo tipo);
    void segna_contorno_in_blocco(EntitaInBlocco::Tipo tipo);
    bool leggi_numero(std::string_view testo, double &valore) const;
    bool leggi_intero(std::string_view testo, int &valore) const;

    int riga_corrente = 0;
    bool in_polilinea = false;
    Entita entita = Entita::nessuna;
    int riga_entita = 0; // line of the keyword of the entity being read
    Valore valori[numero_codici];
    // Inside a block definition, from its BLOCK to its ENDBLK (or the end of
    // its section), and what kind of block it is.
    bool dentro_blocco = false;
    Luogo luogo_blocco = Luogo::blocco;
    // The polyline whose vertices are being read.
    Luogo luogo_polilinea = Luogo::modello;
    int riga_polilinea = 0;
    bool dopo_insunits = false; // the pair before named $INSUNITS
};

// The comparison form of a line: trimmed of characters up to code 32 at both
// ends, a to z upper-cased.
std::string dxf_trim(std::string_view riga);
std::string dxf_chiave(std::string_view riga);
