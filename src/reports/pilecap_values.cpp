/*
 * Answers the named values of the pile-cap reports. family() builds one table that maps every
 * pile-cap key to a function of the design state and the window tables. keyLists() holds four
 * ordered name lists, one per PileCapKeys value. keySet() cuts one table per list from the family,
 * once, on first use. pileCapKeys() gives a list, and pileCapValue() looks a name up in the chosen
 * set and writes its text.
 */
#include "reports/report_values.h"

#include "reports/key_table.h"

#include "platform/core/numbers.h"

#include <array>

namespace reports {

namespace {

using detail::addCells;
using detail::addNumbers;
using detail::addTexts;
using detail::Shape;
using DS = DesignState;
using Answer = detail::Answer<PileCapSources>;
using Keys = detail::KeyTable<PileCapSources>;
using Text = std::optional<std::string>;

// Degrees per radian (180/π): an angle of 0.5 rad is formatted from 28.65 with pattern "0.0".
constexpr double kDegrees = 57.29577951308232;
// Capital phi (U+03A6) before a pile diameter.
const char *const kPhi = "Φ ";

// A pile diameter or spacing, kept in metres, shown in centimetres.
std::string centimetres(double metres)
{
    // With scale 100 and pattern "0", a 0.6 m pile is formatted from 60 and followed by " cm".
    return detail::numberText({"0", " cm", 100}, metres);
}

// A custom layout has no regular spacing: a blank keeps the template's line.
Answer spacing(double DS::*x)
{
    return [x](const DS &s, const PileCapSources &src) -> Text {
        // The whole layout text is compared, so any other text, the empty one included, shows the
        // number.
        return src.layout == "custom" ? " " : centimetres(s.*x);
    };
}

// A number as the user typed it into the reported row of the load table.
Answer typedNumber(int col, Shape shape)
{
    return [col, shape](const DS &s, const PileCapSources &src) -> Text {
        // When row comb_corrente or the column lies outside the load table, the answer is the
        // empty text and nothing is parsed.
        if (!detail::hasCell(src.loadTable, col, s.comb_corrente))
            return std::string();
        const std::string text = src.loadTable.cell(col, s.comb_corrente);
        return detail::numberText(shape, platform::toDouble(text));
    };
}

// Holds every key that any pile-cap set names; assigning a name twice would keep only the later
// answer.
Keys family()
{
    Keys k;
    // The phi and a space go before the centimetres, e.g. "Φ 60 cm".
    k["fi_palo"] = [](const DS &s, const PileCapSources &) -> Text {
        return kPhi + centimetres(s.fi_palo);
    };
    k["fipalomin"] = [](const DS &s, const PileCapSources &) -> Text {
        return kPhi + centimetres(s.fipalomin);
    };
    k["i_pali"] = spacing(&DS::i_pali);
    k["ric_palo"] = spacing(&DS::ric_palo);
    addNumbers(k, {"0", " cm", 100},
               {{"cx", &DS::bx}, {"cy", &DS::by}, {"ex", &DS::ex_coll}, {"ey", &DS::ey_coll}});
    addNumbers(k, {"0.00", " m²"}, {{"A_suola", &DS::A_suola}});
    // Column 9 of the reported load row, as typed, then formatted as metres with two decimals.
    k["h_suola"] = typedNumber(9, {"0.00", " m"});
    addNumbers(k, {"0.00", " kN"}, {{"N_suola", &DS::N_suola}});
    // Radians shown in degrees, the sign right after the number.
    addNumbers(k, {"0.0", "°", kDegrees}, {{"alfaplinto", &DS::alfaplinto}, {"teta", &DS::teta}});
    // Column 2 of the load row at comb_corrente, passed on without formatting.
    addCells(k, &PileCapSources::loadTable, &DS::comb_corrente, 2, {"combo"});
    addNumbers(k, {"0", " kN"},
               {{"N", &DS::Ntot},
                {"MaxxP", &DS::MaxxP},
                {"MinnP", &DS::MinnP},
                {"Trad", &DS::Trad},
                {"T1", &DS::T1},
                {"Cmax", &DS::Cmax},
                {"Fcd1", &DS::Fcd1}});
    addNumbers(k, {"0", " kNm"},
               {{"Mx", &DS::Mxtot},
                {"My", &DS::Mytot},
                {"My_suola", &DS::My_suola},
                {"Mx_suola", &DS::Mx_suola}});
    // The horizontal forces as typed, before any sign convention.
    k["Tx"] = typedNumber(3, {"0", " kN"});
    k["Ty"] = typedNumber(4, {"0", " kN"});
    // Columns 0 to 4 of the pile row at riga_pali: num reads column 0 and fi_palo_i reads column
    // 4.
    addCells(k, &PileCapSources::pileTable, &DS::riga_pali, 0,
             {"num", "Np", "xp", "yp", "fi_palo_i"});
    addNumbers(k, {"0", " cm"}, {{"coprif", &DS::coprif}});
    addNumbers(k, {"0", " MPa"}, {{"fck", &DS::fck}, {"fyk", &DS::fyk}});
    addNumbers(k, {"0.00", " MPa"},
               {{"fcd", &DS::fcd},
                {"fyd", &DS::fyd},
                {"sig_c1", &DS::sig_c1},
                {"sig_c2", &DS::sig_c2},
                {"S2Rdmax", &DS::S2Rdmax},
                {"sigp", &DS::sigp},
                {"sigma1", &DS::sigma1}});
    addNumbers(k, {"0", " mm²"},
               {{"areaacciaio", &DS::areaacciaio},
                {"Apunt", &DS::Apunt},
                {"Ax", &DS::Ax},
                {"Ay", &DS::Ay}});
    addNumbers(k, {"0", " mm"},
               {{"u", &DS::u}, {"a2", &DS::a2}, {"Lpuntone", &DS::Lpuntone}, {"Bpunt", &DS::Bpunt}});
    addTexts(k, {{"risultato", &DS::risultato},
                 {"risultato2", &DS::risultato2},
                 {"risultato3", &DS::risultato3},
                 {"risultato4", &DS::risultato4}});
    return k;
}

// Indexed by PileCapKeys: Tie, ThreePile, Reinforcement, Custom. Only ThreePile asks for T1, and
// only Custom drops fi_palo, i_pali and ric_palo in favour of fi_palo_i and fipalomin.
const std::array<std::vector<std::string>, 4> &keyLists()
{
    static const std::array<std::vector<std::string>, 4> lists = {{
        // Tie: one tie force and its steel.
        {"fi_palo", "i_pali", "ric_palo", "A_suola", "h_suola", "N_suola", "cx", "cy", "ex", "ey",
         "alfaplinto", "combo", "N", "Mx", "My", "Tx", "Ty", "num", "Np", "xp", "yp", "coprif",
         "fck", "fcd", "fyk", "fyd", "MaxxP", "MinnP", "Trad", "areaacciaio", "sig_c1", "Cmax",
         "u", "teta", "a2", "sig_c2", "S2Rdmax", "risultato", "Lpuntone", "Apunt", "Bpunt",
         "sigp", "risultato2", "Fcd1", "sigma1", "risultato3", "risultato4"},
        // Three piles: the second tie force.
        {"fi_palo", "i_pali", "ric_palo", "A_suola", "h_suola", "N_suola", "cx", "cy", "ex", "ey",
         "alfaplinto", "combo", "N", "Mx", "My", "Tx", "Ty", "num", "Np", "xp", "yp", "coprif",
         "fck", "fcd", "fyk", "fyd", "MaxxP", "MinnP", "Trad", "T1", "areaacciaio", "sig_c1",
         "Cmax", "u", "teta", "a2", "sig_c2", "S2Rdmax", "risultato", "Lpuntone", "Apunt",
         "Bpunt", "sigp", "risultato2", "Fcd1", "sigma1", "risultato3", "risultato4"},
        // Reinforcement: cap moments and distributed steel instead of a tie.
        {"fi_palo", "i_pali", "ric_palo", "A_suola", "h_suola", "N_suola", "cx", "cy", "ex", "ey",
         "alfaplinto", "combo", "N", "Mx", "My", "Tx", "Ty", "num", "Np", "xp", "yp", "coprif",
         "fck", "fcd", "fyk", "fyd", "MaxxP", "MinnP", "My_suola", "Mx_suola", "Ax", "Ay",
         "sig_c1", "Cmax", "u", "teta", "a2", "sig_c2", "S2Rdmax", "risultato", "Lpuntone",
         "Apunt", "Bpunt", "sigp", "risultato2", "Fcd1", "sigma1", "risultato3", "risultato4"},
        // Custom: tie and distributed steel, each pile with its own diameter.
        {"A_suola", "h_suola", "N_suola", "cx", "cy", "ex", "ey", "alfaplinto", "combo", "N",
         "Mx", "My", "Tx", "Ty", "num", "Np", "xp", "yp", "fi_palo_i", "coprif", "fck", "fcd",
         "fyk", "fyd", "MaxxP", "MinnP", "Trad", "areaacciaio", "My_suola", "Mx_suola", "Ax",
         "Ay", "fipalomin", "sig_c1", "Cmax", "u", "teta", "a2", "sig_c2", "S2Rdmax",
         "risultato", "Lpuntone", "Apunt", "Bpunt", "sigp", "risultato2", "Fcd1", "sigma1",
         "risultato3", "risultato4"},
    }};
    return lists;
}

const Keys &keySet(PileCapKeys set)
{
    static const std::array<Keys, 4> sets = [] {
        // The family is built only here. Each set copies the answers of its names, and at() throws
        // for a name the family lacks, so a slip shows on the first lookup of any set.
        const Keys all = family();
        const auto &lists = keyLists();
        return std::array<Keys, 4>{detail::keySet(all, lists[0]), detail::keySet(all, lists[1]),
                                   detail::keySet(all, lists[2]), detail::keySet(all, lists[3])};
    }();
    // The enum's order must match the order of the lists and of the sets.
    return sets[static_cast<std::size_t>(set)];
}

} // namespace

const std::vector<std::string> &pileCapKeys(PileCapKeys set)
{
    // Reads only the lists, so asking for the names never builds the answer tables.
    return keyLists()[static_cast<std::size_t>(set)];
}

bool pileCapValue(PileCapKeys set, const std::string &name, const DesignState &s,
                  const PileCapSources &src, std::string &value)
{
    // A key of the family that lies outside this set answers false, e.g. "T1" under Tie.
    return detail::answer(keySet(set), name, s, src, value);
}

} // namespace reports
