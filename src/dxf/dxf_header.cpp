/*
 * Writes the fixed opening of a DXF drawing as text. It emits a HEADER section from the variabili
 * table, then a TABLES section holding one viewport, the tipi_linea line types, one layer, one
 * style, one application and empty VIEW, UCS and DIMSTYLE tables, then an empty BLOCKS section and
 * the start of ENTITIES. Blocco wraps the caller's stream and writes each group code and value as
 * two CR LF lines. Its coppie and parole expand the compact blank-separated "code=value" strings
 * used by the tables. The stream is left right after a bare group code 0, which the first entity's
 * type name must complete.
 */
#include "dxf/dxf_header.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

namespace {

// Header variables sharing the same values: names separated by blanks, values
// as "code=value" separated by blanks ("1=" is an empty value).
struct Variabili {
    // Each blank-separated name gets its own code-9 line followed by the whole valori list, so
    // "$ORTHOMODE $REGENMODE $FILLMODE" writes three variables, each with 70=1.
    const char *nomi;
    // Parsed by Blocco::coppie, which splits each token at its first '='; a value therefore cannot
    // contain a blank, and "1=" writes an empty value line.
    const char *valori;
};

// Variables are written in the order of these rows, and within a row in the order of their names.
constexpr Variabili variabili[] = {
    {"$ACADVER", "1=AC1009"},
    {"$INSBASE", "10=0.0 20=0.0 30=0.0"},
    {"$EXTMIN", "10=1.0 20=8.0 30=0.0"},
    {"$EXTMAX", "10=23.0 20=28.0 30=0.0"},
    {"$LIMMIN", "10=0.0 20=0.0"},
    {"$LIMMAX", "10=30.0 20=20.0"},
    {"$ORTHOMODE $REGENMODE $FILLMODE", "70=1"},
    {"$QTEXTMODE", "70=0"},
    {"$MIRRTEXT", "70=1"},
    {"$DRAGMODE", "70=2"},
    {"$LTSCALE", "40=1.0"},
    {"$OSMODE", "70=0"},
    {"$ATTMODE", "70=1"},
    {"$TEXTSIZE", "40=0.2"},
    {"$TRACEWID", "40=0.05"},
    {"$TEXTSTYLE", "7=STANDARD"},
    {"$CLAYER", "8=0"},
    {"$CELTYPE", "6=BYLAYER"},
    {"$CECOLOR", "62=256"},
    {"$DIMSCALE", "40=1.0"},
    {"$DIMASZ", "40=0.18"},
    {"$DIMEXO", "40=0.0625"},
    {"$DIMDLI", "40=0.38"},
    {"$DIMRND $DIMDLE", "40=0.0"},
    {"$DIMEXE", "40=0.18"},
    {"$DIMTP $DIMTM", "40=0.0"},
    {"$DIMTXT", "40=0.18"},
    {"$DIMCEN", "40=0.09"},
    {"$DIMTSZ", "40=0.0"},
    {"$DIMTOL $DIMLIM $DIMTIH", "70=0"},
    {"$DIMTOH", "70=1"},
    {"$DIMSE1 $DIMSE2", "70=0"},
    {"$DIMTAD", "70=1"},
    {"$DIMZIN", "70=0"},
    {"$DIMBLK", "1="},
    {"$DIMASO $DIMSHO", "70=1"},
    {"$DIMPOST $DIMAPOST", "1="},
    {"$DIMALT", "70=0"},
    {"$DIMALTD", "70=2"},
    {"$DIMALTF", "40=25.4"},
    {"$DIMLFAC", "40=1.0"},
    {"$DIMTOFL", "70=0"},
    {"$DIMTVP", "40=0.0"},
    {"$DIMTIX $DIMSOXD $DIMSAH", "70=0"},
    {"$DIMBLK1 $DIMBLK2", "1="},
    {"$DIMSTYLE", "2=*UNNAMED"},
    {"$DIMCLRD $DIMCLRE $DIMCLRT", "70=0"},
    {"$DIMTFAC", "40=1.0"},
    {"$DIMGAP", "40=0.09"},
    {"$LUNITS $LUPREC", "70=2"},
    {"$SKETCHINC", "40=0.1"},
    {"$FILLETRAD", "40=0.0"},
    {"$AUNITS $AUPREC", "70=0"},
    {"$MENU", "1=acad"},
    {"$ELEVATION $PELEVATION $THICKNESS", "40=0.0"},
    {"$LIMCHECK", "70=0"},
    {"$BLIPMODE", "70=1"},
    {"$CHAMFERA $CHAMFERB", "40=0.0"},
    {"$SKPOLY", "70=0"},
    {"$TDCREATE $TDUPDATE", "40=2450309.975563773"},
    {"$TDINDWG $TDUSRTIMER", "40=0.0000000000"},
    {"$USRTIMER", "70=1"},
    {"$ANGBASE", "50=0.0"},
    {"$ANGDIR $PDMODE", "70=0"},
    {"$PDSIZE $PLINEWID", "40=0.0"},
    {"$COORDS", "70=2"},
    {"$SPLFRAME", "70=0"},
    {"$SPLINETYPE", "70=6"},
    {"$SPLINESEGS", "70=8"},
    {"$ATTDIA", "70=0"},
    {"$ATTREQ", "70=1"},
    {"$HANDLING", "70=0"},
    {"$HANDSEED", "5=0"},
    {"$SURFTAB1 $SURFTAB2 $SURFTYPE $SURFU $SURFV", "70=6"},
    {"$UCSNAME", "2="},
    {"$UCSORG", "10=0.0 20=0.0 30=0.0"},
    {"$UCSXDIR", "10=1.0 20=0.0 30=0.0"},
    {"$UCSYDIR", "10=0.0 20=1.0 30=0.0"},
    {"$PUCSNAME", "2="},
    {"$PUCSORG", "10=0.0 20=0.0 30=0.0"},
    {"$PUCSXDIR", "10=1.0 20=0.0 30=0.0"},
    {"$PUCSYDIR", "10=0.0 20=1.0 30=0.0"},
    {"$USERI1 $USERI2 $USERI3 $USERI4 $USERI5", "70=0"},
    {"$USERR1 $USERR2 $USERR3 $USERR4 $USERR5", "40=0.0"},
    {"$WORLDVIEW", "70=1"},
    {"$SHADEDGE", "70=3"},
    {"$SHADEDIF", "70=70"},
    {"$TILEMODE", "70=1"},
    {"$MAXACTVP", "70=16"},
    {"$PINSBASE", "10=0.0 20=0.0 30=0.0"},
    {"$PLIMCHECK", "70=0"},
    {"$PEXTMIN", "10=1.0000E+20 20=1.0000E+20 30=1.0000E+20"},
    {"$PEXTMAX", "10=-1.0000E+20 20=-1.0000E+20 30=-1.0000E+20"},
    {"$PLIMMIN", "10=0.0 20=0.0"},
    {"$PLIMMAX", "10=12.0 20=9.0"},
    {"$UNITMODE $VISRETAIN $PLINEGEN", "70=0"},
    {"$PSLTSCALE", "70=1"},
    {"$TREEDEPTH", "70=3020"},
    {"$DWGCODEPAGE", "3=ascii"},
};

// One LTYPE table entry; dxf_intestazione writes its fields in the order declared.
struct TipoLinea {
    const char *nome;
    const char *descrizione; // its blanks belong to the pattern's picture
    // Written as code 73; in every row it equals the number of tokens in trattini, e.g. BORDER has
    // 6 and six values, CONTINUOUS has 0 and an empty string.
    int elementi;
    // Code 40, kept as text so it is written exactly as given; in every row it is the sum of the
    // absolute trattini values, e.g. DASHED 0.5 + 0.25 = 0.75.
    const char *lunghezza;
    const char *trattini; // the 49 values, separated by blanks
};

// These 25 rows match the entry count that dxf_intestazione passes to tabella for LTYPE; adding or
// removing a row means changing that count as well.
constexpr TipoLinea tipi_linea[] = {
    {"CONTINUOUS", "Solid line", 0, "0.0", ""},
    {"BORDER", "__ __ . __ __ . __ __ . __ __ . __ __ . __ __ .", 6, "1.75",
     "0.5 -0.25 0.5 -0.25 0.0 -0.25"},
    {"BORDER2", "__.__.__.__.__.__.__.__.__.__.__.__.__.__.__.__", 6, "0.875",
     "0.25 -0.125 0.25 -0.125 0.0 -0.125"},
    {"BORDERX2", "____  ____  .  ____  ____  .  ____  ____  .  __", 6, "3.5",
     "1.0 -0.5 1.0 -0.5 0.0 -0.5"},
    {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____ ", 4, "2.0",
     "1.25 -0.25 0.25 -0.25"},
    {"CENTER2", "___ _ ___ _ ___ _ ___ _ ___ _ ___ _ ___ _ ___ _", 4, "1.125",
     "0.75 -0.125 0.125 -0.125"},
    {"CENTERX2", "________  __  ________  __  ________  __  _____", 4, "4.0",
     "2.5 -0.5 0.5 -0.5"},
    {"DASHDOT", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", 4, "1.0",
     "0.5 -0.25 0.0 -0.25"},
    {"DASHDOT2", "_._._._._._._._._._._._._._._._._._._._._._._._", 4, "0.5",
     "0.25 -0.125 0.0 -0.125"},
    {"DASHDOTX2", "____  .  ____  .  ____  .  ____  .  ____  .  __", 4, "2.0",
     "1.0 -0.5 0.0 -0.5"},
    {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", 2, "0.75", "0.5 -0.25"},
    {"DASHED2", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", 2, "0.375", "0.25 -0.125"},
    {"DASHEDX2", "____  ____  ____  ____  ____  ____  ____  ____ ", 2, "1.5", "1.0 -0.5"},
    {"DIVIDE", "____ . . ____ . . ____ . . ____ . . ____ . . __", 6, "1.25",
     "0.5 -0.25 0.0 -0.25 0.0 -0.25"},
    {"DIVIDE2", "__..__..__..__..__..__..__..__..__..__..__..__.", 6, "0.625",
     "0.25 -0.125 0.0 -0.125 0.0 -0.125"},
    {"DIVIDEX2", "________  .  .  ________  .  .  ________  .  . ", 6, "2.5",
     "1.0 -0.5 0.0 -0.5 0.0 -0.5"},
    {"DOT", ". . . . . . . . . . . . . . . . . . . . . . . .", 2, "0.25", "0.0 -0.25"},
    {"DOT2", "...............................................", 2, "0.125", "0.0 -0.125"},
    {"DOTX2", ".  .  .  .  .  .  .  .  .  .  .  .  .  .  .  . ", 2, "0.5", "0.0 -0.5"},
    {"HIDDEN", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", 2, "0.375", "0.25 -0.125"},
    {"HIDDEN2", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", 2, "0.1875",
     "0.125 -0.0625"},
    {"HIDDENX2", "____ ____ ____ ____ ____ ____ ____ ____ ____ __", 2, "0.75", "0.5 -0.25"},
    {"PHANTOM", "______  __  __  ______  __  __  ______  __  __ ", 6, "2.5",
     "1.25 -0.25 0.25 -0.25 0.25 -0.25"},
    {"PHANTOM2", "___ _ _ ___ _ _ ___ _ _ ___ _ _ ___ _ _ ___ _ _", 6, "1.25",
     "0.625 -0.125 0.125 -0.125 0.125 -0.125"},
    {"PHANTOMX2", "____________    ____    ____    ____________   ", 6, "5.0",
     "2.5 -0.5 0.5 -0.5 0.5 -0.5"},
};

// Formats group-code/value pairs onto a borrowed stream; it holds no other state, so calls write
// in exactly the order they are made.
class Blocco {
public:
    // Only a reference is kept: the stream must outlive the Blocco.
    explicit Blocco(std::ostream &out) : m_out(out) {}

    // A group code right-aligned in three characters; the integer values of
    // codes 60 to 79 right-aligned in six.
    void coppia(int codice, std::string_view valore)
    {
        // Codes are padded on the left only, e.g. 0 -> "  0" and 70 -> " 70".
        riga(allineato(std::to_string(codice), 3));
        // Codes 60 to 79 get a six-wide value, e.g. 70=1 -> "     1" and 62=256 -> "   256"; other
        // values, such as code 40's "1.0", go out unpadded.
        if (codice >= 60 && codice <= 79)
            riga(allineato(std::string(valore), 6));
        else
            riga(valore);
    }
    // Formats the integer first, so it follows the same padding rule as the text overload.
    void coppia(int codice, int valore) { coppia(codice, std::to_string(valore)); }
    // "10=0.0 20=0.0": pairs separated by blanks.
    void coppie(std::string_view elenco)
    {
        // Tokens are split on whitespace, so an empty list writes nothing.
        for (const std::string &voce : parole(elenco)) {
            // Only the first '=' separates code from value; any later '=' stays in the value, and
            // "1=" yields an empty value.
            const std::size_t uguale = voce.find('=');
            coppia(std::stoi(voce.substr(0, uguale)), voce.substr(uguale + 1));
        }
    }
    // Opens a table: type name under code 2 and the entry count under code 70.
    void tabella(const char *nome, int numero)
    {
        coppia(0, "TABLE");
        coppia(2, nome);
        coppia(70, numero);
    }
    // Begins one table entry: its entity type, then its name under code 2.
    void voce(const char *tipo, const char *nome)
    {
        coppia(0, tipo);
        coppia(2, nome);
    }
    // Each line ends in CR LF, the same ending the entity writers use.
    void riga(std::string_view testo) { m_out << testo << "\r\n"; }

    // Splits on any run of whitespace through operator>>; an empty or all-blank string gives an
    // empty vector, which is how CONTINUOUS writes no code-49 lines.
    static std::vector<std::string> parole(std::string_view testo)
    {
        std::vector<std::string> out;
        std::istringstream in{std::string(testo)};
        for (std::string parola; in >> parola;)
            out.push_back(parola);
        return out;
    }

private:
    // Pads on the left only; text already as wide or wider comes back unchanged, e.g. "3020" at
    // width 6 becomes "  3020".
    static std::string allineato(std::string testo, std::size_t larghezza)
    {
        if (testo.size() < larghezza)
            testo.insert(0, larghezza - testo.size(), ' ');
        return testo;
    }
    std::ostream &m_out;
};

} // namespace

void dxf_intestazione(std::ostream &file_dxf)
{
    Blocco b(file_dxf);
    b.coppia(0, "SECTION");
    b.coppia(2, "HEADER");
    // Every name of a row repeats the same values, so rows that share values stay single entries
    // in the table.
    for (const Variabili &v : variabili)
        for (const std::string &nome : Blocco::parole(v.nomi)) {
            b.coppia(9, nome);
            b.coppie(v.valori);
        }
    b.coppia(0, "ENDSEC");

    b.coppia(0, "SECTION");
    b.coppia(2, "TABLES");
    b.tabella("VPORT", 2);
    b.voce("VPORT", "*ACTIVE");
    // The single *ACTIVE viewport's fields, written in exactly this order.
    b.coppie("70=0 10=0.0 20=0.0 11=1.0 21=1.0 12=15.0 22=11.101231 13=0.0 23=0.0 14=0.1 "
             "24=0.1 15=0.5 25=0.5 16=0.0 26=0.0 36=1.0 17=0.0 27=0.0 37=0.0 40=22.202462 "
             "41=1.351201 42=50.0 43=0.0 44=0.0 50=0.0 51=0.0 71=0 72=100 73=1 74=1 75=1 76=0 "
             "77=0 78=0");
    b.coppia(0, "ENDTAB");

    b.tabella("LTYPE", 25);
    for (const TipoLinea &t : tipi_linea) {
        b.voce("LTYPE", t.nome);
        b.coppia(70, 64);
        b.coppia(3, t.descrizione);
        b.coppia(72, 65);
        b.coppia(73, t.elementi);
        b.coppia(40, t.lunghezza);
        // One code-49 line per dash value, in pattern order.
        for (const std::string &trattino : Blocco::parole(t.trattini))
            b.coppia(49, trattino);
    }
    b.coppia(0, "ENDTAB");

    b.tabella("LAYER", 1);
    b.voce("LAYER", "0");
    b.coppie("70=0 62=7 6=CONTINUOUS");
    b.coppia(0, "ENDTAB");

    b.tabella("STYLE", 1);
    b.voce("STYLE", "STANDARD");
    b.coppie("70=0 40=0.0 41=1.0 50=0.0 71=0 42=0.2 3=txt 4=");
    b.coppia(0, "ENDTAB");

    // VIEW and UCS are written with a count of 0 and no entries.
    for (const char *vuota : {"VIEW", "UCS"}) {
        b.tabella(vuota, 0);
        b.coppia(0, "ENDTAB");
    }
    b.tabella("APPID", 1);
    b.voce("APPID", "ACAD");
    b.coppia(70, 64);
    b.coppia(0, "ENDTAB");
    b.tabella("DIMSTYLE", 0);
    b.coppia(0, "ENDTAB");
    b.coppia(0, "ENDSEC");

    b.coppia(0, "SECTION");
    b.coppia(2, "BLOCKS");
    b.coppia(0, "ENDSEC");
    b.coppia(0, "SECTION");
    b.coppia(2, "ENTITIES");
    // Written as a bare line rather than through coppia: the entity writers begin with the type
    // name, e.g. dxf_polilinea's "POLYLINE", which completes this pair.
    b.riga("  0");
}

} // namespace dxf
