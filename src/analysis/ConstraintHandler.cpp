#include "analysis/ConstraintHandler.h"

ConstraintHandler::ConstraintHandler(int classTag)
    : TransmittableObject(classTag), theDomain(nullptr), theAnalysisModel(nullptr),
      theIntegrator(nullptr) {}

ConstraintHandler::~ConstraintHandler() = default;

void ConstraintHandler::setLinks(Domain &domain, AnalysisModel &model, Integrator &integrator) {
    theDomain = &domain;
    theAnalysisModel = &model;
    theIntegrator = &integrator;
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
