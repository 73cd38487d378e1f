/*
 * Asks a model object once, at construction, for the identifier behind a list of words, then uses
 * that identifier to write values and to switch the parameter on or off. Both later calls look the
 * object up again by its tag before touching it, which works only once setLocation() has named the
 * Domain. The object is borrowed and is not deleted here.
 */
#include "reliability/ParameterPositioner.h"

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/DomainItem.h"
#include "domain/Element.h"
#include "domain/LoadPattern.h"
#include "domain/Node.h"
#include "reliability/PositionedParameter.h"

namespace {
const int parameterPositionerClassTag = 0;
}

ParameterPositioner::ParameterPositioner(int tag, DomainItem *passedObject, const char **argv,
                                         int argc)
    : ReliabilityItem(tag, parameterPositionerClassTag), object(passedObject),
      words(argv, argv + (argc > 0 ? argc : 0)) {
    if (object != nullptr) {
        // The pointers refer into the strings of words, so they serve this one call and end with
        // the block.
        std::vector<const char *> pointers;
        for (const std::string &word : words)
            pointers.push_back(word.c_str());
        parameterID =
            object->setParameter(pointers.data(), static_cast<int>(pointers.size()), theInfo);
    }
    if (object == nullptr || parameterID < 0) {
        *consoleStream << "ParameterPositioner::ParameterPositioner " << tag
                       << " -- unable to set parameter"
                       << "\n";
    }
}

void ParameterPositioner::Print(MessageStream & /*s*/, int /*flag*/) {}

int ParameterPositioner::update(double value) {
    theInfo.doubleValue = value;
    if (!isPositioned())
        return -1;
    DomainItem *present = presentObject();
    if (present == nullptr)
        return -1;
    return updatePositionedParameter(*present, parameterID, theInfo);
}

DomainItem *ParameterPositioner::presentObject() {
    // Without a setLocation() call there is no Domain to ask, and the stored pointer is returned
    // unchecked.
    if (theDomain == nullptr)
        return object;
    DomainItem *present = nullptr;
    const char *kind = "element";
    if (objectKind == element) {
        present = theDomain->getElement(objectTag);
    } else if (objectKind == loadPattern) {
        present = theDomain->getLoadPattern(objectTag);
        kind = "load pattern";
    } else {
        present = theDomain->getNode(objectTag);
        kind = "node";
    }
    // Only the addresses are compared; object is not dereferenced, since it may already be
    // deleted. Another object now standing under the same tag fails the test too.
    if (present != object) {
        *consoleStream << "ParameterPositioner " << getTag() << ": the " << kind << " " << objectTag
                       << " it positions is no longer in the model."
                       << "\n";
        return nullptr;
    }
    return object;
}

void ParameterPositioner::setLocation(Domain *passedDomain, ObjectKind kind, int passedObjectTag) {
    theDomain = passedDomain;
    objectKind = kind;
    objectTag = passedObjectTag;
}

// A positioner that identified nothing has nothing to activate; one whose
// object left the Domain must not reach it (the object is gone): -1.
int ParameterPositioner::activate(bool active) {
    if (!isPositioned())
        return 0;
    DomainItem *present = presentObject();
    if (present == nullptr)
        return -1;
    // Zero switches the parameter off; it cannot clash with an identifier in use, as
    // isPositioned() admits only positive ones.
    present->activateParameter(active ? parameterID : 0);
    return 0;
}
