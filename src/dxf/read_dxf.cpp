#include "dxf/read_dxf.h"

#include "platform/core/numbers.h"

#include <fstream>
#include <iterator>

namespace {

// A group code that is not an integer takes a value no branch below handles.
constexpr int codice_ignoto = -1;

// The first bytes of every binary DXF file.
constexpr std::string_view sentinella_binaria("AutoCAD Binary DXF\r\n\x1a\0", 22);

} // namespace

std::string dxf_trim(std::string_view riga)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!riga.empty() && blank(riga.front()))
        riga.remove_prefix(1);
    while (!riga.empty() && blank(riga.back()))
        riga.remove_suffix(1);
    return std::string(riga);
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
    conta_vertice = -1;
    conta_cerchio = -1;
    codice_gruppo = -1;
    stato_cerchio = 0;
    cerchi_pali.clear();
    poligoni.clear();
    interruzione = {};
    ultima_riga = 0;
    riga_eof = 0;
    insunits.clear();
    riga_insunits = 0;
    riga_lwpolilinea = 0;
    riga_corrente = 0;
    riga_cerchio = 0;
    precedente.clear();
    attesa_insunits = 0;
    conta_lw = -1;
    codice_lw = -1;
    riga_lw = 0;
}

bool TReadDXF::leggi_dxf(const std::string &nome_file)
{
    inizia_lettura();
    std::ifstream file(nome_file, std::ios::binary);
    if (!file) {
        interruzione.motivo = Interruzione::Motivo::file_non_aperto;
        return false;
    }
    const std::string testo{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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
    bool in_polilinea = false;
    int numero_riga = 0;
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
        const std::string riga(testo.substr(inizio, fine - inizio));
        inizio = seguente;
        ++numero_riga;
        riga_corrente = numero_riga;

        const std::string t = dxf_chiave(riga);
        // Blank lines and a DOS end-of-file mark may follow the closing EOF.
        if (!t.empty()) {
            ultima_riga = numero_riga;
            riga_eof = t == "EOF" ? numero_riga : 0;
        }
        osserva(t);
        bool letta = true;
        if (t == "SEQEND") {
            in_polilinea = false;
            conta_vertice = -1;
            conta_cerchio = -1;
            stato_cerchio = 0;
        } else if (t == "POLYLINE") {
            poligoni.emplace_back();
            in_polilinea = true;
            conta_vertice = -1;
            conta_cerchio = -1;
            stato_cerchio = 0;
        } else if (in_polilinea) {
            letta = leggi_vertice(riga);
        } else {
            letta = leggi_cerchio(riga);
        }
        if (!letta) {
            interruzione = {Interruzione::Motivo::valore_non_numerico, numero_riga, dxf_trim(riga)};
            return false;
        }
    }
    return true;
}

void TReadDXF::osserva(const std::string &t)
{
    // $INSUNITS is the value of a group code 9 line; its unit code follows
    // under group code 70.
    if (attesa_insunits == 1) {
        attesa_insunits = t == "70" ? 2 : 0;
    } else if (attesa_insunits == 2) {
        attesa_insunits = 0;
        if (!t.empty()) { // a blank value declares nothing
            insunits = t;
            riga_insunits = riga_corrente;
        }
    } else if (t == "$INSUNITS" && precedente == "9") {
        attesa_insunits = 1;
    }
    precedente = t;

    // An LWPOLYLINE is on the outline layer when its group code 8 says so,
    // before the next group code 0 starts another entity.
    if (t == "LWPOLYLINE") {
        conta_lw = 0;
        riga_lw = riga_corrente;
        return;
    }
    if (conta_lw < 0)
        return;
    ++conta_lw;
    if (conta_lw % 2 == 1) {
        if (!platform::tryToInt(t, codice_lw))
            codice_lw = codice_ignoto;
        if (codice_lw == 0)
            conta_lw = -1;
    } else if (codice_lw == 8) {
        if (t == layer_contorno && riga_lwpolilinea == 0)
            riga_lwpolilinea = riga_lw;
        conta_lw = -1;
    }
}

bool TReadDXF::leggi_numero(const std::string &testo, double &valore) const
{
    return platform::tryToDouble(dxf_trim(testo), valore, separatore_decimale);
}

bool TReadDXF::leggi_vertice(const std::string &riga)
{
    const std::string t = dxf_chiave(riga);
    if (t == "VERTEX") {
        poligoni.back().emplace_back().riga = riga_corrente;
        codice_gruppo = -1;
        conta_vertice = 0;
        return true;
    }
    if (conta_vertice < 0)
        return true;
    ++conta_vertice;
    if (conta_vertice % 2 == 1) {
        if (!platform::tryToInt(dxf_trim(riga), codice_gruppo))
            codice_gruppo = codice_ignoto;
        return true;
    }
    TVertex &v = poligoni.back().back();
    double valore = 0;
    switch (codice_gruppo) {
    case 8:
        if (t == layer_contorno) {
            v.cod8 = 8;
            v.layer = dxf_trim(riga);
        } else {
            conta_vertice = -1; // not an outline vertex: the rest of it is skipped
        }
        return true;
    case 10:
        if (!leggi_numero(riga, valore))
            return false;
        v.cod10 = 10;
        v.x = valore;
        return true;
    case 20:
        if (!leggi_numero(riga, valore))
            return false;
        v.cod20 = 20;
        v.y = valore;
        return true;
    case 30:
        conta_vertice = -1; // z completes the vertex
        if (!leggi_numero(riga, valore))
            return false;
        v.cod30 = 30;
        v.z = valore;
        return true;
    default:
        return true;
    }
}

bool TReadDXF::leggi_cerchio(const std::string &riga)
{
    const std::string t = dxf_chiave(riga);
    if (t == "CIRCLE") {
        riga_cerchio = riga_corrente;
        codice_gruppo = -1;
        conta_cerchio = 0;
        stato_cerchio = 0;
        return true;
    }
    if (conta_cerchio < 0)
        return true;
    ++conta_cerchio;
    if (conta_cerchio % 2 == 1) {
        if (!platform::tryToInt(dxf_trim(riga), codice_gruppo))
            codice_gruppo = codice_ignoto;
        return true;
    }
    TPoligonoSingolo *lista = stato_cerchio == 1   ? &cerchi_pali
                              : stato_cerchio == 2 ? &cerchi_trefoli
                                                   : nullptr;
    double valore = 0;
    switch (codice_gruppo) {
    case 8:
        if (t == layer_pali || t == layer_trefoli) {
            lista = t == layer_pali ? &cerchi_pali : &cerchi_trefoli;
            stato_cerchio = t == layer_pali ? 1 : 2;
            TVertex &c = lista->emplace_back();
            c.cod8 = 8;
            c.layer = dxf_trim(riga);
            c.riga = riga_cerchio;
        } else {
            stato_cerchio = 0;
            conta_cerchio = -1; // a circle on another layer is dropped
        }
        return true;
    case 10:
    case 20:
    case 30:
        if (!lista)
            return true;
        if (!leggi_numero(riga, valore))
            return false;
        if (codice_gruppo == 10) {
            lista->back().cod10 = 10;
            lista->back().x = valore;
        } else if (codice_gruppo == 20) {
            lista->back().cod20 = 20;
            lista->back().y = valore;
        } else {
            lista->back().cod30 = 30;
            lista->back().z = valore;
        }
        return true;
    case 40:
        if (lista) {
            if (!leggi_numero(riga, valore))
                return false;
            lista->back().cod40 = 40;
            lista->back().raggio = valore;
        }
        stato_cerchio = 0; // the radius completes the circle
        conta_cerchio = -1;
        return true;
    default:
        return true;
    }
}
