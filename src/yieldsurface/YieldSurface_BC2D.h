#ifndef TARVELIN_YIELDSURFACE_YIELDSURFACE_BC2D_H
#define TARVELIN_YIELDSURFACE_YIELDSURFACE_BC2D_H

// The base of the two-dimensional yield surfaces. A concrete surface says
// only how far a point of its reference space lies from its boundary
// (getSurfaceDrift), its gradient there and how far it reaches along the
// axes; this class turns that into what beams and sections use: the radial
// drift of a force point, the fraction of a segment that reaches the
// surface, the return of a force to the surface, the evolution after
// plastic flow, commit, revert and drawing.
//
// Element forces enter through toSurfaceAxes and the rule's mapToReference
// (translation and scaling removed); results go back the other way.
//
// The drift of a point beyond the inner diamond is found by marching out
// along its ray. The march stops where no surface can lie any more (a
// multiple of the extent box), so that a force far outside a surface that is
// never reached (the null surface) costs a bounded number of steps; the
// answer is the same as the march to the point would give.
//
// translationTo and extentVector answer in storage shared by all surfaces,
// valid until the next such call on any surface.

#include "yieldsurface/OncePerStep.h"
#include "yieldsurface/YieldSurface_BC.h"

class YieldSurface_BC2D : public YieldSurface_BC {
public:
    YieldSurface_BC2D(int tag, int classTag, double capX, double capY, YS_Evolution &model);

    using YieldSurface_BC::setTransformation;
    void setTransformation(int xDof, int yDof, int xSign, int ySign) override;

    int committedGradient(Matrix &G) override;
    int trialGradient(Matrix &G, const Vector &force) override;
    double trialDrift(const Vector &force) override;
    const Vector &extentVector() override;
    int restoreTrial(int flag = 0) override;
    const Vector &translationTo(const Vector &fNew, const Vector &fDir) override;
    int queryFlag(int code) override;

    using YieldSurface_BC::getDrift;
    double getDrift(double x, double y) override;
    using YieldSurface_BC::interpolate;
    double interpolate(double xi, double yi, double xj, double yj) override;
    // The same search on the concrete surface's own drift, used by getDrift.
    double interpolateClose(double xi, double yi, double xj, double yj);

    int trialForceLocation(const Vector &force) override;
    int committedForceLocation() override;
    int addEvolutionStiffness(Matrix &K) override;
    double returnToSurface(Vector &force, int algorithm, int colour) override;
    int modifySurface(double magPlasticDefo, const Vector &surfaceForce, const Matrix &G,
                      int flag) override;
    int commitState(const Vector &force) override;
    int revertToLastCommit() override;
    int revertToStart() override;

    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;
    int drawForcePoint(const Vector &force, int colour) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The concrete surface, in its reference space.
    virtual void getGradient(double &gx, double &gy, double x, double y) = 0;
    virtual double getSurfaceDrift(double x, double y) = 0;
    virtual void computeExtent() = 0;
    // 0 on the surface (-1e-7 < drift <= 1e-5), -1 inside, 1 outside.
    virtual int driftLocation(double drift);
    virtual void adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj);

    double getCommittedX() const { return committedX; }
    double getCommittedY() const { return committedY; }

protected:
    // A point at 3 entries (z = 0), coloured; -1 without a renderer.
    int drawSurfacePoint(bool mapped, double x, double y, int colour);
    // One boundary segment between two reference points, mapped to the
    // deformed surface, drawn with the colour.
    void drawBoundarySegment(Renderer &theViewer, double x1, double y1, double x2, double y2,
                             double red, double green, double blue);
    // The four mirror images of a boundary segment of the first quadrant.
    void drawQuadrants(Renderer &theViewer, double x1, double y1, double x2, double y2, double red,
                       double green, double blue);
    // The once-per-step latch of the concrete surfaces' gradient refusals.
    OncePerStep gradientMessage;

    double xPos, xNeg, yPos, yNeg;
    double innerOffset;
    double driftStep;
    int committedLocation;
    int translationState;
    double committedX, committedY;
    double committedGradX, committedGradY;

private:
    void drawCommittedCross(Renderer &theViewer);
    // Regula falsi on the segment, on getDrift (surfaceOnly false) or on the
    // concrete drift; false when it did not converge.
    bool searchSegment(double xi, double yi, double xj, double yj, bool surfaceOnly, double &u);
    double driftOf(double x, double y, bool surfaceOnly);
    double marchLimit() const;
    void rearmMessages();

    double lineSlope[4];
    double lineIntercept[4];

    OncePerStep driftMessage;
    OncePerStep interpolationMessage;
    OncePerStep translationMessage;
    OncePerStep modifyMessage;
    OncePerStep commitMessage;
};

#endif
