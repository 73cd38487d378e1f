/*
 * Computes the axial force and moment of a plane section from its deformation, elastically inside
 * the yield surface and with plastic flow once the trial force leaves it.
 * setTrialSectionDeformation predicts an elastic force from the committed state, finds a starting
 * point on the surface, solves for the plastic multiplier, lets the surface evolve and returns the
 * force to it. Commit and revert move the section and its surface together, so their committed
 * states stay matched. Subclasses provide the elastic stiffness and must fill the first tangent
 * themselves.
 */
#include "yieldsurface/YieldSurfaceSection2d.h"

#include <cmath>

#include "core/MessageStream.h"
#include "yieldsurface/YieldSurface_BC.h"

YieldSurfaceSection2d::YieldSurfaceSection2d(int tag, int classTag, YieldSurface_BC *ys, bool useKr)
    : SectionForceDeformation(tag, classTag), initialTangent(2, 2), surface(nullptr),
      plasticTangent(useKr), trialDeformation(2), trialForce(2), committedDeformation(2),
      committedForce(2), tangent(2, 2), usePlasticTangent(useKr), splitStep(false), increment(2),
      surfaceStart(2), gradient(2, 1), hardening(2, 2), flexibility(2, 2), code(2) {
    code(0) = SECTION_RESPONSE_P;
    code(1) = SECTION_RESPONSE_MZ;
    if (ys == nullptr) {
        *consoleStream << "WARNING - YieldSurfaceSection2d::YieldSurfaceSection2d(..), "
                          "yield surface not given"
                       << "\n";
        return;
    }
    surface = ys->getCopy();
    // The surface's x axis reads entry 1, the moment, and its y axis reads entry 0, the axial
    // force with its sign reversed. An axial force of -50 therefore becomes y = 50.
    if (surface != nullptr)
        surface->setTransformation(1, 0, 1, -1);
}

YieldSurfaceSection2d::~YieldSurfaceSection2d() {
    delete surface;
}

int YieldSurfaceSection2d::setTrialSectionDeformation(const Vector &def) {
    getSectionStiffness(tangent);
    double k0 = tangent(0, 0), k1 = tangent(1, 1);
    trialDeformation = def;
    // The factor 0.0 discards the previous contents, so after the next line the increment is the
    // new deformation less the committed one: 0.003 less 0.001 gives 0.002.
    increment.addVector(0.0, def, 1.0);
    increment.addVector(1.0, committedDeformation, -1.0);
    trialForce(0) = committedForce(0) + k0 * increment(0);
    trialForce(1) = committedForce(1) + k1 * increment(1);
    usePlasticTangent = plasticTangent;
    if (surface == nullptr)
        return -1;

    // Iterations within a step must not build on each other, so the surface drops the last trial
    // before it is asked where the force lies. A force inside or on the surface keeps the elastic
    // prediction.
    surface->restoreTrial(0);
    if (surface->trialForceLocation(trialForce) <= 0)
        return surface->trialFailed() ? -1 : 0;

    gradient.Zero();
    int committedLocation = surface->committedForceLocation();
    if (committedLocation < 0) {
        // The step crosses the surface from inside: start where it meets it.
        usePlasticTangent = false;
        // A split step corrects the elastic prediction by the plastic part further down, because a
        // plastic tangent over the whole increment would also cover its elastic portion.
        splitStep = true;
        surfaceStart = trialForce;
        surface->returnToSurface(surfaceStart, YieldSurface_BC::returnFromCommitted, 0);
        surface->trialGradient(gradient, surfaceStart);
    } else if (committedLocation == 0) {
        // The whole increment starts on the surface here, so the flow direction and the starting
        // force are the committed ones.
        surface->committedGradient(gradient);
        surfaceStart = committedForce;
    } else {
        // A committed point outside (reported at its commit) has no
        // gradient to drift from: start from the trial force brought back
        // radially, as a step that shoots through does.
        *consoleStream << "WARNING: YieldSurfaceSection2d::setTrialSectionDeformation, driftOld "
                          "outside ["
                       << getTag() << "]\n";
        usePlasticTangent = false;
        splitStep = true;
        surfaceStart = trialForce;
        surface->returnToSurface(surfaceStart, YieldSurface_BC::returnRadial, 0);
        surface->trialGradient(gradient, surfaceStart);
    }

    double dF0 = trialForce(0) - surfaceStart(0);
    double dF1 = trialForce(1) - surfaceStart(1);

    hardening.Zero();
    hardening(0, 0) = k0;
    hardening(1, 1) = k1;
    surface->addEvolutionStiffness(hardening);

    double g0 = gradient(0, 0), g1 = gradient(1, 0);
    // D is the elastic plus evolution stiffness along the gradient. With a gradient of (0, 1), k1
    // = 100 and 25 added by the surface, D is 125, and a moment excess of 10 gives lambda = 0.08.
    double D = g0 * g0 * hardening(0, 0) + g1 * g1 * hardening(1, 1);
    double lambda = D != 0.0 ? (g0 * dF0 + g1 * dF1) / D : 0.0;
    // A tiny multiplier counts as zero but keeps the plastic tangent. A clearly negative one means
    // the force is moving back inside, so there is no flow and the tangent stays elastic.
    if (std::fabs(lambda) < 1.0e-8) {
        lambda = 0.0;
    } else if (lambda < 0.0) {
        lambda = 0.0;
        usePlasticTangent = false;
    }
    // Without a gradient there is no plastic tangent to form.
    if (D == 0.0)
        usePlasticTangent = false;

    surface->modifySurface(lambda, surfaceStart, gradient, 0);

    if (usePlasticTangent) {
        // The elastic stiffness loses its share along the gradient: with k1 = 100 and D = 125, the
        // bending entry becomes 100 - 10000 / 125 = 20. The two off-diagonal terms are equal,
        // which keeps the tangent symmetric.
        double kg0 = g0 * k0, kg1 = g1 * k1;
        tangent(0, 0) = k0 - kg0 * kg0 / D;
        tangent(0, 1) = tangent(1, 0) = -kg0 * kg1 / D;
        tangent(1, 1) = k1 - kg1 * kg1 / D;
    }

    if (splitStep) {
        // With lambda = 0.08 and k1 = 100 the moment drops by 8, so 2 of an excess of 10 remains,
        // as the hardening allows.
        trialForce(0) -= lambda * g0 * k0;
        trialForce(1) -= lambda * g1 * k1;
    } else if (usePlasticTangent) {
        trialForce(0) =
            surfaceStart(0) + tangent(0, 0) * increment(0) + tangent(0, 1) * increment(1);
        trialForce(1) =
            surfaceStart(1) + tangent(1, 0) * increment(0) + tangent(1, 1) * increment(1);
    }

    // The linear correction can leave the force off the evolved surface, so it is brought back
    // before the trial ends.
    surface->returnToSurface(trialForce, YieldSurface_BC::returnAlongX, 0);
    return surface->trialFailed() ? -1 : 0;
}

const Vector &YieldSurfaceSection2d::getSectionDeformation() {
    return trialDeformation;
}

const Vector &YieldSurfaceSection2d::getStressResultant() {
    return trialForce;
}

const Matrix &YieldSurfaceSection2d::getSectionTangent() {
    return tangent;
}

const Matrix &YieldSurfaceSection2d::getSectionFlexibility() {
    double det = tangent(0, 0) * tangent(1, 1) - tangent(0, 1) * tangent(1, 0);
    const Matrix *k = &tangent;
    // A perfectly plastic tangent has no inverse: the elastic flexibility is
    // the finite one a caller can still use.
    if (std::fabs(det) <= 1.0e-12 * std::fabs(tangent(0, 0) * tangent(1, 1))) {
        // The hardening matrix serves as scratch space here; the next plastic step clears it
        // before use.
        getSectionStiffness(hardening);
        k = &hardening;
        det = hardening(0, 0) * hardening(1, 1) - hardening(0, 1) * hardening(1, 0);
    }
    // A stiffness that is singular even when elastic gives a zero matrix instead of a division by
    // zero.
    if (det == 0.0) {
        flexibility.Zero();
        return flexibility;
    }
    flexibility(0, 0) = (*k)(1, 1) / det;
    flexibility(1, 1) = (*k)(0, 0) / det;
    flexibility(0, 1) = -(*k)(0, 1) / det;
    flexibility(1, 0) = -(*k)(1, 0) / det;
    return flexibility;
}

double YieldSurfaceSection2d::getDensity() {
    return 0.0;
}

int YieldSurfaceSection2d::commitState() {
    // The section's values are stored even when the surface then answers with a failure, and
    // without a surface the result is -1.
    committedDeformation = trialDeformation;
    committedForce = trialForce;
    splitStep = false;
    return surface != nullptr ? surface->commitState(trialForce) : -1;
}

int YieldSurfaceSection2d::revertToLastCommit() {
    trialDeformation = committedDeformation;
    trialForce = committedForce;
    splitStep = false;
    return surface != nullptr ? surface->revertToLastCommit() : 0;
}

int YieldSurfaceSection2d::revertToStart() {
    trialDeformation.Zero();
    trialForce.Zero();
    committedDeformation.Zero();
    committedForce.Zero();
    // The subclass stiffness is asked for again, so any state it depends on must be reset before
    // this method is called.
    getSectionStiffness(tangent);
    usePlasticTangent = plasticTangent;
    splitStep = false;
    return surface != nullptr ? surface->revertToStart() : 0;
}

const ID &YieldSurfaceSection2d::getType() {
    return code;
}

int YieldSurfaceSection2d::getOrder() const {
    return 2;
}

int YieldSurfaceSection2d::sendSelf(int, ObjectChannel &) {
    return -1;
}

int YieldSurfaceSection2d::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}

void YieldSurfaceSection2d::Print(MessageStream &s, int) {
    s << "YieldSurfaceSection2d, tag: " << getTag() << "\n";
    s << "\tYield Surface:";
    if (surface != nullptr)
        surface->Print(s);
    s << "\n";
    s << "\tSection Force:" << committedForce;
    s << "\tSection Defom:" << committedDeformation;
}
