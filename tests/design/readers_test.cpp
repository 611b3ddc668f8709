/*
 * Exercises the main load-table readers and the per-column readers against an in-memory Table that
 * throws GridError outside its cells, as the grid does. mainTable lays each Row out in the column
 * order the two main readers expect, and Reading wraps a Table in a LoadTableSource that counts
 * cell reads and collects status texts. The cases pin down the sign and factor rules per
 * convention and combination type, the order in which a row's fields are stored, how the row count
 * sizes the arrays, and that the column readers follow the types the main reader stored.
 */
#include "design/readers.h"

#include "design/design_state.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Selects the pile-cap layout (16 columns, no slab sizes) or the shallow-footing layout (18
// columns, with Lx and Ly at 9 and 10).
enum class Kind { Pali, Superf };

// One row of a main load table, as the engineer typed it.
struct Row {
    std::string name = "c";
    // With Straus7 or SAP2000 and type SLU these read back as Fx -10, Fy 20, Mx 5, My 6, and N1 40
    // and N2 8 become 60 and 12.
    std::array<std::string, 5> loads{"10", "-20", "300", "5", "-6"}; // Fx Fy Fz Mx My
    std::string tipo = "SLU";
    std::string Lx = "2.5", Ly = "3.5", s = "0.6";
    std::string N1 = "40", e1x = "0.1", e1y = "0.2";
    std::string N2 = "8", e2x = "-0.3", e2y = "-0.4";
};

// A load table: rows[r][c] for r >= 1; reading outside throws like the grid.
struct Table {
    // Row 0 stands for the header and is left empty by the builders; data starts at row 1,
    // matching the 1-based arrays of DesignState.
    std::vector<std::vector<std::string>> rows;
    std::string cell(int col, int row) const
    {
        // Any row or column outside the table, negative ones included, throws GridError, so a
        // reader that runs past the table fails the way it would on the grid.
        if (row < 0 || row >= int(rows.size()) || col < 0 || col >= int(rows[std::size_t(row)].size()))
            throw platform::GridError("Grid index out of range.");
        return rows[std::size_t(row)][std::size_t(col)];
    }
};

Table mainTable(Kind kind, const std::vector<Row> &data)
{
    Table t;
    // Column 0 holds the row number and column 1 stays empty; name 2, Fx..My 3..7, type 8, then s
    // and the eccentric loads, with Lx and Ly at 9 and 10 on the shallow layout only, which shifts
    // the rest by two.
    const int cols = kind == Kind::Pali ? 16 : 18;
    // One more row than data, so table row r holds data[r - 1].
    t.rows.assign(data.size() + 1, std::vector<std::string>(std::size_t(cols)));
    for (std::size_t r = 1; r <= data.size(); ++r) {
        const Row &d = data[r - 1];
        auto &c = t.rows[r];
        c[0] = std::to_string(r);
        c[2] = d.name;
        for (std::size_t k = 0; k < 5; ++k)
            c[3 + k] = d.loads[k];
        c[8] = d.tipo;
        if (kind == Kind::Pali) {
            c[9] = d.s;
            c[10] = d.N1, c[11] = d.e1x, c[12] = d.e1y;
            c[13] = d.N2, c[14] = d.e2x, c[15] = d.e2y;
        } else {
            c[9] = d.Lx, c[10] = d.Ly, c[11] = d.s;
            c[12] = d.N1, c[13] = d.e1x, c[14] = d.e1y;
            c[15] = d.N2, c[16] = d.e2x, c[17] = d.e2y;
        }
    }
    return t;
}

// Runs a reader and records what it wrote into the status panel.
struct Reading {
    std::vector<std::string> status;
    // Counts every cell the reader requests, so a test can show that a reading stopped before
    // touching the table.
    int cellReads = 0;

    void run(Kind kind, DesignState &s, const Table &t, const std::string &count, Convenzione conv)
    {
        // The cell lambda holds t by reference; this works because the reader runs and finishes
        // inside this call.
        const LoadTableSource source{count,
                                     [this, &t](int col, int row) {
                                         ++cellReads;
                                         return t.cell(col, row);
                                     },
                                     conv, [this](const std::string &text) { status.push_back(text); }};
        if (kind == Kind::Pali)
            leggi_soll_pali(s, source);
        else
            leggi_soll_superf(s, source);
    }
};

using Loads = std::array<double, 7>; // Fx Fy Fz Mx My N1 N2

// Flattens the seven load components in a fixed order, so a whole row compares with one EXPECT_EQ.
Loads loadsOf(const soll_est &v)
{
    return {v.Fx, v.Fy, v.Fz, v.Mx, v.My, v.N1, v.N2};
}

// Every field 77: any field a reader leaves unwritten keeps this value and shows up in the
// comparison.
const soll_est kStale{77, 77, 77, 77, 77, 77, 77};

struct ConventionCase {
    Kind kind;
    Convenzione conv;
    std::string tipo;
    Loads expected;
    std::vector<std::string> status;
};

// Row typed Fx 10, Fy -20, Fz 300, Mx 5, My -6, N1 40, N2 8, read over a
// soll[1] left by an earlier reading.
TEST(LoadTableReaders, SignsAndFactorsByConventionAndType)
{
    // Straus7 and SAP2000 on SLU flip Fx, Fy and My and raise N1 and N2 by 1.5: 40 → 60, 8 → 12.
    const Loads nodalSlu{-10, 20, 300, 5, 6, 60, 12};
    // SLE_qp under those conventions flips the same signs but keeps N1 and N2 as typed.
    const Loads nodalSle{-10, 20, 300, 5, 6, 40, 8};
    const Loads asTyped{10, -20, 300, 5, -6, 40, 8};
    // SegniEffettivi keeps the typed signs but still applies 1.5 to N1 and N2 on SLU.
    const Loads asTypedSlu{10, -20, 300, 5, -6, 60, 12};
    const Loads zero{};
    const std::vector<std::string> straus{"STRAUS7"}, sap{"SAP2000"}, actual{"SEGNI EFFETTIVI"}, none{};
    const auto P = Kind::Pali;
    const auto S = Kind::Superf;
    const auto ST = Convenzione::Straus7;
    const auto SAP = Convenzione::Sap2000;
    const auto EFF = Convenzione::SegniEffettivi;
    const auto NO = Convenzione::Nessuna;
    // Type matching is exact: 'slu', 'sle_qp', 'SLV ' with a trailing space and an empty type are
    // unhandled, as is SLE_qp for the pile-cap reader. SLV is read as typed under every
    // convention.
    const std::vector<ConventionCase> cases{
        {P, ST, "SLU", nodalSlu, straus},     {S, ST, "SLU", nodalSlu, straus},
        {P, SAP, "SLU", nodalSlu, sap},       {S, SAP, "SLU", nodalSlu, sap},
        {P, EFF, "SLU", asTypedSlu, actual},  {S, EFF, "SLU", asTypedSlu, actual},
        {P, ST, "SLV", asTyped, straus},      {S, ST, "SLV", asTyped, straus},
        {P, SAP, "SLV", asTyped, sap},        {S, SAP, "SLV", asTyped, sap},
        {P, EFF, "SLV", asTyped, actual},     {S, EFF, "SLV", asTyped, actual},
        {S, ST, "SLE_qp", nodalSle, straus},  {S, SAP, "SLE_qp", nodalSle, sap},
        {S, EFF, "SLE_qp", asTyped, actual},
        // not handled: the stale loads give way to zeros, the status is still written
        {P, ST, "SLE_qp", zero, straus},      {P, EFF, "SLE_qp", zero, actual},
        {P, ST, "slu", zero, straus},         {S, SAP, "slu", zero, sap},
        {P, EFF, "", zero, actual},           {S, ST, "", zero, straus},
        {S, EFF, "SLV ", zero, actual},       {S, ST, "sle_qp", zero, straus},
        // no convention: zeros and no status
        {P, NO, "SLU", zero, none},           {S, NO, "SLU", zero, none},
        {S, NO, "SLV", zero, none},
    };
    for (const ConventionCase &c : cases) {
        SCOPED_TRACE((c.kind == P ? "pali " : "superf ") + testo_convenzione(c.conv) + " type '" + c.tipo + "'");
        DesignState s;
        // Row 1 starts as kStale, so each expected result proves the reader overwrites the row,
        // zeros included.
        s.soll = {soll_est{}, kStale};
        Row row;
        row.tipo = c.tipo;
        Reading r;
        r.run(c.kind, s, mainTable(c.kind, {row}), "1", c.conv);
        ASSERT_EQ(s.soll.size(), 2u);
        EXPECT_EQ(loadsOf(s.soll[1]), c.expected);
        // The type text is stored as typed even when the row is unhandled.
        EXPECT_EQ(s.tipo_comb[1], c.tipo);
        // One status entry per row read, naming the convention; Nessuna writes none.
        EXPECT_EQ(r.status, c.status);
    }
}

TEST(LoadTableReaders, EveryFieldFromItsOwnColumnIntoItsOwnRow)
{
    // Every cell distinct, so a column or row mix-up shows.
    std::vector<Row> rows(3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Row i holds 100·(i+1) plus 1..14 in Row field order, e.g. row 1 has Lx 106, Ly 107, s
        // 108, N1 109, e1x 110, N2 112, e2y 114; std::to_string writes six decimals, which read
        // back to the same values.
        const double b = 100.0 * double(i + 1);
        auto t = [b](double v) { return std::to_string(b + v); };
        rows[i] = Row{"comb" + std::to_string(i + 1), {t(1), t(2), t(3), t(4), t(5)}, "SLV", t(6), t(7), t(8),
                      t(9), t(10), t(11), t(12), t(13), t(14)};
    }
    rows[1].tipo = "SLU";
    rows[2].tipo = "other";
    for (Kind kind : {Kind::Pali, Kind::Superf}) {
        SCOPED_TRACE(kind == Kind::Pali ? "pali" : "superf");
        DesignState s;
        Reading r;
        // SegniEffettivi keeps the signs, so only the SLU row's N1 and N2 change: 209 × 1.5 =
        // 313.5.
        r.run(kind, s, mainTable(kind, rows), "3", Convenzione::SegniEffettivi);
        EXPECT_EQ(s.n_comb, 3);
        EXPECT_EQ(s.nome_comb, (std::vector<std::string>{"", "comb1", "comb2", "comb3"}));
        EXPECT_EQ(s.tipo_comb, (std::vector<std::string>{"", "SLV", "SLU", "other"}));
        EXPECT_EQ(s.s_comb, (std::vector<double>{0, 108, 208, 308}));
        EXPECT_EQ(s.e1x, (std::vector<double>{0, 110, 210, 310}));
        EXPECT_EQ(s.e1y, (std::vector<double>{0, 111, 211, 311}));
        EXPECT_EQ(s.e2x, (std::vector<double>{0, 113, 213, 313}));
        EXPECT_EQ(s.e2y, (std::vector<double>{0, 114, 214, 314}));
        if (kind == Kind::Superf) {
            EXPECT_EQ(s.Lx_comb, (std::vector<double>{0, 106, 206, 306}));
            EXPECT_EQ(s.Ly_comb, (std::vector<double>{0, 107, 207, 307}));
        } else {
            EXPECT_TRUE(s.Lx_comb.empty());
            EXPECT_TRUE(s.Ly_comb.empty());
        }
        // Row 0 is never read and stays zero after the reader sizes the arrays.
        EXPECT_EQ(loadsOf(s.soll[0]), Loads{});
        EXPECT_EQ(loadsOf(s.soll[1]), (Loads{101, 102, 103, 104, 105, 109, 112}));
        EXPECT_EQ(loadsOf(s.soll[2]), (Loads{201, 202, 203, 204, 205, 1.5 * 209, 1.5 * 212}));
        // Row 3 has type 'other': its loads come out zero while its name, type and geometry are
        // still stored.
        EXPECT_EQ(loadsOf(s.soll[3]), Loads{});
        EXPECT_EQ(r.status.size(), 3u); // one per row read, the unhandled one too
    }
}

// A table cell that is not a number stops the reading at that cell: the
// fields stored before it hold the new values, the rest what they held.
struct BadCellCase {
    Kind kind;
    std::string badField;
    std::set<std::string> stored; // fields of the failing row that were written
};

TEST(LoadTableReaders, BadCellKeepsWhatWasStoredBeforeIt)
{
    const auto P = Kind::Pali;
    const auto S = Kind::Superf;
    // The shallow reader stores name, s, type, Lx, Ly, e1x, e1y, e2x, e2y, then Fx, Fy, Fz, Mx,
    // My, N1, N2; s comes before type, so a bad s leaves only the name written.
    const std::set<std::string> geoS{"nome", "s", "tipo", "Lx", "Ly", "e1x", "e1y", "e2x", "e2y"};
    // The pile-cap reader keeps the same order without Lx and Ly.
    const std::set<std::string> geoP{"nome", "s", "tipo", "e1x", "e1y", "e2x", "e2y"};
    auto plus = [](std::set<std::string> a, std::initializer_list<std::string> more) {
        a.insert(more);
        return a;
    };
    // Each case lists the fields that precede the bad one; e.g. a bad Mx on the shallow table
    // leaves all geometry plus Fx, Fy and Fz fresh.
    const std::vector<BadCellCase> cases{
        {S, "s", {"nome"}},
        {S, "Lx", {"nome", "s", "tipo"}},
        {S, "Ly", {"nome", "s", "tipo", "Lx"}},
        {S, "e1x", {"nome", "s", "tipo", "Lx", "Ly"}},
        {S, "e2y", {"nome", "s", "tipo", "Lx", "Ly", "e1x", "e1y", "e2x"}},
        {S, "Fx", geoS},
        {S, "Mx", plus(geoS, {"Fx", "Fy", "Fz"})},
        {S, "N1", plus(geoS, {"Fx", "Fy", "Fz", "Mx", "My"})},
        {S, "N2", plus(geoS, {"Fx", "Fy", "Fz", "Mx", "My", "N1"})},
        {P, "s", {"nome"}},
        {P, "e1x", {"nome", "s", "tipo"}},
        {P, "e2x", {"nome", "s", "tipo", "e1x", "e1y"}},
        {P, "Fy", plus(geoP, {"Fx"})},
        {P, "My", plus(geoP, {"Fx", "Fy", "Fz", "Mx"})},
        {P, "N2", plus(geoP, {"Fx", "Fy", "Fz", "Mx", "My", "N1"})},
    };
    for (const BadCellCase &c : cases) {
        SCOPED_TRACE((c.kind == P ? "pali, bad " : "superf, bad ") + c.badField);
        DesignState s;
        // What an earlier reading of three rows left.
        s.n_comb = 3;
        s.soll.assign(4, kStale);
        s.nome_comb.assign(4, "old");
        s.tipo_comb.assign(4, "old");
        for (auto *v : {&s.s_comb, &s.Lx_comb, &s.Ly_comb, &s.e1x, &s.e1y, &s.e2x, &s.e2y})
            v->assign(4, 77);

        Row bad;
        bad.name = "due";
        std::map<std::string, std::string *> cell{
            {"s", &bad.s},         {"Lx", &bad.Lx},       {"Ly", &bad.Ly},       {"e1x", &bad.e1x},
            {"e1y", &bad.e1y},     {"e2x", &bad.e2x},     {"e2y", &bad.e2y},     {"Fx", &bad.loads[0]},
            {"Fy", &bad.loads[1]}, {"Fz", &bad.loads[2]}, {"Mx", &bad.loads[3]}, {"My", &bad.loads[4]},
            {"N1", &bad.N1},       {"N2", &bad.N2}};
        *cell.at(c.badField) = "abc";
        Reading r;
        try {
            // Straus7 on type SLU gives row 2's fresh loads the flipped signs and 1.5 factors
            // checked below.
            r.run(c.kind, s, mainTable(c.kind, {Row{}, bad, Row{}}), "3", Convenzione::Straus7);
            ADD_FAILURE() << "no error";
        } catch (const platform::ConversionError &e) {
            EXPECT_STREQ(e.what(), "\"abc\" is an invalid float");
        }

        EXPECT_EQ(s.n_comb, 3);
        // Row 2 writes no status even when only N2 is bad, so a row's status entry comes after all
        // its fields have been read.
        EXPECT_EQ(r.status, std::vector<std::string>{"STRAUS7"}); // row 1 only
        EXPECT_EQ(loadsOf(s.soll[1]), (Loads{-10, 20, 300, 5, 6, 60, 12}));
        // Row 3 is never reached.
        EXPECT_EQ(s.nome_comb[3], "old");
        EXPECT_EQ(loadsOf(s.soll[3]), loadsOf(kStale));

        // Compares a field with its fresh value when the case lists it as stored, otherwise with
        // the stale value from the earlier reading.
        auto expectField = [&](const std::string &field, auto actual, auto fresh, auto stale) {
            EXPECT_EQ(actual, c.stored.count(field) ? fresh : stale) << field;
        };
        const soll_est &l = s.soll[2];
        expectField("nome", s.nome_comb[2], std::string("due"), std::string("old"));
        expectField("tipo", s.tipo_comb[2], std::string("SLU"), std::string("old"));
        expectField("s", s.s_comb[2], 0.6, 77.0);
        if (c.kind == S) {
            expectField("Lx", s.Lx_comb[2], 2.5, 77.0);
            expectField("Ly", s.Ly_comb[2], 3.5, 77.0);
        }
        expectField("e1x", s.e1x[2], 0.1, 77.0);
        expectField("e1y", s.e1y[2], 0.2, 77.0);
        expectField("e2x", s.e2x[2], -0.3, 77.0);
        expectField("e2y", s.e2y[2], -0.4, 77.0);
        expectField("Fx", l.Fx, -10.0, 77.0);
        expectField("Fy", l.Fy, 20.0, 77.0);
        expectField("Fz", l.Fz, 300.0, 77.0);
        expectField("Mx", l.Mx, 5.0, 77.0);
        expectField("My", l.My, 6.0, 77.0);
        expectField("N1", l.N1, 60.0, 77.0);
        expectField("N2", l.N2, 12.0, 77.0);
    }
}

TEST(LoadTableReaders, LoadsOfAnUnhandledRowAreNotRead)
{
    for (Kind kind : {Kind::Pali, Kind::Superf}) {
        DesignState s;
        Row row;
        // 'SLE' is handled by neither reader, so the non-numeric Fx and the empty N2 are never
        // parsed and no ConversionError is raised.
        row.tipo = "SLE";
        row.loads[0] = "abc";
        row.N2 = "";
        Reading r;
        EXPECT_NO_THROW(r.run(kind, s, mainTable(kind, {row}), "1", Convenzione::Straus7));
        EXPECT_EQ(loadsOf(s.soll[1]), Loads{});
    }
}

TEST(LoadTableReaders, RowCountSizesEveryArrayAndReadsNothingAtZero)
{
    for (Kind kind : {Kind::Pali, Kind::Superf}) {
        SCOPED_TRACE(kind == Kind::Pali ? "pali" : "superf");
        DesignState s;
        // A longer earlier reading: its rows beyond the new count go.
        s.n_comb = 4;
        s.soll.assign(5, kStale);
        s.nome_comb.assign(5, "old");
        for (auto *v : {&s.s_comb, &s.Lx_comb, &s.Ly_comb, &s.e1x, &s.e1y, &s.e2x, &s.e2y})
            v->assign(5, 77);
        Reading r;
        // Count 0 shrinks the arrays to the unused row 0 and reads no cell; the pile-cap reader
        // leaves Lx_comb at its old five elements.
        r.run(kind, s, mainTable(kind, {Row{}}), "0", Convenzione::Straus7);
        EXPECT_EQ(s.n_comb, 0);
        EXPECT_EQ(r.cellReads, 0);
        EXPECT_TRUE(r.status.empty());
        EXPECT_EQ(s.soll.size(), 1u);
        EXPECT_EQ(s.tipo_comb.size(), 1u);
        EXPECT_EQ(s.nome_comb.size(), 1u);
        EXPECT_EQ(s.e2y.size(), 1u);
        // The slab sizes belong to the shallow-footing table only.
        EXPECT_EQ(s.Lx_comb.size(), kind == Kind::Superf ? 1u : 5u);
    }
}

TEST(LoadTableReaders, BadCountChangesNothing)
{
    // Non-numbers, negatives, empty text and a fraction all fail in parseCount before any array
    // changes: n_comb, soll and tipo_comb keep their sizes, and nome_comb and e1x stay empty.
    for (const std::string count : {"x", "-3", "", "2.5", "-1"}) {
        for (Kind kind : {Kind::Pali, Kind::Superf}) {
            SCOPED_TRACE((kind == Kind::Pali ? "pali, count '" : "superf, count '") + count + "'");
            DesignState s;
            s.n_comb = 2;
            s.soll.assign(3, kStale);
            s.tipo_comb.assign(3, "SLU");
            Reading r;
            EXPECT_THROW(r.run(kind, s, mainTable(kind, {Row{}, Row{}}), count, Convenzione::Straus7),
                         platform::ConversionError);
            EXPECT_EQ(s.n_comb, 2);
            EXPECT_EQ(s.soll.size(), 3u);
            EXPECT_EQ(loadsOf(s.soll[1]), loadsOf(kStale));
            EXPECT_EQ(s.tipo_comb.size(), 3u);
            EXPECT_TRUE(s.nome_comb.empty());
            EXPECT_TRUE(s.e1x.empty());
            EXPECT_EQ(r.cellReads, 0);
            EXPECT_TRUE(r.status.empty());
        }
        DesignState s;
        s.soll3.assign(2, soll_est3{1, 1, 1, 1, 1});
        // A null cell reader is enough because the count is rejected before any cell is requested.
        EXPECT_THROW(leggi_soll_pilastro3(s, LoadTableSource{count, nullptr, Convenzione::Nessuna, {}}),
                     platform::ConversionError);
        EXPECT_EQ(s.soll3.size(), 2u);
        EXPECT_EQ(s.n_comb, 0);
    }
}

TEST(LoadTableReaders, TableShorterThanTheCountEndsWithTheGridError)
{
    DesignState s;
    Reading r;
    // Count 2 over a one-row table: n_comb and the array sizes are set first, row 1 is read with
    // its status, and the first cell of row 2 throws GridError with those sizes left in place.
    EXPECT_THROW(r.run(Kind::Superf, s, mainTable(Kind::Superf, {Row{}}), "2", Convenzione::Sap2000),
                 platform::GridError);
    EXPECT_EQ(s.n_comb, 2);
    EXPECT_EQ(s.soll.size(), 3u);
    EXPECT_EQ(s.nome_comb[1], "c");
    EXPECT_EQ(r.status, std::vector<std::string>{"SAP2000"});
}

// A further column's table: name 1, Fx..My 2..6, its own type 7 (not used).
Table columnTable(const std::vector<std::array<std::string, 5>> &loads, const std::string &ownType)
{
    Table t;
    // Eight columns: 0 and 1 stay empty, loads go in 2..6 and the column's own type in 7, which
    // the readers ignore.
    t.rows.assign(loads.size() + 1, std::vector<std::string>(8));
    for (std::size_t r = 1; r <= loads.size(); ++r) {
        for (std::size_t k = 0; k < 5; ++k)
            t.rows[r][2 + k] = loads[r - 1][k];
        t.rows[r][7] = ownType;
    }
    return t;
}

// Works for the soll2, soll3 and soll4 records alike, padding N1 and N2 with zero so results
// compare as Loads.
template <typename Soll>
Loads columnLoads(const Soll &v)
{
    return {v.Fx, v.Fy, v.Fz, v.Mx, v.My, 0, 0};
}

TEST(ColumnReaders, FollowTheMainTablesTypesAndTakeLoadsAsTyped)
{
    // Main rows: SLU, SLE_qp, SLV, "slu", empty.
    std::vector<Row> main(5);
    const std::array<std::string, 5> types{"SLU", "SLE_qp", "SLV", "slu", ""};
    for (std::size_t i = 0; i < 5; ++i)
        main[i].tipo = types[i];
    // The column's row 4 holds a non-number: an unhandled row is not read.
    const Table column = columnTable({{"1", "-2", "3", "-4", "5"},
                                      {"11", "-12", "13", "-14", "15"},
                                      {"21", "-22", "23", "-24", "25"},
                                      {"abc", "0", "0", "0", "0"},
                                      {"41", "42", "43", "44", "45"}},
                                     "SLU");
    // The source carries Straus7, yet the expected loads keep their typed signs: the column
    // readers neither flip nor factor.
    const LoadTableSource source{"5", [&column](int c, int r) { return column.cell(c, r); },
                                 Convenzione::Straus7, {}};
    const Loads zero{};

    for (int k : {2, 3, 4}) {
        SCOPED_TRACE("column " + std::to_string(k));
        DesignState s;
        Reading r;
        // Reading the main table first fills tipo_comb, which decides which column rows are read.
        r.run(Kind::Superf, s, mainTable(Kind::Superf, main), "5", Convenzione::Straus7);
        // All three column arrays start at 9, so a write to the wrong one shows, and n_comb is
        // zeroed to show the column reader sets it from its count.
        s.soll2.assign(6, soll_est2{9, 9, 9, 9, 9});
        s.soll3.assign(6, soll_est3{9, 9, 9, 9, 9});
        s.soll4.assign(6, soll_est4{9, 9, 9, 9, 9});
        s.n_comb = 0;

        leggi_soll_pilastro(s, k, source);

        EXPECT_EQ(s.n_comb, 5);
        std::vector<Loads> got;
        std::vector<Loads> untouched;
        for (std::size_t i = 1; i <= 5; ++i) {
            got.push_back(k == 2 ? columnLoads(s.soll2[i]) : k == 3 ? columnLoads(s.soll3[i]) : columnLoads(s.soll4[i]));
            untouched.push_back(k == 2 ? columnLoads(s.soll3[i]) : columnLoads(s.soll2[i]));
        }
        // SLU, SLE_qp and SLV rows are read as typed; the 'slu' and empty-type rows get zeros, and
        // row 4's 'abc' is never parsed.
        EXPECT_EQ(got, (std::vector<Loads>{{1, -2, 3, -4, 5, 0, 0},
                                           {11, -12, 13, -14, 15, 0, 0},
                                           {21, -22, 23, -24, 25, 0, 0},
                                           zero,
                                           zero}));
        for (const Loads &l : untouched)
            EXPECT_EQ(l, (Loads{9, 9, 9, 9, 9, 0, 0}));
    }
}

TEST(ColumnReaders, RowsBeyondTheMainReadingGetZeros)
{
    // The main table was read with two rows only; rows 3 and 4 have no type.
    DesignState s;
    Reading r;
    // Only two main rows, so tipo_comb has types for rows 1 and 2 alone.
    r.run(Kind::Superf, s, mainTable(Kind::Superf, {Row{}, Row{}}), "2", Convenzione::SegniEffettivi);
    s.soll4.assign(5, soll_est4{9, 9, 9, 9, 9});
    const Table column = columnTable({{"1", "2", "3", "4", "5"},
                                      {"1", "2", "3", "4", "5"},
                                      {"1", "2", "3", "4", "5"},
                                      {"1", "2", "3", "4", "5"}},
                                     "SLU");
    // Under Nessuna the column reader still stores row 2's loads, whereas the main readers give
    // zeros for every row under Nessuna.
    leggi_soll_pilastro4(s, LoadTableSource{"4", [&column](int c, int row) { return column.cell(c, row); },
                                            Convenzione::Nessuna, {}});
    ASSERT_EQ(s.soll4.size(), 5u);
    EXPECT_EQ(columnLoads(s.soll4[2]), (Loads{1, 2, 3, 4, 5, 0, 0}));
    // Rows 3 and 4 lie beyond the stored types and come out zero without an error.
    EXPECT_EQ(columnLoads(s.soll4[3]), Loads{});
    EXPECT_EQ(columnLoads(s.soll4[4]), Loads{});
}

} // namespace
