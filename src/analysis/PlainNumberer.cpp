/*
 * Gives consecutive equation numbers, starting at 0, to the dofs whose ids hold the markers -2 and
 * -3, and passes over other ids. Both numberDOF overloads check the links first, warn about a
 * request they do not follow, and end in the same numbering loop. Its count of numbered dofs is
 * what the caller gets back.
 */
#include "analysis/PlainNumberer.h"

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"

PlainNumberer::PlainNumberer() : DOF_Numberer(classTags::numberer::PlainNumberer) {}

PlainNumberer::~PlainNumberer() = default;

int PlainNumberer::sendSelf(int, ObjectChannel &) {
    return 0;
}

int PlainNumberer::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int PlainNumberer::numberDOF(int lastDOF) {
    AnalysisModel *theModel = getAnalysisModelPtr();
    if (theModel == nullptr || theModel->getDomainPtr() == nullptr) {
        *consoleStream << "WARNING PlainNumberer::numberDOF(int) -"
                       << " - no AnalysisModel - has setLinks() been invoked?\n";
        return -1;
    }
    if (lastDOF != -1) {
        *consoleStream << "WARNING PlainNumberer::numberDOF(int lastDOF):"
                       << " does not use the lastDOF as requested\n";
    }
    return numberInModelOrder();
}

int PlainNumberer::numberDOF(ID &) {
    AnalysisModel *theModel = getAnalysisModelPtr();
    if (theModel == nullptr || theModel->getDomainPtr() == nullptr) {
        *consoleStream << "WARNING PlainNumberer::numberDOF(int) -"
                       << " - no AnalysisModel - has setLinks() been invoked?\n";
        return -1;
    }
    *consoleStream << "WARNING PlainNumberer::numberDOF(ID):"
                   << " does not use the lastDOFs as requested\n";
    return numberInModelOrder();
}

int PlainNumberer::numberInModelOrder() {
    AnalysisModel *theModel = getAnalysisModelPtr();
    int eqn = 0;
    // All -2 dofs are numbered before the first -3 one. For groups with ids (-2, -1) and (-3, -2),
    // the first pass gives out 0 and 1 and the second gives 2 to the remaining dof.
    for (int marker : {-2, -3}) {
        // Fetched again for each marker, because the inner loop runs the iterator to its end.
        DOF_GrpIter &groups = theModel->getDOFs();
        DOF_Group *dofPtr;
        while ((dofPtr = groups()) != nullptr) {
            const ID &id = dofPtr->getID();
            for (int j = 0; j < id.Size(); j++)
                if (id(j) == marker)
                    dofPtr->setID(j, eqn++);
        }
    }
    finishNumbering(eqn);
    return eqn;
}
