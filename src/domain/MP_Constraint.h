#ifndef TARVELIN_DOMAIN_MP_CONSTRAINT_H
#define TARVELIN_DOMAIN_MP_CONSTRAINT_H

// Ties dofs of a constrained node to dofs of a retained node through a
// constant matrix: u_constrained = C u_retained over the listed dofs.

#include "domain/DomainItem.h"

class ID;
class Matrix;

class MP_Constraint : public DomainItem {
public:
    MP_Constraint(int tag, int nodeRetain, int nodeConstr, const Matrix &constr,
                  const ID &constrainedDOF, const ID &retainedDOF);
    MP_Constraint(int tag, int classTag); // blank, for the broker and subclasses
    ~MP_Constraint() override;

    MP_Constraint(const MP_Constraint &) = delete;
    MP_Constraint &operator=(const MP_Constraint &) = delete;

    void Print(MessageStream &s, int flag = 0) override;

    virtual int getNodeRetained() const;
    virtual int getNodeConstrained() const;
    virtual const ID &getConstrainedDOF() const;
    virtual const ID &getRetainedDOFs() const;
    virtual int applyConstraint(double pseudoTime);
    virtual bool isTimeVarying() const;
    virtual const Matrix &getConstraint();

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    int nodeRetained;
    int nodeConstrained;
    Matrix *constraint;
    ID *constrDOF;
    ID *retainDOF;
    int dbTag1;
    int dbTag2;
};

#endif
