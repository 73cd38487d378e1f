#ifndef TARVELIN_DOMAIN_BEAM2DTEMPLOAD_H
#define TARVELIN_DOMAIN_BEAM2DTEMPLOAD_H

#include "domain/ElementalLoad.h"

// A temperature change of a 2-D beam: at the top and bottom of its first
// and of its second end node.
class Beam2dTempLoad : public ElementalLoad {
public:
    Beam2dTempLoad(int tag, double Ttop1, double Tbot1, double Ttop2, double Tbot2,
                   const ID &theElementTags);
    Beam2dTempLoad(int tag, double Tuniform, const ID &theElementTags);
    Beam2dTempLoad(int tag, double Ttop, double Tbot, const ID &theElementTags);
    Beam2dTempLoad(int tag, const ID &theElementTags);
    Beam2dTempLoad(); // blank, for the broker
    ~Beam2dTempLoad() override;

    const Vector &getData(int &type, double loadFactor) override;
    void Print(MessageStream &s, int flag = 0) override;

    // This load cannot be sent.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double Ttop1;
    double Tbot1;
    double Ttop2;
    double Tbot2;
};

#endif
