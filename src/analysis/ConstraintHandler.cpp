/*
 * Stores the three links a concrete handler works through and hands them back to it as pointers.
 * They start null, setLinks() sets them together, and linksSet() lets a handle() implementation
 * stop early when that call was left out.
 */
#include "analysis/ConstraintHandler.h"

#include "core/MessageStream.h"

ConstraintHandler::ConstraintHandler(int classTag)
    : TransmittableObject(classTag), theDomain(nullptr), theAnalysisModel(nullptr),
      theIntegrator(nullptr) {}

ConstraintHandler::~ConstraintHandler() = default;

// Only the addresses are kept and nothing here deletes them, so the three objects must outlive
// their use by the handler.
void ConstraintHandler::setLinks(Domain &domain, AnalysisModel &model, Integrator &integrator) {
    theDomain = &domain;
    theAnalysisModel = &model;
    theIntegrator = &integrator;
}

bool ConstraintHandler::linksSet(const char *handlerName) const {
    if (theDomain != nullptr && theAnalysisModel != nullptr && theIntegrator != nullptr)
        return true;
    *consoleStream << "WARNING " << handlerName << "::handle() - "
                   << " setLinks() has not been called\n";
    return false;
}

Domain *ConstraintHandler::getDomainPtr() const {
    return theDomain;
}

AnalysisModel *ConstraintHandler::getAnalysisModelPtr() const {
    return theAnalysisModel;
}

Integrator *ConstraintHandler::getIntegratorPtr() const {
    return theIntegrator;
}
