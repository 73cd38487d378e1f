/*
 * Supplies a yield-surface section whose bending stiffness falls as plastic rotation grows.
 * commitState takes the rotation from the surface's evolution model, keeps the largest seen and
 * derives a factor from it. getSectionStiffness applies that factor when the base class starts its
 * next trial, so the stiffness is constant within a step and changes only between commits.
 */
#include "yieldsurface/YS_Section2D02.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/YS_Evolution.h"
#include "yieldsurface/YieldSurface_BC.h"

YS_Section2D02::YS_Section2D02(int tag, double e, double a, double i, double maxRotation,
                               YieldSurface_BC *ys, bool useKr)
    : YieldSurfaceSection2d(tag, classTags::yieldSurface::notTransmitted, ys, useKr), E(e), A(a),
      I(i), maxPlstkRot(maxRotation), peakPlasticRotation(0.0), degradationFactor(1.0) {
    if (E <= 0.0) {
        *consoleStream
            << "YS_Section2D02::YS_Section2D02s -- Input E <= 0.0 ... setting E to 1.0\n";
        E = 1.0;
    }
    if (A <= 0.0) {
        *consoleStream
            << "YS_Section2D02::YS_Section2D02s -- Input A <= 0.0 ... setting A to 1.0\n";
        A = 1.0;
    }
    if (I <= 0.0) {
        *consoleStream
            << "YS_Section2D02::YS_Section2D02s -- Input I <= 0.0 ... setting I to 1.0\n";
        I = 1.0;
    }
    if (maxPlstkRot <= 0.0) {
        *consoleStream << "YS_Section2D02::YS_Section2D02s -- Input maxPlstkRot <= 0.0 ... "
                          "setting to 0.0\n";
        maxPlstkRot = 0.0;
    }
    // The degradation factor is already 1.0 here, so the first tangent is the full elastic one.
    getSectionStiffness(tangent);
}

void YS_Section2D02::getSectionStiffness(Matrix &K) {
    K.Zero();
    K(0, 0) = E * A;
    K(1, 1) = degradationFactor * E * I;
}

const Matrix &YS_Section2D02::getInitialTangent() {
    // Written out instead of calling getSectionStiffness, which would bring in the degradation
    // factor.
    initialTangent.Zero();
    initialTangent(0, 0) = E * A;
    initialTangent(1, 1) = E * I;
    return initialTangent;
}

int YS_Section2D02::commitState() {
    if (surface != nullptr) {
        // Entry 0 is the rotation because the base class maps the surface's x axis to the moment.
        // The absolute value makes both bending directions count towards one peak, which does not
        // fall on unloading.
        double r = std::fabs(surface->getEvolutionModel()->getTrialPlasticStrains(0));
        if (r > peakPlasticRotation)
            peakPlasticRotation = r;
    }
    // A peak of 0.01 with a maximum of 0.04 gives 0.75. The threshold avoids dividing by a zero
    // maximum and leaves the factor at 1.0.
    degradationFactor =
        std::fabs(maxPlstkRot) > 1.0e-10 ? 1.0 - peakPlasticRotation / maxPlstkRot : 1.0;
    // A peak of 0.05 with a maximum of 0.04 gives -0.25, which is raised to 0.02 so that some
    // bending stiffness remains. NaN needs its own test because it fails the comparison.
    if (degradationFactor < 0.02 || std::isnan(degradationFactor))
        degradationFactor = 0.02;
    *consoleStream << peakPlasticRotation << "\t" << degradationFactor << "\n";
    return YieldSurfaceSection2d::commitState();
}

int YS_Section2D02::revertToStart() {
    // Both values are reset before the base call, which rebuilds the tangent through
    // getSectionStiffness and would otherwise use the old factor.
    peakPlasticRotation = 0.0;
    degradationFactor = 1.0;
    return YieldSurfaceSection2d::revertToStart();
}

SectionForceDeformation *YS_Section2D02::getCopy() {
    YS_Section2D02 *copy =
        new (std::nothrow) YS_Section2D02(getTag(), E, A, I, maxPlstkRot, surface, plasticTangent);
    if (copy != nullptr) {
        copy->committedDeformation = committedDeformation;
        copy->committedForce = committedForce;
        copy->peakPlasticRotation = peakPlasticRotation;
    }
    return copy;
}

void YS_Section2D02::Print(MessageStream &s, int flag) {
    s << "YS_Section2D02, tag: " << getTag() << "\n"
      << "\tE: " << E << "\n"
      << "\tA: " << A << "\n"
      << "\tI: " << I << "\n"
      << "\tDegradation Factor      :" << degradationFactor << "\n"
      << "\tPeak plastic-rotation   :" << peakPlasticRotation << "\n"
      << "\tMaximum plastic-rotation:" << maxPlstkRot << "\n";
    YieldSurfaceSection2d::Print(s, flag);
}
