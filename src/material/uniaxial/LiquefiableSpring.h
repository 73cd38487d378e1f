#ifndef TARVELIN_MATERIAL_UNIAXIAL_LIQUEFIABLESPRING_H
#define TARVELIN_MATERIAL_UNIAXIAL_LIQUEFIABLESPRING_H

// What the p-y and the t-z spring in liquefying ground share: a base soil
// spring whose force is scaled by (1 - ru), ru the excess pore-pressure ratio
// read from the mean effective stress of two adjoining four-node quads of
// fluid-solid porous material, and the loading stage that switches the
// coupling on. Written once on a traits struct that names the base spring
// (Traits::Spring), the record size and the messages of one class; the two
// classes keep what differs: the cap on ru, the rule of the trial ratio, and
// (the p-y spring) the residual force.
//
// The loading stage is a static of each instantiation, so every PyLiq1 shares
// one stage and every TzLiq1 another: switching the p-y springs leaves the
// t-z springs where they are.

#include "core/Vector.h"

class Domain;
class Information;
class MessageStream;
class ObjectChannel;
class FEM_ObjectBroker;
class SoilStressSource;

template <class Traits> class LiquefiableSpring : public Traits::Spring {
public:
    using Spring = typename Traits::Spring;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    // The scaled force (its dashpot part scaled with it), never beyond
    // (1 - ru) of the ultimate force.
    double getStress() override;
    double getTangent() override { return Ttangentl; }
    double getInitialTangent() override { return initialTangentl; }
    double getDampingTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    // The base spring's start, ru 0 and stage 0 for every spring of the class.
    int revertToStart() override;

    // Stage 0 or 1 becomes the loading stage of every spring of the class;
    // another value is refused with a warning (-1).
    int updateParameter(int stage, Information &info) override;

    // After the base spring's message, a Vector of its own: the values of the
    // liquefaction state, the class-wide stage among them, and whatever the
    // class adds after them (Traits::recordSize in all).
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The Domain in which the adjoining elements are found: given by the
    // command, and to be given again to a spring received from a database.
    void setDomain(Domain *theDomain);

    static int getLoadStage() { return loadStage; }
    double getRu() const { return Tru; }
    double getConsolidationStress() const { return meanConsolStress; }

protected:
    // The base spring is built from springArgs; the initial tangent is its
    // tangent then (ru 0). The leaf runs revertToStart once its own values
    // are set.
    template <class... SpringArgs>
    LiquefiableSpring(int solidElem1, int solidElem2, Domain *theDomain, SpringArgs... springArgs);
    explicit LiquefiableSpring(int classTag); // a blank spring for the object broker

    // The base spring's ultimate force and the displacement at half of it.
    virtual double ultimate() const = 0;
    virtual double halfDisplacement() const = 0;
    // The largest ru the stress state may give.
    virtual double ratioCap() const = 0;
    // The trial ratio from the stress-state ru and the base force `force`;
    // it may set the unloading stiffness maxTangent on the way.
    virtual double trialRatio(double force) = 0;
    // The entries a class adds to the record after the shared ones.
    virtual void packOwn(Vector &) {}
    virtual void unpackOwn(const Vector &) {}

    int solidElem1;
    int solidElem2;
    Domain *theDomain;
    double Tdisp, Cdisp;   // own trial and committed displacement
    double Tforce, Cforce; // own trial and committed force
    double Ttangentl;
    double maxTangent; // the unloading stiffness
    double ru;         // from the stress state
    double Cru, Tru;   // committed and trial ratio
    double meanConsolStress;
    int lastLoadStage;
    // "NONE" until the adjoining elements are recognised, then "4NodeQuad"
    // or "4NodeQuad-FSPM".
    const char *elemFlag;
    SoilStressSource *theQuad1;
    SoilStressSource *theQuad2;
    double initialTangentl;

    static int loadStage;

private:
    // The line that names the spring and its two elements after a warning.
    void adjacentElements();
    // The mean effective stress of the two elements (negative in
    // compression); false after a message when they cannot give one.
    bool getEffectiveStress(double &stress);
};

template <class Traits>
template <class... SpringArgs>
LiquefiableSpring<Traits>::LiquefiableSpring(int solidElem1_, int solidElem2_, Domain *domain,
                                             SpringArgs... springArgs)
    : Spring(springArgs...), solidElem1(solidElem1_), solidElem2(solidElem2_), theDomain(domain),
      Tdisp(0.0), Cdisp(0.0), Tforce(0.0), Cforce(0.0), Ttangentl(0.0), maxTangent(0.0), ru(0.0),
      Cru(0.0), Tru(0.0), meanConsolStress(0.0), lastLoadStage(0), elemFlag(nullptr),
      theQuad1(nullptr), theQuad2(nullptr), initialTangentl(0.0) {
    setDomain(domain);
    initialTangentl = Spring::getTangent();
}

#endif
