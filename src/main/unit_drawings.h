#pragma once

#include <QPixmap>
#include <QRect>

// The explanatory pictures of the dialogs, drawn once when a window is built.
namespace drawings {

// The actual-sign convention: column section with Tx, Ty, Mxx, Myy and the
// compressed zones, on a black ground.
QPixmap signConventionPicture();

// A top bar (legs down) above a bottom bar (legs up), black on white. The
// six length fields of the take-off lie on it at barLengthFieldRect(0..5):
// top horizontal, top left leg, top right leg, bottom left leg, bottom
// right leg, bottom horizontal.
QPixmap barShapesPicture();
QRect barLengthFieldRect(int index);

// A square cap on eight numbered piles around the column, with the control
// perimeters u0 and u1 of the piles and u1 of the column; 496 x 438.
QPixmap punchingPicture();

} // namespace drawings
