#ifndef TARVELIN_DOMAIN_MESHREGION_H
#define TARVELIN_DOMAIN_MESHREGION_H

// A named subset of the model: a set of nodes and the elements among them, or
// a set of elements and the nodes they use. Its main use is to give a group
// of elements and nodes their own Rayleigh damping factors.

#include "domain/DomainItem.h"

class ID;

class MeshRegion : public DomainItem {
public:
    explicit MeshRegion(int tag);
    ~MeshRegion() override;

    MeshRegion(const MeshRegion &) = delete;
    MeshRegion &operator=(const MeshRegion &) = delete;

    void Print(MessageStream &s, int flag = 0) override;

    // Both need the region to have its domain (given by Domain::addRegion).
    virtual int setNodes(const ID &theNodes);
    virtual int setElements(const ID &theElements);
    // The sets, or null (after a message) when they were never made.
    virtual const ID *getNodes();
    virtual const ID *getElements();

    virtual int setRayleighDampingFactors(double alphaM, double betaK, double betaK0,
                                          double betaKc);

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void deleteSets();

    double alphaM, betaK, betaK0, betaKc;
    ID *theNodes;
    ID *theElements;
    int changeStamp;
    int lastSentStamp;
    int nodeListDbTag, eleListDbTag;
};

#endif
