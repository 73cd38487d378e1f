#include "analysis/PenaltyMP_FE.h"

#include <cstdlib>

#include "analysis/DOF_Group.h"
#include "analysis/HandlerSupport.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"

namespace {

const char *const setID_Prefix = "WARNING PenaltyMP_FE::setID(void)";

// The node's trial displacements at the listed dofs into u from position
// start on; a dof the node does not have counts as 0.0.
void gatherTrial(Vector &u, int start, const ID &dofs, Node &node) {
    const Vector &trial = node.getTrialDisp();
    for (int i = 0; i < dofs.Size(); i++) {
        int dof = dofs(i);
        u(start + i) = (dof >= 0 && dof < trial.Size()) ? trial(dof) : 0.0;
    }
}

} // namespace

bool PenaltyMP_FE::fits(MP_Constraint &mp) {
    const Matrix &C = mp.getConstraint();
    return C.noRows() == mp.getConstrainedDOF().Size() && C.noCols() == mp.getRetainedDOFs().Size();
}

PenaltyMP_FE::PenaltyMP_FE(Domain &theDomain, MP_Constraint &mp, double alpha)
    : FE_Element(2, mp.getConstrainedDOF().Size() + mp.getRetainedDOFs().Size()), theMP(&mp),
      theConstrainedNode(nullptr), theRetainedNode(nullptr), tang(numDOF, numDOF), resid(numDOF),
      localDisp(numDOF), Cbar(nullptr), alpha(alpha) {
    theConstrainedNode = theDomain.getNode(mp.getNodeConstrained());
    theRetainedNode = theDomain.getNode(mp.getNodeRetained());
    if (theConstrainedNode == nullptr || theRetainedNode == nullptr) {
        *consoleStream << "FATAL PenaltyMP_FE::PenaltyMP_FE() - Constrained or Retained"
                       << " Node does not exist in Domain\n"
                       << mp.getNodeRetained() << " " << mp.getNodeConstrained() << "\n";
        exit(-1);
    }
    DOF_Group *constrainedGroup = theConstrainedNode->getDOF_Group();
    DOF_Group *retainedGroup = theRetainedNode->getDOF_Group();
    if (constrainedGroup == nullptr || retainedGroup == nullptr)
        *consoleStream << "WARNING PenaltyMP_FE::PenaltyMP_FE() - node no Group yet?\n";
    if (constrainedGroup != nullptr)
        myDOF_Groups(0) = constrainedGroup->getTag();
    if (retainedGroup != nullptr)
        myDOF_Groups(1) = retainedGroup->getTag();

    Cbar = new Matrix(mp.getConstrainedDOF().Size(), numDOF);
    formTangent();
    if (!mp.isTimeVarying()) {
        delete Cbar;
        Cbar = nullptr;
    }
}

PenaltyMP_FE::~PenaltyMP_FE() {
    delete Cbar;
}

void PenaltyMP_FE::formTangent() {
    tang.Zero();
    // The matrix is copied into Cbar, sized by the dof lists: a shape that
    // does not fit (a time-varying constraint may change it) is refused
    // rather than written past Cbar.
    if (!fits(*theMP)) {
        const Matrix &C = theMP->getConstraint();
        *consoleStream << "WARNING PenaltyMP_FE::formTangent() - MP_Constraint " << theMP->getTag()
                       << " has a " << C.noRows() << " x " << C.noCols()
                       << " constraint matrix for " << theMP->getConstrainedDOF().Size()
                       << " constrained and " << theMP->getRetainedDOFs().Size()
                       << " retained dofs\n";
        return;
    }
    const Matrix &C = theMP->getConstraint();
    int r = C.noRows();
    int k = C.noCols();
    Matrix &B = *Cbar;
    B.Zero();
    for (int i = 0; i < r; i++) {
        B(i, i) = -1.0;
        for (int j = 0; j < k; j++)
            B(i, r + j) = C(i, j);
    }
    // tangent = alpha Cbar^T Cbar
    for (int a = 0; a < numDOF; a++) {
        for (int b = 0; b < numDOF; b++) {
            double sum = 0.0;
            for (int i = 0; i < r; i++)
                sum += B(i, a) * B(i, b);
            tang(a, b) = alpha * sum;
        }
    }
}

int PenaltyMP_FE::setID() {
    const ID &constrainedDOF = theMP->getConstrainedDOF();
    const ID &retainedDOF = theMP->getRetainedDOFs();

    // The group tags are refreshed from the nodes' present groups.
    int result = 0;
    DOF_Group *group = nullptr;
    int code = copyNodeEquations(myID, 0, constrainedDOF, theConstrainedNode, setID_Prefix,
                                 "Constrained", group);
    if (group != nullptr)
        myDOF_Groups(0) = group->getTag();
    if (code != 0)
        result = code;
    code = copyNodeEquations(myID, constrainedDOF.Size(), retainedDOF, theRetainedNode,
                             setID_Prefix, "Retained", group);
    if (group != nullptr)
        myDOF_Groups(1) = group->getTag();
    if (code != 0)
        result = code;
    return result;
}

const Matrix &PenaltyMP_FE::getTangent(Integrator *) {
    if (Cbar != nullptr)
        formTangent();
    return tang;
}

// The penalty spring's force on the element's dofs at the trial state,
// -alpha Cbar^T Cbar u: without it Newton's unbalance would lack the force
// the tie carries, and every iteration would stretch the tie further.
const Vector &PenaltyMP_FE::getResidual(Integrator *) {
    if (Cbar != nullptr)
        formTangent();
    const ID &constrainedDOF = theMP->getConstrainedDOF();
    const ID &retainedDOF = theMP->getRetainedDOFs();
    gatherTrial(localDisp, 0, constrainedDOF, *theConstrainedNode);
    gatherTrial(localDisp, constrainedDOF.Size(), retainedDOF, *theRetainedNode);
    resid.addMatrixVector(0.0, tang, localDisp, -1.0);
    return resid;
}

// The same force for the displacements disp, indexed by equation number.
const Vector &PenaltyMP_FE::getTangForce(const Vector &disp, double) {
    for (int i = 0; i < numDOF; i++) {
        int loc = myID(i);
        localDisp(i) = (loc >= 0 && loc < disp.Size()) ? disp(loc) : 0.0;
    }
    resid.addMatrixVector(0.0, tang, localDisp, -1.0);
    return resid;
}
