/*
 * Checks the default state of DesignState and how its arrays behave on resize. The first test
 * fixes what a fresh state must hold: empty load and outline arrays, zero counts and scalars,
 * report cursors at 1 and no DXF export stream open. The second confirms that growing the
 * per-combination arrays keeps existing entries and value-initialises new ones, records included,
 * and that shrinking keeps the entries that still fit.
 */
#include "design/design_state.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignState, StartsEmptyWithReportCursorsAtOne)
{
    // Const and default-constructed, so every value checked below is what the member initialisers
    // give.
    const DesignState s;

    // load combinations
    EXPECT_EQ(s.n_comb, 0);
    EXPECT_TRUE(s.soll.empty());
    EXPECT_TRUE(s.soll4.empty());
    EXPECT_TRUE(s.tipo_comb.empty());
    EXPECT_TRUE(s.e1x.empty());
    EXPECT_TRUE(s.Ly_comb.empty());
    // outlines: empty arrays, counts 0
    EXPECT_TRUE(s.pilastro.x.empty());
    EXPECT_TRUE(s.pilastro4.y.empty());
    EXPECT_TRUE(s.suola.x.empty());
    EXPECT_EQ(s.suola.n, 0);
    EXPECT_TRUE(s.pali.diam.empty());
    EXPECT_EQ(s.pali.n, 0);
    // range and both runs' common values
    EXPECT_EQ(s.comb_da, 0);
    EXPECT_EQ(s.comb_a, 0);
    EXPECT_EQ(s.comb_corrente, 0);
    EXPECT_EQ(s.bx, 0.0);
    EXPECT_EQ(s.coprif, 0.0);
    EXPECT_EQ(s.N_suola_fatt, 0.0);
    // pile-cap results
    EXPECT_EQ(s.alfaplinto, 0.0);
    EXPECT_TRUE(s.reaz_pali.empty());
    EXPECT_TRUE(s.reaz_max.empty());
    EXPECT_EQ(s.reaz_min_tot, 0.0);
    EXPECT_TRUE(s.tab_pali.empty());
    EXPECT_EQ(s.sRd_nodo_pil, 0.0);
    EXPECT_TRUE(s.risultato.empty());
    EXPECT_TRUE(s.risultato4.empty());
    EXPECT_EQ(s.Ay, 0.0);
    // shallow-footing results
    EXPECT_TRUE(s.grib_x_comb.empty());
    EXPECT_TRUE(s.cedimento.empty());
    EXPECT_EQ(s.Area_effettiva, 0.0);
    EXPECT_EQ(s.Mx4_, 0.0);
    EXPECT_EQ(s.ex_coll4, 0.0);
    EXPECT_EQ(s.D, 0.0);
    EXPECT_TRUE(s.autore.empty());
    EXPECT_TRUE(s.asse_flessione.empty());
    EXPECT_EQ(s.zc, 0.0);
    EXPECT_EQ(s.n_agg_x, 0);
    EXPECT_EQ(s.Asminy, 0.0);
    EXPECT_EQ(s.Vyrd, 0.0);
    EXPECT_EQ(s.beta_y_cr, 0.0);
    EXPECT_EQ(s.stot, 0.0);
    // bearing and settlements
    EXPECT_EQ(s.theta_H, 0.0);
    EXPECT_EQ(s.qlim, 0.0);
    EXPECT_TRUE(s.autore_formula.empty());
    EXPECT_TRUE(s.cat_terr.empty());
    EXPECT_EQ(s.stot_centro, 0.0);
    EXPECT_TRUE(s.ced_spigolo.empty());
    // report cursors
    EXPECT_EQ(s.riga_pali, 1);
    EXPECT_EQ(s.riga_strati, 1);
    EXPECT_EQ(s.riga_sottostrati, 1);
    // no export file open
    EXPECT_FALSE(s.file_dxf.is_open());
}

TEST(DesignState, GrowingAnArrayZeroFillsAndShrinkingKeepsTheRest)
{
    // The load readers rely on resize keeping what fits and zero-filling the
    // rest, records included.
    DesignState s;
    s.soll.resize(3);
    s.soll[2].Fz = 150;
    s.soll[2].N2 = 12;
    // Growing from 3 to 5 keeps element 2 with Fz 150; elements 3 and 4 come out with every load
    // component zero.
    s.soll.resize(5);
    EXPECT_EQ(s.soll[2].Fz, 150.0);
    EXPECT_EQ(s.soll[4].Fz, 0.0);
    EXPECT_EQ(s.soll[4].N1, 0.0);
    EXPECT_EQ(s.soll[4].Mx, 0.0);
    // Shrinking back to 3 keeps element 2 whole, N2 12 included.
    s.soll.resize(3);
    EXPECT_EQ(s.soll[2].N2, 12.0);

    // The same rule holds for the other arrays: a new soll3 record is all zero and a new tipo_comb
    // string is empty.
    s.soll3.resize(2);
    EXPECT_EQ(s.soll3[1].My, 0.0);
    s.tipo_comb.resize(2);
    EXPECT_TRUE(s.tipo_comb[1].empty());
}

} // namespace
