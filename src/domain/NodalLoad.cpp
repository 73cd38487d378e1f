/*
 * Adds a stored force vector to the unbalanced load of one node, which is looked up by tag through
 * the domain. The parameter methods form a chain: setParameter turns a word into a component
 * number, updateParameter writes a value at that component, and activateParameter picks the
 * component that applyLoadSensitivity differentiates by. The vector is the object's own copy, and
 * a blank object has none until recvSelf makes it.
 */
#include "domain/NodalLoad.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

NodalLoad::NodalLoad(int tag, int node, const Vector &theLoad, bool constant)
    : AppliedLoad(tag, classTags::nodalLoad::NodalLoad), nodeTag(node), loadedNode(nullptr),
      load(nullptr), isLoadConstant(constant), parameterID(0) {
    load = new (std::nothrow) Vector(theLoad);
    if (load == nullptr) {
        *consoleStream << "FATAL NodalLoad::NodalLoad(int node, const Vector &theLoad) -"
                       << " ran out of memory for load on Node " << node << "\n";
        std::exit(-1);
    }
}

NodalLoad::NodalLoad(int classTag)
    : AppliedLoad(0, classTag), nodeTag(0), loadedNode(nullptr), load(nullptr),
      isLoadConstant(false), parameterID(0) {}

NodalLoad::~NodalLoad() {
    delete load;
}

void NodalLoad::setDomain(Domain *newDomain) {
    // A load taken out of its pattern keeps its domain.
    if (newDomain == nullptr)
        return;
    DomainItem::setDomain(newDomain);
}

int NodalLoad::getNodeTag() const {
    return nodeTag;
}

void NodalLoad::applyLoad(double loadFactor) {
    // The node is found again at every application: a node removed from the
    // domain (and deleted) since the last one must not be loaded through an
    // old pointer. The lookup is a hash access.
    Domain *theDomain = getDomain();
    loadedNode = theDomain != nullptr ? theDomain->getNode(nodeTag) : nullptr;
    if (loadedNode == nullptr) {
        *consoleStream << "WARNING NodalLoad::applyLoad() - No associated Node node "
                       << " for NodalLoad ";
        Print(*consoleStream, 0);
        return;
    }
    if (load == nullptr)
        return;
    // The node refuses a vector whose length differs from its dof count. This method returns
    // nothing, so the failure is passed on through the domain.
    if (loadedNode->addunbalLoad(*load, isLoadConstant ? 1.0 : loadFactor) < 0)
        theDomain->noteLoadNotApplied();
}

int NodalLoad::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    // Whole words are compared, so only "1", "2" and "3" match, not "12" or "01". The component
    // number is also the parameter ID: "2" gives 2, which updateParameter stores at index 1.
    for (int component = 1; component <= 3; component++) {
        const char word[2] = {static_cast<char>('0' + component), '\0'};
        if (std::strcmp(argv[0], word) == 0) {
            info.kind = Information::DoubleKind;
            return component;
        }
    }
    return -1;
}

// The new value counts from the next applyLoad on; what was already added to the node stays there.
int NodalLoad::updateParameter(int pparameterID, Information &info) {
    if (pparameterID < 1 || pparameterID > 3)
        return -1;
    // A load on a node with fewer dofs has no such component.
    if (load == nullptr || pparameterID > load->Size())
        return -1;
    (*load)(pparameterID - 1) = info.doubleValue;
    return 0;
}

// No range check is made here. applyLoadSensitivity treats an ID outside 1 to the load's size as
// no active parameter.
int NodalLoad::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

// The product rule for factor times load. With load (10, 0), parameter 1 active, factor 2 and
// factor sensitivity 0.5, the node receives (2, 0) and then (5, 0).
void NodalLoad::applyLoadSensitivity(double loadFactor, double factorSensitivity) {
    Domain *theDomain = getDomain();
    loadedNode = theDomain != nullptr ? theDomain->getNode(nodeTag) : nullptr;
    if (loadedNode == nullptr || load == nullptr)
        return;
    int n = load->Size();
    if (parameterID >= 1 && parameterID <= n) {
        // One scratch vector for every load: no allocation per call once a
        // load of this size has been seen.
        static Vector unit;
        if (unit.Size() != n)
            unit = Vector(n);
        // The scratch still holds the entry of the previous call, which may sit at another
        // component.
        unit.Zero();
        unit(parameterID - 1) = appliedFactor(loadFactor);
        loadedNode->addunbalLoad(unit, 1.0);
    }
    // A constant load does not follow the pattern's factor, so the factor's derivative adds
    // nothing to it.
    if (!isLoadConstant && factorSensitivity != 0.0)
        loadedNode->addunbalLoad(*load, factorSensitivity);
}

// The single entry is the number of the active parameter, not a derivative. The vector is shared
// by all nodal loads, so the next call overwrites it.
const Vector &NodalLoad::getLoadSensitivity(int) {
    static Vector sensitivity(1);
    sensitivity(0) = parameterID;
    return sensitivity;
}

void NodalLoad::Print(MessageStream &s, int) {
    s << "Nodal Load: " << nodeTag;
    if (load != nullptr)
        s << " load : " << *load;
}

int NodalLoad::sendSelf(int commitTag, ObjectChannel &channel) {
    int dataTag = getDbTag();
    // Entry 2 gives the receiver the length of the vector to expect, with 0 for no vector at all.
    ID data(5);
    data(0) = getTag();
    data(1) = nodeTag;
    data(2) = load != nullptr ? load->Size() : 0;
    data(3) = isLoadConstant ? 1 : 0;
    data(4) = getLoadPatternTag();
    int res = channel.sendID(dataTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "NodalLoad::sendSelf - failed to send data\n";
        return res;
    }
    if (load != nullptr) {
        res = channel.sendVector(dataTag, commitTag, *load);
        if (res < 0) {
            *consoleStream << "NodalLoad::sendSelf - failed to Load data\n";
            return res;
        }
    }
    return 0;
}

int NodalLoad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int dataTag = getDbTag();
    ID data(5);
    int res = channel.recvID(dataTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "NodalLoad::recvSelf() - failed to recv data\n";
        return res;
    }
    int size = data(2);
    // Checked before any member changes, so a refused record leaves this load as it was.
    if (size < 0 || (size != 0 && !channel.holdsVector(dataTag, commitTag, size))) {
        *consoleStream << "NodalLoad::recvSelf() - the saved load " << data(0) << " is damaged\n";
        return -1;
    }
    setTag(data(0));
    nodeTag = data(1);
    isLoadConstant = data(3) != 0;
    setLoadPatternTag(data(4));
    // The cached pointer belongs to the former node tag; applyLoad looks the new one up.
    loadedNode = nullptr;
    if (size != 0) {
        delete load;
        load = new Vector(size);
        res = channel.recvVector(dataTag, commitTag, *load);
        if (res < 0) {
            *consoleStream << "NodalLoad::recvSelf() - failed to recv load\n";
            return res;
        }
    }
    return 0;
}
