#ifndef TARVELIN_YIELDSURFACE_YIELDSURFACESECTION2D_H
#define TARVELIN_YIELDSURFACE_YIELDSURFACESECTION2D_H

// A plane section (axial force, moment) that is elastic inside a
// force-space yield surface and elasto-plastic on it: a trial step that
// leaves the surface is returned to it, the surface evolves by the step's
// plastic deformation, and the tangent becomes the elasto-plastic one (or
// stays elastic when the user asked so). Every trial starts again from the
// committed state of the section and of its surface.
//
// The section owns a copy of the surface, whose x axis is the moment and
// whose y axis the axial force with compression positive. Each section
// keeps its own work storage, so no step reads what another section left.
// A trial in which the surface met a failure (an interpolation that did not
// converge) answers -1, and so does a commit outside the surface.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class YieldSurface_BC;

class YieldSurfaceSection2d : public SectionForceDeformation {
public:
    YieldSurfaceSection2d(int tag, int classTag, YieldSurface_BC *ys, bool useKr);
    ~YieldSurfaceSection2d() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getSectionFlexibility() override;
    double getDensity() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const ID &getType() override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The subclass's elastic 2 x 2 stiffness.
    virtual void getSectionStiffness(Matrix &K) = 0;

    YieldSurface_BC *getSurface() { return surface; }

protected:
    // The initial (undegraded elastic) tangent is a matrix of its own, so
    // that asking for it leaves the current tangent alone.
    Matrix initialTangent;

    YieldSurface_BC *surface;
    bool plasticTangent;
    Vector trialDeformation;
    Vector trialForce;
    Vector committedDeformation;
    Vector committedForce;
    Matrix tangent;
    bool usePlasticTangent;
    bool splitStep;

private:
    // The work of one step.
    Vector increment;
    Vector surfaceStart;
    Matrix gradient;
    Matrix hardening;
    Matrix flexibility;
    ID code;
};

#endif
