#ifndef TARVELIN_INTERPRETER_TCLUNIAXIALMATERIALTESTER_H
#define TARVELIN_INTERPRETER_TCLUNIAXIALMATERIALTESTER_H

// The model builder of `model TestUniaxial`: beside the ordinary
// model-building words (so that `uniaxialMaterial` defines materials) it
// registers four words that drive one material by strain steps from a
// script and read its stress and tangent back as command results:
// uniaxialTest, strainUniaxialTest, stressUniaxialTest, tangUniaxialTest.
// It commits the material every commitInterval strain steps.

#include "interpreter/builder/TclModelBuilder.h"

class TclUniaxialMAterialTester : public TclModelBuilder {
public:
    TclUniaxialMAterialTester(Domain &theDomain, Tcl_Interp *interp, int commitInterval);
    ~TclUniaxialMAterialTester() override;

    int build() override;

private:
    Tcl_Interp *theInterp;
};

#endif
