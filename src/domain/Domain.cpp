/*
 * Keeps a finite element model and drives its state. Containers hold the nodes, elements,
 * constraints and load patterns by tag; changes of the model's structure set a flag that
 * hasDomainChanged turns into a new stamp, which drops the cached graphs and keys the lists of a
 * save. A step runs through applyLoad and update, then commit to keep it or revertToLastCommit to
 * undo it. A restore first builds the saved model in a second Domain, and only then refreshes or
 * replaces the objects of this one.
 */
#include "domain/Domain.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/ArrayOfTaggedObjects.h"
#include "core/ID.h"
#include "core/Matrix.h"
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
#include "domain/Recorder.h"
#include "domain/SP_Constraint.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

Domain::Domain()
    : currentTime(0.0), committedTime(0.0), dT(0.0), changeStamp(0), domainChangedFlag(false),
      dbTag(0), lastSentStamp(-1), lastSentChannel(0), clearCount(0), eleListDbTag(0),
      nodeListDbTag(0), spListDbTag(0), mpListDbTag(0), patternListDbTag(0), eleGraphBuilt(false),
      nodeGraphBuilt(false), nodeGraph(nullptr), elementGraph(nullptr), elements(nullptr),
      nodes(nullptr), spConstraints(nullptr), mpConstraints(nullptr), loadPatterns(nullptr),
      theEleIter(nullptr), theNodeIter(nullptr), theSP_Iter(nullptr), theMP_Iter(nullptr),
      theLoadPatternIter(nullptr), allSP_Iter(nullptr), recorders(nullptr), numRecorders(0),
      regions(nullptr), numRegions(0), commitTag(0), bounds(6), eigenvalues(nullptr),
      eigenvalueTime(0.0) {
    // Gives the domain its first parameter stamp, a number that no other domain of the process has
    // taken.
    parameterChange();
    elements = new (std::nothrow) ArrayOfTaggedObjects(4096);
    nodes = new (std::nothrow) ArrayOfTaggedObjects(4096);
    spConstraints = new (std::nothrow) ArrayOfTaggedObjects(256);
    mpConstraints = new (std::nothrow) ArrayOfTaggedObjects(256);
    loadPatterns = new (std::nothrow) ArrayOfTaggedObjects(32);
    // The nothrow allocations give null on failure, so one test can cover all five containers. The
    // iterators below are built on them, so the process ends here rather than going on without
    // one.
    if (elements == nullptr || nodes == nullptr || spConstraints == nullptr ||
        mpConstraints == nullptr || loadPatterns == nullptr || bounds.Size() != 6) {
        *consoleStream << "Domain::Domain() - out of memory\n";
        std::exit(-1);
    }
    // Each iterator is made once, bound to its container, and lent out by its getter. The
    // containers must therefore exist first and remain the same objects for the life of the
    // domain, which is why clearModelObjects empties them and does not replace them.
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
    // Recorders and regions arrive by reference but belong to the domain from then on, so they
    // must be heap objects that nobody else deletes.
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
    // The domain holds the element only when the result is true; after false it remains the
    // caller's to delete, as receiveKind does. The order matters: the tag and the nodes are
    // checked before the container is touched, and setDomain comes after, so that a refusal by the
    // element itself has to be undone by taking it out again.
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
    // An element that cannot be built on its nodes (a dof count, a number
    // of coordinates or a model dimension it has no formulation for) says
    // why and leaves itself outside any Domain. It is refused here: the
    // analysis could neither size nor number it.
    element->setDomain(this);
    if (element->getDomain() != this) {
        elements->removeComponent(eleTag);
        *consoleStream << "Domain::addElement - element " << eleTag
                       << " cannot be built on its nodes\n";
        return false;
    }
    // This is a trial from the nodes' present displacements. recvSelf later reverts the elements
    // to their committed state to take back what this trial did to path-dependent materials.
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

    // The bounds hold the smallest x, y, z in places 0 to 2 and the largest in 3 to 5. A 2-D node
    // touches only places 0, 1, 3 and 4. After a clearing the box starts from zeros, so nodes at x
    // = 5 and x = 8 give 0 to 8.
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
    // The tag must be free among the domain's own constraints; those held by load patterns are
    // kept in their patterns and are not looked at here.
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
    // The constraint is stored in the pattern, not in spConstraints, so getSPs and
    // getSP_Constraint(tag) do not find it, and it must be removed through the overload that takes
    // the pattern's tag.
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
    // The pattern has accepted the constraint by now; only then is it told which domain its node
    // is to be looked up in.
    spConstraint->setDomain(this);
    domainChange();
    return true;
}

bool Domain::addNodalLoad(NodalLoad *load, int pattern) {
    int nodTag = load->getNodeTag();
    // The node is looked up before the pattern, so a load on an unknown node never reaches the
    // pattern. On each false return the load is printed and stays with the caller.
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
    // The model goes first, then what observes it. clearModelObjects is separate because
    // rebuildFrom needs to empty the model while the recorders and regions stay.
    clearModelObjects();

    for (int i = 0; i < numRecorders; i++)
        delete recorders[i];
    delete[] recorders;
    // Null and zero leave a state that addRecorder can extend again and that the destructor can
    // delete without touching freed memory.
    recorders = nullptr;
    numRecorders = 0;

    for (int i = 0; i < numRegions; i++)
        delete regions[i];
    delete[] regions;
    regions = nullptr;
    numRegions = 0;
}

namespace {
// The last parameter stamp any domain of the process took.
long long lastParameterStamp = 0;
} // namespace

void Domain::parameterChange() {
    // The counter is shared by all domains, so a stamp identifies both the domain and its state:
    // two domains that each change once get different numbers, and a reader that kept a stamp
    // cannot mistake one for the other.
    parameterStamp = ++lastParameterStamp;
}

void Domain::clearModelObjects() {
    parameterChange();
    LoadPattern *thePattern;
    // The patterns release their loads before the container deletes the patterns, because deleting
    // a pattern does not release them.
    DomainPatternIter &thePatterns = getLoadPatterns();
    while ((thePattern = thePatterns()) != nullptr)
        thePattern->clearAll();

    elements->clearAll(true);
    nodes->clearAll(true);
    spConstraints->clearAll(true);
    mpConstraints->clearAll(true);
    loadPatterns->clearAll(true);

    currentTime = 0.0;
    committedTime = 0.0;
    dT = 0.0;
    bounds.Zero();

    // The emptied model counts as never changed and never sent. With lastSentStamp at -1, which no
    // change stamp reaches by counting up from 0, the next sendSelf sends its lists again.
    changeStamp = 0;
    lastSentStamp = -1;
    lastSentChannel = 0;
    // The stamp starts over at 0, so a rebuilt model can reach a number it had before: stamp 1,
    // clear, one change, stamp 1 again. Comparing this count as well tells the two models apart.
    clearCount++;
    domainChangedFlag = false;
    eleGraphBuilt = false;
    nodeGraphBuilt = false;
    // With its list tags at 0 the domain takes new ones from the channel at the next sendSelf, so
    // the lists of the old model are not written over.
    eleListDbTag = nodeListDbTag = spListDbTag = mpListDbTag = patternListDbTag = 0;
}

// ----------------------------------------------------------------- removing

Element *Domain::removeElement(int tag) {
    // The element passes to the caller, who must delete it or add it elsewhere, as rebuildFrom
    // does. An unknown tag gives null and records no change.
    TaggedObject *mc = elements->removeComponent(tag);
    if (mc == nullptr)
        return nullptr;
    domainChange();
    return static_cast<Element *>(mc);
}

Node *Domain::removeNode(int tag) {
    // Only the node itself is taken out. Elements, constraints and loads that name its tag stay,
    // and the bounds keep the extent the node gave them.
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
    // The pattern is already out of the container but still intact, so its constraints can be
    // counted by walking them. A pattern with loads alone leaves the stamp and the graphs as they
    // are.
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
    // No change is recorded, by the same rule as in removeLoadPattern: a load does not alter what
    // the analysis must build.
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
    // There is one iterator per kind, and each call rewinds it. A second getElements() inside a
    // loop over the elements would restart the outer loop, so nested walks of one kind must
    // collect their tags or pointers first. The same holds for the other getters below.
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
    // A tag the container lacks gives null, which the add methods use as their test for a free
    // tag. The cast is unchecked and rests on addElement putting nothing but elements into this
    // container.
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
    // A graph sized for the model is tried first and one of default size second; only when both
    // fail does the process end, so callers can use the result without a test.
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
    // The graph is built on demand and kept until hasDomainChanged sees a change; a change that
    // has been flagged but not yet asked for does not drop it. If the build fails the flag stays
    // false, so the next call deletes the partial graph and tries again. The reference is valid
    // only until such a rebuild.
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
    // Follows getElementGraph, with a flag of its own, so asking for one graph does not build the
    // other.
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
    // The build takes three walks: one vertex per element, then for each node the list of elements
    // on it, then an edge between each two elements in a list. An empty model is a success with an
    // empty graph.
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
    // Vertices are numbered from 0 in container order: elements 10, 20 and 30 become vertices 0, 1
    // and 2, with the tag kept in the vertex.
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
        // The graph takes over the vertex only when it accepts it; a refused one is still owned
        // here and must be deleted.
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
        // The bare subscript creates an empty list for the node. The lookup below can then tell a
        // node of the domain, even one no element uses yet, from a tag the domain lacks.
        nodeRecords[nodPtr->getTag()];
        nodeTags.push_back(nodPtr->getTag());
    }
    // A hash map has no fixed order of its own; visiting the nodes by sorted tag makes the order
    // in which edges are added repeatable.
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
            // An element that names a node twice is listed once, since a second entry would later
            // pair the element with itself.
            if (std::find(users.begin(), users.end(), eleTag) == users.end())
                users.push_back(eleTag);
        }
    }

    for (int nodeTag : nodeTags) {
        const std::vector<int> &users = nodeRecords[nodeTag];
        int k = static_cast<int>(users.size());
        // Each pair is met from both sides and passed with the larger vertex first. Users at
        // vertices 0, 1, 2 give (1,0), (2,0), (1,0), (2,1), (2,0), (2,1). Elements that share
        // several nodes meet again at each of them, so addEdge must put up with repeats; its
        // result is not looked at.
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

    // Two walks are enough here: one numbers the nodes, the other joins the nodes within each
    // element, so no lists per node are needed.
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
        // The places start at -1, which marks a tag the domain has no node for; the pair loop
        // passes over these.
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
            // Requiring vi > vj takes each pair of an element once, larger vertex first, and drops
            // a node paired with itself. Vertices 0, 1, 2, 3 give six edges: (1,0), (2,0), (2,1),
            // (3,0), (3,1), (3,2). An edge shared by two elements is offered by both.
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
    // The next commit passes this number to the recorders and then adds one to it.
    commitTag = newTag;
}

void Domain::setCurrentTime(double newTime) {
    // dT is kept equal to the distance from the committed time: with 2.0 committed, setting 2.5
    // gives 0.5. Loads are not touched; only applyLoad brings them to a new time.
    currentTime = newTime;
    dT = currentTime - committedTime;
}

void Domain::setCommittedTime(double newTime) {
    // Moving the committed time changes dT too, so setting both times to one value gives a step of
    // 0 in either order.
    committedTime = newTime;
    dT = currentTime - committedTime;
}

// ------------------------------------------------------------ model state

void Domain::applyLoad(double timeStep) {
    // Brings loads and constraints to the given time, which becomes the current one while the
    // committed time stays. The order is fixed: old loads are cleared, the patterns put in theirs,
    // and the constraints are applied last. Without the clearing, each trial at a new time would
    // add its loads to those of the trial before.
    currentTime = timeStep;
    dT = currentTime - committedTime;

    Node *nodePtr;
    NodeIter &theNodeIter = getNodes();
    while ((nodePtr = theNodeIter()) != nullptr)
        nodePtr->zeroUnbalLoad();

    Element *elePtr;
    ElementIter &theElemIter = getElements();
    // Elements that are subdomains are left out of the clearing and keep their loads here.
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
    // The return codes are added up, so 0 is the result when every object answers 0. Nodes get
    // only alphaM, since they carry mass and no stiffness for the other factors to act on.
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
    // Makes the trial state the one that revertToLastCommit returns to. Nodes go before elements,
    // and the time follows once both have been asked to commit.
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

    // The trial time becomes the committed one, so no step is open any more and dT must be 0.
    committedTime = currentTime;
    dT = 0.0;

    // Recorders run after the commit, so they see the committed state. They also run when an
    // element failed, and they get the tag before it is raised: a commit at tag 5 records 5 and
    // leaves 6.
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

    // The time goes back before the loads are applied, because the patterns take their values from
    // it. applyLoad then puts back the loads of the committed time, and update brings the elements
    // in line with the nodes reverted above.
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

    // Both times are set to 0, so the applyLoad below finds a step of 0 and applies the loads of
    // time 0. The model's objects and the change stamp stay as they are.
    currentTime = 0.0;
    committedTime = 0.0;
    dT = 0.0;
    applyLoad(currentTime);
    return update();
}

int Domain::update() {
    // The step is published before any element updates, because rate-dependent materials read this
    // global and not the domain. With several domains, the one updated last has set it.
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
    // The loads must be at the new time before the elements update. The second argument is not
    // used: the step follows from newTime and the committed time in applyLoad.
    applyLoad(newTime);
    update();
    return 0;
}

// -------------------------------------------------------------- eigenvalues

int Domain::setEigenvalues(const Vector &theValues) {
    // The stored vector is reused while the number of values stays the same. Another number
    // replaces it, which ends the life of a reference obtained from getEigenvalues.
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
    // There is no empty answer: asking before setEigenvalues ends the process, so callers must be
    // sure that an eigenvalue analysis has run.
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
    // Reading the flag also clears it, so many changes make one new stamp: three addNode calls
    // after stamp 4 give 5, and a second call without a change gives 5 again. The graphs are
    // dropped here and not in domainChange, so a caller that wants current graphs must call this
    // first.
    bool result = domainChangedFlag;
    domainChangedFlag = false;
    if (result) {
        changeStamp++;
        eleGraphBuilt = false;
        nodeGraphBuilt = false;
    }
    return changeStamp;
}

int Domain::getClearCount() const {
    return clearCount;
}

void Domain::setDomainChangeStamp(int newStamp) {
    // The pending flag is left alone: setting 7 while a change is still unreported makes the next
    // hasDomainChanged answer 8.
    changeStamp = newStamp;
}

void Domain::domainChange() {
    // Only the flag is set; the stamp waits for hasDomainChanged. The parameter stamp moves at
    // once, since a change of structure is a change of parameters too.
    domainChangedFlag = true;
    parameterChange();
}

// ------------------------------------------------------- recorders, regions

int Domain::addRecorder(Recorder &theRecorder) {
    // The array grows by one place for each call. The new array is filled before the old one is
    // freed, so running out of memory returns -1 with the earlier recorders intact and the new one
    // not taken over.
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
    // The region learns its domain last, when it can already be found through getRegion.
    theRegion.setDomain(this);
    return 0;
}

MeshRegion *Domain::getRegion(int tag) {
    // Tags are not compared when regions are added, so of two with the same tag the one added
    // first is found.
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

// The Rayleigh factors of an element and a node's mass-proportional factor
// travel beside their own messages, under the negated database tag, which no
// object ever has: so every element class keeps them without a word of its
// own, and a restored model is damped as the saved one was.
int sendDamping(Element &element, int commitTag, ObjectChannel &channel) {
    // The order is alphaM, betaK, betaK0, betaKc, and receiveDamping reads by these places.
    Vector factors(4);
    element.getRayleighDampingFactors(factors(0), factors(1), factors(2), factors(3));
    return channel.sendVector(-element.getDbTag(), commitTag, factors);
}

int sendDamping(Node &node, int commitTag, ObjectChannel &channel) {
    // The negated key works only for an object that has a database tag, as 0 negates to itself.
    // domainPairList hands out the tags before sendSelf comes to the objects.
    Vector factor(1);
    factor(0) = node.getRayleighDampingFactor();
    return channel.sendVector(-node.getDbTag(), commitTag, factor);
}

bool recvDamping(int objectDbTag, int commitTag, ObjectChannel &channel, Vector &factors) {
    return channel.recvVector(-objectDbTag, commitTag, factors) >= 0;
}

// Reads the damping of every element and node of the domain, and gives it
// to them: false after the message naming the first without it.
bool receiveDamping(Domain &domain, int commitTag, ObjectChannel &channel) {
    Vector factors(4);
    Element *element;
    ElementIter &elements = domain.getElements();
    while ((element = elements()) != nullptr) {
        if (!recvDamping(element->getDbTag(), commitTag, channel, factors)) {
            *consoleStream << "Domain::recv - element with tag " << element->getTag()
                           << " has no damping record\n";
            return false;
        }
        // The element's own factors are read first and replaced only when one differs, so an
        // element that already has the saved damping is not set again.
        double aM, bK, bK0, bKc;
        element->getRayleighDampingFactors(aM, bK, bK0, bKc);
        if (aM != factors(0) || bK != factors(1) || bK0 != factors(2) || bKc != factors(3))
            element->setRayleighDampingFactors(factors(0), factors(1), factors(2), factors(3));
    }
    Vector factor(1);
    Node *node;
    NodeIter &nodes = domain.getNodes();
    while ((node = nodes()) != nullptr) {
        if (!recvDamping(node->getDbTag(), commitTag, channel, factor)) {
            *consoleStream << "Domain::recv - node with tag " << node->getTag()
                           << " has no damping record\n";
            return false;
        }
        node->setRayleighDampingFactor(factor(0));
    }
    return true;
}

// The (class tag, database tag) pairs of one kind of component in container
// order; a component without a database tag takes one from the channel.
template <typename Iter> ID domainPairList(Iter &iter, int count, ObjectChannel &channel) {
    // The count must be that of the walk, since the list is sized from it. Two nodes of class 1
    // with database tags 7 and 8 give 1, 7, 1, 8.
    ID pairs(2 * count);
    int i = 0;
    while (auto *obj = iter()) {
        int objDbTag = obj->getDbTag();
        if (objDbTag == 0) {
            objDbTag = channel.newDbTag();
            // A channel may answer 0, meaning it gives out no tags; the object then keeps 0, and
            // the pair says so.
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
    // Saves in three layers: a header with the counts and list tags, the pair lists, then every
    // object with its damping. Header and objects are keyed by the commit tag and the lists by the
    // change stamp. The result is the commit tag, or a negative number that tells which part
    // failed.
    commitTag = cTag;
    // A pending change must enter the stamp first, or the changed model would go out under the old
    // stamp and its lists would be taken as sent.
    hasDomainChanged();

    // The five list tags are taken together and kept for later saves, so testing one of them is
    // enough.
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

    // recvSelf reads this layout by position: the stamp, then five counts from place 1, then five
    // list tags from place 6, both in the order of Kind.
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

    // Only the committed time is sent; a restore sets the current time to it as well, so an open
    // trial step is not saved.
    Vector domainTime(1);
    domainTime(0) = committedTime;
    if (theChannel.sendVector(dbTag, commitTag, domainTime) < 0) {
        *consoleStream << "Domain::send - channel failed to send the time Vector\n";
        return -2;
    }

    // The lists are keyed by the change stamp: an unchanged model sends them once.
    // A channel other than the last one has no lists yet.
    if (lastSentStamp != changeStamp || lastSentChannel != theChannel.getSerial()) {
        // A kind without objects sends no list, and recvSelf knows from the count of 0 not to ask
        // for one.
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
        // Noted only when all the lists have gone through, so a save that failed among them sends
        // every list again next time.
        lastSentStamp = changeStamp;
        lastSentChannel = theChannel.getSerial();
    }

    // The objects are sent on every save, also when the lists were skipped, since their state
    // changes while the model's structure does not. Each one goes out under the database tag it
    // was given when the lists were made.
    Node *theNode;
    NodeIter &theNodes = getNodes();
    while ((theNode = theNodes()) != nullptr) {
        if (theNode->sendSelf(commitTag, theChannel) < 0 ||
            sendDamping(*theNode, commitTag, theChannel) < 0) {
            *consoleStream << "Domain::send - node with tag " << theNode->getTag()
                           << " failed in sendSelf\n";
            return -7;
        }
    }
    Element *theEle;
    ElementIter &theElements = getElements();
    while ((theEle = theElements()) != nullptr) {
        if (theEle->sendSelf(commitTag, theChannel) < 0 ||
            sendDamping(*theEle, commitTag, theChannel) < 0) {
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

namespace {

// The five kinds of component, in the order they are saved and rebuilt.
enum Kind { nodeKind, elementKind, spKind, mpKind, patternKind, kindCount };

// A pair list of a saved model, allocated here so that a damaged count is a
// failed restore rather than the end of the program.
struct PairList {
    // The view is laid over the storage, so the storage must not change size once allocate has
    // run.
    std::vector<int> storage;
    ID view;
    bool allocate(int count) {
        // Each component takes two entries, so a count above half the int range would overflow 2 *
        // count. A count of 3 gives six entries.
        if (count < 0 || count > std::numeric_limits<int>::max() / 2)
            return false;
        try {
            storage.assign(2 * static_cast<std::size_t>(count), 0);
        } catch (const std::bad_alloc &) {
            return false;
        }
        // With a count of 0 there is nothing to lay the view over, and it stays as it was
        // constructed.
        if (count > 0)
            view.setData(storage.data(), 2 * count);
        return true;
    }
};

// Whether the components of a walk are, in order, those of the pair list.
template <typename Iter> bool matchesPairs(Iter &iter, const ID &pairs) {
    // Both the class tag and the database tag must agree, place by place. The test inside the loop
    // catches an object too many or a different one; the last line catches a walk that ends before
    // the list does.
    int i = 0;
    while (auto *obj = iter()) {
        if (i + 1 >= pairs.Size() || pairs(i) != obj->getClassTag() ||
            pairs(i + 1) != obj->getDbTag())
            return false;
        i += 2;
    }
    return i == pairs.Size();
}

template <typename Iter> std::vector<int> tagsOf(Iter &iter) {
    // Collecting the tags first lets the caller take objects out of the container afterwards,
    // which must not happen during a walk of it.
    std::vector<int> tags;
    while (auto *obj = iter())
        tags.push_back(obj->getTag());
    return tags;
}

// The overloads let receiveKind drop an object of any kind with one call; the pattern's needs an
// extra step.
void discard(Node *node) {
    delete node;
}
void discard(Element *element) {
    delete element;
}
void discard(SP_Constraint *sp) {
    delete sp;
}
void discard(MP_Constraint *mp) {
    delete mp;
}
void discard(LoadPattern *pattern) {
    // A pattern leaves its loads to clearAll.
    pattern->clearAll();
    delete pattern;
}

// Makes a blank object for the class tag and lets it receive itself: the
// object, or null after the failure's message (code in failure).
template <typename T, typename Make>
T *receiveBlank(Make make, int classTag, int objectDbTag, int commitTag, ObjectChannel &channel,
                FEM_ObjectBroker &broker) {
    T *object = make(broker, classTag);
    if (object == nullptr)
        return nullptr;
    object->setDbTag(objectDbTag);
    if (object->recvSelf(commitTag, channel, broker) < 0) {
        discard(object);
        return nullptr;
    }
    return object;
}

} // namespace

int Domain::recvSelf(int cTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) {
    // Counts a pending change before the stamps are compared: a model saved at stamp 4 and changed
    // since then becomes 5 and cannot pass for the saved one.
    hasDomainChanged();
    // A restore in place gives the objects present their saved parameters
    // and masses without changing the model's structure.
    parameterChange();

    // Nothing of the model is altered while the header and the lists are read, so a failure there
    // leaves its objects and times as they were.
    ID domainData(11);
    if (theChannel.recvID(dbTag, cTag, domainData) < 0) {
        *consoleStream << "Domain::recv - channel failed to recv the initial ID\n";
        return -1;
    }
    Vector domainTime(1);
    if (theChannel.recvVector(dbTag, cTag, domainTime) < 0) {
        *consoleStream << "Domain::send - channel failed to recv thetime Vector\n";
        return -1;
    }
    const int savedStamp = domainData(0);
    // A change stamp counts the changes of a model and goes on counting
    // after a restore; one near the end of the int range is damage.
    if (savedStamp < 0 || savedStamp > std::numeric_limits<int>::max() / 2) {
        *consoleStream << "Domain::recv - the saved model is damaged: its change stamp is "
                       << savedStamp << "\n";
        return -2;
    }
    // Splits the header into counts, places 1 to 5, and list tags, places 6 to 10. The order of
    // Kind must stay that of sendSelf.
    int counts[kindCount];
    int listTags[kindCount];
    for (int k = 0; k < kindCount; k++) {
        counts[k] = domainData(1 + k);
        listTags[k] = domainData(6 + k);
    }

    // The pair lists serve both ways of restoring: the rebuild reads its
    // objects from them, and an in-place refresh needs them to be sure that
    // the objects present are the ones saved.
    static const char *const listFailures[kindCount] = {
        "Domain::recv - channel failed to recv the node ID\n",
        "Domain::recv - channel failed to recv the Ele ID\n",
        "Domain::recv - channel failed to recv the SP_Constraints ID\n",
        "Domain::recv - channel failed to recv the MP_Constraints ID\n",
        "Domain::recv - channel failed to recv the LoadPattern ID\n"};
    PairList lists[kindCount];
    for (int k = 0; k < kindCount; k++) {
        if (!lists[k].allocate(counts[k])) {
            *consoleStream << "Domain::recv - the saved model is damaged: it counts " << counts[k]
                           << " components of a kind\n";
            return -2;
        }
        // The lists are asked for under the saved stamp and not under cTag, because sendSelf wrote
        // them once per stamp; several commits of one unchanged model share them.
        if (counts[k] > 0 && theChannel.recvID(listTags[k], savedStamp, lists[k].view) < 0) {
            *consoleStream << listFailures[k];
            return -2;
        }
    }

    // The same model only when the domain holds the very objects saved: a
    // model rebuilt by the same commands can have the same stamp, but its
    // objects never had the saved database tags.
    const int currentTags[kindCount] = {nodeListDbTag, eleListDbTag, spListDbTag, mpListDbTag,
                                        patternListDbTag};
    const int currentCounts[kindCount] = {getNumNodes(), getNumElements(), getNumSPs(), getNumMPs(),
                                          getNumLoadPatterns()};
    // Stamp 0 belongs to a model without a counted change since it was made or cleared, so it
    // never counts as the same. The loop then compares counts and list tags, which is cheap,
    // before the objects are walked below.
    bool sameModel = changeStamp != 0 && changeStamp == savedStamp;
    for (int k = 0; sameModel && k < kindCount; k++)
        sameModel =
            currentCounts[k] == counts[k] && (counts[k] == 0 || currentTags[k] == listTags[k]);
    // Each walk runs only while all tests before it have held, and the objects must come in the
    // saved order.
    sameModel = sameModel && matchesPairs(getNodes(), lists[nodeKind].view) &&
                matchesPairs(getElements(), lists[elementKind].view) &&
                matchesPairs(getSPs(), lists[spKind].view) &&
                matchesPairs(getMPs(), lists[mpKind].view) &&
                matchesPairs(getLoadPatterns(), lists[patternKind].view);

    // The same model keeps its objects, so pointers to them stay valid; any other model is
    // replaced as a whole. Both ways check the saved model in a staged domain first.
    int result = sameModel ? refreshInPlace(cTag, theChannel, theBroker, lists[nodeKind].view,
                                            lists[elementKind].view, lists[spKind].view,
                                            lists[mpKind].view, lists[patternKind].view)
                           : rebuildFrom(cTag, theChannel, theBroker, lists[nodeKind].view,
                                         lists[elementKind].view, lists[spKind].view,
                                         lists[mpKind].view, lists[patternKind].view);
    if (result < 0)
        return result;

    // Joining the model updated every element to its nodes' committed
    // displacements, a trial of zero increment. A material whose trial
    // depends on the way it got there (a loading direction, the tangent of
    // its last branch) is moved by it; the saved process started its next
    // step from the committed state itself, and so must the restored one.
    Element *restored;
    ElementIter &restoredElements = getElements();
    while ((restored = restoredElements()) != nullptr)
        restored->revertToLastCommit();

    // The times and tags are set only now, because rebuildFrom clears them on its way and the
    // refresh updates elements while it runs. The list tags are those of the save, so a later save
    // goes on with the same records.
    commitTag = cTag;
    currentTime = domainTime(0);
    committedTime = currentTime;
    nodeListDbTag = listTags[nodeKind];
    eleListDbTag = listTags[elementKind];
    spListDbTag = listTags[spKind];
    mpListDbTag = listTags[mpKind];
    patternListDbTag = listTags[patternKind];
    // The restored model carries the saved stamp, so an unchanged model is
    // not resent its lists by this channel, which holds them.
    domainChangedFlag = false;
    // Joining the objects raised the changed flag again. With the flag down and the saved stamp in
    // place, the next hasDomainChanged answers the saved number, and sendSelf to this channel
    // skips the lists.
    changeStamp = savedStamp;
    lastSentStamp = savedStamp;
    lastSentChannel = theChannel.getSerial();
    return 0;
}

namespace {

// These functions give the broker's differently named makers one signature, so that receiveKind
// can take any of them as an argument.
Node *makeNode(FEM_ObjectBroker &b, int classTag) {
    return b.getNewNode(classTag);
}
Element *makeElement(FEM_ObjectBroker &b, int classTag) {
    return b.getNewElement(classTag);
}
SP_Constraint *makeSP(FEM_ObjectBroker &b, int classTag) {
    return b.getNewSP(classTag);
}
MP_Constraint *makeMP(FEM_ObjectBroker &b, int classTag) {
    return b.getNewMP(classTag);
}
LoadPattern *makePattern(FEM_ObjectBroker &b, int classTag) {
    return b.getPtrLoadPattern(classTag);
}

// Receives the objects of one kind into the domain: -2 when the broker makes
// none or the object does not receive itself, -3 when the domain refuses it,
// each after the message of its kind.
template <typename T, typename Make, typename Add>
int receiveKind(Make make, Add add, const ID &pairs, int commitTag, ObjectChannel &channel,
                FEM_ObjectBroker &broker, const char *kind, const char *failedKind,
                const char *refusedKind, const char *refusedTail) {
    // Walks the list two entries at a time, the class tag and then the database tag, and stops at
    // the first failure. Objects added before it stay in the domain, and the caller has to clear
    // them.
    for (int i = 0; i + 1 < pairs.Size(); i += 2) {
        T *object = make(broker, pairs(i));
        if (object == nullptr) {
            *consoleStream << "Domain::recv - cannot create " << kind << " with classTag "
                           << pairs(i) << "\n";
            return -2;
        }
        // The database tag must be set before recvSelf, because an object finds its own records in
        // the channel by it.
        object->setDbTag(pairs(i + 1));
        if (object->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "Domain::recv - " << failedKind << " with dbTag " << pairs(i + 1)
                           << (failedKind[0] == 'E' ? " failed in recvSelf()\n"
                                                    : " failed in recvSelf\n");
            discard(object);
            return -2;
        }
        // Until the domain accepts it the object is owned here, so a refused one is discarded; an
        // accepted one belongs to the domain. The tag in the message is the one just received.
        if (!add(object)) {
            *consoleStream << "Domain::recv - could not add " << refusedKind << " with tag "
                           << object->getTag() << refusedTail;
            discard(object);
            return -3;
        }
    }
    return 0;
}

// Whether a dof number names one of the node's dofs.
bool dofOf(const Node *node, int dof) {
    // Dof numbers start at 0: a node with three dofs has 0, 1 and 2, and a null node has none.
    return node != nullptr && dof >= 0 && dof < node->getNumDOF();
}

bool dofsOf(const Node *node, const ID &dofs) {
    for (int i = 0; i < dofs.Size(); i++)
        if (!dofOf(node, dofs(i)))
            return false;
    return true;
}

// A received single-point constraint fits the model when it names a dof of
// its node. One on a node the model does not have (removed after the
// constraint was made) is as the saved model had it: the analyses leave it
// out while the node is not there.
bool spFits(Domain &domain, SP_Constraint &sp, const char *where) {
    // A missing node passes, and only a node that is present can make the constraint fail.
    Node *node = domain.getNode(sp.getNodeTag());
    if (node == nullptr || dofOf(node, sp.getDOF_Number()))
        return true;
    *consoleStream << "Domain::recv - SP_Constraint with tag " << sp.getTag() << where
                   << " names dof " << sp.getDOF_Number() << " of node " << sp.getNodeTag()
                   << ", which the model does not have\n";
    return false;
}

// What the analysis takes from every object of a received model without
// looking again: an element has the dofs of its nodes, a constraint names
// dofs the nodes have, and the constraint matrix ties the constrained dofs
// to the retained ones. A saved model that breaks any of them is damaged.
bool receivedModelFits(Domain &domain) {
    // Runs on the staged domain once all kinds are in, since each check looks up nodes by tag. It
    // stops at the first object that does not fit, after a message that names it.
    Element *element;
    ElementIter &elements = domain.getElements();
    while ((element = elements()) != nullptr) {
        // An element that could not be set up on its nodes says so and stays
        // unconnected; the analysis would take it as it stands.
        const ID &nodeTags = element->getNodeTags();
        Node **nodePtrs = element->getNodePtrs();
        // Connected means that the element points at this domain and that each of its node
        // pointers is the very node the domain holds under that tag.
        bool connected = element->getDomain() == &domain && nodePtrs != nullptr;
        int dofs = 0;
        for (int i = 0; i < nodeTags.Size(); i++) {
            Node *node = domain.getNode(nodeTags(i));
            // Adds up the dofs of the nodes to compare with the element's own count: two nodes of
            // three dofs each call for an element of six.
            dofs += node != nullptr ? node->getNumDOF() : 0;
            connected = connected && node != nullptr && nodePtrs[i] == node;
        }
        if (!connected) {
            *consoleStream << "Domain::recv - element with tag " << element->getTag()
                           << " could not be set up on its nodes: the saved element is damaged\n";
            return false;
        }
        if (element->getNumDOF() <= 0 || element->getNumDOF() != dofs) {
            *consoleStream << "Domain::recv - element with tag " << element->getTag() << " has "
                           << element->getNumDOF() << " dofs where its nodes have " << dofs
                           << ": the saved element does not fit its nodes\n";
            return false;
        }
    }
    SP_Constraint *sp;
    SP_ConstraintIter &sps = domain.getSPs();
    while ((sp = sps()) != nullptr)
        if (!spFits(domain, *sp, ""))
            return false;
    MP_Constraint *mp;
    MP_ConstraintIter &mps = domain.getMPs();
    while ((mp = mps()) != nullptr) {
        // The matrix has a row for each constrained dof and a column for each retained one, so two
        // constrained and three retained dofs need 2 by 3. This is checked even when a node is
        // missing.
        const ID &constrained = mp->getConstrainedDOF();
        const ID &retained = mp->getRetainedDOFs();
        const Matrix &ties = mp->getConstraint();
        // A node that is not there, as for an SP, leaves the constraint to be
        // left out by the analyses; the dofs of a node that is must be its own.
        Node *constrainedNode = domain.getNode(mp->getNodeConstrained());
        Node *retainedNode = domain.getNode(mp->getNodeRetained());
        if ((constrainedNode != nullptr && !dofsOf(constrainedNode, constrained)) ||
            (retainedNode != nullptr && !dofsOf(retainedNode, retained)) ||
            ties.noRows() != constrained.Size() || ties.noCols() != retained.Size()) {
            *consoleStream << "Domain::recv - MP_Constraint with tag " << mp->getTag()
                           << " does not fit the dofs of nodes " << mp->getNodeConstrained()
                           << " and " << mp->getNodeRetained() << "\n";
            return false;
        }
    }
    LoadPattern *pattern;
    DomainPatternIter &patterns = domain.getLoadPatterns();
    while ((pattern = patterns()) != nullptr) {
        // The constraints held by patterns are not in the domain's own list, so the walk above
        // does not reach them.
        SP_ConstraintIter &patternSPs = pattern->getSPs();
        while ((sp = patternSPs()) != nullptr)
            if (!spFits(domain, *sp, " of a pattern"))
                return false;
    }
    return true;
}

// The saved model built in a domain of its own, every object received and
// accepted and the whole found to fit together: 0, or negative after the
// message of what failed (the staged domain then holds what was received).
int stageSavedModel(Domain &staged, int cTag, ObjectChannel &theChannel,
                    FEM_ObjectBroker &theBroker, const ID &nodePairs, const ID &elePairs,
                    const ID &spPairs, const ID &mpPairs, const ID &patternPairs) {
    // Nodes come first, because addElement refuses an element whose nodes are not in the domain
    // yet.
    int r = receiveKind<Node>(
        makeNode, [&](Node *n) { return staged.addNode(n); }, nodePairs, cTag, theChannel,
        theBroker, "node", "node", "node", " into domain\n!");
    if (r < 0)
        return r;
    r = receiveKind<Element>(
        makeElement, [&](Element *e) { return staged.addElement(e); }, elePairs, cTag, theChannel,
        theBroker, "element", "Ele", "Ele", " into domain!\n");
    if (r < 0)
        return r;
    r = receiveKind<SP_Constraint>(
        makeSP, [&](SP_Constraint *sp) { return staged.addSP_Constraint(sp); }, spPairs, cTag,
        theChannel, theBroker, "SP_Constraint", "SP_Constraint", "SP_Constraint",
        " into domain!\n");
    if (r < 0)
        return r;
    r = receiveKind<MP_Constraint>(
        makeMP, [&](MP_Constraint *mp) { return staged.addMP_Constraint(mp); }, mpPairs, cTag,
        theChannel, theBroker, "MP_Constraint", "MP_Constraint", "MP_Constraint",
        " into domain!\n");
    if (r < 0)
        return r;
    r = receiveKind<LoadPattern>(
        makePattern, [&](LoadPattern *p) { return staged.addLoadPattern(p); }, patternPairs, cTag,
        theChannel, theBroker, "LoadPattern", "LoadPattern", "LoadPattern", " into the Domain\n");
    if (r < 0)
        return r;
    // The damping is given to the elements in the domain that holds their
    // nodes, where their tangents can be formed.
    if (!receiveDamping(staged, cTag, theChannel))
        return -2;
    // Last of all, when nothing is left to receive, the model is checked as a whole: -3 here means
    // that each object was readable but they do not belong together.
    return receivedModelFits(staged) ? 0 : -3;
}

bool sameIds(const ID &a, const ID &b) {
    // The order counts: 1, 2 and 2, 1 are different, as they are for the nodes of an element.
    if (a.Size() != b.Size())
        return false;
    for (int i = 0; i < a.Size(); i++)
        if (a(i) != b(i))
            return false;
    return true;
}

// The objects of a walk by database tag.
template <typename Iter> auto byDbTag(Iter &iter) {
    // The map points at the objects and does not own them, so it is good only while their domain
    // holds them.
    std::unordered_map<int, decltype(iter())> objects;
    while (auto *obj = iter())
        objects[obj->getDbTag()] = obj;
    return objects;
}

// Whether each object present is the one the saved model holds under its
// database tag, in all that the domain and the analysis index it by: its
// tag, a node's dofs and coordinates, an element's nodes and dofs, a
// constraint's nodes and dofs. Only damaged files make them differ where
// the change stamps and the database tags agree.
bool sameObjectsAs(Domain &present, Domain &saved) {
    // Objects are matched by database tag and not by position, and each loop stops at the first
    // difference. The numbers of objects are not compared here: recvSelf has already matched the
    // present objects against the same lists that the staged ones were made from.
    bool same = true;
    auto savedNodes = byDbTag(saved.getNodes());
    Node *node;
    NodeIter &nodes = present.getNodes();
    while (same && (node = nodes()) != nullptr) {
        // The subscript yields null for a database tag the saved model lacks, and the null test
        // below makes that a difference.
        Node *other = savedNodes[node->getDbTag()];
        same = other != nullptr && other->getTag() == node->getTag() &&
               other->getNumDOF() == node->getNumDOF() &&
               other->getCoords().Size() == node->getCoords().Size();
    }
    auto savedElements = byDbTag(saved.getElements());
    Element *element;
    ElementIter &elements = present.getElements();
    while (same && (element = elements()) != nullptr) {
        Element *other = savedElements[element->getDbTag()];
        same = other != nullptr && other->getTag() == element->getTag() &&
               other->getNumDOF() == element->getNumDOF() &&
               sameIds(other->getNodeTags(), element->getNodeTags());
    }
    auto savedSPs = byDbTag(saved.getSPs());
    SP_Constraint *sp;
    SP_ConstraintIter &sps = present.getSPs();
    while (same && (sp = sps()) != nullptr) {
        SP_Constraint *other = savedSPs[sp->getDbTag()];
        same = other != nullptr && other->getTag() == sp->getTag() &&
               other->getNodeTag() == sp->getNodeTag() &&
               other->getDOF_Number() == sp->getDOF_Number();
    }
    auto savedMPs = byDbTag(saved.getMPs());
    MP_Constraint *mp;
    MP_ConstraintIter &mps = present.getMPs();
    while (same && (mp = mps()) != nullptr) {
        MP_Constraint *other = savedMPs[mp->getDbTag()];
        same = other != nullptr && other->getTag() == mp->getTag() &&
               other->getNodeConstrained() == mp->getNodeConstrained() &&
               other->getNodeRetained() == mp->getNodeRetained() &&
               sameIds(other->getConstrainedDOF(), mp->getConstrainedDOF()) &&
               sameIds(other->getRetainedDOFs(), mp->getRetainedDOFs());
    }
    auto savedPatterns = byDbTag(saved.getLoadPatterns());
    LoadPattern *pattern;
    DomainPatternIter &patterns = present.getLoadPatterns();
    while (same && (pattern = patterns()) != nullptr) {
        LoadPattern *other = savedPatterns[pattern->getDbTag()];
        same = other != nullptr && other->getTag() == pattern->getTag();
    }
    return same;
}

} // namespace

int Domain::refreshInPlace(int cTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker,
                           const ID &nodePairs, const ID &elePairs, const ID &spPairs,
                           const ID &mpPairs, const ID &patternPairs) {
    // First the whole saved model is received and checked apart, so that a
    // restore that cannot finish fails before it has changed a thing.
    {
        Domain staged;
        // This reads every record once for the check; the loops below read the same records again
        // for the objects present, so the channel must be able to give them twice.
        int result = stageSavedModel(staged, cTag, theChannel, theBroker, nodePairs, elePairs,
                                     spPairs, mpPairs, patternPairs);
        if (result == 0 && !sameObjectsAs(*this, staged)) {
            *consoleStream << "Domain::recv - the saved model under this change stamp holds "
                              "other objects than the model: its files are damaged\n";
            result = -3;
        }
        // The staged objects were only needed for the comparison and are released whether or not
        // it succeeded; the present model has not been touched yet.
        staged.clearAll();
        if (result < 0)
            return result;
    }

    // From here on the present objects change. They receive in the order of the staged model,
    // nodes before the elements that read them. The negative results match those of sendSelf for
    // the same kinds.
    Node *theNode;
    NodeIter &theNodes = getNodes();
    while ((theNode = theNodes()) != nullptr) {
        if (theNode->recvSelf(cTag, theChannel, theBroker) < 0) {
            *consoleStream << "Domain::recv - node with tag " << theNode->getTag()
                           << " failed in recvSelf\n";
            return -7;
        }
    }
    // Each element joins its nodes again, as a rebuilt one does, so that
    // what it derives from them matches what it received.
    Element *theEle;
    ElementIter &theElements = getElements();
    while ((theEle = theElements()) != nullptr) {
        if (theEle->recvSelf(cTag, theChannel, theBroker) < 0) {
            *consoleStream << "Domain::recv - element with tag " << theEle->getTag()
                           << " failed in recvSelf\n";
            return -8;
        }
        // setDomain lets the element take up its nodes again and must come before update, which
        // works from them.
        theEle->setDomain(this);
        theEle->update();
    }
    SP_Constraint *theSP;
    SP_ConstraintIter &theSPs = getSPs();
    while ((theSP = theSPs()) != nullptr) {
        if (theSP->recvSelf(cTag, theChannel, theBroker) < 0) {
            *consoleStream << "Domain::recv - SP_Constraint with tag " << theSP->getTag()
                           << " failed in recvSelf\n";
            return -9;
        }
    }
    MP_Constraint *theMP;
    MP_ConstraintIter &theMPs = getMPs();
    while ((theMP = theMPs()) != nullptr) {
        if (theMP->recvSelf(cTag, theChannel, theBroker) < 0) {
            *consoleStream << "Domain::recv - MP_Constraint with tag " << theMP->getTag()
                           << " failed in recvSelf\n";
            return -10;
        }
    }
    LoadPattern *thePattern;
    DomainPatternIter &thePatterns = getLoadPatterns();
    while ((thePattern = thePatterns()) != nullptr) {
        if (thePattern->recvSelf(cTag, theChannel, theBroker) < 0) {
            *consoleStream << "Domain::recv - LoadPattern with tag" << thePattern->getTag()
                           << " failed in recvSelf";
            return -11;
        }
        // The pattern joins the domain again after receiving, so that what it has just received
        // belongs to this domain too.
        thePattern->setDomain(this);
    }
    // Damping comes last, as in stageSavedModel: the elements have their nodes by now and can form
    // the tangents it may need.
    return receiveDamping(*this, cTag, theChannel) ? 0 : -8;
}

int Domain::rebuildFrom(int cTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker,
                        const ID &nodePairs, const ID &elePairs, const ID &spPairs,
                        const ID &mpPairs, const ID &patternPairs) {
    // The saved model is built in a domain of its own first: only when every
    // object has been received and accepted is this domain emptied and
    // given them, so a restore that fails leaves the model as it was.
    Domain staged;
    int result = stageSavedModel(staged, cTag, theChannel, theBroker, nodePairs, elePairs, spPairs,
                                 mpPairs, patternPairs);
    if (result < 0) {
        // The objects received before the failure belong to the staged domain and are released
        // with it; this domain still holds its old model.
        staged.clearAll();
        return result;
    }

    // The recorders and regions the user defined stay: they name their
    // nodes and elements by tag and go on with the restored ones.
    clearModelObjects();
    // Objects are moved, not copied: each one leaves the staged domain and joins this one under
    // the same tag. The nodes go first, because addElement looks them up here; the staged elements
    // can still point at them meanwhile, as the node objects themselves live on.
    for (int tag : tagsOf(staged.getNodes()))
        addNode(staged.removeNode(tag));
    // addElement calls setDomain once more, which turns the element from the staged domain to this
    // one, and then updates it.
    for (int tag : tagsOf(staged.getElements()))
        addElement(staged.removeElement(tag));
    for (int tag : tagsOf(staged.getSPs()))
        addSP_Constraint(staged.removeSP_Constraint(tag));
    for (int tag : tagsOf(staged.getMPs()))
        addMP_Constraint(staged.removeMP_Constraint(tag));
    // With the patterns moved, the staged domain has given up all its components, so it can go out
    // of scope without being cleared.
    for (int tag : tagsOf(staged.getLoadPatterns()))
        addLoadPattern(staged.removeLoadPattern(tag));
    return 0;
}
