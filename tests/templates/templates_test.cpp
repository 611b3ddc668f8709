// The report templates as the runs load them: every file there, readable as a
// report, asking only for values its report answers, walking only the datasets
// and drawing only the charts its family has, and showing what the engineer
// signs for.
#include "reports/report_values.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The folder every template path is taken from: both the folder check and each parameterised test
// read their files under it.
const QString templatesDir = QStringLiteral(VARNOK_TEMPLATES_DIR);

using Keys = std::vector<std::string>;
using KeyList = const Keys &(*)();

// The width between 10 mm margins of an A4 page, in page pixels.
constexpr double usableWidth = 718.0;

// A template's family picks its essential keys and its rules for datasets, charts and row keys.
enum class Family { PileCap, Shallow, Settlement };

struct KeySet {
    const char *name;
    // The number of keys the set must have. The key checks compare the list size against this
    // before testing any key, so an empty or short list fails.
    size_t count;
    // A function, not a list: the keys are fetched from reports only when a test calls it.
    KeyList keys;
    Keys essentials; // what a report of this set must show besides its family's
};

// Five pile-cap templates share this set, so a change to the tie keys affects all of them.
const KeySet tieSet{"tie", 47,
                    []() -> const Keys & { return reports::pileCapKeys(reports::PileCapKeys::Tie); },
                    {"fi_palo", "Trad", "areaacciaio"}};
const KeySet threePileSet{
    "three-pile", 48,
    []() -> const Keys & { return reports::pileCapKeys(reports::PileCapKeys::ThreePile); },
    {"fi_palo", "Trad", "T1", "areaacciaio"}};
const KeySet reinforcementSet{
    "reinforcement", 49,
    []() -> const Keys & { return reports::pileCapKeys(reports::PileCapKeys::Reinforcement); },
    {"fi_palo", "My_suola", "Mx_suola", "Ax", "Ay"}};
const KeySet customSet{
    "custom", 50,
    []() -> const Keys & { return reports::pileCapKeys(reports::PileCapKeys::Custom); },
    {"fi_palo_i", "fipalomin", "Trad", "areaacciaio", "My_suola", "Mx_suola", "Ax", "Ay"}};

// The block of further column n, as its report names it.
Keys columnBlock(int n)
{
    // For example, columnBlock(2) gives combo2, bx2, by2, eccx2, eccy2, Fx2_, Fy2_, Fz2_, Mx2_,
    // My2_: ten keys.
    const std::string k = std::to_string(n);
    return {"combo" + k, "bx" + k,  "by" + k,  "eccx" + k, "eccy" + k,
            "Fx" + k + "_", "Fy" + k + "_", "Fz" + k + "_", "Mx" + k + "_", "My" + k + "_"};
}

// Appends the parts in the order given and keeps duplicates.
Keys joined(std::initializer_list<Keys> parts)
{
    Keys all;
    for (const Keys &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The expected counts step up by ten, 99, 109, 119, 129, which is as many keys as one columnBlock
// holds. The column sets demand only their column blocks beyond the family's essentials.
const KeySet shallowSet{"shallow", 99,
                        []() -> const Keys & { return reports::shallowKeys(reports::ShallowKeys::Main); },
                        {"bx", "by", "Fz_", "Mx_", "My_"}};
const KeySet column2Set{
    "shallow with column 2", 109,
    []() -> const Keys & { return reports::shallowKeys(reports::ShallowKeys::Column2); },
    columnBlock(2)};
const KeySet columns23Set{
    "shallow with columns 2 and 3", 119,
    []() -> const Keys & { return reports::shallowKeys(reports::ShallowKeys::Columns23); },
    joined({columnBlock(2), columnBlock(3)})};
const KeySet columns234Set{
    "shallow with columns 2 to 4", 129,
    []() -> const Keys & { return reports::shallowKeys(reports::ShallowKeys::Columns234); },
    joined({columnBlock(2), columnBlock(3), columnBlock(4)})};
// Empty essentials: a settlement report must show only its family's essentials.
const KeySet settlementSet{
    "settlement", 15,
    []() -> const Keys & { return reports::shallowKeys(reports::ShallowKeys::Settlement); }, {}};

// What every report of a family shows: the combination, the checks with their
// values and verdicts, the totals.
const Keys &familyEssentials(Family f)
{
    // Built once, on the first call, and returned by reference.
    static const Keys pileCap{"combo", "N", "Mx", "My", "MaxxP", "MinnP", "num", "Np", "xp", "yp",
                              "fck", "fyk", "teta", "sig_c1", "sig_c2", "S2Rdmax", "sigp",
                              "sigma1", "risultato", "risultato2", "risultato3", "risultato4"};
    static const Keys shallow{"combo", "Lx", "Ly", "Hsuola", "Ntot", "Mxtot", "Mytot", "q_equiv",
                              "q_ult", "eta_rel", "slitta_x", "slitta_y", "grib_x", "grib_y",
                              "Anec_X", "Anec_Y", "A_x", "A_y", "Vxed", "Vxrd", "Vyed", "Vyrd",
                              "vedx_0", "vedy_0", "vRDmax", "rapp_max_x", "rapp_max_y"};
    static const Keys settlement{"combo", "livelli", "s", "n_sudd", "Es", "z", "h", "Es1",
                                 "sig_c", "sc", "sig_sp", "sspig", "stot_centro", "stot_spigolo",
                                 "stot"};
    // Settlement breaks out of the switch to the final return, so every enumerator leads to a
    // return.
    switch (f) {
    case Family::PileCap: return pileCap;
    case Family::Shallow: return shallow;
    case Family::Settlement: break;
    }
    return settlement;
}

struct FamilyRules {
    // These are matched exactly: each MasterData band must name one of them, and each one must be
    // walked by some band.
    std::set<std::string> datasets; // those its bands may walk
    // A marker is the first text line of a Picture view; here too each must appear and none other
    // may.
    std::set<std::string> markers;  // those its pictures may name
    // Keys that answer for the row a dataset stands on: only that dataset's band may ask them.
    std::map<std::string, std::string> rowKeys;
};

const FamilyRules &rules(Family f)
{
    // One table of piles, one chart; the pile row keys may be asked only inside that table's band.
    static const FamilyRules pileCap{{"frUserDataset1"},
                                     {"Chart1"},
                                     {{"num", "frUserDataset1"},
                                      {"Np", "frUserDataset1"},
                                      {"xp", "frUserDataset1"},
                                      {"yp", "frUserDataset1"},
                                      {"fi_palo_i", "frUserDataset1"}}};
    // No dataset at all, so any MasterData band in a shallow template fails.
    static const FamilyRules shallow{{}, {"Chart2", "Chart3"}, {}};
    // Two tables and no chart; the layer keys belong to one dataset and the sublayer keys to the
    // other.
    static const FamilyRules settlement{{"frUserDataset2", "frUserDataset3"},
                                        {},
                                        {{"livelli", "frUserDataset2"},
                                         {"s", "frUserDataset2"},
                                         {"n_sudd", "frUserDataset2"},
                                         {"Es", "frUserDataset2"},
                                         {"z", "frUserDataset3"},
                                         {"h", "frUserDataset3"},
                                         {"Es1", "frUserDataset3"},
                                         {"sig_c", "frUserDataset3"},
                                         {"sc", "frUserDataset3"},
                                         {"sig_sp", "frUserDataset3"},
                                         {"sspig", "frUserDataset3"}}};
    switch (f) {
    case Family::PileCap: return pileCap;
    case Family::Shallow: return shallow;
    case Family::Settlement: break;
    }
    return settlement;
}

struct TemplateCase {
    const char *file;
    Family family;
    // Points at one of the static sets above, which several cases share.
    const KeySet *keySet;
};

// gtest prints a parameter through this, so failures name only the template file.
void PrintTo(const TemplateCase &c, std::ostream *os) { *os << c.file; }

const std::vector<TemplateCase> &allTemplates()
{
    // Nineteen cases, one per file that FolderHoldsExactlyTheTemplatesTheRunsLoad expects to find.
    static const std::vector<TemplateCase> cases{
        {"due_pali.lrf", Family::PileCap, &tieSet},
        {"tre_pali.lrf", Family::PileCap, &threePileSet},
        {"quattro_pali.lrf", Family::PileCap, &tieSet},
        {"cinque_pali.lrf", Family::PileCap, &tieSet},
        {"sei_esag_pali.lrf", Family::PileCap, &tieSet},
        {"sette_pali.lrf", Family::PileCap, &tieSet},
        {"otto_pali.lrf", Family::PileCap, &reinforcementSet},
        {"nove_pali.lrf", Family::PileCap, &reinforcementSet},
        {"dieci_pali.lrf", Family::PileCap, &reinforcementSet},
        {"undici_pali.lrf", Family::PileCap, &reinforcementSet},
        {"dodici_pali.lrf", Family::PileCap, &reinforcementSet},
        {"quindici_pali.lrf", Family::PileCap, &reinforcementSet},
        {"sedici_pali.lrf", Family::PileCap, &reinforcementSet},
        {"custom.lrf", Family::PileCap, &customSet},
        {"plinto_superf.lrf", Family::Shallow, &shallowSet},
        {"plinto_superf_P2.lrf", Family::Shallow, &column2Set},
        {"plinto_superf_P3.lrf", Family::Shallow, &columns23Set},
        {"plinto_superf_P4.lrf", Family::Shallow, &columns234Set},
        {"plinto_superf_cedim.lrf", Family::Settlement, &settlementSet},
    };
    return cases;
}

// --- the template as the engine reads it ---

struct View {
    // The XML element name, taken as it stands.
    QString kind; // Memo, Picture or Line
    QString name;
    // Read from attributes; a missing or non-numeric attribute reads as 0.
    double left = 0, top = 0, width = 0, height = 0;
    // Text of each Text child, in document order.
    QStringList lines;
};

struct Band {
    // Counts pages from 1, in the order of the Page elements.
    int page = 0;
    QString type;
    // Empty when the band has no DataSet attribute.
    QString dataset;
    double height = 0;
    std::vector<View> views;
};

struct Template {
    // When set, SetUp fails the test before any check runs.
    QString error; // empty when the file was read as a report
    int pages = 0;
    std::vector<Band> bands;
};

double number(const QXmlStreamAttributes &a, const char *name)
{
    // An absent attribute gives an empty value, which converts to 0.
    return a.value(QLatin1String(name)).toDouble();
}

View readView(QXmlStreamReader &xml)
{
    View v;
    v.kind = xml.name().toString();
    const auto a = xml.attributes();
    v.name = a.value(QLatin1String("Name")).toString();
    v.left = number(a, "Left");
    v.top = number(a, "Top");
    v.width = number(a, "Width");
    v.height = number(a, "Height");
    // readNextStartElement returns false at this view's end tag, so only its own children are
    // read; any other child is skipped whole, nested content included.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Text"))
            v.lines << xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return v;
}

// Walks Page, then Band, then view elements; anything else at any level is skipped whole, so
// unknown elements never end the walk early.
void readReport(QXmlStreamReader &xml, Template &t)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Page")) {
            xml.skipCurrentElement();
            continue;
        }
        ++t.pages;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("Band")) {
                xml.skipCurrentElement();
                continue;
            }
            Band band;
            // t.pages has just been incremented, so the first page's bands get 1.
            band.page = t.pages;
            band.type = xml.attributes().value(QLatin1String("Type")).toString();
            band.dataset = xml.attributes().value(QLatin1String("DataSet")).toString();
            band.height = number(xml.attributes(), "Height");
            while (xml.readNextStartElement()) {
                const auto name = xml.name();
                if (name == QLatin1String("Memo") || name == QLatin1String("Picture") ||
                    name == QLatin1String("Line"))
                    band.views.push_back(readView(xml));
                else
                    xml.skipCurrentElement();
            }
            t.bands.push_back(band);
        }
    }
}

Template readTemplate(const QString &path)
{
    Template t;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        t.error = "cannot open " + path;
        return t;
    }
    QXmlStreamReader xml(&file);
    bool found = false;
    // The root is either a LazReport or a CONFIG wrapping one; inside CONFIG only the first
    // LazReport is read, and any later one is skipped.
    if (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("LazReport")) {
            found = true;
            readReport(xml, t);
        } else if (xml.name() == QLatin1String("CONFIG")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("LazReport") && !found) {
                    found = true;
                    readReport(xml, t);
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    }
    // Reads the rest of the document, so a syntax error after the report part is still reported.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    // An XML error takes precedence over a missing report element.
    if (xml.hasError())
        t.error = QString("XML error at line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    else if (!found)
        t.error = "no <LazReport> element";
    return t;
}

// The [names] of a memo line, as the engine asks for them; a '[' without a
// closing ']' is plain text.
std::vector<std::string> variables(const QString &line)
{
    std::vector<std::string> names;
    // Example: "a [x] b [y" gives only "x", since the second '[' has no ']'; "[[a]]" gives "[a";
    // "[]" gives an empty name.
    qsizetype from = 0;
    while (true) {
        const qsizetype open = line.indexOf('[', from);
        if (open < 0)
            break;
        const qsizetype close = line.indexOf(']', open + 1);
        if (close < 0)
            break;
        names.push_back(line.mid(open + 1, close - open - 1).toStdString());
        from = close + 1;
    }
    return names;
}

// Each variable of the template's memos, with the dataset of the band that asks for it.
std::multimap<std::string, std::string> variablesByBand(const Template &t)
{
    // A multimap, because one name may be asked many times and from different bands; only Memo
    // views count.
    std::multimap<std::string, std::string> found;
    for (const Band &band : t.bands)
        for (const View &v : band.views)
            if (v.kind == QLatin1String("Memo"))
                for (const QString &line : v.lines)
                    for (const std::string &name : variables(line))
                        found.emplace(name, band.dataset.toStdString());
    return found;
}

std::set<std::string> usedKeys(const Template &t)
{
    std::set<std::string> used;
    // Keeps only the names, and repeated names collapse into one.
    for (const auto &[name, dataset] : variablesByBand(t))
        used.insert(name);
    return used;
}

QString pathOf(const TemplateCase &c) { return QDir(templatesDir).filePath(QString(c.file)); }

class TemplateTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override
    {
        // An assertion in SetUp stops the test before the body runs, so an unreadable template
        // fails each test only once.
        t = readTemplate(pathOf(GetParam()));
        ASSERT_TRUE(t.error.isEmpty()) << qPrintable(t.error);
    }
    Template t;
};

// The folder holds the nineteen templates the runs load by name, and no stray one.
TEST(Templates, FolderHoldsExactlyTheTemplatesTheRunsLoad)
{
    // Files are compared by exact name: a missing template or an extra .lrf fails, while files
    // with other extensions are ignored.
    std::set<std::string> expected;
    for (const TemplateCase &c : allTemplates())
        expected.insert(c.file);
    std::set<std::string> found;
    for (const QString &name : QDir(templatesDir).entryList({"*.lrf"}, QDir::Files))
        found.insert(name.toStdString());
    EXPECT_EQ(found, expected);
}

TEST_P(TemplateTest, IsAReportWhoseViewsFitTheirBandsAndThePage)
{
    static const std::set<QString> bandTypes{"PageHeader",  "ReportTitle",   "MasterHeader",
                                             "MasterData",  "ReportSummary", "PageFooter"};
    ASSERT_GT(t.pages, 0);
    ASSERT_FALSE(t.bands.empty());
    for (const Band &band : t.bands) {
        EXPECT_TRUE(bandTypes.count(band.type)) << "page " << band.page << ": band type "
                                                << qPrintable(band.type);
        EXPECT_GT(band.height, 0) << qPrintable(band.type) << " on page " << band.page;
        for (const View &v : band.views) {
            const std::string where =
                (v.kind + " " + v.name + " in " + band.type + " on page ").toStdString() +
                std::to_string(band.page);
            // These checks take `top` as measured from the band's own top and `left` from the
            // usable area's edge: a view must start inside, and end within the band's height and
            // the 718-pixel width.
            EXPECT_GE(v.left, 0) << where;
            EXPECT_GE(v.top, 0) << where;
            EXPECT_LE(v.left + v.width, usableWidth) << where;
            EXPECT_LE(v.top + v.height, band.height) << where;
        }
    }
}

TEST_P(TemplateTest, AsksOnlyForKeysOfItsSet)
{
    const KeySet &set = *GetParam().keySet;
    const Keys &keys = set.keys();
    // An empty or short list means the report values are not filled in yet:
    // nothing could be checked, so that is a failure, not a pass.
    ASSERT_EQ(keys.size(), set.count) << "the " << set.name << " key set has " << keys.size()
                                      << " keys";
    // Looked up once per used key instead of searching the list.
    const std::set<std::string> offered(keys.begin(), keys.end());
    for (const std::string &name : usedKeys(t))
        EXPECT_TRUE(offered.count(name)) << "[" << name << "] is not a key of the " << set.name
                                         << " key set";
}

// A report shows every value its handler offers: a key left out is a result
// the engineer does not see.
TEST_P(TemplateTest, ShowsEveryKeyOfItsSet)
{
    const KeySet &set = *GetParam().keySet;
    const Keys &keys = set.keys();
    ASSERT_EQ(keys.size(), set.count) << "the " << set.name << " key set has " << keys.size()
                                      << " keys";
    const std::set<std::string> used = usedKeys(t);
    for (const std::string &key : keys)
        EXPECT_TRUE(used.count(key)) << "[" << key << "] of the " << set.name
                                     << " key set is not shown";
}

TEST_P(TemplateTest, WalksAndDrawsOnlyWhatItsFamilyHas)
{
    const FamilyRules &r = rules(GetParam().family);
    std::set<std::string> walked;
    std::set<std::string> drawn;
    for (const Band &band : t.bands) {
        // Only MasterData bands may walk a dataset; any other band that names one fails.
        if (band.type == QLatin1String("MasterData")) {
            const std::string dataset = band.dataset.toStdString();
            EXPECT_TRUE(r.datasets.count(dataset))
                << "page " << band.page << ": a band walks \"" << dataset << "\"";
            walked.insert(dataset);
        } else {
            EXPECT_TRUE(band.dataset.isEmpty()) << qPrintable(band.type) << " names a dataset";
        }
        for (const View &v : band.views) {
            if (v.kind != QLatin1String("Picture"))
                continue;
            // A Picture without text gives an empty marker, which no family's markers contain, so
            // it fails.
            const std::string first = v.lines.isEmpty() ? std::string() : v.lines.first().toStdString();
            EXPECT_TRUE(r.markers.count(first))
                << qPrintable(v.name) << " is marked \"" << first << "\"";
            drawn.insert(first);
        }
    }
    // The table and the charts the engineer needs: each dataset walked and each chart drawn.
    EXPECT_EQ(walked, r.datasets);
    // Comparing whole sets also catches a dataset or chart that is missing, not just one that is
    // out of place.
    EXPECT_EQ(drawn, r.markers);
}

// A row key outside its dataset's band answers for wherever the cursor was
// left (past the last row once the band has run), not for a row of the table.
TEST_P(TemplateTest, AsksRowKeysOnlyInTheirDatasetBand)
{
    const FamilyRules &r = rules(GetParam().family);
    // Each occurrence is checked on its own, so a row key asked both inside its band and outside
    // it fails on the outside one.
    for (const auto &[name, dataset] : variablesByBand(t)) {
        const auto row = r.rowKeys.find(name);
        // Keys with no entry in rowKeys may be asked from any band.
        if (row != r.rowKeys.end()) {
            EXPECT_EQ(dataset, row->second) << "[" << name << "]";
        }
    }
}

TEST_P(TemplateTest, ShowsTheEssentialsOfItsFamilyAndKeySet)
{
    const std::set<std::string> used = usedKeys(t);
    // Both lists must be shown in full; for settlement templates the key set adds nothing to the
    // family's list.
    for (const Keys *keys : {&familyEssentials(GetParam().family), &GetParam().keySet->essentials})
        for (const std::string &key : *keys)
            EXPECT_TRUE(used.count(key)) << "[" << key << "] is not shown";
}

INSTANTIATE_TEST_SUITE_P(All, TemplateTest, ::testing::ValuesIn(allTemplates()),
                         [](const ::testing::TestParamInfo<TemplateCase> &info) {
                             std::string name = info.param.file;
                             // Test names use the file name up to its first dot, e.g.
                             // "plinto_superf_P2.lrf" becomes "plinto_superf_P2".
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

} // namespace
