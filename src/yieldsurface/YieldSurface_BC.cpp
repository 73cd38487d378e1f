/*
 * Holds what yield surfaces have in common: their capacities, their own evolution model and the
 * mapping between element forces and surface axes. A transformation must be set once before forces
 * are converted; toSurfaceAxes then picks, signs and scales the element entries, and
 * toElementForces reverses this. The drift and interpolation methods here are fallbacks that
 * report a wrong call, to be overridden for the dimension a surface supports. Committing turns the
 * evolution model's trial factors into current capacities.
 */
#include "yieldsurface/YieldSurface_BC.h"

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "yieldsurface/YS_Evolution.h"

// The model is copied, so the caller keeps its own and this surface can evolve independently. T
// and signs stay null until a setTransformation call, which is how a missing mapping is
// recognised.
YieldSurface_BC::YieldSurface_BC(int tag, int classTag, YS_Evolution &model, double cx, double cy)
    : TaggedObject(tag), TransmittableObject(classTag), evolutionModel(model.getCopy()),
      renderer(nullptr), T(nullptr), signs(nullptr), initialCapX(cx), initialCapY(cy),
      initialCapZ(-1.0), capX(cx), capY(cy), capZ(-1.0), currentCapX(cx), currentCapY(cy),
      currentCapZ(-1.0), dimension(2), loading(true), elementTag(-1), elementLocation(-1),
      failedTrial(false) {}

YieldSurface_BC::~YieldSurface_BC() {
    // These three are owned. The renderer is only borrowed and is left alone.
    delete T;
    delete signs;
    delete evolutionModel;
}

void YieldSurface_BC::setCaps(double cx, double cy) {
    // The initial, reference and current capacities are set together, so any scaling reached by
    // earlier commits is dropped from the current ones.
    initialCapX = capX = currentCapX = cx;
    initialCapY = capY = currentCapY = cy;
}

bool YieldSurface_BC::transformationSet(const char *form) {
    // The first transformation stays in force: a second call is reported and ignored, which also
    // keeps the allocated IDs from being replaced and leaked.
    if (T == nullptr && signs == nullptr)
        return false;
    *consoleStream << "WARNING - YieldSurface_BC::setTransformation(" << form << ")\n"
                   << "Transforation already set\n";
    return true;
}

void YieldSurface_BC::setTransformation(int xDof, int yDof, int zDof, int xSign, int ySign,
                                        int zSign) {
    if (transformationSet("int xDof, int yDof, int zDof"))
        return;
    T = new ID(3);
    signs = new ID(3);
    (*T)(0) = xDof;
    (*T)(1) = yDof;
    (*T)(2) = zDof;
    (*signs)(0) = xSign;
    (*signs)(1) = ySign;
    (*signs)(2) = zSign;
}

// Each entry of T names the element force that feeds a surface axis. With xDof 1, yDof 0 and signs
// 1 and -1, element forces (-50, 20) become x = 20 and y = 50.
void YieldSurface_BC::setTransformation(int xDof, int yDof, int xSign, int ySign) {
    if (transformationSet("int xDof, int yDof"))
        return;
    T = new ID(2);
    signs = new ID(2);
    (*T)(0) = xDof;
    (*T)(1) = yDof;
    (*signs)(0) = xSign;
    (*signs)(1) = ySign;
}

void YieldSurface_BC::setTransformation(int xDof, int xSign) {
    if (transformationSet("int xDof"))
        return;
    T = new ID(1);
    signs = new ID(1);
    (*T)(0) = xDof;
    (*signs)(0) = xSign;
}

int YieldSurface_BC::checkT() {
    if (T != nullptr)
        return 1;
    *consoleStream << "FATAL: YieldSurface_BC::checkT(void)\n"
                   << "T = null, use setTransformation(..) after the YS object is created\n"
                   << '\a';
    return 0;
}

void YieldSurface_BC::toSurfaceAxes(const Vector &eleForce, double &x, double &y,
                                    bool nonDimensional, bool applySigns) {
    // Without a transformation x and y are left as the caller passed them, so they should hold
    // defined values beforehand.
    if (!checkT())
        return;
    x = eleForce((*T)(0));
    // A one-dimensional mapping has no second entry to read, so y is zero.
    y = T->Size() > 1 ? eleForce((*T)(1)) : 0.0;
    if (applySigns) {
        x *= (*signs)(0);
        if (T->Size() > 1)
            y *= (*signs)(1);
    }
    // Scaling uses capX and capY, not the current capacities that commitState updates. With
    // capacities 100 and 200, the point (20, 50) becomes (0.2, 0.25).
    if (nonDimensional) {
        x /= capX;
        y /= capY;
    }
}

void YieldSurface_BC::toSurfaceAxes(const Matrix &eleForce, double &x, double &y,
                                    bool nonDimensional, bool applySigns) {
    if (!checkT())
        return;
    // The matrix form reads column 0, so a gradient stored as a one-column matrix can be converted
    // like a force vector.
    x = eleForce((*T)(0), 0);
    y = T->Size() > 1 ? eleForce((*T)(1), 0) : 0.0;
    if (applySigns) {
        x *= (*signs)(0);
        if (T->Size() > 1)
            y *= (*signs)(1);
    }
    if (nonDimensional) {
        x /= capX;
        y /= capY;
    }
}

void YieldSurface_BC::toElementForces(Vector &eleForce, double x, double y, bool dimensional,
                                      bool applySigns) {
    if (!checkT())
        return;
    // The reverse of toSurfaceAxes: (0.2, 0.25) with capacities 100 and 200 gives (20, 50), and
    // signs 1 and -1 then give a moment of 20 and an axial force of -50 in the section's mapping.
    // Signs of 1 or -1 undo themselves when applied twice.
    if (dimensional) {
        x *= capX;
        y *= capY;
    }
    // Only the mapped entries are written; others in the caller's vector keep their values.
    eleForce((*T)(0)) = applySigns ? x * (*signs)(0) : x;
    if (T->Size() > 1)
        eleForce((*T)(1)) = applySigns ? y * (*signs)(1) : y;
}

void YieldSurface_BC::toElementForces(Matrix &eleForce, double x, double y, bool dimensional,
                                      bool applySigns) {
    if (!checkT())
        return;
    if (dimensional) {
        x *= capX;
        y *= capY;
    }
    eleForce((*T)(0), 0) = applySigns ? x * (*signs)(0) : x;
    if (T->Size() > 1)
        eleForce((*T)(1), 0) = applySigns ? y * (*signs)(1) : y;
}

double YieldSurface_BC::getCap(int dir) {
    switch (dir) {
    case 0:
        return capX;
    case 1:
        return capY;
    case 2:
        return capZ;
    default:
        *consoleStream << "YieldSurface_BC::getCap(int dir) - dir not valid\n";
        // An invalid direction is reported and answered with 1.0, which leaves a quantity divided
        // by it unchanged.
        return 1.0;
    }
}

void YieldSurface_BC::setElementInfo(int eleTag, int location) {
    elementTag = eleTag;
    elementLocation = location;
}

void YieldSurface_BC::Print(MessageStream &s, int) {
    s << "YieldSurface_BC - tag = " << getTag() << "\n"
      << "Element Info:\n"
      << "Element Tag = " << elementTag << "\t Location = " << elementLocation << "\n"
      << "-----------------------------------------"
      << "\n";
}

int YieldSurface_BC::restoreTrial(int) {
    // The failure mark belongs to one trial, so it is cleared before the next one; otherwise an
    // earlier failure would be reported again.
    failedTrial = false;
    return 0;
}

int YieldSurface_BC::commitState(const Vector &) {
    // The current capacity is derived from the initial one and not from its own last value, so
    // repeated commits do not compound: a factor of 0.9 on 100 gives 90 each time.
    currentCapX = evolutionModel->trialIsotropicFactor(0) * initialCapX;
    currentCapY = evolutionModel->trialIsotropicFactor(1) * initialCapY;
    return 0;
}

int YieldSurface_BC::revertToStart() {
    // The model goes back to its starting factors, and the current capacities return to the
    // initial ones with it.
    evolutionModel->revertToStart();
    currentCapX = initialCapX;
    currentCapY = initialCapY;
    loading = true;
    failedTrial = false;
    return 0;
}

double YieldSurface_BC::getDrift(double, double, double) {
    *consoleStream << "YieldSurface_BC::getDrift(...) - This method should not be called\n";
    // Callers that test the sign of the drift read this zero as a point on the surface, so the
    // console message is the only sign of a missing override.
    return 0.0;
}

double YieldSurface_BC::getDrift(double, double) {
    *consoleStream << "YieldSurface_BC::getDrift(..) - This method should not be called\n";
    return 0.0;
}

double YieldSurface_BC::getDrift(double) {
    *consoleStream << "YieldSurface_BC::getDrift(.) - This method should not be called\n";
    return 0.0;
}

double YieldSurface_BC::interpolate(double, double, double, double, double, double) {
    *consoleStream << "YieldSurface_BC::interpolate(......)  - This method should not be called\n";
    // As with the drift fallbacks, zero is also a possible ordinary result, so callers cannot
    // detect the error from the value.
    return 0.0;
}

double YieldSurface_BC::interpolate(double, double, double, double) {
    *consoleStream << "YieldSurface_BC::interpolate(....)  - This method should not be called\n";
    return 0.0;
}

double YieldSurface_BC::interpolate(double, double) {
    *consoleStream << "YieldSurface_BC::interpolate(..)  - This method should not be called\n";
    return 0.0;
}

int YieldSurface_BC::displaySelf(Renderer &, int, float) {
    return -1;
}

void YieldSurface_BC::setRenderer(Renderer *theRenderer) {
    // The pointer is stored without taking ownership, so the renderer must outlive its use here.
    renderer = theRenderer;
}

int YieldSurface_BC::drawForcePoint(const Vector &, int) {
    // The base class has no shape to draw on, so it answers -1.
    return -1;
}
