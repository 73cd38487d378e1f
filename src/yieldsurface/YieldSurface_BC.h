#ifndef TARVELIN_YIELDSURFACE_YIELDSURFACE_BC_H
#define TARVELIN_YIELDSURFACE_YIELDSURFACE_BC_H

// A force-space yield (bounding) surface as the yield-surface beams and
// sections see it. The owner hands it its whole force vector; the surface
// picks its components by the transformation (T, signs) set once after the
// owner took its copy, and makes them non-dimensional by its caps. It owns
// a copy of an evolution rule that moves and scales it.
//
// The geometry (drift, gradient, interpolation, return to the surface) is
// the two-dimensional family's (YieldSurface_BC2D). A failure the owner must
// pass on to the analysis (an interpolation that did not converge) is kept
// until the next trial starts (restoreTrial), see trialFailed.
//
// Surfaces are never transmitted; the broker makes none.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

class ID;
class Matrix;
class Renderer;
class Vector;
class YS_Evolution;

class YieldSurface_BC : public TaggedObject, public TransmittableObject {
public:
    YieldSurface_BC(int tag, int classTag, YS_Evolution &model, double capX, double capY);
    ~YieldSurface_BC() override;

    YieldSurface_BC(const YieldSurface_BC &) = delete;
    YieldSurface_BC &operator=(const YieldSurface_BC &) = delete;

    void Print(MessageStream &s, int flag = 0) override;

    // Called once by the owner; a second call of any form is refused.
    virtual void setTransformation(int xDof, int yDof, int zDof, int xSign, int ySign, int zSign);
    virtual void setTransformation(int xDof, int yDof, int xSign, int ySign);
    virtual void setTransformation(int xDof, int xSign);

    virtual int committedGradient(Matrix &G) = 0;
    virtual int trialGradient(Matrix &G, const Vector &force) = 0;
    virtual double trialDrift(const Vector &force) = 0;
    virtual const Vector &extentVector() = 0;
    virtual int restoreTrial(int flag = 0);
    virtual const Vector &translationTo(const Vector &fNew, const Vector &fDir) = 0;
    virtual int queryFlag(int code) = 0;

    virtual double getDrift(double x, double y, double z);
    virtual double getDrift(double x, double y);
    virtual double getDrift(double x);
    virtual double interpolate(double xi, double yi, double zi, double xj, double yj, double zj);
    virtual double interpolate(double xi, double yi, double xj, double yj);
    virtual double interpolate(double xi, double xj);

    // -1 inside, 0 on, 1 outside.
    virtual int trialForceLocation(const Vector &force) = 0;
    virtual int committedForceLocation() = 0;
    virtual int addEvolutionStiffness(Matrix &K) = 0;
    virtual double returnToSurface(Vector &force, int algorithm, int colour) = 0;
    virtual int modifySurface(double magPlasticDefo, const Vector &surfaceForce, const Matrix &G,
                              int flag) = 0;
    // The base's share: the current caps follow the rule's isotropic factors.
    virtual int commitState(const Vector &force);
    virtual int revertToLastCommit() = 0;
    // Back to the state of a fresh copy: rule, caps and committed point.
    virtual int revertToStart();
    virtual YieldSurface_BC *getCopy() = 0;

    virtual int displaySelf(Renderer &theViewer, int displayMode, float fact);
    virtual void setRenderer(Renderer *theRenderer);
    virtual int drawForcePoint(const Vector &force, int colour);

    // Element force components <-> surface axes: signs applied on request,
    // caps divided out (or multiplied in) on request. Without a
    // transformation checkT reports and nothing is read or written.
    void toSurfaceAxes(const Vector &eleForce, double &x, double &y, bool nonDimensional,
                       bool applySigns);
    void toSurfaceAxes(const Matrix &eleForce, double &x, double &y, bool nonDimensional,
                       bool applySigns);
    void toElementForces(Vector &eleForce, double x, double y, bool dimensional, bool applySigns);
    void toElementForces(Matrix &eleForce, double x, double y, bool dimensional, bool applySigns);

    int checkT();
    double getCap(int dir);
    void setElementInfo(int eleTag, int location);

    YS_Evolution *getEvolutionModel() { return evolutionModel; }
    double getCurrentCap(int dir) const { return dir == 0 ? currentCapX : currentCapY; }

    // True when this trial met a failure the owner reports to the analysis.
    bool trialFailed() const { return failedTrial; }

    // The return algorithms, display modes and query codes.
    static const int returnFromCommitted = 0;
    static const int returnRadial = 1;
    static const int returnAlongY = 2;
    static const int returnAlongX = 3;
    static const int displayCurveOnly = 5;
    static const int loadingFlagQuery = 6;

protected:
    // Concrete surfaces that compute their own caps set them after the
    // base was built.
    void setCaps(double newCapX, double newCapY);
    void markTrialFailed() { failedTrial = true; }

    YS_Evolution *evolutionModel;
    Renderer *renderer;
    ID *T;
    ID *signs;
    double initialCapX, initialCapY, initialCapZ;
    double capX, capY, capZ;
    double currentCapX, currentCapY, currentCapZ;
    int dimension;
    bool loading;
    int elementTag;
    int elementLocation;

private:
    bool transformationSet(const char *form);

    bool failedTrial;
};

#endif
