#ifndef TARVELIN_DOMAIN_BEAM2DUNIFORMLOAD_H
#define TARVELIN_DOMAIN_BEAM2DUNIFORMLOAD_H

#include "domain/ElementalLoad.h"

// A uniform load along a 2-D beam: wt transverse and wa axial, per length.
class Beam2dUniformLoad : public ElementalLoad {
public:
    Beam2dUniformLoad(int tag, double wt, double wa, const ID &theElementTags);
    Beam2dUniformLoad(); // blank, for the broker
    ~Beam2dUniformLoad() override;

    const Vector &getData(int &type, double loadFactor) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double wt;
    double wa;
};

#endif
