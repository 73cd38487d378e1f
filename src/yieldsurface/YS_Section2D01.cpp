/*
 * Supplies a yield-surface section with an uncoupled, constant elastic stiffness. The base class
 * does the plastic work and calls getSectionStiffness at the start of each trial, so the values
 * fixed in the constructor feed every step.
 */
#include "yieldsurface/YS_Section2D01.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

YS_Section2D01::YS_Section2D01(int tag, double e, double a, double i, YieldSurface_BC *ys,
                               bool useKr)
    : YieldSurfaceSection2d(tag, classTags::yieldSurface::notTransmitted, ys, useKr), E(e), A(a),
      I(i) {
    if (E <= 0.0) {
        *consoleStream << "YS_Section2D01::YS_Section2D01 -- Input E <= 0.0 ... setting E to 1.0\n";
        E = 1.0;
    }
    if (A <= 0.0) {
        *consoleStream << "YS_Section2D01::YS_Section2D01 -- Input A <= 0.0 ... setting A to 1.0\n";
        A = 1.0;
    }
    if (I <= 0.0) {
        *consoleStream << "YS_Section2D01::YS_Section2D01 -- Input I <= 0.0 ... setting I to 1.0";
        I = 1.0;
    }
    // The base constructor cannot call this pure virtual method, so the tangent is filled here,
    // after the inputs are corrected.
    getSectionStiffness(tangent);
}

void YS_Section2D01::getSectionStiffness(Matrix &K) {
    K.Zero();
    K(0, 0) = E * A;
    K(1, 1) = E * I;
}

const Matrix &YS_Section2D01::getInitialTangent() {
    getSectionStiffness(initialTangent);
    return initialTangent;
}

SectionForceDeformation *YS_Section2D01::getCopy() {
    // The base constructor copies the surface again, so the two sections do not share one. Only
    // committed values are carried over, since a trial is computed from them; a failed allocation
    // gives null.
    YS_Section2D01 *copy =
        new (std::nothrow) YS_Section2D01(getTag(), E, A, I, surface, plasticTangent);
    if (copy != nullptr) {
        copy->committedDeformation = committedDeformation;
        copy->committedForce = committedForce;
    }
    return copy;
}

void YS_Section2D01::Print(MessageStream &s, int flag) {
    s << "YS_Section2D01, tag: " << getTag() << "\n"
      << "\tE: " << E << "\n"
      << "\tA: " << A << "\n"
      << "\tI: " << I << "\n";
    YieldSurfaceSection2d::Print(s, flag);
}
