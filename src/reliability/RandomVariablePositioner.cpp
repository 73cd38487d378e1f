/*
 * Carries the value of a random variable into a parameter of a model object. The constructor has
 * the object translate the words into an identifier, which update and activate then pass back to
 * it, so the words are interpreted once. theInfo is the shared carrier: it holds the variable's
 * number during identification and the new value in each update.
 */
#include "reliability/RandomVariablePositioner.h"

#include "core/MessageStream.h"
#include "domain/DomainItem.h"

namespace {
const int randomVariablePositionerClassTag = 0;
}

RandomVariablePositioner::RandomVariablePositioner(int tag, int passedRvNumber,
                                                   DomainItem *passedObject, const char **argv,
                                                   int argc)
    : ReliabilityItem(tag, randomVariablePositionerClassTag), rvNumber(passedRvNumber),
      object(passedObject), words(argv, argv + (argc > 0 ? argc : 0)) {
    theInfo.intValue = rvNumber;
    if (object != nullptr) {
        // The object reads the words in place; the copy keeps them alive.
        std::vector<const char *> pointers;
        for (const std::string &word : words)
            pointers.push_back(word.c_str());
        // A negative answer means the words were not recognised and leads to the message below.
        parameterID =
            object->setParameter(pointers.data(), static_cast<int>(pointers.size()), theInfo);
    }
    if (object == nullptr || parameterID < 0) {
        *consoleStream << "RandomVariablePositioner::RandomVariablePositioner " << tag
                       << " -- unable to set parameter"
                       << "\n";
    }
}

void RandomVariablePositioner::Print(MessageStream & /*s*/, int /*flag*/) {}

int RandomVariablePositioner::setRvNumber(int newRvNumber) {
    rvNumber = newRvNumber;
    return 0;
}

int RandomVariablePositioner::update(double value) {
    theInfo.doubleValue = value;
    if (!isPositioned())
        return -1;
    return object->updateParameter(parameterID, theInfo);
}

int RandomVariablePositioner::activate(bool active) {
    if (object == nullptr)
        return 0;
    // Identifier 0 names no parameter, so passing it asks the object to have none active.
    object->activateParameter(active ? parameterID : 0);
    return 0;
}
