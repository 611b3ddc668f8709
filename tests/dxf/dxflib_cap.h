#pragma once

#include <dl_dxf.h>

#include <utility>

// The square cap of side 2 with two piles of diameter 0.6 at (0.5, 1) and
// (1.5, 1), written by dxflib into the entities section, at `scala` drawing
// units a metre (1000 for a drawing in millimetres). In DXF 2000 dxflib
// writes the outline as an LWPOLYLINE.
inline void writeDxflibCap(DL_Dxf &dxf, DL_WriterA &dw, double scala = 1)
{
    const DL_Attributes p1("P1", 1, -1, "CONTINUOUS", 1.0);
    dxf.writePolyline(dw, DL_PolylineData(4, 0, 0, 1), p1);
    for (const auto &[x, y] : {std::pair{0.0, 0.0}, {0.0, 2.0}, {2.0, 2.0}, {2.0, 0.0}})
        dxf.writeVertex(dw, DL_VertexData(x * scala, y * scala));
    dxf.writePolylineEnd(dw);
    const DL_Attributes palo("PALO", 3, -1, "CONTINUOUS", 1.0);
    dxf.writeCircle(dw, DL_CircleData(0.5 * scala, scala, 0, 0.3 * scala), palo);
    dxf.writeCircle(dw, DL_CircleData(1.5 * scala, scala, 0, 0.3 * scala), palo);
}
