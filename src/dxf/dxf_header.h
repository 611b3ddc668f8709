#pragma once

#include <ostream>

namespace dxf {

// The fixed opening of every drawing we write, 1337 lines: an R12 ("AC1009")
// HEADER section, the TABLES section (one viewport, 25 line types, layer "0",
// style STANDARD, application ACAD), an empty BLOCKS section and the opening
// of ENTITIES up to the group code of the first entity, "  0". Nothing in it
// depends on the drawing that follows.
void dxf_intestazione(std::ostream &file_dxf);

} // namespace dxf
