#ifndef TARVELIN_MATERIAL_UNIAXIAL_TZLIQ1_H
#define TARVELIN_MATERIAL_UNIAXIAL_TZLIQ1_H

// The t-z spring of a pile in liquefying ground: the force of the t-z
// spring is scaled by (1 - ru), ru the excess pore-pressure ratio taken
// from the mean effective stress of two adjoining four-node quads of
// fluid-solid porous material. In loading stage 0 (gravity, consolidation)
// ru is 0 and the spring is its base spring; at the first trial after the
// switch to stage 1 the mean effective stress becomes the reference, and
// every later trial reads the two elements again. ru never exceeds 0.999.
//
// The loading stage is one value shared by every TzLiq1 (the p-y springs
// keep their own): updateMaterialStage
// on any of them switches all, and revertToStart of any returns all to 0.
// A trial whose adjoining elements cannot give a mean effective stress (an
// element missing or not of porous soil, or no confinement at the switch)
// fails with a message.

#include "material/uniaxial/LiquefiableSpring.h"
#include "material/uniaxial/TzSimple1.h"

struct TzLiq1Traits {
    using Spring = TzSimple1;
    static constexpr int recordSize = 16;
    static constexpr const char *label = "TzLiq1: ";
    static constexpr const char *stageRefused =
        "WARNING updateMaterialStage for TzLiq1 material must be 0 or 1";
    static constexpr const char *sendFailed = "TzLiq1::sendSelf() - failed to send data\n";
    static constexpr const char *recvFailed = "TzLiq1::recvSelf() - failed to receive data\n";
};

extern template class LiquefiableSpring<TzLiq1Traits>;

class TzLiq1 final : public LiquefiableSpring<TzLiq1Traits> {
public:
    // The command passes class tag 209.
    TzLiq1(int tag, int classTag, int tzType, double tult, double z50, double dashpot,
           int solidElem1, int solidElem2, Domain *theDomain);
    TzLiq1(); // a blank spring for the object broker
    ~TzLiq1() override;

    UniaxialMaterial *getCopy() override;
    void Print(MessageStream &s, int flag = 0) override;

private:
    double ultimate() const override { return tult; }
    double halfDisplacement() const override { return z50; }
    double ratioCap() const override { return 0.999; }
    double trialRatio(double force) override;
};

#endif
