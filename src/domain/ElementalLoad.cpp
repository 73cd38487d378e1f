/*
 * Keeps the tags of the elements a load acts on and passes the load to those elements when it is
 * applied. setDomain turns the tag list into target entries, and applyLoad walks these, so a load
 * without a domain does nothing. removeElement overwrites a tag with -1 and drops its target, so
 * the tag list keeps its length while the targets shrink. Receiving replaces the tags and empties
 * the targets, so setDomain has to run again before the load acts on anything.
 */
#include "domain/ElementalLoad.h"

#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "persistence/ObjectChannel.h"

ElementalLoad::ElementalLoad(int tag, int classTag, const ID &theElementTags)
    : AppliedLoad(tag, classTag), elementTags(new ID(theElementTags)),
      numElements(theElementTags.Size()) {}

ElementalLoad::ElementalLoad(int classTag)
    : AppliedLoad(0, classTag), elementTags(nullptr), numElements(0) {}

ElementalLoad::~ElementalLoad() {
    delete elementTags;
}

void ElementalLoad::setDomain(Domain *theDomain) {
    DomainItem::setDomain(theDomain);
    if (theDomain == nullptr || elementTags == nullptr)
        return;
    // Starting from an empty list keeps a second call from doubling the targets.
    elements.clear();
    for (int i = 0; i < elementTags->Size(); i++) {
        int tag = (*elementTags)(i);
        if (tag == -1)
            continue; // taken out by removeElement
        bool found = theDomain->getElement(tag) != nullptr;
        if (!found)
            *consoleStream << "WARNING - ElementalLoad::setDomain - ele with tag " << tag
                           << " does not exist in the domain\n";
        // A missing element still gets an entry and is counted. Tags 4, -1, 9 with no element 9
        // give two entries, and applyLoad skips the second.
        elements.push_back({tag, found});
    }
    numElements = static_cast<int>(elements.size());
}

void ElementalLoad::applyLoad(double loadFactor) {
    Domain *theDomain = getDomain();
    if (theDomain == nullptr)
        return;
    // The count is set from the tag list before any targets exist, so the smaller of the two
    // bounds the loop.
    int count = numElements < static_cast<int>(elements.size()) ? numElements
                                                                : static_cast<int>(elements.size());
    for (int i = 0; i < count; i++) {
        if (!elements[i].found)
            continue;
        Element *theElement = theDomain->getElement(elements[i].tag);
        if (theElement != nullptr)
            theElement->addLoad(this, loadFactor);
    }
}

const ID &ElementalLoad::getElementTags() {
    static const ID noTags;
    return elementTags != nullptr ? *elementTags : noTags;
}

int ElementalLoad::removeElement(int tag) {
    if (elementTags == nullptr)
        return numElements;
    int location = elementTags->getLocation(tag);
    if (location < 0)
        return numElements;
    (*elementTags)(location) = -1;
    for (std::size_t i = 0; i < elements.size(); i++) {
        if (elements[i].tag == tag) {
            elements.erase(elements.begin() + static_cast<long>(i));
            break;
        }
    }
    // Reached only when the tag was found, so removing the same element twice lowers the count
    // once.
    numElements--;
    return numElements;
}

int ElementalLoad::getNumElementTags() const {
    return elementTags != nullptr ? elementTags->Size() : 0;
}

int ElementalLoad::sendElementTags(int commitTag, ObjectChannel &channel, const char *className) {
    static const ID noTags;
    int res = channel.sendID(getDbTag(), commitTag, elementTags ? *elementTags : noTags);
    if (res < 0) {
        *consoleStream << className << "::sendSelf - failed to send element tags\n";
        return res;
    }
    return 0;
}

int ElementalLoad::recvElementTags(int commitTag, ObjectChannel &channel, int numTags,
                                   const char *className) {
    // A damaged count finds no list of its size.
    if (numTags < 0 || !channel.holdsID(getDbTag(), commitTag, numTags)) {
        *consoleStream << className << "::recvSelf - the saved element tags are damaged\n";
        return -3;
    }
    if (elementTags == nullptr || elementTags->Size() != numTags) {
        delete elementTags;
        elementTags = numTags >= 0 ? new ID(numTags) : nullptr;
        if (elementTags == nullptr) {
            *consoleStream << className << "::sendSelf - failed to create an ID\n";
            return -3;
        }
    }
    int res = channel.recvID(getDbTag(), commitTag, *elementTags);
    if (res < 0) {
        *consoleStream << className << "::sendSelf - failed to send element tags\n";
        return res;
    }
    // Counts every received entry, also those already set to -1; setDomain recounts without them.
    numElements = numTags;
    elements.clear();
    return 0;
}
