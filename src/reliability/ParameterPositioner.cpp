#include "reliability/ParameterPositioner.h"

#include "core/MessageStream.h"
#include "domain/DomainItem.h"

namespace {
const int parameterPositionerClassTag = 0;
}

ParameterPositioner::ParameterPositioner(int tag, DomainItem *passedObject, const char **argv,
                                         int argc)
    : ReliabilityItem(tag, parameterPositionerClassTag), object(passedObject),
      words(argv, argv + (argc > 0 ? argc : 0)) {
    if (object != nullptr) {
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
    return object->updateParameter(parameterID, theInfo);
}

int ParameterPositioner::activate(bool active) {
    if (object == nullptr)
        return 0;
    object->activateParameter(active ? parameterID : 0);
    return 0;
}
