#include "reports/report_values.h"

#include "reports/key_table.h"

#include <algorithm>
#include <array>

namespace reports {

namespace {

using detail::addCells;
using detail::addNumbers;
using detail::addTexts;
using detail::Shape;
using DS = DesignState;
using Answer = detail::Answer<ShallowSources>;
using Keys = detail::KeyTable<ShallowSources>;
using Text = std::optional<std::string>;

// A result scaled by another result, e.g. a moment per metre times the width.
Answer product(double DS::*x, double DS::*factor, Shape shape)
{
    return [x, factor, shape](const DS &s, const ShallowSources &) -> Text {
        return detail::numberText(shape, s.*x * s.*factor);
    };
}

// Steel area, bar count and diameter: "1131 mm² - 10ϕ12", with the small
// phi symbol (U+03D5).
Answer bars(double DS::*area, double DS::*count)
{
    return [area, count](const DS &s, const ShallowSources &) -> Text {
        return detail::numberText({"0", " mm² - "}, s.*area) +
               detail::numberText({"0", "ϕ"}, s.*count) + detail::numberText({"0", ""}, s.fi_barre);
    };
}

// Without a bearing resistance of its own the row has no allowable pressure
// and no safety factor; the load table shows "-" for them too.
Answer ownBearing(Answer a)
{
    return [a](const DS &s, const ShallowSources &src) -> Text {
        return src.withoutBearing ? std::string("-") : a(s, src);
    };
}

// The sliding check of a direction needs a horizontal force in it, the
// overturning check a moment about it; without one the factor still holds an
// earlier row's value, so the row shows "-" as for a missing bearing check.
Answer whenActing(double DS::*action, Answer a)
{
    return [action, a](const DS &s, const ShallowSources &src) -> Text {
        return s.*action == 0 ? std::string("-") : a(s, src);
    };
}

void addCombo(Keys &k)
{
    addCells(k, &ShallowSources::loadTable, &DS::comb_corrente, 2, {"combo"});
}

// The ten keys of further column n (2 to 4).
struct FurtherColumn {
    int n;
    double DS::*bx, DS::*by, DS::*ex, DS::*ey, DS::*Fx, DS::*Fy, DS::*Fz, DS::*Mx, DS::*My;
};

const std::array<FurtherColumn, 3> kFurther = {{
    {2, &DS::bx2, &DS::by2, &DS::ex_coll2, &DS::ey_coll2, &DS::Fx2_, &DS::Fy2_, &DS::Fz2_,
     &DS::Mx2_, &DS::My2_},
    {3, &DS::bx3, &DS::by3, &DS::ex_coll3, &DS::ey_coll3, &DS::Fx3_, &DS::Fy3_, &DS::Fz3_,
     &DS::Mx3_, &DS::My3_},
    {4, &DS::bx4, &DS::by4, &DS::ex_coll4, &DS::ey_coll4, &DS::Fx4_, &DS::Fy4_, &DS::Fz4_,
     &DS::Mx4_, &DS::My4_},
}};

std::vector<std::string> furtherKeys(int n)
{
    const std::string N = std::to_string(n);
    return {"combo" + N, "bx" + N, "by" + N, "eccx" + N, "eccy" + N,
            "Fx" + N + "_", "Fy" + N + "_", "Fz" + N + "_", "Mx" + N + "_", "My" + N + "_"};
}

void addFurther(Keys &k, const FurtherColumn &c)
{
    const std::vector<std::string> key = furtherKeys(c.n);
    const std::size_t table = static_cast<std::size_t>(c.n - 2);
    k[key[0]] = [table](const DS &s, const ShallowSources &src) -> Text {
        return cellText(src.further[table], 1, s.comb_corrente);
    };
    const std::pair<double DS::*, Shape> numbers[] = {
        {c.bx, {"0.00", " m"}}, {c.by, {"0.00", " m"}},  {c.ex, {"0.00", " m"}},
        {c.ey, {"0.00", " m"}}, {c.Fx, {"0.00", " kN"}}, {c.Fy, {"0.00", " kN"}},
        {c.Fz, {"0.00", " kN"}}, {c.Mx, {"0.00", " kNm"}}, {c.My, {"0.00", " kNm"}},
    };
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const auto [x, shape] = numbers[i];
        k[key[i + 1]] = [x, shape](const DS &s, const ShallowSources &) -> Text {
            return detail::numberText(shape, s.*x);
        };
    }
}

// The bearing, sliding and overturning figures of a check the row has not.
void dashChecksTheRowHasNot(Keys &k)
{
    for (const char *name : {"qultima", "q_ult", "eta_rel"})
        k[name] = ownBearing(k[name]);
    // Sliding takes the main column's horizontal forces, overturning the
    // resultant moments (grib_x turns about y, under Mytot).
    k["slitta_x"] = whenActing(&DS::Fx_, k["slitta_x"]);
    k["slitta_y"] = whenActing(&DS::Fy_, k["slitta_y"]);
    k["grib_x"] = whenActing(&DS::Mytot, k["grib_x"]);
    k["grib_y"] = whenActing(&DS::Mxtot, k["grib_y"]);
}

Keys footingFamily()
{
    Keys k;
    addCombo(k);
    addNumbers(k, {"0.00", " m"},
               {{"Lx", &DS::Lx},
                {"Ly", &DS::Ly},
                {"Hsuola", &DS::Hsuola},
                {"bx", &DS::bx},
                {"by", &DS::by},
                {"D", &DS::D},
                {"falda", &DS::falda},
                {"ecx", &DS::ecx},
                {"ecy", &DS::ecy},
                {"eccx", &DS::ex_coll},
                {"eccy", &DS::ey_coll}});
    // Cover in centimetres, shown in millimetres.
    addNumbers(k, {"0", " mm", 10}, {{"c", &DS::coprif}});
    addNumbers(k, {"0", " mm"},
               {{"d_util", &DS::d_util},
                {"u0", &DS::u0},
                {"perim_x", &DS::perim_x},
                {"perim_y", &DS::perim_y}});
    // The critical perimeter's distance is a multiple of the effective depth.
    k["acr_d_x"] = product(&DS::acr_d_x, &DS::d_util, {"0", " mm"});
    k["acr_d_y"] = product(&DS::acr_d_y, &DS::d_util, {"0", " mm"});
    addNumbers(k, {"0.00", " MPa"},
               {{"fck", &DS::fck},
                {"fcd", &DS::fcd},
                {"fyk", &DS::fyk},
                {"fyd", &DS::fyd},
                {"P_netta", &DS::P_netta},
                {"vedx_0", &DS::vedx_0},
                {"vRDmax", &DS::vRDmax},
                {"vedy_0", &DS::vedy_0}});
    k["pscls"] = [](const DS &, const ShallowSources &) -> Text { return "25 kN/m³"; };
    k["BC"] = [](const DS &, const ShallowSources &) -> Text { return "B450C"; };
    addNumbers(k, {"0.00", " kN/m³"}, {{"gamma_t", &DS::gamma_t}, {"gamma_sat", &DS::gamma_sat}});
    addNumbers(k, {"0.00", " °"},
               {{"fi_terr", &DS::fi_terr}, {"beta_t", &DS::beta_t}, {"alfa_t", &DS::alfa_t}});
    addNumbers(k, {"0.00", " kPa"}, {{"coesione", &DS::coesione}, {"sigmasd", &DS::sigmasd}});
    addNumbers(k, {"0.00", " kN"},
               {{"Fx_", &DS::Fx_},
                {"Fy_", &DS::Fy_},
                {"Fz_", &DS::Fz_},
                {"Ntot", &DS::Ntot},
                {"Vxrd", &DS::Vxrd},
                {"Vyrd", &DS::Vyrd},
                {"Vxed", &DS::Vxed},
                {"Vyed", &DS::Vyed}});
    addNumbers(k, {"0.00", " kNm"},
               {{"Mx_", &DS::Mx_}, {"My_", &DS::My_}, {"Mxtot", &DS::Mxtot}, {"Mytot", &DS::Mytot}});
    // Moments per metre times the footing width.
    k["Mx_max_suola"] = product(&DS::Mx_max_suola, &DS::Lx, {"0.00", " kNm"});
    k["My_max_suola"] = product(&DS::My_max_suola, &DS::Ly, {"0.00", " kNm"});
    addNumbers(k, {"0.00", ""},
               {{"Nc", &DS::Nc},         {"Nq", &DS::Nq},           {"Ng", &DS::Ng},
                {"sc", &DS::sc},         {"sq", &DS::sq},           {"sg", &DS::sg},
                {"ic", &DS::ic},         {"iq", &DS::iq},           {"ig", &DS::ig},
                {"bc", &DS::bc},         {"bq", &DS::bq},           {"bg", &DS::bg},
                {"dc", &DS::dc},         {"dq", &DS::dq},           {"dg", &DS::dg},
                {"gc", &DS::gc},         {"gq", &DS::gq},           {"gg", &DS::gg},
                {"zc", &DS::zc},         {"zq", &DS::zq},           {"zg", &DS::zg},
                {"grib_x", &DS::grib_x}, {"grib_y", &DS::grib_y},   {"slitta_x", &DS::slitta_x},
                {"slitta_y", &DS::slitta_y}, {"eta_rel", &DS::eta_rel},
                {"beta_Mx_0", &DS::beta_Mx_0}, {"beta_My_0", &DS::beta_My_0},
                {"rapp_max_x", &DS::rapp_max_x}, {"beta_x_cr", &DS::beta_x_cr},
                {"rapp_max_y", &DS::rapp_max_y}, {"beta_y_cr", &DS::beta_y_cr}});
    addNumbers(k, {"0.0", ""}, {{"gammar", &DS::gammar}, {"gammars", &DS::gammars}});
    addNumbers(k, {"0.00", " m²"}, {{"Area_effettiva", &DS::Area_effettiva}});
    // `qultima` holds the allowable pressure: times `gammar` it is the limit one.
    k["qultima"] = product(&DS::qultima, &DS::gammar, {"0", " kPa"});
    addNumbers(k, {"0", " kPa"}, {{"q_ult", &DS::qultima}, {"q_equiv", &DS::q_equiv}});
    dashChecksTheRowHasNot(k);
    addNumbers(k, {"0", " mm²"},
               {{"Anec_X", &DS::Anec_X},
                {"Anec_Y", &DS::Anec_Y},
                {"Asminx", &DS::Asminx},
                {"Asminy", &DS::Asminy},
                {"A0", &DS::A0}});
    k["A_x"] = bars(&DS::A_x, &DS::n_barre_x);
    k["A_y"] = bars(&DS::A_y, &DS::n_barre_y);
    addTexts(k, {{"asse_flessione", &DS::asse_flessione}, {"autore_formula", &DS::autore_formula}});
    k["autore"] = [](const DS &s, const ShallowSources &) -> Text { return " (" + s.autore + ")"; };
    // Only the two items of the box are shown; a typed text is not.
    k["falda_si_no"] = [](const DS &, const ShallowSources &src) -> Text {
        if (src.waterTable == "presente" || src.waterTable == "non presente")
            return src.waterTable;
        return std::nullopt;
    };
    for (const FurtherColumn &c : kFurther)
        addFurther(k, c);
    return k;
}

Keys settlementFamily()
{
    Keys k;
    addCombo(k);
    // The layers as entered, and the sub-layers the settlement step wrote
    // (their column 0, the sub-layer number, is not offered).
    addCells(k, &ShallowSources::layers, &DS::riga_strati, 0, {"livelli", "s", "n_sudd", "Es"});
    addCells(k, &ShallowSources::sublayers, &DS::riga_sottostrati, 1,
             {"z", "h", "Es1", "sig_c", "sc", "sig_sp", "sspig"});
    addNumbers(k, {"0", " mm"},
               {{"stot_centro", &DS::stot_centro},
                {"stot_spigolo", &DS::stot_spigolo},
                {"stot", &DS::stot}});
    return k;
}

const std::vector<std::string> &mainKeys()
{
    static const std::vector<std::string> keys = {
        "combo", "Lx", "Ly", "Hsuola", "bx", "by", "D", "falda", "eccx", "eccy", "c", "d_util", "fck",
        "fcd", "pscls", "BC", "fyk", "fyd", "gamma_t", "gamma_sat", "fi_terr", "beta_t", "alfa_t",
        "coesione", "Fx_", "Fy_", "Fz_", "Mx_", "My_", "Ntot", "Mxtot", "Mytot", "ecx", "ecy",
        "Mx_max_suola", "My_max_suola", "Nc", "Nq", "Ng", "sc", "sq", "sg", "ic", "iq", "ig", "bc",
        "bq", "bg", "dc", "dq", "dg", "gc", "gq", "gg", "zc", "zq", "zg", "sigmasd", "Area_effettiva",
        "qultima", "q_ult", "q_equiv", "gammar", "gammars", "grib_x", "grib_y", "slitta_x",
        "slitta_y", "eta_rel", "asse_flessione", "Anec_X", "Anec_Y", "Asminx", "Asminy", "A_x", "A_y",
        "Vxrd", "Vyrd", "Vxed", "Vyed", "u0", "A0", "P_netta", "vedx_0", "vRDmax", "beta_Mx_0",
        "vedy_0", "beta_My_0", "rapp_max_x", "acr_d_x", "perim_x", "beta_x_cr", "rapp_max_y",
        "acr_d_y", "perim_y", "beta_y_cr", "autore", "autore_formula", "falda_si_no"};
    return keys;
}

// The further-column reports ask for the slab, materials and soil first, then
// the main column, then each further column, then the rest as the main report.
std::vector<std::string> withFurther(int last)
{
    std::vector<std::string> keys = {
        "Lx", "Ly", "Hsuola", "D", "falda", "c", "d_util", "fck", "fcd", "pscls", "BC", "fyk", "fyd",
        "gamma_t", "gamma_sat", "fi_terr", "beta_t", "alfa_t", "coesione", "combo", "bx", "by",
        "eccx", "eccy", "Fx_", "Fy_", "Fz_", "Mx_", "My_"};
    for (int n = 2; n <= last; ++n) {
        const std::vector<std::string> block = furtherKeys(n);
        keys.insert(keys.end(), block.begin(), block.end());
    }
    const std::vector<std::string> &all = mainKeys();
    keys.insert(keys.end(), std::find(all.begin(), all.end(), "Ntot"), all.end());
    return keys;
}

const std::array<std::vector<std::string>, 5> &keyLists()
{
    static const std::array<std::vector<std::string>, 5> lists = {
        mainKeys(),
        withFurther(2),
        withFurther(3),
        withFurther(4),
        {"combo", "livelli", "s", "n_sudd", "Es", "z", "h", "Es1", "sig_c", "sc", "sig_sp", "sspig",
         "stot_centro", "stot_spigolo", "stot"},
    };
    return lists;
}

const Keys &keySet(ShallowKeys set)
{
    static const std::array<Keys, 5> sets = [] {
        const Keys footing = footingFamily();
        const auto &lists = keyLists();
        return std::array<Keys, 5>{
            detail::keySet(footing, lists[0]), detail::keySet(footing, lists[1]),
            detail::keySet(footing, lists[2]), detail::keySet(footing, lists[3]),
            detail::keySet(settlementFamily(), lists[4])};
    }();
    return sets[static_cast<std::size_t>(set)];
}

} // namespace

const std::vector<std::string> &shallowKeys(ShallowKeys set)
{
    return keyLists()[static_cast<std::size_t>(set)];
}

bool shallowValue(ShallowKeys set, const std::string &name, const DesignState &s,
                  const ShallowSources &src, std::string &value)
{
    return detail::answer(keySet(set), name, s, src, value);
}

} // namespace reports
