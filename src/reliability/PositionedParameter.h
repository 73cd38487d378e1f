#ifndef TARVELIN_RELIABILITY_POSITIONEDPARAMETER_H
#define TARVELIN_RELIABILITY_POSITIONEDPARAMETER_H

#include "core/MessageStream.h"
#include "domain/DomainItem.h"
#include "domain/Element.h"

// Gives a positioned object a new parameter value. An element's sections
// and materials keep the tangent of their last state determination, so the
// element determines its state again at its present displacements: a step
// that starts from the old tangent (a Linear algorithm takes only that one)
// would otherwise solve with the old parameter and return a wrong response
// as a converged one.
inline int updatePositionedParameter(DomainItem &object, int parameterID, Information &info) {
    const int result = object.updateParameter(parameterID, info);
    if (result < 0)
        return result;
    if (Element *element = dynamic_cast<Element *>(&object)) {
        if (element->update() < 0) {
            *consoleStream << "element " << element->getTag()
                           << " could not determine its state with the new parameter value.\n";
            return -1;
        }
    }
    return result;
}

#endif
