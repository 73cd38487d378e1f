/*
 * Acts as a surface that no force can reach: the drift is a constant -1 at whatever point is
 * asked, and the extent is a nominal unit box. The constructor gives the base unit capacities and
 * one rule built on first use.
 */
#include "yieldsurface/NullYS2D.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/NullEvolution.h"

namespace {

// The rule every null surface copies.
NullEvolution &nullRule() {
    static NullEvolution rule(0, 1.0e20, 1.0e20);
    return rule;
}

} // namespace

NullYS2D::NullYS2D(int tag)
    : YieldSurface_BC2D(tag, classTags::yieldSurface::notTransmitted, 1.0, 1.0, nullRule()) {}

void NullYS2D::Print(MessageStream &s, int) {
    s << "\nYield Surface No: " << getTag() << " type: NullYS2D\n";
}

YieldSurface_BC *NullYS2D::getCopy() {
    return new (std::nothrow) NullYS2D(getTag());
}

double NullYS2D::getSurfaceDrift(double, double) {
    return -1.0;
}

void NullYS2D::computeExtent() {
    xPos = 1.0;
    xNeg = -1.0;
    yPos = 1.0;
    yNeg = -1.0;
}

void NullYS2D::getGradient(double &gx, double &gy, double, double) {
    // Only the message is latched; both components are set on each call, so the caller gets
    // defined values.
    if (gradientMessage.first())
        *consoleStream << "ERROR - NullYS2D::getGradient function should not be called\n";
    gx = 1.0;
    gy = 1.0;
}

int NullYS2D::displaySelf(Renderer &, int, float) {
    return 0;
}
