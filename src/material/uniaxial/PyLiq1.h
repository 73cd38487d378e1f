#ifndef TARVELIN_MATERIAL_UNIAXIAL_PYLIQ1_H
#define TARVELIN_MATERIAL_UNIAXIAL_PYLIQ1_H

// The p-y spring of a pile in liquefying ground: the force of the p-y
// spring is scaled by (1 - ru), ru the excess pore-pressure ratio taken
// from the mean effective stress of two adjoining four-node quads of
// fluid-solid porous material. In loading stage 0 (gravity, consolidation)
// ru is 0 and the spring is its base spring; at the first trial after the
// switch to stage 1 the mean effective stress becomes the reference, and
// every later trial reads the two elements again. ru never exceeds
// 1 - pRes / pult, so the spring keeps at least its residual force.
//
// The loading stage is one value shared by every PyLiq1: updateMaterialStage
// on any of them switches all, and revertToStart of any returns all to 0.
// A trial whose adjoining elements cannot give a mean effective stress (an
// element missing or not of porous soil, or no confinement at the switch)
// fails with a message.

#include "material/uniaxial/LiquefiableSpring.h"
#include "material/uniaxial/PySimple1.h"

struct PyLiq1Traits {
    using Spring = PySimple1;
    // The shared 16 values, then the residual force, which a received spring
    // needs to go on.
    static constexpr int recordSize = 17;
    static constexpr const char *label = "PyLiq1: ";
    static constexpr const char *stageRefused =
        "WARNING updateMaterialStage for PyLiq1 material must be 0 or 1";
    static constexpr const char *sendFailed = "PyLiq1::sendSelf() - failed to send data\n";
    static constexpr const char *recvFailed = "PyLiq1::recvSelf() - failed to receive data\n";
};

extern template class LiquefiableSpring<PyLiq1Traits>;

class PyLiq1 final : public LiquefiableSpring<PyLiq1Traits> {
public:
    // The command passes class tag 208. pRes <= 0 becomes 0.01 pult, above
    // pult it becomes pult.
    PyLiq1(int tag, int classTag, int soilType, double pult, double y50, double drag,
           double dashpot, double pRes, int solidElem1, int solidElem2, Domain *theDomain);
    PyLiq1(); // a blank spring for the object broker
    ~PyLiq1() override;

    int revertToStart() override;
    UniaxialMaterial *getCopy() override;
    void Print(MessageStream &s, int flag = 0) override;

private:
    double ultimate() const override { return pult; }
    double halfDisplacement() const override { return y50; }
    double ratioCap() const override { return 1.0 - pRes / pult; }
    double trialRatio(double force) override;
    void packOwn(Vector &data) override { data(16) = pRes; }
    void unpackOwn(const Vector &data) override { pRes = data(16); }

    double pRes;
};

#endif
