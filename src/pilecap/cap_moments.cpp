#include "pilecap/cap_moments.h"

#include "platform/core/fperror.h"

#include <algorithm>
#include <cmath>

namespace pilecap {

using platform::checked;

namespace {

double cella(const Tmatrice &tab, int row, int col)
{
    if (row < 0 || static_cast<std::size_t>(row) >= tab.size())
        return 0;
    const auto &r = tab[row];
    return col >= 0 && static_cast<std::size_t>(col) < r.size() ? r[col] : 0;
}

// The larger of the moments of the forces on either side of an axis; `row`
// holds the lever arms (the coordinate across that axis).
double momentoMassimo(const Tmatrice &tab, int n, int row)
{
    double P = 0;
    double Q = 0;
    for (int i = 1; i <= n; ++i) {
        const double arm = cella(tab, row, i);
        if (std::isgreater(arm, 0.0))
            P += cella(tab, 1, i) * arm;
        else if (std::isless(arm, 0.0))
            Q += cella(tab, 1, i) * arm;
    }
    double M = std::fabs(P);
    if (std::isless(std::fabs(P), std::fabs(Q)))
        M = std::fabs(Q);
    return M;
}

} // namespace

void momenti_plinto(const Tmatrice &tab, int n, double &My, double &Mx)
{
    platform::FloatScope scope;
    My = checked(momentoMassimo(tab, n, 2));
    Mx = checked(momentoMassimo(tab, n, 3));
}

void armatura_flessione(const DesignState &st, double M1, double M2, double b1, double b2,
                        double s, double &As1, double &As2)
{
    platform::FloatScope scope;
    const double d = checked(s * 1000 - st.coprif * 10);
    const auto area = [&](double M, double b) {
        const double K = checked(M * 1000000 / (d * d * (b * 1000) * st.fck));
        // A moment beyond the section's reach leaves no root here.
        const double z = checked((0.5 + std::sqrt(0.25 - K / 1.134)) * d);
        return checked(M * 1000000 / (0.87 * st.fyk * z));
    };
    // The first area is handed back before the second is tried.
    As1 = area(M1, b1);
    As2 = area(M2, b2);
}

void larghezze_calcolo(const DesignState &st, double &larg_x, double &larg_y)
{
    const auto estensione = [](const std::vector<double> &v) {
        if (v.empty())
            return 0.0;
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi - *lo;
    };
    platform::FloatScope scope;
    larg_x = checked(estensione(st.suola.x));
    larg_y = checked(estensione(st.suola.y));
}

} // namespace pilecap
