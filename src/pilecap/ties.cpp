/*
 * Strut-and-tie checks of a pile cap at its most loaded pile. tabella_pali fills rows 1–4 of the
 * pile table and then calls palo_piu_caricato, which picks that pile. For custom layouts it also
 * sets fipalomin, which diametro_blocco later reads for block 14. blocchi_layout turns a layout
 * name into block numbers, and blocco_con_tirante says which of those size a tie. For one load row
 * g, verifica_blocco derives the strut angle, tie force, steel area and node stresses into
 * DesignState, together with verdict strings; didascalie_nodi builds captions from its outcome.
 * Vectors are read through elem, so a short vector reads as zeros.
 */
#include "pilecap/ties.h"

#include "platform/core/errors.h"
#include "platform/core/fperror.h"
#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace pilecap {

using platform::checked;

namespace {

constexpr double kPi = 3.141592653589793;
// π/6: the two legs of a three-pile cap's tie meet at 120°.
constexpr double kTrePaliAngolo = 0.5235987755982988;

// An element the writer never sized reads as the 0 a resize would have put there.
template <typename T>
T elem(const std::vector<T> &v, int i)
{
    // For a three-element vector, elem(v, 5) and elem(v, -1) both give T{}.
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[i] : T{};
}

// A stress or limit that is not a number fails its check. The quiet
// comparisons leave no invalid-operation flag for a later checked() to trip on.
bool nonSoddisfatta(double stress, double limit)
{
    // islessequal is false when either value is NaN, so a NaN stress or limit fails the check.
    return !std::islessequal(stress, limit);
}

std::string verdettoLimite(double stress, double limit, const std::string &formula)
{
    const bool fails = nonSoddisfatta(stress, limit);
    // Equality passes and is shown with "<".
    return (fails ? "> " : "< ") + formula + platform::formatFixed(limit, 2, 10) +
           (fails ? " MPa   Verifica NON soddisfatta" : " MPa   Verifica soddisfatta");
}

const std::string kNodoPilastro = "0.4(1-f𝑐𝑘/250) f𝑐𝑘 = ";
const std::string kNodoCCC = "(1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = ";

} // namespace

MostLoadedPile palo_piu_caricato(DesignState &s, bool custom)
{
    MostLoadedPile m;
    const int n = s.pali.n;
    if (n < 1) {
        // No pile to take: a stays 0 and the checks stop on it.
        m.index = 0;
        return m;
    }
    // Pile 1 is the first candidate.
    m.R = elem(s.reaz_pali, 1);
    m.x = elem(s.pali.x, 1);
    m.y = elem(s.pali.y, 1);
    // For a custom layout, fipalomin follows the chosen pile's diameter.
    if (custom)
        s.fipalomin = elem(s.pali.diam, 1);
    for (int i = 2; i <= n; ++i) {
        const double R = elem(s.reaz_pali, i);
        // Only a strictly larger reaction takes over, so on ties the lowest index stays. A NaN
        // reaction never wins.
        if (!std::isgreater(R, m.R))
            continue;
        m.index = i;
        m.R = R;
        m.x = elem(s.pali.x, i);
        m.y = elem(s.pali.y, i);
        if (custom)
            s.fipalomin = elem(s.pali.diam, i);
    }
    return m;
}

MostLoadedPile tabella_pali(DesignState &s, bool custom)
{
    // A negative count is treated as zero piles.
    const int n = std::max(s.pali.n, 0);
    // Rows 1–4 hold reaction, x, y and, for custom only, diameter, with piles in columns 1..n.
    // Rows and cells not written here keep their values, or 0 where resize added them.
    s.tab_pali.resize(5);
    for (auto &row : s.tab_pali)
        row.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        s.tab_pali[1][i] = elem(s.reaz_pali, i);
        s.tab_pali[2][i] = elem(s.pali.x, i);
        s.tab_pali[3][i] = elem(s.pali.y, i);
        if (custom)
            s.tab_pali[4][i] = elem(s.pali.diam, i);
    }
    return palo_piu_caricato(s, custom);
}

std::vector<int> blocchi_layout(const std::string &layout, int nPali)
{
    const auto is = [&layout](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (layout == name)
                return true;
        }
        return false;
    };
    // tests[b] selects block b + 1. More than one can hold: a "custom" layout of two piles gives
    // blocks 1 and 14.
    const bool tests[14] = {
        nPali == 2,
        is({"3"}),
        is({"4"}),
        is({"5"}),
        is({"6esag", "6esa_mod", "6"}),
        is({"7", "7_mod"}),
        is({"8", "8bis"}),
        is({"9"}),
        is({"10"}),
        is({"11"}),
        is({"12"}),
        is({"15"}),
        is({"16"}),
        is({"custom"}),
    };
    std::vector<int> blocks;
    for (int b = 0; b < 14; ++b) {
        if (tests[b])
            blocks.push_back(b + 1);
    }
    return blocks;
}

bool blocco_con_tirante(int block)
{
    return (block >= 1 && block <= 6) || block == 14;
}

double diametro_blocco(const DesignState &s, int block)
{
    // Block 14 uses the chosen pile's diameter; every other block uses the common fi_palo.
    return block == 14 ? s.fipalomin : s.fi_palo;
}

void controlla_spessore(const DesignState &s, int g)
{
    // With s_comb 0.8 m and cover 5 cm, the rise is 0.75 m and the depth 750 mm, both positive.
    const double spessore = elem(s.s_comb, g);
    // Both the strut height [m] and the effective depth [mm] must be positive.
    if (std::isgreater(spessore - s.coprif / 100, 0.0) &&
        std::isgreater(spessore * 1000 - s.coprif * 10, 0.0))
        return;
    throw platform::Error("Riga " + platform::formatInt(g) + ": lo spessore del plinto (" +
                          platform::formatGeneral(spessore) +
                          " m) non supera il copriferro (" +
                          platform::formatGeneral(s.coprif) + " cm)");
}

BlockOutcome verifica_blocco(DesignState &s, int g, int block, const MostLoadedPile &m, double D,
                             const NodeFormulas &formulas, BlockOutcome *progress)
{
    platform::FloatScope scope;
    BlockOutcome local;
    // With progress given, the outcome is written there as the check goes, so the caller still has
    // it if a later step throws.
    BlockOutcome &out = progress ? *progress : local;
    out = BlockOutcome{};

    s.MaxxP = elem(s.reaz_max, g);
    s.MinnP = elem(s.reaz_min, g);
    // The pile's horizontal distance from the column axis. For a pile at (0.9, 1.2), a = 1.5; with
    // a rise of 0.75, θ = atan(0.5) ≈ 26.6°.
    const double a = checked(std::sqrt(m.y * m.y + m.x * m.x));
    controlla_spessore(s, g);
    // The strut rises over the cap thickness less the cover.
    s.teta = checked(std::atan((elem(s.s_comb, g) - s.coprif / 100) / a));

    if (blocco_con_tirante(block)) {
        // Tie force = R / tanθ. With R = 600 kN and tanθ = 0.5, this gives 1200 kN.
        s.Trad = checked(s.MaxxP / std::tan(s.teta));
        double T = s.Trad;
        if (block == 2) {
            // 2·cos(π/6) = √3, so a Trad of 1200 kN gives each leg T1 ≈ 692.8 kN.
            s.T1 = checked(s.Trad / (2 * std::cos(kTrePaliAngolo)));
            T = s.T1;
        }
        s.areaacciaio = checked(T * 1000 / s.fyd);
    }

    // Pile section in mm²: D = 0.6 m gives about 282743 mm², so 600 kN bears at about 2.12 N/mm².
    const double Ap = checked((D * 1000) * (D * 1000) * kPi * 0.25);
    s.sig_c1 = checked(s.MaxxP * 1000 / Ap);
    // Strut force along its axis: R / sinθ.
    s.Cmax = checked(s.MaxxP / std::sin(s.teta));

    // When both formulas are flagged, formula 2 runs last, so its a2 and sig_c2 are the ones left
    // in s. The outcome keeps both a2 values.
    if (formulas.formula1) {
        s.a2 = checked(std::cos(s.teta) * s.u + std::sin(s.teta) * D * 1000);
        s.sig_c2 = checked(s.Cmax * 1000 / (s.a2 * D * 1000));
        out.formula1Ran = true;
        out.a2Formula1 = s.a2;
    }
    if (formulas.formula2) {
        s.a2 = checked(D * 1000 / std::sin(s.teta));
        s.sig_c2 = checked(std::sin(s.teta) * s.Cmax * 4 * 1000 / ((D * 1000) * (D * 1000) * kPi));
        out.formula2Ran = true;
        out.a2Formula2 = s.a2;
    }

    double mNodo = s.sig_c1;
    // isgreater is quiet; a NaN sig_c2 leaves sig_c1 as the node stress.
    if (std::isgreater(s.sig_c2, s.sig_c1))
        mNodo = s.sig_c2;
    s.risultato = nonSoddisfatta(mNodo, s.S2Rdmax)
                      ? "Verifica NON soddisfatta max(σ𝑐₁;σ𝑐₂) > σ₂ Rd,ₘₐₓ"
                      : "Verifica soddisfatta          max(σ𝑐₁;σ𝑐₂) < σ₂ Rd,ₘₐₓ";

    // The strut bears on the column over its smaller side.
    double b = s.bx;
    if (std::isless(s.by, s.bx))
        b = s.by;
    // Half the smaller column side, taken along the strut. With b = 0.4 m and sinθ ≈ 0.447, this
    // is about 447 mm.
    s.Lpuntone = checked(0.5 * b * 1000 / std::sin(s.teta));
    s.Bpunt = checked(b * 1000);
    s.Apunt = checked(s.Lpuntone * b * 1000);
    s.sigp = checked(s.Cmax * 1000 / (s.Lpuntone * b * 1000));
    s.risultato2 = verdettoLimite(s.sigp, s.sRd_nodo_pil, kNodoPilastro);

    // The column's axial force Fz for row g, spread over the column section bx·by in mm².
    s.Fcd1 = elem(s.soll, g).Fz;
    s.sigma1 = checked(s.Fcd1 * 1000 / (s.bx * 1000 * s.by * 1000));
    s.risultato3 = verdettoLimite(s.sigma1, s.sRdmax_CCC, kNodoCCC);
    // The strut stress on the column is checked against the CCC node limit as well as the
    // column-node limit.
    s.risultato4 = verdettoLimite(s.sigp, s.sRdmax_CCC, kNodoCCC);
    return out;
}

NodeCaptions didascalie_nodi(const BlockOutcome &outcome)
{
    NodeCaptions c;
    // Formula 2 takes precedence, as it does in the state. u is hidden then, since only formula 1
    // uses it. When neither formula ran, nothing is set.
    if (outcome.formula2Ran) {
        c.changed = true;
        c.formula1 = "formula 1";
        c.formula2 = "formula 2 ( a₂= " + platform::formatFixed(outcome.a2Formula2, 0, 10) + "mm )";
        c.uVisible = false;
    } else if (outcome.formula1Ran) {
        c.changed = true;
        c.formula1 = "formula 1 ( a₂= " + platform::formatFixed(outcome.a2Formula1, 0, 10) + "mm )";
        c.formula2 = "formula 2";
        c.uVisible = true;
    }
    return c;
}

} // namespace pilecap
