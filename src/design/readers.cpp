/*
 * Reads a window's load tables into DesignState. The two main tables go through one routine
 * steered by a column layout, and the further columns' tables go through a template per soll
 * vector. The main reader sizes the per-combination arrays from the count, then stores names,
 * types, thickness and eccentricities. It writes loads scaled by factors chosen from the sign
 * convention and the combination type. The column readers take each row's type from tipo_comb, so
 * a main table must be read first for their rows to get loads. Every reader overwrites n_comb with
 * its own count.
 */
#include "design/readers.h"

#include "design/counts.h"
#include "design/design_state.h"
#include "platform/core/fperror.h"
#include "platform/core/numbers.h"

#include <cstddef>
#include <optional>
#include <stdexcept>

namespace {

// Where a main load table keeps its fields; -1 for a field it has not.
struct Layout {
    // Column numbers as passed to source.cell. loads is the first of five consecutive columns (Fx,
    // Fy, Fz, Mx, My).
    int name, loads, tipo, Lx, Ly, s, N1, e1x, e1y, N2, e2x, e2y;
    // Whether SLE_qp rows receive loads; false for the pile-cap table.
    bool handlesSleQp;
};
// Lx -1 marks a table without slab sizes, so Lx_comb and Ly_comb are neither resized nor written.
constexpr Layout kPali{2, 3, 8, -1, -1, 9, 10, 11, 12, 13, 14, 15, false};
constexpr Layout kSuperf{2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, true};

// Multipliers turning a row's cells into soll: Fx, Fy, Fz, Mx, My and the
// factor of N1 and N2.
struct Factors {
    double Fx, Fy, Fz, Mx, My, N;
};

// Nodal reactions (STRAUS7, SAP2000) flip the horizontal forces and My of
// ultimate and service rows; seismic rows come already in our signs.
std::optional<Factors> factorsFor(Convenzione convenzione, const std::string &tipo,
                                  bool handlesSleQp)
{
    // Only the nodal conventions flip signs; SegniEffettivi keeps the cells as typed.
    const bool nodal = convenzione == Convenzione::Straus7 || convenzione == Convenzione::Sap2000;
    const double flip = nodal ? -1.0 : 1.0;
    // Example: a Straus7 SLU row with Fx 10, My 5, N1 20 stores Fx -10, My -5, N1 30. Fz and Mx
    // keep their signs.
    if (tipo == "SLU")
        return Factors{flip, flip, 1, 1, flip, 1.5};
    if (tipo == "SLE_qp" && handlesSleQp)
        return Factors{flip, flip, 1, 1, flip, 1.0};
    if (tipo == "SLV")
        return Factors{1, 1, 1, 1, 1, 1};
    // Any other type text, including SLE_qp read through the pile-cap layout, gets no factors and
    // so zero loads.
    return std::nullopt;
}

double number(const LoadTableSource &source, int col, int row)
{
    return platform::toDouble(source.cell(col, row));
}

void readTable(DesignState &s, const LoadTableSource &source, const Layout &at)
{
    // Parsed before any resize, so a bad count leaves n_comb and every array as they were.
    const int n = parseCount(source.countText);
    s.n_comb = n;

    const std::size_t size = std::size_t(n) + 1;
    s.soll.resize(size);
    s.tipo_comb.resize(size);
    s.s_comb.resize(size);
    // A pile-cap reading leaves Lx_comb and Ly_comb at the size and values of the last shallow
    // reading.
    if (at.Lx >= 0) {
        s.Lx_comb.resize(size);
        s.Ly_comb.resize(size);
    }
    s.e1x.resize(size);
    s.e1y.resize(size);
    s.e2x.resize(size);
    s.e2y.resize(size);
    s.nome_comb.resize(size);

    platform::FloatScope scope;
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = std::size_t(i);
        s.nome_comb[r] = source.cell(at.name, i);
        s.s_comb[r] = number(source, at.s, i);
        s.tipo_comb[r] = source.cell(at.tipo, i);
        if (at.Lx >= 0) {
            s.Lx_comb[r] = number(source, at.Lx, i);
            s.Ly_comb[r] = number(source, at.Ly, i);
        }
        s.e1x[r] = number(source, at.e1x, i);
        s.e1y[r] = number(source, at.e1y, i);
        s.e2x[r] = number(source, at.e2x, i);
        s.e2y[r] = number(source, at.e2y, i);

        soll_est &soll = s.soll[r];
        // Nessuna skips factorsFor, so every row is treated as undesigned and zeroed.
        const std::optional<Factors> f =
            source.convenzione == Convenzione::Nessuna
                ? std::nullopt
                : factorsFor(source.convenzione, s.tipo_comb[r], at.handlesSleQp);
        if (!f) {
            // No loads of an earlier reading (of either table) may stay on a
            // row that this reading does not design.
            soll = soll_est{};
        } else {
            // Stored one by one: a bad cell leaves those before it in place.
            soll.Fx = platform::checked(f->Fx * number(source, at.loads, i));
            soll.Fy = platform::checked(f->Fy * number(source, at.loads + 1, i));
            soll.Fz = platform::checked(f->Fz * number(source, at.loads + 2, i));
            soll.Mx = platform::checked(f->Mx * number(source, at.loads + 3, i));
            soll.My = platform::checked(f->My * number(source, at.loads + 4, i));
            soll.N1 = platform::checked(f->N * number(source, at.N1, i));
            soll.N2 = platform::checked(f->N * number(source, at.N2, i));
        }
        // Set after each row, so the status text is already shown when a later row's cell fails.
        if (source.convenzione != Convenzione::Nessuna && source.setStatus)
            source.setStatus(testo_convenzione(source.convenzione));
    }
}

template <typename Soll>
void readColumn(DesignState &s, std::vector<Soll> &soll, const LoadTableSource &source)
{
    const int n = parseCount(source.countText);
    s.n_comb = n;
    soll.resize(std::size_t(n) + 1);

    platform::FloatScope scope;
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = std::size_t(i);
        // The row's type is always the main table's; a main reading of
        // another length leaves no type for the row.
        const std::string tipo = r < s.tipo_comb.size() ? s.tipo_comb[r] : std::string();
        Soll &row = soll[r];
        // Unlike factorsFor, this accepts SLE_qp whatever main table set the type. No sign factors
        // are applied to these loads.
        if (tipo != "SLU" && tipo != "SLE_qp" && tipo != "SLV") {
            row = Soll{};
            continue;
        }
        // Fixed columns 2..6, independent of the main tables' layouts.
        row.Fx = platform::checked(number(source, 2, i));
        row.Fy = platform::checked(number(source, 3, i));
        row.Fz = platform::checked(number(source, 4, i));
        row.Mx = platform::checked(number(source, 5, i));
        row.My = platform::checked(number(source, 6, i));
    }
}

} // namespace

std::string testo_convenzione(Convenzione convenzione)
{
    switch (convenzione) {
    case Convenzione::Straus7:
        return "STRAUS7";
    case Convenzione::Sap2000:
        return "SAP2000";
    case Convenzione::SegniEffettivi:
        return "SEGNI EFFETTIVI";
    case Convenzione::Nessuna:
        break;
    }
    // Reached for Nessuna and for any value outside the listed cases.
    return std::string();
}

void leggi_soll_pali(DesignState &state, const LoadTableSource &source)
{
    readTable(state, source, kPali);
}

void leggi_soll_superf(DesignState &state, const LoadTableSource &source)
{
    readTable(state, source, kSuperf);
}

void leggi_soll_pilastro(DesignState &state, int k, const LoadTableSource &source)
{
    switch (k) {
    case 2:
        return readColumn(state, state.soll2, source);
    case 3:
        return readColumn(state, state.soll3, source);
    case 4:
        return readColumn(state, state.soll4, source);
    }
    // Any k other than 2, 3 or 4 ends here without touching the state.
    throw std::invalid_argument("leggi_soll_pilastro: column " + std::to_string(k));
}

void leggi_soll_pilastro2(DesignState &state, const LoadTableSource &source)
{
    leggi_soll_pilastro(state, 2, source);
}

void leggi_soll_pilastro3(DesignState &state, const LoadTableSource &source)
{
    leggi_soll_pilastro(state, 3, source);
}

void leggi_soll_pilastro4(DesignState &state, const LoadTableSource &source)
{
    leggi_soll_pilastro(state, 4, source);
}
