#ifndef TARVELIN_MATERIAL_CONTINUUM_J2PLASTICITY_H
#define TARVELIN_MATERIAL_CONTINUUM_J2PLASTICITY_H

// Small-strain von Mises plasticity: elastic bulk and shear response, a
// yield stress hardening from sig0 to sigInf along an exponential (delta)
// plus a linear term (H), and a viscous regularisation (eta) over the
// current time step. The update is a radial return on 3 x 3 strain and
// stress arrays with a scalar Newton iteration on the plastic multiplier and
// the consistent tangent; the dimensional forms (plane strain, plane stress,
// axisymmetric, three-dimensional, plate fiber) only map their vectors into
// the 3 x 3 strain and back.
//
// The object the nDMaterial command creates is a prototype: elements ask it
// for a form with getCopy(type) and never drive it.

#include "material/continuum/NDMaterial.h"

class J2Plasticity : public NDMaterial {
public:
    J2Plasticity(int tag, int classTag, double K, double G, double sig0, double sigInf,
                 double delta, double H, double eta);
    J2Plasticity();
    ~J2Plasticity() override;

    void Print(MessageStream &s, int flag = 0) override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    // The form for the word, built from the parameters without any state;
    // null (with a message) for a word with no form.
    NDMaterial *getCopy(const char *type) override;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    // The two tensor indices of vector component m.
    virtual void componentIndices(int m, int &i, int &j) const;

    // The update from `strain` and the committed plastic state; 0, or -1
    // when the Newton iteration on the plastic multiplier does not converge.
    int returnMap();
    // The elastic tangent into the family's shared scratch array.
    void elasticTangentTensor();
    static double (&elasticTangent())[3][3][3][3];

    // The through-thickness iteration of the plane-stress and plate-fiber
    // forms: drives stress(2,2) to zero by correcting strain(2,2), then
    // condenses the tangent over the first `condensed` vector components.
    // The test is relative to the largest stress met in the iteration; -1
    // when it does not converge within the pass limit.
    int zeroThroughThicknessStress(double tolerance, int condensed, const char *formName);

    // Copies the parameters and the whole state into another object of the
    // family (the forms' getCopy).
    void copyStateTo(J2Plasticity &other) const;

    // The message layouts of the forms: the parameters and the committed
    // equivalent plastic strain, then the through-thickness strain and the
    // committed plastic strain when asked for.
    int sendState(int commitTag, ObjectChannel &channel, bool withEps33, bool withPlasticStrain,
                  const char *failure);
    int recvState(int commitTag, ObjectChannel &channel, bool withEps33, bool withPlasticStrain,
                  const char *failure);

    double K, G, sig0, sigInf, delta, H, eta;

    struct PlasticState {
        double epsP[3][3];
        double alpha;
    };
    PlasticState committed;
    PlasticState trial;

    double stress[3][3];
    double tangent[3][3][3][3];
    double strain[3][3]; // tensor components: shears are half the engineering ones
    double commitEps33;  // used by the plane-stress and plate-fiber forms

private:
    double q(double alpha) const;
    double qPrime(double alpha) const;
    void zeroState();
};

#endif
