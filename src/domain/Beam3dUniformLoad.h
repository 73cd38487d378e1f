#ifndef TARVELIN_DOMAIN_BEAM3DUNIFORMLOAD_H
#define TARVELIN_DOMAIN_BEAM3DUNIFORMLOAD_H

#include "domain/ElementalLoad.h"

// A uniform load along a 3-D beam, along the local y, z and x axes, per length.
class Beam3dUniformLoad : public ElementalLoad {
public:
    Beam3dUniformLoad(int tag, double wy, double wz, double wx, const ID &theElementTags);
    Beam3dUniformLoad(); // blank, for the broker
    ~Beam3dUniformLoad() override;

    const Vector &getData(int &type, double loadFactor) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double wy;
    double wz;
    double wx;
};

#endif
