#include "dxf/read_dxf.h"

#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// A group code that is not an integer takes a value no branch below handles.
constexpr int codice_ignoto = -1;

// Longer than any integer with its blanks: such a line is no group code, and
// a damaged one of megabytes is not copied to find that out.
constexpr std::size_t lunghezza_massima_intero = 32;

// The first bytes of every binary DXF file.
constexpr std::string_view sentinella_binaria("AutoCAD Binary DXF\r\n\x1a\0", 22);

// Vertex flags (group code 70 of a VERTEX).
constexpr int vertice_controllo_spline = 16;
constexpr int vertice_mesh = 64;
constexpr int vertice_polyface = 128;

// Within a billionth of its length of the z axis, a direction is along it:
// writers compute it and may leave round-off in the other two components.
constexpr double tolleranza_direzione = 1e-9;

std::string_view tagliata(std::string_view riga)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!riga.empty() && blank(riga.front()))
        riga.remove_prefix(1);
    while (!riga.empty() && blank(riga.back()))
        riga.remove_suffix(1);
    return riga;
}

// `t` (trimmed) equals `chiave` (upper case) with a to z upper-cased.
bool uguale(std::string_view t, std::string_view chiave)
{
    if (t.size() != chiave.size())
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != chiave[i])
            return false;
    }
    return true;
}

} // namespace

int verso_estrusione(const Estrusione &e)
{
    const double lunghezza = std::hypot(e.x, e.y, e.z);
    if (!(lunghezza > 0) || !std::isfinite(lunghezza))
        return 0;
    if (std::hypot(e.x, e.y) > tolleranza_direzione * lunghezza)
        return 0;
    return e.z > 0 ? 1 : -1;
}

std::string dxf_trim(std::string_view riga)
{
    return std::string(tagliata(riga));
}

std::string dxf_chiave(std::string_view riga)
{
    std::string t = dxf_trim(riga);
    for (char &c : t)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return t;
}

TReadDXF::TReadDXF() = default;

TReadDXF::~TReadDXF() = default;

void TReadDXF::inizia_lettura()
{
    codice_gruppo = -1;
    cerchi_pali.clear();
    poligoni.clear();
    polilinee.clear();
    interruzione = {};
    ultima_riga = 0;
    riga_eof = 0;
    insunits.clear();
    riga_insunits = 0;
    riga_lwpolilinea = 0;
    riga_corrente = 0;
    in_polilinea = false;
    entita = Entita::nessuna;
    dopo_insunits = false;
}

bool TReadDXF::leggi_dxf(const std::string &nome_file)
{
    inizia_lettura();
    std::ifstream file(nome_file, std::ios::binary);
    if (!file) {
        interruzione.motivo = Interruzione::Motivo::file_non_aperto;
        return false;
    }
    // Read at its size in one piece: growing a string as it comes would hold
    // up to twice the file for a moment.
    std::string testo;
    file.seekg(0, std::ios::end);
    const std::streamoff dimensione = file.tellg();
    file.seekg(0, std::ios::beg);
    if (dimensione >= 0 && file) {
        testo.resize(std::size_t(dimensione));
        file.read(testo.data(), dimensione);
        testo.resize(std::size_t(file.gcount()));
        if (!file.bad() && file.peek() != std::ifstream::traits_type::eof()) // it grew meanwhile
            testo.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else { // not a file of known size (a pipe): as it comes
        file.clear();
        testo.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (file.bad()) {
        interruzione.motivo = Interruzione::Motivo::file_non_aperto;
        return false;
    }
    return leggi_testo(testo);
}

bool TReadDXF::leggi_testo(std::string_view testo)
{
    inizia_lettura();
    if (testo.substr(0, sentinella_binaria.size()) == sentinella_binaria) {
        interruzione = {Interruzione::Motivo::dxf_binario, 1, {}};
        return false;
    }
    bool valore_atteso = false; // the line read next is the value of codice_gruppo
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        // A line ends at CR LF, LF or CR; a last line without one still counts.
        std::size_t fine = testo.find_first_of("\r\n", inizio);
        std::size_t seguente = testo.size();
        if (fine == std::string_view::npos) {
            fine = testo.size();
        } else {
            seguente = fine + 1;
            if (testo[fine] == '\r' && seguente < testo.size() && testo[seguente] == '\n')
                ++seguente;
        }
        const std::string_view t = tagliata(testo.substr(inizio, fine - inizio));
        inizio = seguente;
        ++riga_corrente;

        if (!valore_atteso) {
            valore_atteso = true;
            if (!t.empty()) {
                ultima_riga = riga_corrente;
                riga_eof = 0;
            }
            if (!leggi_intero(t, codice_gruppo))
                codice_gruppo = codice_ignoto;
            continue;
        }
        valore_atteso = false;
        // Blank lines and a DOS end-of-file mark may follow the closing EOF.
        if (!t.empty()) {
            ultima_riga = riga_corrente;
            riga_eof = codice_gruppo == 0 && uguale(t, "EOF") ? riga_corrente : 0;
        }
        if (!leggi_coppia(t)) {
            interruzione = {Interruzione::Motivo::valore_non_numerico, riga_corrente,
                            std::string(t.substr(0, kTestoMassimo))};
            return false;
        }
    }
    chiudi_entita();
    return true;
}

bool TReadDXF::leggi_coppia(std::string_view valore)
{
    // $INSUNITS is the value of a group code 9; its unit code follows under
    // group code 70.
    const bool unita = dopo_insunits;
    dopo_insunits = codice_gruppo == 9 && uguale(valore, "$INSUNITS");
    if (unita && codice_gruppo == 70 && !valore.empty()) { // a blank value declares nothing
        insunits = std::string(valore);
        riga_insunits = riga_corrente;
    }

    if (codice_gruppo == 0) {
        chiudi_entita();
        inizia_entita(valore);
        return true;
    }
    switch (entita) {
    case Entita::polilinea:
        return leggi_polilinea(valore);
    case Entita::vertice:
        return leggi_vertice(valore);
    case Entita::cerchio:
        return leggi_cerchio(valore);
    case Entita::lwpolilinea:
        // Its first layer line says whether it is an outline the import cannot read.
        if (codice_gruppo == 8) {
            if (uguale(valore, layer_contorno) && riga_lwpolilinea == 0)
                riga_lwpolilinea = riga_entita;
            entita = Entita::nessuna;
        }
        return true;
    case Entita::nessuna:
        return true;
    }
    return true;
}

void TReadDXF::inizia_entita(std::string_view tipo)
{
    entita = Entita::nessuna;
    riga_entita = riga_corrente;
    completa = false;
    scartata = false;
    flag_vertice = 0;
    estrusione_cerchio = {};
    if (uguale(tipo, "SEQEND")) {
        in_polilinea = false;
    } else if (uguale(tipo, "POLYLINE")) {
        poligoni.emplace_back();
        polilinee.push_back({riga_corrente, 0, {}});
        in_polilinea = true;
        entita = Entita::polilinea;
    } else if (uguale(tipo, "VERTEX")) {
        if (in_polilinea) {
            poligoni.back().emplace_back().riga = riga_corrente;
            entita = Entita::vertice;
        }
    } else if (uguale(tipo, "CIRCLE")) {
        // Circles between POLYLINE and SEQEND are no piles.
        if (!in_polilinea)
            entita = Entita::cerchio;
    } else if (uguale(tipo, "LWPOLYLINE")) {
        entita = Entita::lwpolilinea;
    }
}

void TReadDXF::chiudi_entita()
{
    if (entita == Entita::vertice) {
        // A polyface mesh's face record and a spline frame's control point
        // are not points of the outline.
        const bool faccia =
            (flag_vertice & vertice_polyface) != 0 && (flag_vertice & vertice_mesh) == 0;
        if (faccia || (flag_vertice & vertice_controllo_spline) != 0) {
            poligoni.back().pop_back();
        } else {
            // A 3D polyline's and a mesh's vertices are world coordinates;
            // the others lie in the plane of the polyline's own direction.
            const TPolilinea &p = polilinee.back();
            const bool mondo = (p.flag & (TPolilinea::flag_3d | TPolilinea::flag_mesh |
                                        TPolilinea::flag_polyface)) != 0;
            TVertex &v = poligoni.back().back();
            if (!mondo && verso_estrusione(p.estrusione) < 0)
                v.x = 0.0 - v.x; // seen from below; 0 - x keeps a 0 from turning into -0
        }
    } else if (entita == Entita::cerchio && lista_cerchio) {
        TVertex &c = lista_cerchio->back();
        c.estrusione = estrusione_cerchio;
        if (verso_estrusione(c.estrusione) < 0)
            c.x = 0.0 - c.x;
    }
    entita = Entita::nessuna;
    lista_cerchio = nullptr;
}

bool TReadDXF::leggi_numero(std::string_view testo, double &valore) const
{
    // Only these characters make a number: a damaged value of megabytes is
    // refused here without a copy.
    const auto cifra = [this](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' ||
               c == separatore_decimale;
    };
    if (!std::all_of(testo.begin(), testo.end(), cifra))
        return false;
    return platform::tryToDouble(std::string(testo), valore, separatore_decimale);
}

bool TReadDXF::leggi_intero(std::string_view testo, int &valore) const
{
    return testo.size() <= lunghezza_massima_intero &&
           platform::tryToInt(std::string(testo), valore);
}

bool TReadDXF::leggi_estrusione(std::string_view testo, Estrusione &e) const
{
    switch (codice_gruppo) {
    case 210:
        return leggi_numero(testo, e.x);
    case 220:
        return leggi_numero(testo, e.y);
    default:
        return leggi_numero(testo, e.z);
    }
}

bool TReadDXF::leggi_polilinea(std::string_view valore)
{
    TPolilinea &p = polilinee.back();
    switch (codice_gruppo) {
    case 70:
        return leggi_intero(valore, p.flag);
    case 210:
    case 220:
    case 230:
        return leggi_estrusione(valore, p.estrusione);
    default:
        return true;
    }
}

bool TReadDXF::leggi_vertice(std::string_view valore)
{
    if (scartata)
        return true;
    TVertex &v = poligoni.back().back();
    double numero = 0;
    switch (codice_gruppo) {
    case 8:
        if (completa)
            return true;
        if (uguale(valore, layer_contorno)) {
            v.cod8 = 8;
            v.layer = std::string(valore);
        } else {
            scartata = true; // not an outline vertex: the rest of it is skipped
        }
        return true;
    case 10:
    case 20:
    case 30:
        if (completa)
            return true;
        if (!leggi_numero(valore, numero))
            return false;
        if (codice_gruppo == 10) {
            v.cod10 = 10;
            v.x = numero;
        } else if (codice_gruppo == 20) {
            v.cod20 = 20;
            v.y = numero;
        } else {
            v.cod30 = 30;
            v.z = numero;
            completa = true; // z completes the coordinates
        }
        return true;
    case 70:
        return leggi_intero(valore, flag_vertice);
    default:
        return true;
    }
}

bool TReadDXF::leggi_cerchio(std::string_view valore)
{
    if (scartata)
        return true;
    double numero = 0;
    switch (codice_gruppo) {
    case 8:
        if (completa)
            return true;
        if (uguale(valore, layer_pali) || uguale(valore, layer_trefoli)) {
            lista_cerchio = uguale(valore, layer_pali) ? &cerchi_pali : &cerchi_trefoli;
            TVertex &c = lista_cerchio->emplace_back();
            c.cod8 = 8;
            c.layer = std::string(valore);
            c.riga = riga_entita;
        } else {
            lista_cerchio = nullptr;
            scartata = true; // a circle on another layer is dropped
        }
        return true;
    case 10:
    case 20:
    case 30:
        // Values before the layer line are not kept.
        if (completa || !lista_cerchio)
            return true;
        if (!leggi_numero(valore, numero))
            return false;
        if (codice_gruppo == 10) {
            lista_cerchio->back().cod10 = 10;
            lista_cerchio->back().x = numero;
        } else if (codice_gruppo == 20) {
            lista_cerchio->back().cod20 = 20;
            lista_cerchio->back().y = numero;
        } else {
            lista_cerchio->back().cod30 = 30;
            lista_cerchio->back().z = numero;
        }
        return true;
    case 40:
        if (completa)
            return true;
        completa = true; // the radius completes the circle, with or without a layer
        if (!lista_cerchio)
            return true;
        if (!leggi_numero(valore, numero))
            return false;
        lista_cerchio->back().cod40 = 40;
        lista_cerchio->back().raggio = numero;
        return true;
    case 210:
    case 220:
    case 230:
        // Applied when the circle ends: the direction follows the centre.
        return leggi_estrusione(valore, estrusione_cerchio);
    default:
        return true;
    }
}
