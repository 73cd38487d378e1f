/*
 * Prints one reinforcing bar's stored values as labelled lines, each starting on a new line.
 */
#include "material/section/ReinfBar.h"

#include "core/MessageStream.h"

void ReinfBar::Print(MessageStream &s, int) const {
    s << "\nReinforcing Bar area: " << area;
    s << "\nMaterial ID: " << matID;
    s << "\nDiameter: " << diameter;
    s << "\nArea: " << area;
    s << "\nPosition: " << position;
}
