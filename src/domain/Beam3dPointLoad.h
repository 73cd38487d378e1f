#ifndef TARVELIN_DOMAIN_BEAM3DPOINTLOAD_H
#define TARVELIN_DOMAIN_BEAM3DPOINTLOAD_H

#include "domain/ElementalLoad.h"

// A point load on a 3-D beam: Py and Pz transverse, N axial, at xDivL of the length.
class Beam3dPointLoad : public ElementalLoad {
public:
    Beam3dPointLoad(int tag, double Py, double Pz, double xDivL, const ID &theElementTags,
                    double N = 0.0);
    Beam3dPointLoad(); // blank, for the broker
    ~Beam3dPointLoad() override;

    const Vector &getData(int &type, double loadFactor) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double Py;
    double Pz;
    double N;
    double xDivL;
};

#endif
