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

#include "material/uniaxial/PySimple1.h"

class Domain;
class SoilStressSource;

class PyLiq1 : public PySimple1 {
public:
    // The command passes class tag 208. pRes <= 0 becomes 0.01 pult, above
    // pult it becomes pult.
    PyLiq1(int tag, int classTag, int soilType, double pult, double y50, double drag,
           double dashpot, double pRes, int solidElem1, int solidElem2, Domain *theDomain);
    PyLiq1(); // a blank spring for the object broker
    ~PyLiq1() override;

    int setTrialStrain(double y, double yRate = 0.0) override;
    // The scaled force (its dashpot part scaled with it).
    double getStress() override;
    double getTangent() override { return Ttangentl; }
    double getInitialTangent() override { return initialTangentl; }
    double getDampingTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    // Stage 0 or 1 becomes the loading stage of every PyLiq1; another value
    // is refused with a warning (-1).
    int updateParameter(int stage, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

    // The Domain in which the adjoining elements are found: given by the
    // command, and to be given again to a spring received from a database.
    void setDomain(Domain *theDomain);

    static int getLoadStage() { return loadStage; }
    double getRu() const { return Tru; }
    double getConsolidationStress() const { return meanConsolStress; }

private:
    // The mean effective stress of the two elements (negative in
    // compression); false after a message when they cannot give one.
    bool getEffectiveStress(double &stress);

    double pRes;
    int solidElem1;
    int solidElem2;
    Domain *theDomain;
    double Tyl, Cyl; // own trial and committed displacement
    double Tpl, Cpl; // own trial and committed force
    double Ttangentl;
    double maxTangent;
    double ru, Cru, Tru;
    double meanConsolStress;
    int lastLoadStage;
    // "NONE" until the adjoining elements are recognised, then "4NodeQuad"
    // or "4NodeQuad-FSPM".
    const char *elemFlag;
    SoilStressSource *theQuad1;
    SoilStressSource *theQuad2;
    double initialTangentl;

    static int loadStage;
};

#endif
