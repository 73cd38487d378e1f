#ifndef TARVELIN_ANALYSIS_DOF_NUMBERER_H
#define TARVELIN_ANALYSIS_DOF_NUMBERER_H

// Assigns the equation numbers. After the constraint handler has marked the
// DOF_Groups, the numberer walks the groups in the order a graph numberer
// gives the model's DOF-group graph and replaces every free-dof marker by the
// next equation number (dofs to be numbered last after all others), gives tied
// dofs the numbers of their retained dofs, lets every FE_Element collect its
// numbers and tells the AnalysisModel how many equations there are.

#include "core/TransmittableObject.h"

class AnalysisModel;
class GraphNumberer;
class ID;

class DOF_Numberer : public TransmittableObject {
public:
    // Takes ownership of the graph numberer.
    explicit DOF_Numberer(GraphNumberer &theGraphNumberer);
    // Without a graph numberer (the object broker's blank object).
    DOF_Numberer();
    ~DOF_Numberer() override;

    DOF_Numberer(const DOF_Numberer &) = delete;
    DOF_Numberer &operator=(const DOF_Numberer &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    virtual void setLinks(AnalysisModel &theModel);
    // The number of equations, or a negative code: -1 no model or Domain, -2
    // no graph numberer, -3 an ordering of the wrong size, -4 a group of the
    // ordering not in the model.
    virtual int numberDOF(ID &lastDOFs);
    virtual int numberDOF(int lastDOF = -1);

protected:
    // For subclasses: no model, no graph numberer.
    explicit DOF_Numberer(int classTag);

    AnalysisModel *getAnalysisModelPtr() const;

    // The steps shared by every numberer after the free dofs are numbered:
    // tied dofs take the numbers of their retained dofs, every FE_Element
    // collects its numbers, and the model learns the equation count.
    void finishNumbering(int numEqn);

private:
    int numberFromOrder(const ID &order);

    AnalysisModel *theAnalysisModel;
    GraphNumberer *theGraphNumberer;
};

#endif
