#ifndef TARVELIN_TESTS_ELEMENT_CONTINUUM_TESTMATERIALS_H
#define TARVELIN_TESTS_ELEMENT_CONTINUUM_TESTMATERIALS_H

// Continuum materials that misbehave on purpose: one whose every trial
// fails, and one that reports a tangent twenty times too soft (a Newton
// iteration built on it overshoots and diverges). Both give copies of the
// plane, axisymmetric and three-dimensional orders. And a material that
// answers as another one does, and one of those that counts the trial
// strains it is given.

#include <cstring>
#include <memory>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"

class MisbehavingMaterial : public NDMaterial {
public:
    enum Kind { failing, softTangent };

    MisbehavingMaterial(Kind kind, int order = 0)
        : NDMaterial(1, 9999), kind(kind), order(order), strain(order > 0 ? order : 1),
          stress(order > 0 ? order : 1), tangent(order > 0 ? order : 1, order > 0 ? order : 1) {}

    using NDMaterial::setTrialStrain;
    int setTrialStrain(const Vector &v) override {
        strain = v;
        return kind == failing ? -1 : 0;
    }
    const Vector &getStrain() override { return strain; }
    // Isotropic-like diagonal stiffness 100 with coupling 30 in the normals.
    const Vector &getStress() override {
        stiffness(tangent, 1.0);
        stress.addMatrixVector(0.0, tangent, strain, 1.0);
        return stress;
    }
    const Matrix &getTangent() override {
        stiffness(tangent, kind == softTangent ? 0.05 : 1.0);
        return tangent;
    }
    const Matrix &getInitialTangent() override { return getTangent(); }
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    NDMaterial *getCopy(const char *type) override {
        int n = 0;
        if (std::strncmp(type, "Plane", 5) == 0)
            n = 3;
        else if (std::strncmp(type, "AxiSymmetric", 12) == 0)
            n = 4;
        else if (std::strcmp(type, "ThreeDimensional") == 0)
            n = 6;
        return n > 0 ? new MisbehavingMaterial(kind, n) : nullptr;
    }
    NDMaterial *getCopy() override { return new MisbehavingMaterial(kind, order); }
    const char *getType() const override { return "Misbehaving"; }
    int getOrder() const override { return order; }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

private:
    void stiffness(Matrix &D, double factor) const {
        D.Zero();
        const int normals = order == 3 ? 2 : order == 4 ? 3 : 3;
        for (int i = 0; i < order; i++)
            D(i, i) = 100.0 * factor;
        for (int i = 0; i < normals; i++)
            for (int j = 0; j < normals; j++)
                if (i != j)
                    D(i, j) = 30.0 * factor;
    }

    Kind kind;
    int order;
    Vector strain, stress;
    Matrix tangent;
};

// Answers every request as the material it wraps (and owns) does; a
// subclass wraps each copy of that material as it was wrapped itself.
class ForwardingMaterial : public NDMaterial {
public:
    ForwardingMaterial(int classTag, NDMaterial *inner) : NDMaterial(1, classTag), inner(inner) {}

    using NDMaterial::setTrialStrain;
    int setTrialStrain(const Vector &v) override { return inner->setTrialStrain(v); }
    int setTrialStrain(const Vector &v, const Vector &r) override {
        return inner->setTrialStrain(v, r);
    }
    const Matrix &getTangent() override { return inner->getTangent(); }
    const Matrix &getInitialTangent() override { return inner->getInitialTangent(); }
    const Vector &getStress() override { return inner->getStress(); }
    const Vector &getStrain() override { return inner->getStrain(); }
    const Vector &getCommittedStress() override { return inner->getCommittedStress(); }
    const Vector &getCommittedStrain() override { return inner->getCommittedStrain(); }
    double getDensity() override { return inner->getDensity(); }
    int commitState() override { return inner->commitState(); }
    int revertToLastCommit() override { return inner->revertToLastCommit(); }
    int revertToStart() override { return inner->revertToStart(); }
    NDMaterial *getCopy(const char *type) override {
        NDMaterial *copy = inner->getCopy(type);
        return copy != nullptr ? wrap(copy) : nullptr;
    }
    NDMaterial *getCopy() override { return wrap(inner->getCopy()); }
    const char *getType() const override { return inner->getType(); }
    int getOrder() const override { return inner->getOrder(); }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

protected:
    virtual NDMaterial *wrap(NDMaterial *copy) = 0;

private:
    std::unique_ptr<NDMaterial> inner;
};

// Passes every request to its own copy of another material; the trial
// strains set on it and on all its copies are counted in one counter.
class CountingMaterial : public ForwardingMaterial {
public:
    CountingMaterial(NDMaterial *inner, int &trials)
        : ForwardingMaterial(9998, inner), trials(trials) {}

    using ForwardingMaterial::setTrialStrain;
    int setTrialStrain(const Vector &v) override {
        trials++;
        return ForwardingMaterial::setTrialStrain(v);
    }

protected:
    NDMaterial *wrap(NDMaterial *copy) override { return new CountingMaterial(copy, trials); }

private:
    int &trials;
};

#endif
