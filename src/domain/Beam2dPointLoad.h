#ifndef TARVELIN_DOMAIN_BEAM2DPOINTLOAD_H
#define TARVELIN_DOMAIN_BEAM2DPOINTLOAD_H

#include "domain/ElementalLoad.h"

// A point load on a 2-D beam: P transverse and N axial, at xDivL of the length.
class Beam2dPointLoad : public ElementalLoad {
public:
    Beam2dPointLoad(int tag, double P, double xDivL, const ID &theElementTags, double N = 0.0);
    Beam2dPointLoad(); // blank, for the broker
    ~Beam2dPointLoad() override;

    const Vector &getData(int &type, double loadFactor) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double P;
    double N;
    double xDivL;
};

#endif
