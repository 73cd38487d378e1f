#include "analysis/HandlerSupport.h"

#include "analysis/DOF_Group.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/MP_ConstraintIter.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"

std::vector<SP_Constraint *> allSingleConstraints(Domain &theDomain) {
    std::vector<SP_Constraint *> sps;
    SP_ConstraintIter &theSPs = theDomain.getAllSPs();
    SP_Constraint *spPtr;
    while ((spPtr = theSPs()) != nullptr)
        sps.push_back(spPtr);
    return sps;
}

std::vector<MP_Constraint *> allMultiConstraints(Domain &theDomain) {
    std::vector<MP_Constraint *> mps;
    MP_ConstraintIter &theMPs = theDomain.getMPs();
    MP_Constraint *mpPtr;
    while ((mpPtr = theMPs()) != nullptr)
        mps.push_back(mpPtr);
    return mps;
}

int markNodesNumberedLast(Domain &theDomain, const ID *nodesLast, const char *handlerPrefix) {
    int count = 0;
    if (nodesLast == nullptr)
        return count;
    for (int j = 0; j < nodesLast->Size(); j++) {
        Node *lastNode = theDomain.getNode((*nodesLast)(j));
        if (lastNode == nullptr)
            continue;
        DOF_Group *dofPtr = lastNode->getDOF_Group();
        if (dofPtr == nullptr)
            continue;
        const ID &id = dofPtr->getID();
        for (int d = 0; d < id.Size(); d++) {
            if (id(d) == -2) {
                dofPtr->setID(d, -3);
                count++;
            } else {
                *consoleStream << handlerPrefix << " - boundary sp constraint in subdomain"
                               << " this should not be - results suspect \n";
            }
        }
    }
    return count;
}

void detachNodesFromGroups(Domain &theDomain) {
    NodeIter &theNodes = theDomain.getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr)
        nodePtr->setDOF_Group(nullptr);
}
