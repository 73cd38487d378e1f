/*
 * Keeps a set of nodes and a set of elements of a domain, together with four Rayleigh damping
 * factors that it passes on to them. The sets are built either from nodes, taking the elements
 * that lie wholly among them, or from elements, taking the nodes they touch. Both hold tags, not
 * pointers, so members are looked up in the domain whenever factors are applied, and the domain
 * has to be set first. When saved, a short header goes out on every send, while the lists and
 * factors are stored under the change stamp.
 */
#include "domain/MeshRegion.h"

#include <new>
#include <unordered_set>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

// lastSentStamp starts at -1, which differs from the change stamp of 0, so the first sendSelf
// writes the lists as well as the header.
MeshRegion::MeshRegion(int tag)
    : DomainItem(tag, classTags::region::MeshRegion), alphaM(0.0), betaK(0.0), betaK0(0.0),
      betaKc(0.0), theNodes(nullptr), theElements(nullptr), changeStamp(0), lastSentStamp(-1),
      nodeListDbTag(0), eleListDbTag(0) {}

MeshRegion::~MeshRegion() {
    deleteSets();
}

// The pointers are reset to null because the setters and recvSelf call this on a live region, and
// null is what the other methods read as "not set".
void MeshRegion::deleteSets() {
    delete theNodes;
    delete theElements;
    theNodes = nullptr;
    theElements = nullptr;
}

// Replaces both sets. The old ones are dropped before the domain is checked, so a failed call
// leaves the region without any.
int MeshRegion::setNodes(const ID &nodeTags) {
    deleteSets();
    Domain *theDomain = getDomain();
    if (theDomain == nullptr) {
        *consoleStream << "MeshRegion::setNodes() - no domain yet set\n";
        return -1;
    }
    int numNodes = nodeTags.Size();
    // Size 0 with room for numNodes: the entries are appended through operator[], so Size() counts
    // only the tags that were accepted.
    theNodes = new (std::nothrow) ID(0, numNodes);
    theElements = new (std::nothrow) ID(0, numNodes);
    if (theNodes == nullptr || theElements == nullptr) {
        *consoleStream << "MeshRegion::setNodes() - ran out of memory\n";
        deleteSets();
        return -1;
    }

    // Membership is kept in a hash set beside the ID so that large regions do
    // not cost a scan of the set for every node of every element.
    std::unordered_set<int> inRegion;
    int count = 0;
    for (int i = 0; i < numNodes; i++) {
        int nodeTag = nodeTags(i);
        // Tags unknown to the domain and repeated tags are skipped without a message. If the
        // domain has no node 9, the input 4, 4, 9 leaves just 4.
        if (theDomain->getNode(nodeTag) != nullptr && inRegion.insert(nodeTag).second)
            (*theNodes)[count++] = nodeTag;
    }

    count = 0;
    Element *theEle;
    ElementIter &theEles = theDomain->getElements();
    while ((theEle = theEles()) != nullptr) {
        // An element belongs only if all its nodes do. With nodes 1 to 4 in the region, an element
        // on 3 and 4 is taken and one on 4 and 5 is not. The scan stops at the first node outside.
        const ID &eleNodes = theEle->getNodeTags();
        bool allIn = true;
        for (int i = 0; i < eleNodes.Size() && allIn; i++)
            allIn = inRegion.count(eleNodes(i)) != 0;
        if (allIn)
            (*theElements)[count++] = theEle->getTag();
    }
    return 0;
}

// Works the other way round from setNodes: the elements are given and their nodes follow. Other
// elements that happen to lie among those nodes are not added.
int MeshRegion::setElements(const ID &eleTags) {
    deleteSets();
    int numEle = eleTags.Size();
    theNodes = new (std::nothrow) ID(0, numEle);
    theElements = new (std::nothrow) ID(0, numEle);
    if (theNodes == nullptr || theElements == nullptr) {
        *consoleStream << "MeshRegion::setElements() - ran out of memory\n";
        deleteSets();
        return -1;
    }
    Domain *theDomain = getDomain();
    if (theDomain == nullptr) {
        *consoleStream << "MeshRegion::setElements() - no domain yet set\n";
        return -1;
    }

    std::unordered_set<int> elementsIn;
    std::unordered_set<int> nodesIn;
    int numElements = 0;
    int numNodes = 0;
    for (int i = 0; i < numEle; i++) {
        int eleTag = eleTags(i);
        Element *theEle = theDomain->getElement(eleTag);
        if (theEle == nullptr)
            continue;
        if (elementsIn.insert(eleTag).second)
            (*theElements)[numElements++] = eleTag;
        // Neighbouring elements share nodes, so the hash set keeps each tag once: elements on
        // nodes 1, 2 and 2, 3 give 1, 2, 3, in the order first met.
        const ID &eleNodes = theEle->getNodeTags();
        for (int j = 0; j < eleNodes.Size(); j++)
            if (nodesIn.insert(eleNodes(j)).second)
                (*theNodes)[numNodes++] = eleNodes(j);
    }
    return 0;
}

// The region keeps ownership of the returned set, and the next call that rebuilds the sets deletes
// it. Callers must be ready for null.
const ID *MeshRegion::getNodes() {
    if (theNodes == nullptr)
        *consoleStream << "FATAL::MeshRegion::getNodes(void) - no nodes yet set\n";
    return theNodes;
}

const ID *MeshRegion::getElements() {
    if (theElements == nullptr)
        *consoleStream << "FATAL::MeshRegion::getElements(void) - no elements yet set\n";
    return theElements;
}

// The factors are stored before the domain is checked, so they are kept even when the call returns
// -1 and nothing could be applied.
int MeshRegion::setRayleighDampingFactors(double newAlphaM, double newBetaK, double newBetaK0,
                                          double newBetaKc) {
    alphaM = newAlphaM;
    betaK = newBetaK;
    betaK0 = newBetaK0;
    betaKc = newBetaKc;

    Domain *theDomain = getDomain();
    if (theDomain == nullptr) {
        *consoleStream << "MeshRegion::setRayleighDampingFactors() - no domain yet set\n";
        return -1;
    }
    if (theElements != nullptr) {
        for (int i = 0; i < theElements->Size(); i++) {
            Element *theEle = theDomain->getElement((*theElements)(i));
            // A tag may no longer be found in the domain; such members are passed over.
            if (theEle != nullptr)
                theEle->setRayleighDampingFactors(alphaM, betaK, betaK0, betaKc);
        }
    }
    if (theNodes != nullptr) {
        for (int i = 0; i < theNodes->Size(); i++) {
            Node *theNode = theDomain->getNode((*theNodes)(i));
            // Nodes take only the mass-proportional factor; the stiffness factors go to the
            // elements alone.
            if (theNode != nullptr)
                theNode->setRayleighDampingFactor(alphaM);
        }
    }
    return 0;
}

void MeshRegion::Print(MessageStream &s, int) {
    s << "Region: " << getTag() << "\n";
    if (theElements != nullptr)
        s << "Elements: " << *theElements;
    if (theNodes != nullptr)
        s << "Nodes: " << *theNodes;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0)
        s << "rayleigh damping factors:: alphaM: " << alphaM << " betaK: " << betaK
          << " betaK0: " << betaK0 << "\n";
}

int MeshRegion::sendSelf(int commitTag, ObjectChannel &channel) {
    // Both tags are drawn together, so testing one of them is enough.
    if (nodeListDbTag == 0) {
        nodeListDbTag = channel.newDbTag();
        eleListDbTag = channel.newDbTag();
    }
    ID data(6);
    // The stamp travels in the header because the lists are filed under it and not under
    // commitTag. A header saved at commit 5 with stamp 2 leads the reader to the lists stored at
    // 2.
    data(0) = changeStamp;
    data(1) = getTag();
    data(2) = theElements != nullptr ? theElements->Size() : 0;
    data(3) = theNodes != nullptr ? theNodes->Size() : 0;
    data(4) = nodeListDbTag;
    data(5) = eleListDbTag;
    if (channel.sendID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "MeshRegion::sendSelf - channel failed to send the initial ID\n";
        return -1;
    }
    if (lastSentStamp == changeStamp)
        return 0;

    if (theNodes != nullptr && theNodes->Size() != 0 &&
        channel.sendID(nodeListDbTag, changeStamp, *theNodes) < 0) {
        *consoleStream << "MeshRegion::sendSelf - channel failed to send the nodes\n";
        return -1;
    }
    if (theElements != nullptr && theElements->Size() != 0 &&
        channel.sendID(eleListDbTag, changeStamp, *theElements) < 0) {
        *consoleStream << "MeshRegion::sendSelf - channel failed to send the elements\n";
        return -1;
    }
    Vector factors(4);
    factors(0) = alphaM;
    factors(1) = betaK;
    factors(2) = betaK0;
    factors(3) = betaKc;
    // The factors share the element list's tag and stamp; one is a Vector and the other an ID.
    if (channel.sendVector(eleListDbTag, changeStamp, factors) < 0) {
        *consoleStream << "MeshRegion::sendSelf - channel failed to send the damping factors\n";
        return -1;
    }
    // Recorded only once everything has gone out, so after a failure the next call sends the lists
    // again.
    lastSentStamp = changeStamp;
    return 0;
}

int MeshRegion::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    ID data(6);
    if (channel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "MeshRegion::recvSelf - channel failed to recv the initial ID\n";
        return -1;
    }
    // An equal stamp means the lists and factors already held are the ones the header refers to,
    // so nothing more is read.
    if (data(0) != changeStamp) {
        // Checked before any member changes. Entry 2 counts elements and goes with tag entry 5;
        // entry 3 counts nodes and goes with tag entry 4.
        if (data(2) < 0 || data(3) < 0 ||
            (data(2) != 0 && !channel.holdsID(data(5), data(0), data(2))) ||
            (data(3) != 0 && !channel.holdsID(data(4), data(0), data(3)))) {
            *consoleStream << "MeshRegion::recvSelf - the saved region is damaged\n";
            return -1;
        }
        changeStamp = data(0);
        setTag(data(1));
        nodeListDbTag = data(4);
        eleListDbTag = data(5);
        deleteSets();
        int numEle = data(2);
        int numNodes = data(3);
        // An empty list was never sent, so its pointer stays null and no read is tried for it.
        if (numEle != 0)
            theElements = new ID(numEle);
        if (numNodes != 0)
            theNodes = new ID(numNodes);
        if (theNodes != nullptr && channel.recvID(nodeListDbTag, changeStamp, *theNodes) < 0) {
            *consoleStream << "MeshRegion::sendSelf - channel failed to recv the nodes\n";
            return -1;
        }
        if (theElements != nullptr && channel.recvID(eleListDbTag, changeStamp, *theElements) < 0) {
            *consoleStream << "MeshRegion::sendSelf - channel failed to recv the elements\n";
            return -1;
        }
        Vector factors(4);
        if (channel.recvVector(eleListDbTag, changeStamp, factors) < 0) {
            *consoleStream << "MeshRegion::recvSelf - channel failed to recv the damping "
                              "factors\n";
            return -1;
        }
        alphaM = factors(0);
        betaK = factors(1);
        betaK0 = factors(2);
        betaKc = factors(3);
    }
    // Runs even when the stamp matched, so that the domain's present elements and nodes get the
    // factors. Its result is not passed on: without a domain the factors are just kept and 0 is
    // returned.
    setRayleighDampingFactors(alphaM, betaK, betaK0, betaKc);
    return 0;
}
