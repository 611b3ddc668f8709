#include "reports/report_values.h"

// Placeholder until the key sets are filled in.
namespace reports {

const std::vector<std::string> &pileCapKeys(PileCapKeys)
{
    static const std::vector<std::string> none;
    return none;
}

bool pileCapValue(PileCapKeys, const std::string &, const DesignState &, const PileCapSources &,
                  std::string &)
{
    return false;
}

const std::vector<std::string> &shallowKeys(ShallowKeys)
{
    static const std::vector<std::string> none;
    return none;
}

bool shallowValue(ShallowKeys, const std::string &, const DesignState &, const ShallowSources &,
                  std::string &)
{
    return false;
}

} // namespace reports
