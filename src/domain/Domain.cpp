#include "domain/Domain.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <vector>

#include "analysis/Graph.h"
#include "analysis/Vertex.h"
#include "core/ArrayOfTaggedObjects.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/DomainAllSP_Iter.h"
#include "domain/DomainElementIter.h"
#include "domain/DomainMP_Iter.h"
#include "domain/DomainNodeIter.h"
#include "domain/DomainPatternIter.h"
#include "domain/DomainSP_Iter.h"
#include "domain/Element.h"
#include "domain/ElementalLoad.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MeshRegion.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "output/FEM_ObjectBroker.h"
#include "output/ObjectChannel.h"
#include "output/Recorder.h"

Domain::Domain()
    : currentTime(0.0), committedTime(0.0), dT(0.0), changeStamp(0), domainChangedFlag(false),
      dbTag(0), lastSentStamp(-1), eleListDbTag(0), nodeListDbTag(0), spListDbTag(0),
      mpListDbTag(0), patternListDbTag(0), eleGraphBuilt(false), nodeGraphBuilt(false),
      nodeGraph(nullptr), elementGraph(nullptr), elements(nullptr), nodes(nullptr),
      spConstraints(nullptr), mpConstraints(nullptr), loadPatterns(nullptr), theEleIter(nullptr),
      theNodeIter(nullptr), theSP_Iter(nullptr), theMP_Iter(nullptr), theLoadPatternIter(nullptr),
      allSP_Iter(nullptr), recorders(nullptr), numRecorders(0), regions(nullptr), numRegions(0),
      commitTag(0), bounds(6), eigenvalues(nullptr), eigenvalueTime(0.0) {
    elements = new (std::nothrow) ArrayOfTaggedObjects(4096);
    nodes = new (std::nothrow) ArrayOfTaggedObjects(4096);
    spConstraints = new (std::nothrow) ArrayOfTaggedObjects(256);
    mpConstraints = new (std::nothrow) ArrayOfTaggedObjects(256);
    loadPatterns = new (std::nothrow) ArrayOfTaggedObjects(32);
    if (elements == nullptr || nodes == nullptr || spConstraints == nullptr ||
        mpConstraints == nullptr || loadPatterns == nullptr || bounds.Size() != 6) {
        *consoleStream << "Domain::Domain() - out of memory\n";
        std::exit(-1);
    }
    theEleIter = new DomainElementIter(elements);
    theNodeIter = new DomainNodeIter(nodes);
    theSP_Iter = new DomainSP_Iter(spConstraints);
    theMP_Iter = new DomainMP_Iter(mpConstraints);
    theLoadPatternIter = new DomainPatternIter(loadPatterns);
    allSP_Iter = new DomainAllSP_Iter(*this);
}

Domain::~Domain() {
    delete theEleIter;
    delete theNodeIter;
    delete theSP_Iter;
    delete theMP_Iter;
    delete theLoadPatternIter;
    delete allSP_Iter;
    delete elements;
    delete nodes;
    delete spConstraints;
    delete mpConstraints;
    delete loadPatterns;
    delete eigenvalues;
    for (int i = 0; i < numRecorders; i++)
        delete recorders[i];
    delete[] recorders;
    for (int i = 0; i < numRegions; i++)
        delete regions[i];
    delete[] regions;
    delete nodeGraph;
    delete elementGraph;
}

// ------------------------------------------------------------------- adding

bool Domain::addElement(Element *element) {
    int eleTag = element->getTag();
    if (elements->getComponentPtr(eleTag) != nullptr) {
        *consoleStream << "Domain::addElement - element with tag " << eleTag
                       << "already exists in model\n";
        return false;
    }
    // An element on a node the model does not have cannot be analysed; it is
    // refused now rather than when the analysis is built from it.
    const ID &nodeTags = element->getNodeTags();
    for (int i = 0; i < nodeTags.Size(); i++) {
        if (getNode(nodeTags(i)) == nullptr) {
            *consoleStream << "Domain::addElement - element " << eleTag << " names node "
                           << nodeTags(i) << " which is not in the model\n";
            return false;
        }
    }
    if (!elements->addComponent(element)) {
        *consoleStream << "Domain::addElement - element " << eleTag
                       << "could not be added to container\n";
        return false;
    }
    element->setDomain(this);
    element->update();
    domainChange();
    return true;
}

bool Domain::addNode(Node *node) {
    int nodTag = node->getTag();
    if (nodes->getComponentPtr(nodTag) != nullptr) {
        *consoleStream << "Domain::addNode - node with tag " << nodTag
                       << "already exists in model\n";
        return false;
    }
    if (!nodes->addComponent(node)) {
        *consoleStream << "Domain::addNode - node with tag " << nodTag
                       << "could not be added to container\n";
        return false;
    }
    node->setDomain(this);
    domainChange();

    const Vector &crds = node->getCoords();
    int dim = crds.Size();
    for (int i = 0; i < dim && i < 3; i++) {
        double x = crds(i);
        if (x < bounds(i))
            bounds(i) = x;
        if (x > bounds(i + 3))
            bounds(i + 3) = x;
    }
    return true;
}

bool Domain::addSP_Constraint(SP_Constraint *spConstraint) {
    int tag = spConstraint->getTag();
    if (spConstraints->getComponentPtr(tag) != nullptr) {
        *consoleStream << "Domain::addSP_Constraint - cannot add as constraint with tag" << tag
                       << "already exists in model\n";
        return false;
    }
    if (!spConstraints->addComponent(spConstraint)) {
        *consoleStream << "Domain::addSP_Constraint - cannot add constraint with tag" << tag
                       << "to the container\n";
        return false;
    }
    spConstraint->setDomain(this);
    domainChange();
    return true;
}

bool Domain::addMP_Constraint(MP_Constraint *mpConstraint) {
    int tag = mpConstraint->getTag();
    if (mpConstraints->getComponentPtr(tag) != nullptr) {
        *consoleStream << "Domain::addMP_Constraint - cannot add as constraint with tag" << tag
                       << "already exists in model";
        return false;
    }
    if (!mpConstraints->addComponent(mpConstraint)) {
        *consoleStream << "Domain::addMP_Constraint - cannot add constraint with tag" << tag
                       << "to the container\n";
        return false;
    }
    mpConstraint->setDomain(this);
    domainChange();
    return true;
}

bool Domain::addLoadPattern(LoadPattern *load) {
    int tag = load->getTag();
    if (loadPatterns->getComponentPtr(tag) != nullptr) {
        *consoleStream << "Domain::addLoadPattern - cannot add as LoadPattern with tag" << tag
                       << "already exists in model\n";
        return false;
    }
    if (!loadPatterns->addComponent(load)) {
        *consoleStream << "Domain::addLoadPattern - cannot add LoadPattern with tag" << tag
                       << "to the container\n";
        return false;
    }
    load->setDomain(this);
    domainChange();
    return true;
}

bool Domain::addSP_Constraint(SP_Constraint *spConstraint, int pattern) {
    LoadPattern *caller = getLoadPattern(pattern);
    if (caller == nullptr) {
        *consoleStream << "Domain::addSP_Constraint - cannot add as pattern with tag" << pattern
                       << "does not exist in domain\n";
        return false;
    }
    if (!caller->addSP_Constraint(spConstraint)) {
        *consoleStream << "Domain::addSP_Constraint - " << pattern
                       << "pattern could not add the SP_Constraint\n";
        return false;
    }
    spConstraint->setDomain(this);
    domainChange();
    return true;
}

bool Domain::addNodalLoad(NodalLoad *load, int pattern) {
    int nodTag = load->getNodeTag();
    if (getNode(nodTag) == nullptr) {
        *consoleStream << "Domain::addNodalLoad() - no node with tag " << nodTag
                       << "exits in  the model, not adding the nodal load";
        load->Print(*consoleStream, 0);
        *consoleStream << "\n";
        return false;
    }
    LoadPattern *caller = getLoadPattern(pattern);
    if (caller == nullptr) {
        *consoleStream << "Domain::addNodalLoad() - no pattern with tag" << pattern
                       << "in  the model, not adding the nodal load";
        load->Print(*consoleStream, 0);
        *consoleStream << "\n";
        return false;
    }
    if (!caller->addNodalLoad(load)) {
        *consoleStream << "Domain::addNodalLoad() - pattern with tag" << pattern
                       << "could not add the load";
        load->Print(*consoleStream, 0);
        *consoleStream << "\n";
        return false;
    }
    domainChange();
    return true;
}

bool Domain::addElementalLoad(ElementalLoad *load, int pattern) {
    LoadPattern *caller = getLoadPattern(pattern);
    if (caller == nullptr) {
        *consoleStream << "Domain::addElementalLoad() - no pattern with tag " << pattern
                       << " exists in the model, not adding the elemental load ";
        load->Print(*consoleStream, 0);
        *consoleStream << "\n";
        return false;
    }
    if (!caller->addElementalLoad(load)) {
        *consoleStream << "Domain::addElementalLoad() - pattern with tag " << pattern
                       << " could not add the load ";
        load->Print(*consoleStream, 0);
        *consoleStream << "\n";
        return false;
    }
    domainChange();
    return true;
}

// ----------------------------------------------------------------- clearing

void Domain::clearAll() {
    LoadPattern *thePattern;
    DomainPatternIter &thePatterns = getLoadPatterns();
    while ((thePattern = thePatterns()) != nullptr)
        thePattern->clearAll();

    elements->clearAll(true);
    nodes->clearAll(true);
    spConstraints->clearAll(true);
    mpConstraints->clearAll(true);
    loadPatterns->clearAll(true);

    for (int i = 0; i < numRecorders; i++)
        delete recorders[i];
    delete[] recorders;
    recorders = nullptr;
    numRecorders = 0;

    for (int i = 0; i < numRegions; i++)
        delete regions[i];
    delete[] regions;
    regions = nullptr;
    numRegions = 0;

    currentTime = 0.0;
    committedTime = 0.0;
    dT = 0.0;
    bounds.Zero();

    changeStamp = 0;
    lastSentStamp = -1;
    domainChangedFlag = false;
    eleGraphBuilt = false;
    nodeGraphBuilt = false;
    eleListDbTag = nodeListDbTag = spListDbTag = mpListDbTag = patternListDbTag = 0;
}

// ----------------------------------------------------------------- removing

Element *Domain::removeElement(int tag) {
    TaggedObject *mc = elements->removeComponent(tag);
    if (mc == nullptr)
        return nullptr;
    domainChange();
    return static_cast<Element *>(mc);
}

Node *Domain::removeNode(int tag) {
    TaggedObject *mc = nodes->removeComponent(tag);
    if (mc == nullptr)
        return nullptr;
    domainChange();
    return static_cast<Node *>(mc);
}

SP_Constraint *Domain::removeSP_Constraint(int tag) {
    TaggedObject *mc = spConstraints->removeComponent(tag);
    if (mc == nullptr)
        return nullptr;
    domainChange();
    return static_cast<SP_Constraint *>(mc);
}

MP_Constraint *Domain::removeMP_Constraint(int tag) {
    TaggedObject *mc = mpConstraints->removeComponent(tag);
    if (mc == nullptr)
        return nullptr;
    domainChange();
    return static_cast<MP_Constraint *>(mc);
}

LoadPattern *Domain::removeLoadPattern(int tag) {
    TaggedObject *obj = loadPatterns->removeComponent(tag);
    if (obj == nullptr)
        return nullptr;
    LoadPattern *result = static_cast<LoadPattern *>(obj);

    // Only the pattern's SPs change what the analysis must build.
    int numSPs = 0;
    SP_ConstraintIter &theSPs = result->getSPs();
    while (theSPs() != nullptr)
        numSPs++;
    if (numSPs > 0)
        domainChange();
    return result;
}

SP_Constraint *Domain::removeSP_Constraint(int tag, int pattern) {
    LoadPattern *thePattern = getLoadPattern(pattern);
    if (thePattern == nullptr)
        return nullptr;
    SP_Constraint *removed = thePattern->removeSP_Constraint(tag);
    if (removed != nullptr)
        domainChange();
    return removed;
}

NodalLoad *Domain::removeNodalLoad(int tag, int pattern) {
    LoadPattern *thePattern = getLoadPattern(pattern);
    if (thePattern == nullptr)
        return nullptr;
    return thePattern->removeNodalLoad(tag);
}

ElementalLoad *Domain::removeElementalLoad(int tag, int pattern) {
    LoadPattern *thePattern = getLoadPattern(pattern);
    if (thePattern == nullptr)
        return nullptr;
    return thePattern->removeElementalLoad(tag);
}

// ---------------------------------------------------------------- iterators

ElementIter &Domain::getElements() {
    theEleIter->reset();
    return *theEleIter;
}

NodeIter &Domain::getNodes() {
    theNodeIter->reset();
    return *theNodeIter;
}

SP_ConstraintIter &Domain::getSPs() {
    theSP_Iter->reset();
    return *theSP_Iter;
}

MP_ConstraintIter &Domain::getMPs() {
    theMP_Iter->reset();
    return *theMP_Iter;
}

DomainPatternIter &Domain::getLoadPatterns() {
    theLoadPatternIter->reset();
    return *theLoadPatternIter;
}

SP_ConstraintIter &Domain::getAllSPs() {
    allSP_Iter->reset();
    return *allSP_Iter;
}

// ------------------------------------------------------------------ getters

Element *Domain::getElement(int tag) {
    return static_cast<Element *>(elements->getComponentPtr(tag));
}

Node *Domain::getNode(int tag) {
    return static_cast<Node *>(nodes->getComponentPtr(tag));
}

SP_Constraint *Domain::getSP_Constraint(int tag) {
    return static_cast<SP_Constraint *>(spConstraints->getComponentPtr(tag));
}

MP_Constraint *Domain::getMP_Constraint(int tag) {
    return static_cast<MP_Constraint *>(mpConstraints->getComponentPtr(tag));
}

LoadPattern *Domain::getLoadPattern(int tag) {
    return static_cast<LoadPattern *>(loadPatterns->getComponentPtr(tag));
}

double Domain::getCurrentTime() const {
    return currentTime;
}

int Domain::getNumElements() const {
    return elements->getNumComponents();
}

int Domain::getNumNodes() const {
    return nodes->getNumComponents();
}

int Domain::getNumSPs() const {
    return spConstraints->getNumComponents();
}

int Domain::getNumMPs() const {
    return mpConstraints->getNumComponents();
}

int Domain::getNumLoadPatterns() const {
    return loadPatterns->getNumComponents();
}

const Vector &Domain::getBounds() const {
    return bounds;
}

// ------------------------------------------------------------------- graphs

namespace {

Graph *newGraph(int numVertex, const char *outOfMemory) {
    Graph *theGraph = new (std::nothrow) Graph(numVertex);
    if (theGraph == nullptr)
        theGraph = new (std::nothrow) Graph();
    if (theGraph == nullptr) {
        *consoleStream << outOfMemory;
        std::exit(-1);
    }
    return theGraph;
}

} // namespace

Graph &Domain::getElementGraph() {
    if (!eleGraphBuilt) {
        delete elementGraph;
        elementGraph = newGraph(getNumElements(), "Domain::getElementGraph() - out of memory\n");
        if (buildEleGraph(*elementGraph) == 0)
            eleGraphBuilt = true;
        else
            *consoleStream << "Domain::getElementGraph() - failed to build the element graph\n";
    }
    return *elementGraph;
}

Graph &Domain::getNodeGraph() {
    if (!nodeGraphBuilt) {
        delete nodeGraph;
        nodeGraph = newGraph(getNumNodes(), "Domain::getNodeGraph() - out of memory\n");
        if (buildNodeGraph(*nodeGraph) == 0)
            nodeGraphBuilt = true;
        else
            *consoleStream << "Domain::getNodeGraph() - failed to build the node graph\n";
    }
    return *nodeGraph;
}

// The tag-to-vertex tables are hash maps rather than arrays indexed by tag:
// a model numbered from 100001, or with negative tags, then costs memory in
// proportion to its size, and a node tag an element names but the domain
// lacks is simply passed over.
int Domain::buildEleGraph(Graph &theEleGraph) {
    int numVertex = getNumElements();
    if (numVertex == 0)
        return 0;

    Element *elePtr;
    int maxEle = 0;
    ElementIter &eleIter = getElements();
    while ((elePtr = eleIter()) != nullptr)
        maxEle = std::max(maxEle, elePtr->getTag());

    *consoleStream << "Domain::buildEleGraph numVertex maxEleNum " << numVertex << " " << maxEle
                   << "\n";

    std::unordered_map<int, int> theEleToVertexMap;
    theEleToVertexMap.reserve(static_cast<std::size_t>(numVertex));
    int count = 0;
    ElementIter &eleIter2 = getElements();
    while ((elePtr = eleIter2()) != nullptr) {
        int eleTag = elePtr->getTag();
        Vertex *vertexPtr = new (std::nothrow) Vertex(count, eleTag, 0.0, 0);
        if (vertexPtr == nullptr) {
            *consoleStream << "WARNING Domain::buildEleGraph"
                           << " - Not Enough Memory to create " << count << "th Vertex\n";
            return -1;
        }
        if (!theEleGraph.addVertex(vertexPtr, true)) {
            delete vertexPtr;
            return -1;
        }
        theEleToVertexMap[eleTag] = count++;
    }

    // For every node of the domain, the elements that use it, each once, in
    // element order; nodes are then visited by increasing tag.
    std::unordered_map<int, std::vector<int>> nodeRecords;
    nodeRecords.reserve(static_cast<std::size_t>(getNumNodes()));
    std::vector<int> nodeTags;
    nodeTags.reserve(static_cast<std::size_t>(getNumNodes()));
    Node *nodPtr;
    NodeIter &nodeIter = getNodes();
    while ((nodPtr = nodeIter()) != nullptr) {
        nodeRecords[nodPtr->getTag()];
        nodeTags.push_back(nodPtr->getTag());
    }
    std::sort(nodeTags.begin(), nodeTags.end());

    ElementIter &eleIter3 = getElements();
    while ((elePtr = eleIter3()) != nullptr) {
        int eleTag = elePtr->getTag();
        const ID &id = elePtr->getNodeTags();
        for (int i = 0; i < id.Size(); i++) {
            auto record = nodeRecords.find(id(i));
            if (record == nodeRecords.end())
                continue;
            std::vector<int> &users = record->second;
            if (std::find(users.begin(), users.end(), eleTag) == users.end())
                users.push_back(eleTag);
        }
    }

    for (int nodeTag : nodeTags) {
        const std::vector<int> &users = nodeRecords[nodeTag];
        int k = static_cast<int>(users.size());
        for (int i = 0; i < k; i++) {
            int vi = theEleToVertexMap[users[i]];
            for (int j = 0; j < k; j++) {
                if (j == i)
                    continue;
                int vj = theEleToVertexMap[users[j]];
                theEleGraph.addEdge(std::max(vi, vj), std::min(vi, vj));
            }
        }
    }
    return 0;
}

int Domain::buildNodeGraph(Graph &theNodeGraph) {
    int numVertex = getNumNodes();
    if (numVertex == 0)
        return 0;

    std::unordered_map<int, int> theNodeToVertexMap;
    theNodeToVertexMap.reserve(static_cast<std::size_t>(numVertex));
    int count = 0;
    Node *nodPtr;
    NodeIter &nodeIter = getNodes();
    while ((nodPtr = nodeIter()) != nullptr) {
        int nodeTag = nodPtr->getTag();
        Vertex *vertexPtr = new (std::nothrow) Vertex(count, nodeTag, 0.0, 0);
        if (vertexPtr == nullptr) {
            *consoleStream << "WARNING Domain::buildNodeGraph"
                           << " - Not Enough Memory to create " << count << "th Vertex\n";
            return -1;
        }
        if (!theNodeGraph.addVertex(vertexPtr, true)) {
            delete vertexPtr;
            return -1;
        }
        theNodeToVertexMap[nodeTag] = count++;
    }

    Element *elePtr;
    ElementIter &eleIter = getElements();
    std::vector<int> vertexOf;
    while ((elePtr = eleIter()) != nullptr) {
        const ID &id = elePtr->getNodeTags();
        int k = id.Size();
        vertexOf.assign(static_cast<std::size_t>(k), -1);
        for (int i = 0; i < k; i++) {
            auto found = theNodeToVertexMap.find(id(i));
            if (found != theNodeToVertexMap.end())
                vertexOf[static_cast<std::size_t>(i)] = found->second;
        }
        for (int i = 0; i < k; i++) {
            int vi = vertexOf[static_cast<std::size_t>(i)];
            if (vi < 0)
                continue;
            for (int j = 0; j < k; j++) {
                int vj = vertexOf[static_cast<std::size_t>(j)];
                if (j != i && vj >= 0 && vi > vj)
                    theNodeGraph.addEdge(vi, vj);
            }
        }
    }
    return 0;
}

// --------------------------------------------------------------------- time

void Domain::setCommitTag(int newTag) {
    commitTag = newTag;
}

void Domain::setCurrentTime(double newTime) {
    currentTime = newTime;
    dT = currentTime - committedTime;
}

void Domain::setCommittedTime(double newTime) {
    committedTime = newTime;
    dT = currentTime - committedTime;
}

// ------------------------------------------------------------ model state

void Domain::applyLoad(double timeStep) {
    currentTime = timeStep;
    dT = currentTime - committedTime;

    Node *nodePtr;
    NodeIter &theNodeIter = getNodes();
    while ((nodePtr = theNodeIter()) != nullptr)
        nodePtr->zeroUnbalLoad();

    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        if (!elePtr->isSubdomain())
            elePtr->zeroLoad();

    LoadPattern *thePattern;
    DomainPatternIter &thePatterns = getLoadPatterns();
    while ((thePattern = thePatterns()) != nullptr)
        thePattern->applyLoad(timeStep);

    MP_Constraint *theMP;
    MP_ConstraintIter &theMPs = getMPs();
    while ((theMP = theMPs()) != nullptr)
        theMP->applyConstraint(timeStep);

    SP_Constraint *theSP;
    SP_ConstraintIter &theSPs = getSPs();
    while ((theSP = theSPs()) != nullptr)
        theSP->applyConstraint(timeStep);
}

void Domain::setLoadConstant() {
    LoadPattern *thePattern;
    DomainPatternIter &thePatterns = getLoadPatterns();
    while ((thePattern = thePatterns()) != nullptr)
        thePattern->setLoadConstant();
}

int Domain::initialize() {
    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        elePtr->getInitialStiff();
    return 0;
}

int Domain::setRayleighDampingFactors(double alphaM, double betaK, double betaK0, double betaKc) {
    int result = 0;
    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        result += elePtr->setRayleighDampingFactors(alphaM, betaK, betaK0, betaKc);

    Node *nodePtr;
    NodeIter &theNodeIter = getNodes();
    while ((nodePtr = theNodeIter()) != nullptr)
        result += nodePtr->setRayleighDampingFactor(alphaM);
    return result;
}

int Domain::commit() {
    Node *nodePtr;
    NodeIter &theNodeIter = getNodes();
    while ((nodePtr = theNodeIter()) != nullptr)
        nodePtr->commitState();

    // Every element commits; one that could not commit a sound state (a
    // force outside its yield surface) fails the commit all the same.
    int result = 0;
    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        if (elePtr->commitState() < 0)
            result = -1;

    committedTime = currentTime;
    dT = 0.0;

    for (int i = 0; i < numRecorders; i++)
        recorders[i]->record(commitTag, currentTime);

    commitTag++;
    return result;
}

int Domain::revertToLastCommit() {
    Node *nodePtr;
    NodeIter &theNodeIter = getNodes();
    while ((nodePtr = theNodeIter()) != nullptr)
        nodePtr->revertToLastCommit();

    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        elePtr->revertToLastCommit();

    currentTime = committedTime;
    dT = 0.0;
    applyLoad(currentTime);
    return update();
}

int Domain::revertToStart() {
    Node *nodePtr;
    NodeIter &theNodeIter = getNodes();
    while ((nodePtr = theNodeIter()) != nullptr)
        nodePtr->revertToStart();

    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        elePtr->revertToStart();

    currentTime = 0.0;
    committedTime = 0.0;
    dT = 0.0;
    applyLoad(currentTime);
    return update();
}

int Domain::update() {
    currentTimeStep = dT;
    int result = 0;
    Element *elePtr;
    ElementIter &theElemIter = getElements();
    while ((elePtr = theElemIter()) != nullptr)
        result += elePtr->update();
    if (result != 0)
        *consoleStream << "Domain::update - domain failed in update\n";
    return result;
}

int Domain::update(double newTime, double) {
    applyLoad(newTime);
    update();
    return 0;
}

// -------------------------------------------------------------- eigenvalues

int Domain::setEigenvalues(const Vector &theValues) {
    if (eigenvalues == nullptr || eigenvalues->Size() != theValues.Size()) {
        delete eigenvalues;
        eigenvalues = new Vector(theValues);
    } else {
        *eigenvalues = theValues;
    }
    eigenvalueTime = getCurrentTime();
    return 0;
}

const Vector &Domain::getEigenvalues() {
    if (eigenvalues == nullptr) {
        *consoleStream << "Domain::getEigenvalues - Eigenvalues were never set\n";
        std::exit(-1);
    }
    return *eigenvalues;
}

double Domain::getEigenvalueTime() {
    return eigenvalueTime;
}

// ------------------------------------------------------------ change stamp

int Domain::hasDomainChanged() {
    bool result = domainChangedFlag;
    domainChangedFlag = false;
    if (result) {
        changeStamp++;
        eleGraphBuilt = false;
        nodeGraphBuilt = false;
    }
    return changeStamp;
}

void Domain::setDomainChangeStamp(int newStamp) {
    changeStamp = newStamp;
}

void Domain::domainChange() {
    domainChangedFlag = true;
}

// ------------------------------------------------------- recorders, regions

int Domain::addRecorder(Recorder &theRecorder) {
    Recorder **newRecorders = new (std::nothrow) Recorder *[numRecorders + 1];
    if (newRecorders == nullptr) {
        *consoleStream << "Domain::addRecorder() - could not add ran out of memory\n";
        return -1;
    }
    for (int i = 0; i < numRecorders; i++)
        newRecorders[i] = recorders[i];
    newRecorders[numRecorders] = &theRecorder;
    delete[] recorders;
    recorders = newRecorders;
    numRecorders++;
    return 0;
}

int Domain::playback(int cTag) {
    for (int i = 0; i < numRecorders; i++)
        recorders[i]->playback(cTag);
    return 0;
}

int Domain::removeRecorders() {
    for (int i = 0; i < numRecorders; i++)
        delete recorders[i];
    delete[] recorders;
    recorders = nullptr;
    numRecorders = 0;
    return 0;
}

int Domain::addRegion(MeshRegion &theRegion) {
    MeshRegion **newRegions = new (std::nothrow) MeshRegion *[numRegions + 1];
    if (newRegions == nullptr) {
        *consoleStream << "Domain::addRegion() - could not add ran out of memory\n";
        return -1;
    }
    for (int i = 0; i < numRegions; i++)
        newRegions[i] = regions[i];
    newRegions[numRegions] = &theRegion;
    delete[] regions;
    regions = newRegions;
    numRegions++;
    theRegion.setDomain(this);
    return 0;
}

MeshRegion *Domain::getRegion(int tag) {
    for (int i = 0; i < numRegions; i++)
        if (regions[i]->getTag() == tag)
            return regions[i];
    return nullptr;
}

// ----------------------------------------------------------------- printing

void Domain::Print(MessageStream &s, int flag) {
    s << "Current Domain Information\n";
    s << "\tCurrent Time: " << currentTime;
    s << "\ntCommitted Time: " << committedTime << "\n";
    s << "\nNODE DATA: NumNodes: " << nodes->getNumComponents() << "\n";
    nodes->Print(s, flag);
    s << "\nELEMENT DATA: NumEle: " << elements->getNumComponents() << "\n";
    elements->Print(s, flag);
    s << "\nSP_Constraints: numConstraints: " << spConstraints->getNumComponents() << "\n";
    spConstraints->Print(s, flag);
    s << "\nMP_Constraints: numConstraints: " << mpConstraints->getNumComponents() << "\n";
    mpConstraints->Print(s, flag);
    s << "\nLOAD PATTERNS: num Patterns: " << loadPatterns->getNumComponents() << "\n\n";
    loadPatterns->Print(s, flag);
}

MessageStream &operator<<(MessageStream &s, Domain &theDomain) {
    theDomain.Print(s, 0);
    return s;
}

// -------------------------------------------------------------- persistence

namespace {

// The (class tag, database tag) pairs of one kind of component in container
// order; a component without a database tag takes one from the channel.
template <typename Iter> ID domainPairList(Iter &iter, int count, ObjectChannel &channel) {
    ID pairs(2 * count);
    int i = 0;
    while (auto *obj = iter()) {
        int objDbTag = obj->getDbTag();
        if (objDbTag == 0) {
            objDbTag = channel.newDbTag();
            if (objDbTag != 0)
                obj->setDbTag(objDbTag);
        }
        pairs(i) = obj->getClassTag();
        pairs(i + 1) = objDbTag;
        i += 2;
    }
    return pairs;
}

} // namespace

int Domain::sendSelf(int cTag, ObjectChannel &theChannel) {
    commitTag = cTag;
    hasDomainChanged();

    if (nodeListDbTag == 0) {
        nodeListDbTag = theChannel.newDbTag();
        eleListDbTag = theChannel.newDbTag();
        spListDbTag = theChannel.newDbTag();
        mpListDbTag = theChannel.newDbTag();
        patternListDbTag = theChannel.newDbTag();
    }

    int numNodes = getNumNodes();
    int numEle = getNumElements();
    int numSPs = getNumSPs();
    int numMPs = getNumMPs();
    int numPatterns = getNumLoadPatterns();

    ID domainData(11);
    domainData(0) = changeStamp;
    domainData(1) = numNodes;
    domainData(2) = numEle;
    domainData(3) = numSPs;
    domainData(4) = numMPs;
    domainData(5) = numPatterns;
    domainData(6) = nodeListDbTag;
    domainData(7) = eleListDbTag;
    domainData(8) = spListDbTag;
    domainData(9) = mpListDbTag;
    domainData(10) = patternListDbTag;
    if (theChannel.sendID(dbTag, commitTag, domainData) < 0) {
        *consoleStream << "Domain::send - channel failed to send the initial ID\n";
        return -1;
    }

    Vector domainTime(1);
    domainTime(0) = committedTime;
    if (theChannel.sendVector(dbTag, commitTag, domainTime) < 0) {
        *consoleStream << "Domain::send - channel failed to send the time Vector\n";
        return -2;
    }

    // The lists are keyed by the change stamp: an unchanged model sends them once.
    if (lastSentStamp != changeStamp) {
        if (numNodes != 0) {
            ID pairs = domainPairList(getNodes(), numNodes, theChannel);
            if (theChannel.sendID(nodeListDbTag, changeStamp, pairs) < 0) {
                *consoleStream << "Domain::send - channel failed to send the node ID\n";
                return -2;
            }
        }
        if (numEle != 0) {
            ID pairs = domainPairList(getElements(), numEle, theChannel);
            if (theChannel.sendID(eleListDbTag, changeStamp, pairs) < 0) {
                *consoleStream << "Domain::send - channel failed to send the element ID\n";
                return -3;
            }
        }
        if (numSPs != 0) {
            ID pairs = domainPairList(getSPs(), numSPs, theChannel);
            if (theChannel.sendID(spListDbTag, changeStamp, pairs) < 0) {
                *consoleStream << "Domain::send - channel failed to send the SP_Constraint ID\n";
                return -4;
            }
        }
        if (numMPs != 0) {
            ID pairs = domainPairList(getMPs(), numMPs, theChannel);
            if (theChannel.sendID(mpListDbTag, changeStamp, pairs) < 0) {
                *consoleStream << "Domain::send - channel failed to send the MP_Constraint ID\n";
                return -5;
            }
        }
        if (numPatterns != 0) {
            ID pairs = domainPairList(getLoadPatterns(), numPatterns, theChannel);
            if (theChannel.sendID(patternListDbTag, changeStamp, pairs) < 0) {
                *consoleStream << "Domain::send - channel failed to send the LoadPattern ID\n";
                return -6;
            }
        }
        lastSentStamp = changeStamp;
    }

    Node *theNode;
    NodeIter &theNodes = getNodes();
    while ((theNode = theNodes()) != nullptr) {
        if (theNode->sendSelf(commitTag, theChannel) < 0) {
            *consoleStream << "Domain::send - node with tag " << theNode->getTag()
                           << " failed in sendSelf\n";
            return -7;
        }
    }
    Element *theEle;
    ElementIter &theElements = getElements();
    while ((theEle = theElements()) != nullptr) {
        if (theEle->sendSelf(commitTag, theChannel) < 0) {
            *consoleStream << "Domain::send - element with tag " << theEle->getTag()
                           << " failed in sendSelf\n";
            return -8;
        }
    }
    SP_Constraint *theSP;
    SP_ConstraintIter &theSPs = getSPs();
    while ((theSP = theSPs()) != nullptr) {
        if (theSP->sendSelf(commitTag, theChannel) < 0) {
            *consoleStream << "Domain::send - SP_Constraint with tag " << theSP->getTag()
                           << " failed in sendSelf\n";
            return -9;
        }
    }
    MP_Constraint *theMP;
    MP_ConstraintIter &theMPs = getMPs();
    while ((theMP = theMPs()) != nullptr) {
        if (theMP->sendSelf(commitTag, theChannel) < 0) {
            *consoleStream << "Domain::send - MP_Constraint with tag " << theMP->getTag()
                           << " failed in sendSelf\n";
            return -10;
        }
    }
    LoadPattern *thePattern;
    DomainPatternIter &thePatterns = getLoadPatterns();
    while ((thePattern = thePatterns()) != nullptr) {
        if (thePattern->sendSelf(commitTag, theChannel) < 0) {
            *consoleStream << "Domain::send - LoadPattern with tag " << thePattern->getTag()
                           << " failed in sendSelf\n";
            return -11;
        }
    }
    return commitTag;
}

int Domain::recvSelf(int cTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) {
    commitTag = cTag;
    hasDomainChanged();

    ID domainData(11);
    if (theChannel.recvID(dbTag, commitTag, domainData) < 0) {
        *consoleStream << "Domain::recv - channel failed to recv the initial ID\n";
        return -1;
    }
    Vector domainTime(1);
    if (theChannel.recvVector(dbTag, commitTag, domainTime) < 0) {
        *consoleStream << "Domain::send - channel failed to recv thetime Vector\n";
        return -1;
    }
    currentTime = domainTime(0);
    committedTime = currentTime;

    const int savedStamp = domainData(0);
    if (changeStamp != 0 && changeStamp == savedStamp) {
        // The same model: refresh every object in place.
        Node *theNode;
        NodeIter &theNodes = getNodes();
        while ((theNode = theNodes()) != nullptr) {
            if (theNode->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - node with tag " << theNode->getTag()
                               << " failed in recvSelf\n";
                return -7;
            }
        }
        Element *theEle;
        ElementIter &theElements = getElements();
        while ((theEle = theElements()) != nullptr) {
            if (theEle->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - element with tag " << theEle->getTag()
                               << " failed in recvSelf\n";
                return -8;
            }
            theEle->update();
        }
        SP_Constraint *theSP;
        SP_ConstraintIter &theSPs = getSPs();
        while ((theSP = theSPs()) != nullptr) {
            if (theSP->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - SP_Constraint with tag " << theSP->getTag()
                               << " failed in recvSelf\n";
                return -9;
            }
        }
        MP_Constraint *theMP;
        MP_ConstraintIter &theMPs = getMPs();
        while ((theMP = theMPs()) != nullptr) {
            if (theMP->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - MP_Constraint with tag " << theMP->getTag()
                               << " failed in recvSelf\n";
                return -10;
            }
        }
        LoadPattern *thePattern;
        DomainPatternIter &thePatterns = getLoadPatterns();
        while ((thePattern = thePatterns()) != nullptr) {
            if (thePattern->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - LoadPattern with tag" << thePattern->getTag()
                               << " failed in recvSelf";
                return -11;
            }
        }
        lastSentStamp = changeStamp;
        return 0;
    }

    // A different or fresh model: start empty and rebuild object by object.
    clearAll();
    currentTime = domainTime(0);
    committedTime = currentTime;

    int numNodes = domainData(1);
    nodeListDbTag = domainData(6);
    if (numNodes != 0) {
        ID pairs(2 * numNodes);
        if (theChannel.recvID(nodeListDbTag, savedStamp, pairs) < 0) {
            *consoleStream << "Domain::recv - channel failed to recv the node ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numNodes; i += 2) {
            Node *theNode = theBroker.getNewNode(pairs(i));
            if (theNode == nullptr) {
                *consoleStream << "Domain::recv - cannot create node with classTag " << pairs(i)
                               << "\n";
                return -2;
            }
            theNode->setDbTag(pairs(i + 1));
            if (theNode->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - node with dbTag " << pairs(i + 1)
                               << " failed in recvSelf\n";
                delete theNode;
                return -2;
            }
            if (!addNode(theNode)) {
                *consoleStream << "Domain::recv - could not add node with tag " << theNode->getTag()
                               << " into domain\n!";
                delete theNode;
                return -3;
            }
        }
    }

    int numEle = domainData(2);
    eleListDbTag = domainData(7);
    if (numEle != 0) {
        ID pairs(2 * numEle);
        if (theChannel.recvID(eleListDbTag, savedStamp, pairs) < 0) {
            *consoleStream << "Domain::recv - channel failed to recv the Ele ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numEle; i += 2) {
            Element *theEle = theBroker.getNewElement(pairs(i));
            if (theEle == nullptr) {
                *consoleStream << "Domain::recv - cannot create element with classTag " << pairs(i)
                               << "\n";
                return -2;
            }
            theEle->setDbTag(pairs(i + 1));
            if (theEle->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - Ele with dbTag " << pairs(i + 1)
                               << " failed in recvSelf()\n";
                delete theEle;
                return -2;
            }
            if (!addElement(theEle)) {
                *consoleStream << "Domain::recv - could not add Ele with tag " << theEle->getTag()
                               << " into domain!\n";
                delete theEle;
                return -3;
            }
        }
    }

    int numSPs = domainData(3);
    spListDbTag = domainData(8);
    if (numSPs != 0) {
        ID pairs(2 * numSPs);
        if (theChannel.recvID(spListDbTag, savedStamp, pairs) < 0) {
            *consoleStream << "Domain::recv - channel failed to recv the SP_Constraints ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numSPs; i += 2) {
            SP_Constraint *theSP = theBroker.getNewSP(pairs(i));
            if (theSP == nullptr) {
                *consoleStream << "Domain::recv - cannot create SP_Constraint with classTag "
                               << pairs(i) << "\n";
                return -2;
            }
            theSP->setDbTag(pairs(i + 1));
            if (theSP->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - SP_Constraint with dbTag " << pairs(i + 1)
                               << " failed in recvSelf\n";
                delete theSP;
                return -2;
            }
            if (!addSP_Constraint(theSP)) {
                *consoleStream << "Domain::recv - could not add SP_Constraint with tag "
                               << theSP->getTag() << " into domain!\n";
                delete theSP;
                return -3;
            }
        }
    }

    int numMPs = domainData(4);
    mpListDbTag = domainData(9);
    if (numMPs != 0) {
        ID pairs(2 * numMPs);
        if (theChannel.recvID(mpListDbTag, savedStamp, pairs) < 0) {
            *consoleStream << "Domain::recv - channel failed to recv the MP_Constraints ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numMPs; i += 2) {
            MP_Constraint *theMP = theBroker.getNewMP(pairs(i));
            if (theMP == nullptr) {
                *consoleStream << "Domain::recv - cannot create MP_Constraint with classTag "
                               << pairs(i) << "\n";
                return -2;
            }
            theMP->setDbTag(pairs(i + 1));
            if (theMP->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - MP_Constraint with dbTag " << pairs(i + 1)
                               << " failed in recvSelf\n";
                delete theMP;
                return -2;
            }
            if (!addMP_Constraint(theMP)) {
                *consoleStream << "Domain::recv - could not add MP_Constraint with tag "
                               << theMP->getTag() << " into domain!\n";
                delete theMP;
                return -3;
            }
        }
    }

    int numPatterns = domainData(5);
    patternListDbTag = domainData(10);
    if (numPatterns != 0) {
        ID pairs(2 * numPatterns);
        if (theChannel.recvID(patternListDbTag, savedStamp, pairs) < 0) {
            *consoleStream << "Domain::recv - channel failed to recv the LoadPattern ID\n";
            return -2;
        }
        for (int i = 0; i < 2 * numPatterns; i += 2) {
            LoadPattern *thePattern = theBroker.getPtrLoadPattern(pairs(i));
            if (thePattern == nullptr) {
                *consoleStream << "Domain::recv - cannot create LoadPattern with classTag "
                               << pairs(i) << "\n";
                return -2;
            }
            thePattern->setDbTag(pairs(i + 1));
            if (thePattern->recvSelf(commitTag, theChannel, theBroker) < 0) {
                *consoleStream << "Domain::recv - LoadPattern with dbTag " << pairs(i + 1)
                               << " failed in recvSelf\n";
                thePattern->clearAll();
                delete thePattern;
                return -2;
            }
            if (!addLoadPattern(thePattern)) {
                *consoleStream << "Domain::recv - could not add LoadPattern with tag "
                               << thePattern->getTag() << " into the Domain\n";
                thePattern->clearAll();
                delete thePattern;
                return -3;
            }
        }
    }

    // The rebuilt model carries the saved stamp, so an unchanged model is
    // not rebuilt again by the analysis nor its lists resent.
    domainChangedFlag = false;
    changeStamp = savedStamp;
    lastSentStamp = savedStamp;
    return 0;
}
