#ifndef TARVELIN_DOMAIN_SP_CONSTRAINT_H
#define TARVELIN_DOMAIN_SP_CONSTRAINT_H

// Prescribes the value of one dof of one node: zero for a support, a fixed
// value, or a value that follows the load factor of its load pattern.

#include "domain/DomainItem.h"

class SP_Constraint : public DomainItem {
public:
    SP_Constraint(int tag, int node, int dof, double value, bool isConstant);
    SP_Constraint(int tag, int node, int dof, int classTag); // for subclasses
    explicit SP_Constraint(int classTag);                    // blank, for the broker
    ~SP_Constraint() override;

    void Print(MessageStream &s, int flag = 0) override;

    virtual int getNodeTag() const;
    virtual int getDOF_Number() const; // counts from 0
    virtual int applyConstraint(double loadFactor);
    virtual double getValue();
    virtual bool isHomogeneous() const;
    virtual void setLoadPatternTag(int loadPatternTag);
    virtual int getLoadPatternTag() const;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    int nodeTag;
    int dofNumber;
    double valueR; // reference value
    double valueC; // current value, the one the handlers impose
    bool isConstant;
    int loadPatternTag;
};

#endif
