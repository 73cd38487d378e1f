/*
 * Creates the FE_Elements and DOF_Groups of one analysis set-up, registers them with the
 * AnalysisModel and deletes them again. A set-up runs makeArrays first, then addNodeGroups, then
 * addElements, because an element is refused while one of its nodes has no group. Both filling
 * steps store a new object in its array before passing it on, so a set-up that stops half way
 * leaves what it made to deleteObjects. The two lengths bound the filling loops as well as the
 * deleting ones, so each must agree with its array whenever a method returns.
 */
#include "analysis/HandlerObjects.h"

#include <new>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"

HandlerObjects::HandlerObjects(const char *name)
    : handlerName(name), theFEs(nullptr), theDOFs(nullptr), numFE(0), numDOF(0) {}

HandlerObjects::~HandlerObjects() {
    deleteObjects();
}

int HandlerObjects::makeArrays(int feCount, int dofCount, const char *noElementsNote,
                               const char *noNodesNote) {
    if (theFEs != nullptr || theDOFs != nullptr)
        deleteObjects();

    // Nothing to number or assemble: said as it is, not as a lack of memory.
    if (feCount <= 0) {
        *consoleStream << "WARNING " << handlerName << "::handle() - the model has no elements: "
                       << "there is nothing to analyse (define elements before analyze or eigen)\n";
        numFE = 0;
        numDOF = 0;
        return -2;
    }
    numFE = feCount;
    numDOF = dofCount;
    // The trailing () sets every pointer to null, which lets deleteObjects walk an array that was
    // filled only in part.
    if (numFE > 0)
        theFEs = new (std::nothrow) FE_Element *[numFE]();
    if (theFEs == nullptr) {
        *consoleStream << "WARNING " << handlerName << "::handle() - "
                       << "ran out of memory for FE_elements"
                       << " array of size " << numFE << "\n"
                       << noElementsNote;
        numFE = 0;
        numDOF = 0;
        return -2;
    }
    if (numDOF > 0)
        theDOFs = new (std::nothrow) DOF_Group *[numDOF]();
    // The FE array made above is kept, all its entries null and numFE still its length; the next
    // makeArrays or the destructor frees it.
    if (theDOFs == nullptr) {
        *consoleStream << "WARNING " << handlerName << "::handle() - "
                       << "ran out of memory for DOF_Groups"
                       << " array of size " << numDOF << "\n"
                       << noNodesNote;
        numDOF = 0;
        return -3;
    }
    return 0;
}

int HandlerObjects::addNodeGroups(Domain &theDomain, AnalysisModel &theModel,
                                  const std::function<int(Node &, DOF_Group &)> &markConstraints) {
    int countDOF = 0;
    int i = 0;
    NodeIter &theNodes = theDomain.getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr && i < numDOF) {
        DOF_Group *dofPtr = new (std::nothrow) DOF_Group(i, nodePtr);
        if (dofPtr == nullptr) {
            outOfMemory("DOF_Group", i);
            return -4;
        }
        theDOFs[i++] = dofPtr;
        countDOF += nodePtr->getNumDOF();
        // The count is net: a node with 6 dofs of which markConstraints takes 2 adds 4. The
        // callback runs before the node is given the new group, so it has to work on the group
        // passed to it and not on the one the node holds.
        if (markConstraints)
            countDOF -= markConstraints(*nodePtr, *dofPtr);
        nodePtr->setDOF_Group(dofPtr);
        theModel.addDOF_Group(dofPtr);
    }
    return countDOF;
}

int HandlerObjects::addElements(Domain &theDomain, AnalysisModel &theModel) {
    int k = 0;
    ElementIter &theElements = theDomain.getElements();
    Element *elePtr;
    while ((elePtr = theElements()) != nullptr && k < numFE) {
        // A refusal ends the walk at this element; the FE_Elements made before it stay in theFEs
        // and in the model.
        if (!canHandle(theDomain, *elePtr))
            return -5;
        FE_Element *fePtr = new (std::nothrow) FE_Element(elePtr);
        if (fePtr == nullptr) {
            outOfMemory("FE_Element", elePtr->getTag());
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel.addFE_Element(fePtr);
    }
    return k;
}

bool HandlerObjects::canHandle(Domain &theDomain, Element &element) const {
    if (element.getNumDOF() <= 0) {
        *consoleStream << "WARNING " << handlerName << "::handle() - element " << element.getTag()
                       << " has no degrees of freedom\n";
        return false;
    }
    const ID &nodes = element.getNodeTags();
    for (int i = 0; i < nodes.Size(); i++) {
        Node *node = theDomain.getNode(nodes(i));
        if (node == nullptr || node->getDOF_Group() == nullptr) {
            *consoleStream << "WARNING " << handlerName << "::handle() - element "
                           << element.getTag() << " names node " << nodes(i)
                           << (node == nullptr ? ", which is not in the Domain\n"
                                               : ", which has no DOF_Group\n");
            return false;
        }
    }
    return true;
}

void HandlerObjects::outOfMemory(const char *what) const {
    *consoleStream << "WARNING " << handlerName << "::handle() - ran out of memory"
                   << " creating " << what << " \n";
}

void HandlerObjects::outOfMemory(const char *what, int number) const {
    *consoleStream << "WARNING " << handlerName << "::handle() - ran out of memory"
                   << " creating " << what << " " << number << "\n";
}

void HandlerObjects::deleteObjects() {
    for (int i = 0; i < numFE; i++)
        delete theFEs[i];
    for (int i = 0; i < numDOF; i++) {
        // Entries that were not filled are null. A plain delete would accept them, as it does for
        // the elements above, but resetNodePtr needs a real group.
        if (theDOFs[i] != nullptr) {
            theDOFs[i]->resetNodePtr();
            delete theDOFs[i];
        }
    }
    delete[] theFEs;
    delete[] theDOFs;
    // Null pointers and zero lengths make a second call do nothing, as happens when the destructor
    // runs after clearAll.
    theFEs = nullptr;
    theDOFs = nullptr;
    numFE = 0;
    numDOF = 0;
}

void HandlerObjects::clearAll(Domain *theDomain) {
    deleteObjects();
    if (theDomain == nullptr)
        return;
    // deleteObjects leaves the pointers held by the nodes as they are, so this walk has to clear
    // them.
    NodeIter &theNodes = theDomain->getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr)
        nodePtr->setDOF_Group(nullptr);
}
