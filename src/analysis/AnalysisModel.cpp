/*
 * Holds FE_Elements and DOF_Groups in two growable pointer arrays, hands solution vectors to the
 * groups and passes load, time and state calls on to the linked Domain. The add methods fill the
 * arrays from the front, the two iterators walk them, and clearAll empties them for the next fill.
 * A graph is built on request and then kept; adding to the model does not discard it, so it is
 * best asked for once the model is filled. setLinks has to come before the calls that reach the
 * Domain, which otherwise warn or do nothing.
 */
#include "analysis/AnalysisModel.h"

#include <cstdlib>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "analysis/AnalysisModelDOF_Iter.h"
#include "analysis/AnalysisModelFE_Iter.h"
#include "analysis/DOF_Graph.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GroupGraph.h"
#include "analysis/FE_Element.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"

// Starting capacity of both arrays. Each doubles by itself when it is full: 256, 512, 1024 and so
// on.
static const int initialCapacity = 256;

// The trailing () on each array sets its slots to null, so the unused ones can be told from filled
// ones by the iterators and the tag search.
AnalysisModel::AnalysisModel()
    : TransmittableObject(classTags::analysisModel::AnalysisModel), myDomain(nullptr),
      myDOFGraph(nullptr), myGroupGraph(nullptr), numFE(0), numDOF(0), numEqn(0),
      sizeFE(initialCapacity), sizeDOF(initialCapacity),
      theFEs(new (std::nothrow) FE_Element *[initialCapacity]()),
      theDOFs(new (std::nothrow) DOF_Group *[initialCapacity]()), theFEIter(nullptr),
      theDOFIter(nullptr) {
    // The nothrow new returns null instead of throwing, so running out of memory is noticed here
    // and ends the process with a message.
    if (theFEs == nullptr) {
        *consoleStream << "FATAL:AnalysisModel::AnalysisModel()"
                       << " ran out of memory creating array for FE_Elements\n";
        exit(-1);
    }
    if (theDOFs == nullptr) {
        *consoleStream << "FATAL:AnalysisModel::AnalysisModel()"
                       << " ran out of memory creating array for DOF_Groups\n";
        exit(-1);
    }
    theFEIter = new AnalysisModelFE_Iter(*this);
    theDOFIter = new AnalysisModelDOF_Iter(*this);
}

AnalysisModel::~AnalysisModel() {
    delete myDOFGraph;
    delete myGroupGraph;
    // Frees the slots only; the elements and groups they point to are left alone.
    delete[] theFEs;
    delete[] theDOFs;
    delete theFEIter;
    delete theDOFIter;
}

// Nothing goes through the channel in either direction: both methods report success without
// touching it.
int AnalysisModel::sendSelf(int, ObjectChannel &) {
    return 0;
}

int AnalysisModel::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

// Doubles the capacity of one of the two arrays, keeping its entries.
template <class T> static void grow(T **&array, int &capacity, const char *who) {
    // The size is computed as size_t, so the doubling is not done in int, and the () leaves the
    // new upper half null.
    T **larger = new (std::nothrow) T *[2 * static_cast<size_t>(capacity)]();
    if (larger == nullptr) {
        *consoleStream << who << "could not allocate enough memory for new array\n";
        exit(-1);
    }
    // Copying the whole capacity is right because the callers grow an array only when every slot
    // is taken.
    for (int i = 0; i < capacity; i++)
        larger[i] = array[i];
    delete[] array;
    array = larger;
    // The array and the capacity are references to the model's members, so both change together
    // here; the iterators read them afresh on each call.
    capacity *= 2;
}

// A null element is refused with false. Otherwise the element is stored behind the last one and
// told which model it now belongs to; adding it twice would store it twice.
bool AnalysisModel::addFE_Element(FE_Element *theElement) {
    if (theElement == nullptr || theFEs == nullptr)
        return false;
    // The count equals the capacity when the array is full: the 257th element finds 256 == 256 and
    // grows the array to 512 before it is written at index 256.
    if (numFE == sizeFE)
        grow(theFEs, sizeFE, "AnalysisModel::addFE_Element -");
    theFEs[numFE] = theElement;
    theElement->setAnalysisModel(*this);
    numFE++;
    return true;
}

// Works as addFE_Element does, except that the group is not told of the model.
bool AnalysisModel::addDOF_Group(DOF_Group *theGroup) {
    if (theGroup == nullptr || theDOFs == nullptr)
        return false;
    if (numDOF == sizeDOF)
        grow(theDOFs, sizeDOF, "AnalysisModel::addDOF_Group -");
    theDOFs[numDOF] = theGroup;
    numDOF++;
    return true;
}

// Forgets the content but keeps the arrays at their grown capacity, so refilling a model of the
// same size allocates no new arrays. The link to the Domain stays too. The graphs go first because
// they describe the old content; their null pointers make the next request build new ones.
void AnalysisModel::clearAll() {
    delete myDOFGraph;
    delete myGroupGraph;
    myDOFGraph = nullptr;
    myGroupGraph = nullptr;
    for (int i = 0; i < sizeFE; i++)
        theFEs[i] = nullptr;
    for (int i = 0; i < sizeDOF; i++)
        theDOFs[i] = nullptr;
    numFE = 0;
    numDOF = 0;
    numEqn = 0;
}

int AnalysisModel::getNumDOF_Groups() const {
    return numDOF;
}

DOF_Group *AnalysisModel::getDOF_GroupPtr(int tag) {
    // The handlers give their groups the tags 0, 1, 2 ... in the order they
    // add them, so the tag is almost always the index.
    if (tag > 0 && tag < numDOF && theDOFs[tag] != nullptr && theDOFs[tag]->getTag() == tag)
        return theDOFs[tag];
    // Reached for tag 0, for a tag that differs from its index and for one that no group has. Tag
    // 0 is normally found on the first turn; an unknown tag costs a full pass and gives null.
    for (int i = 0; i < numDOF; i++)
        if (theDOFs[i] != nullptr && theDOFs[i]->getTag() == tag)
            return theDOFs[i];
    return nullptr;
}

FE_EleIter &AnalysisModel::getFEs() {
    theFEIter->reset();
    return *theFEIter;
}

// The response setters below walk with this same iterator, so calling one of them inside a loop
// over the groups leaves that loop at its end.
DOF_GrpIter &AnalysisModel::getDOFs() {
    theDOFIter->reset();
    return *theDOFIter;
}

void AnalysisModel::setNumEqn(int theNumEqn) {
    numEqn = theNumEqn;
}

int AnalysisModel::getNumEqn() const {
    return numEqn;
}

void AnalysisModel::releaseGraphs() {
    // Edges of the equation graph from which the heap is worth trimming (a
    // graph of about a megabyte): the pass over the heap costs up to
    // milliseconds, which a small model rebuilt many times should not pay.
    constexpr long long trimmedFrom = 100000;
    // The edges are counted before the graph is deleted, since the answer is needed afterwards. A
    // graph of 100000 edges is large, one of 99999 is not; the group graph does not count.
    bool large = myDOFGraph != nullptr && myDOFGraph->getNumEdges() >= trimmedFrom;
    delete myDOFGraph;
    delete myGroupGraph;
    myDOFGraph = nullptr;
    myGroupGraph = nullptr;
#ifdef __GLIBC__
    // The graphs, and what the system sized itself with, leave their pages
    // in the middle of the heap, where the allocator keeps them: they are
    // given back now, before a factorisation takes its memory beside them.
    if (large)
        malloc_trim(0);
#else
    (void)large;
#endif
}

// The reference is good only until clearAll or releaseGraphs deletes the graph.
Graph &AnalysisModel::getDOFGraph() {
    if (myDOFGraph == nullptr)
        myDOFGraph = new DOF_Graph(*this);
    return *myDOFGraph;
}

Graph &AnalysisModel::getDOFGroupGraph() {
    if (myGroupGraph == nullptr)
        myGroupGraph = new DOF_GroupGraph(*this);
    return *myGroupGraph;
}

// Each group is handed the whole vectors, not a slice of them, and gets displacement, velocity and
// acceleration before the next group has its turn.
void AnalysisModel::setResponse(const Vector &disp, const Vector &vel, const Vector &accel) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr) {
        dofPtr->setNodeDisp(disp);
        dofPtr->setNodeVel(vel);
        dofPtr->setNodeAccel(accel);
    }
}

void AnalysisModel::setDisp(const Vector &disp) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->setNodeDisp(disp);
}

void AnalysisModel::setVel(const Vector &vel) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->setNodeVel(vel);
}

void AnalysisModel::setAccel(const Vector &accel) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->setNodeAccel(accel);
}

void AnalysisModel::incrDisp(const Vector &disp) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->setNodeIncrDisp(disp);
}

void AnalysisModel::incrVel(const Vector &vel) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->incrNodeVel(vel);
}

void AnalysisModel::incrAccel(const Vector &accel) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->incrNodeAccel(accel);
}

// Goes over the nodes of the Domain rather than the groups, so it also reaches nodes that have no
// group here. Without a Domain it returns silently.
void AnalysisModel::setNumEigenvectors(int numEigenvectors) {
    if (myDomain == nullptr)
        return;
    NodeIter &theNodes = myDomain->getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr)
        nodePtr->setNumEigenvectors(numEigenvectors);
}

void AnalysisModel::setEigenvector(int mode, const Vector &eigenvector) {
    DOF_GrpIter &groups = getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        dofPtr->setEigenvector(mode, eigenvector);
}

void AnalysisModel::setEigenvalues(const Vector &eigenvalues) {
    if (myDomain != nullptr)
        myDomain->setEigenvalues(eigenvalues);
}

// Keeps only the address, so the Domain has to outlive its use through this model.
void AnalysisModel::setLinks(Domain &theDomain) {
    myDomain = &theDomain;
}

Domain *AnalysisModel::getDomainPtr() const {
    return myDomain;
}

void AnalysisModel::applyLoadDomain(double pseudoTime) {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::applyLoadDomain. No Domain linked.\n";
        return;
    }
    myDomain->applyLoad(pseudoTime);
}

// The Domain's result is passed on unchanged, whereas commitDomain and revertDomainToLastCommit
// turn a negative one into -2.
int AnalysisModel::updateDomain() {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::updateDomain. No Domain linked.\n";
        return -1;
    }
    return myDomain->update();
}

int AnalysisModel::updateDomain(double newTime, double dT) {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::updateDomain. No Domain linked.\n";
        return -1;
    }
    return myDomain->update(newTime, dT);
}

// Gives -1 without a Domain, -2 when the Domain's commit returns a negative value and 0 otherwise,
// so a positive result also becomes 0.
int AnalysisModel::commitDomain() {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::commitDomain. No Domain linked.\n";
        return -1;
    }
    if (myDomain->commit() < 0) {
        *consoleStream << "WARNING: AnalysisModel::commitDomain - Domain::commit() failed\n";
        return -2;
    }
    return 0;
}

int AnalysisModel::revertDomainToLastCommit() {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::revertDomainToLastCommit."
                       << " No Domain linked.\n";
        return -1;
    }
    if (myDomain->revertToLastCommit() < 0) {
        *consoleStream << "WARNING: AnalysisModel::revertDomainToLastCommit."
                       << " Domain::revertToLastCommit() failed.\n";
        return -2;
    }
    return 0;
}

// Without a Domain the result is 0.0, which only the warning sets apart from a real time of zero.
double AnalysisModel::getCurrentDomainTime() {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::getCurrentDomainTime."
                       << " No Domain linked.\n";
        return 0.0;
    }
    return myDomain->getCurrentTime();
}

void AnalysisModel::setCurrentDomainTime(double newTime) {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::getCurrentDomainTime."
                       << " No Domain linked.\n";
        return;
    }
    myDomain->setCurrentTime(newTime);
}

int AnalysisModel::setRayleighDampingFactors(double alphaM, double betaK, double betaK0,
                                             double betaKc) {
    if (myDomain == nullptr) {
        *consoleStream << "WARNING: AnalysisModel::getCurrentDomainTime."
                       << " No Domain linked.\n";
        return -1;
    }
    return myDomain->setRayleighDampingFactors(alphaM, betaK, betaK0, betaKc);
}
