/*
 * Builds the element that ties the dofs of a constrained node to those of a retained node through
 * Lagrange multipliers. The constructor looks up both nodes and their groups, and forms the
 * tangent once when the constraint does not vary in time; otherwise getTangent() and getResidual()
 * form it again on each call. The same block order, constrained dofs, retained dofs, multipliers,
 * runs through the group tags, the equation numbers from setID(), the tangent and the residual.
 * The residual is computed from the multiplier columns of the tangent, so the tangent has to be
 * current before it is read.
 */
#include "analysis/LagrangeMP_FE.h"

#include <cstdlib>

#include "analysis/DOF_Group.h"
#include "analysis/HandlerSupport.h"
#include "analysis/LagrangeDOF_Group.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"

namespace {

const char *const setID_Prefix = "WARNING LagrangeMP_FE::setID(void)";

} // namespace

// Static, so a constraint can be tested before an element is built for it. Two constrained and two
// retained dofs need a 2 x 2 matrix; empty dof lists give false, and so does a 2 x 3 matrix.
bool LagrangeMP_FE::fits(MP_Constraint &mp) {
    const Matrix &C = mp.getConstraint();
    int numConstrained = mp.getConstrainedDOF().Size();
    int numRetained = mp.getRetainedDOFs().Size();
    return numConstrained > 0 && numConstrained == numRetained && C.noRows() == numConstrained &&
           C.noCols() == numRetained;
}

// The size counts the retained dofs twice, the second time for the multipliers, which is right
// only because a fitting constraint has as many retained as constrained dofs. With 2 of each,
// numDOF is 2 + 2 * 2 = 6: indices 0-1 constrained, 2-3 retained, 4-5 multipliers. The
// dynamic_cast gives null for a group of another type, and getResidual() relies on that null.
LagrangeMP_FE::LagrangeMP_FE(Domain &theDomain, MP_Constraint &mp, DOF_Group &multipliers,
                             double alpha)
    : FE_Element(3, mp.getConstrainedDOF().Size() + 2 * mp.getRetainedDOFs().Size()), alpha(alpha),
      theMP(&mp), theConstrainedNode(nullptr), theRetainedNode(nullptr),
      theMultipliers(&multipliers),
      theValues(dynamic_cast<const LagrangeDOF_Group *>(&multipliers)), tang(numDOF, numDOF),
      resid(numDOF) {
    theRetainedNode = theDomain.getNode(mp.getNodeRetained());
    if (theRetainedNode == nullptr) {
        *consoleStream << "WARNING LagrangeMP_FE::LagrangeMP_FE()"
                       << "- no asscoiated Retained Node\n";
        exit(-1);
    }
    theConstrainedNode = theDomain.getNode(mp.getNodeConstrained());
    if (theConstrainedNode == nullptr) {
        *consoleStream << "WARNING LagrangeMP_FE::LagrangeMP_FE()"
                       << "- no asscoiated Constrained Node\n";
        exit(-1);
    }
    DOF_Group *constrainedGroup = theConstrainedNode->getDOF_Group();
    if (constrainedGroup == nullptr) {
        *consoleStream << "WARNING LagrangeMP_FE::LagrangeMP_FE()"
                       << " - no DOF_Group with Constrained Node\n";
        exit(-1);
    }
    DOF_Group *retainedGroup = theRetainedNode->getDOF_Group();
    if (retainedGroup == nullptr) {
        *consoleStream << "WARNING LagrangeMP_FE::LagrangeMP_FE()"
                       << " - no DOF_Group with Retained Node\n";
        exit(-1);
    }
    myDOF_Groups(0) = constrainedGroup->getTag();
    myDOF_Groups(1) = retainedGroup->getTag();
    myDOF_Groups(2) = multipliers.getTag();

    // A constant constraint gets its tangent only here; a varying one is left to the getters,
    // which rebuild it from the current matrix.
    if (!mp.isTimeVarying())
        formTangent();
}

LagrangeMP_FE::~LagrangeMP_FE() = default;

void LagrangeMP_FE::formTangent() {
    // Cleared before the shape test, so that a refused matrix leaves a zero tangent and not the
    // entries of an earlier one.
    tang.Zero();
    // The matrix is copied into a tangent sized by the dof lists: a shape
    // that does not fit (a time-varying constraint may change it) is refused
    // rather than written past the tangent.
    if (!fits(*theMP)) {
        const Matrix &C = theMP->getConstraint();
        *consoleStream << "WARNING LagrangeMP_FE::formTangent() - MP_Constraint " << theMP->getTag()
                       << " has a " << C.noRows() << " x " << C.noCols()
                       << " constraint matrix for " << theMP->getConstrainedDOF().Size()
                       << " constrained and " << theMP->getRetainedDOFs().Size()
                       << " retained dofs; a Lagrange multiplier needs a square one of"
                       << " their size\n";
        return;
    }
    const Matrix &C = theMP->getConstraint();
    int r = C.noRows();
    int k = C.noCols();
    // First multiplier index: with r = k = 2 the multiplier rows and columns start at 4.
    int b = r + k;
    // Rows and columns: the constrained dofs, the retained dofs, then the
    // multipliers, whose rows state alpha (C u_r - u_c) = 0.
    for (int i = 0; i < r; i++) {
        // Each entry is written together with its mirror image, which keeps the tangent symmetric.
        tang(b + i, i) = -alpha;
        tang(i, b + i) = -alpha;
    }
    for (int j = 0; j < r; j++) {
        for (int i = 0; i < k; i++) {
            // Row j of C belongs to multiplier j, column i to retained dof i. With r = k = 2,
            // alpha = 1 and C(0, 1) = 0.5, the value 0.5 goes to tang(4, 3) and tang(3, 4).
            double value = alpha * C(j, i);
            tang(b + j, r + i) = value;
            tang(r + i, b + j) = value;
        }
    }
}

// A failure at one node does not stop the others from being copied: the retained dofs and the
// multipliers still get their equations, and a later nonzero code replaces an earlier one.
int LagrangeMP_FE::setID() {
    const ID &constrainedDOF = theMP->getConstrainedDOF();
    const ID &retainedDOF = theMP->getRetainedDOFs();
    int numConstrained = constrainedDOF.Size();
    int numRetained = retainedDOF.Size();

    int result = 0;
    DOF_Group *group = nullptr;
    int code = copyNodeEquations(myID, 0, constrainedDOF, theConstrainedNode, setID_Prefix,
                                 "Constrained", group);
    if (code != 0)
        result = code;
    code = copyNodeEquations(myID, numConstrained, retainedDOF, theRetainedNode, setID_Prefix,
                             "Retained", group);
    if (code != 0)
        result = code;

    const ID &multiplierID = theMultipliers->getID();
    int start = numConstrained + numRetained;
    // The second bound keeps a group with more equations than the element has multiplier rows from
    // writing past the end of myID.
    for (int i = 0; i < multiplierID.Size() && start + i < numDOF; i++)
        myID(start + i) = multiplierID(i);
    return result;
}

const Matrix &LagrangeMP_FE::getTangent(Integrator *) {
    if (theMP->isTimeVarying())
        formTangent();
    return tang;
}

// The displacement rows carry the multipliers' forces, minus the multiplier
// columns of the tangent times the multipliers. The constraint is linear and
// starts satisfied, so the multiplier rows have no residual: each solve keeps
// C du_r - du_c = 0.
const Vector &LagrangeMP_FE::getResidual(Integrator *) {
    // resid is a member reused by every call, so the caller's reference shows the new values after
    // the next call. Without stored multipliers it stays zero.
    resid.Zero();
    if (theValues == nullptr)
        return resid;
    // The columns read below must match the present constraint, and the residual may be asked for
    // without a getTangent() call before it.
    if (theMP->isTimeVarying())
        formTangent();
    const Vector &lambda = theValues->getMultipliers();
    // The multipliers take the last lambda.Size() places, so the displacement rows end here: 6
    // dofs and 2 multipliers give first = 4.
    int first = numDOF - lambda.Size();
    for (int m = 0; m < lambda.Size(); m++) {
        double value = lambda(m);
        if (value == 0.0)
            continue;
        // With alpha = 1 and a multiplier of 3, its constrained dof gets -(-1) * 3 = 3, and a
        // retained dof with coefficient 0.5 gets -0.5 * 3 = -1.5.
        for (int i = 0; i < first; i++)
            resid(i) -= tang(i, first + m) * value;
    }
    return resid;
}

// Neither the displacement nor the factor is used: the result depends on the stored multipliers
// alone, and it overwrites the same vector as getResidual().
const Vector &LagrangeMP_FE::getTangForce(const Vector &, double) {
    return getResidual(nullptr);
}
