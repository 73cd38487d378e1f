#ifndef TARVELIN_YIELDSURFACE_YS_EVOLUTION_H
#define TARVELIN_YIELDSURFACE_YS_EVOLUTION_H

// How a force-space yield surface grows, shrinks and moves as plastic
// deformation accumulates. Per surface axis the rule keeps an isotropic
// factor (a scale) and a translation, trial and committed: a point p of the
// surface's undeformed (reference) space lies at factor * p + translation in
// the deformed one. Surfaces map their force points both ways through the
// rule and let it evolve after plastic flow (evolveSurface).
//
// Every surface owns its own copy of a rule (getCopy). Rules are never
// transmitted: sendSelf and recvSelf answer -1.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"
#include "core/Vector.h"

class Renderer;
class YieldSurface_BC;

class YS_Evolution : public TaggedObject, public TransmittableObject {
public:
    YS_Evolution(int tag, int classTag, double iso_Ratio, double kin_Ratio, int dimension,
                 double iso_ShrinkRatio, double kin_ShrinkRatio);
    ~YS_Evolution() override;

    YS_Evolution(const YS_Evolution &) = delete;
    YS_Evolution &operator=(const YS_Evolution &) = delete;

    void Print(MessageStream &s, int flag = 0) override;

    virtual int restoreTrial(int flag = 0);
    virtual int commitState();
    virtual int revertToLastCommit();
    // Back to the state the rule was built in: factors, translation (the
    // initial one), flags and, in the subclasses, the hardening materials.
    virtual int revertToStart();
    virtual YS_Evolution *getCopy() = 0;
    virtual int displaySelf(Renderer &theViewer, int displayMode, float factor) = 0;

    // Moves and scales the surface after plastic flow of magnitude
    // magPlasticDefo along the gradient G at the surface force F_Surface
    // (both in surface axes); flag 1 continues from the trial state, any other
    // value starts again from the committed one.
    virtual int evolveSurface(YieldSurface_BC *theYS, double magPlasticDefo, Vector &G,
                              Vector &F_Surface, int flag) = 0;
    virtual const Vector &getEquiPlasticStiffness() = 0;
    virtual double getTrialPlasticStrains(int dof) = 0;
    virtual double getCommitPlasticStrains(int dof) = 0;
    virtual void setResidualFactor(double factor);

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The surfaces with an off-centre origin set it once at construction;
    // components beyond the rule's dimension are reported and dropped.
    void setInitialTranslation(Vector &newTranslate);

    // Reference <-> deformed, with the trial factors and translation.
    void mapToDeformed(Vector &v);
    void mapToReference(Vector &v);
    void mapToDeformed(double &x, double &y);
    void mapToReference(double &x, double &y);

    double trialIsotropicFactor(int dir) const { return isotropicFactor(dir); }
    double committedIsotropicFactor(int dir) const { return isotropicFactor_hist(dir); }

    // A surface switches independent scaling of its axes on near its axial
    // capacity; a rule built deformable stays deformable whatever it is told.
    void setDeformableFlag(bool value) { deformable = deformableGiven || value; }
    bool isDeformable() const { return deformable; }
    bool isFrozen() const { return frozen; }
    int getDimension() const { return dimension; }

protected:
    // The factors a fresh rule starts from (1.0, or a null rule's own).
    Vector startFactors;

    int dimension;
    Vector isotropicFactor;
    Vector isotropicFactor_hist;
    Vector translate;
    Vector translate_hist;
    Vector translate_initial;
    double iso_Ratio;
    double kin_Ratio;
    double iso_ShrinkRatio;
    double kin_ShrinkRatio;
    bool frozen;
    bool deformable;
    // What the user asked for; a rule built deformable is never switched off.
    bool deformableGiven;
};

#endif
