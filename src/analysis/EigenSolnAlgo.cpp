#include "analysis/EigenSolnAlgo.h"

#include "analysis/AnalysisModel.h"
#include "core/Vector.h"
#include "equations/EigenSOE.h"

EigenSolnAlgo::EigenSolnAlgo(int classTag)
    : SolutionAlgorithm(classTag), theModel(nullptr), theIntegrator(nullptr), theSOE(nullptr) {}

EigenSolnAlgo::~EigenSolnAlgo() = default;

void EigenSolnAlgo::setLinks(AnalysisModel &model, EigenIntegrator &integrator, EigenSOE &soe) {
    theModel = &model;
    theIntegrator = &integrator;
    theSOE = &soe;
}

AnalysisModel *EigenSolnAlgo::getAnalysisModel() const {
    return theModel;
}

EigenIntegrator *EigenSolnAlgo::getEigenIntegrator() const {
    return theIntegrator;
}

EigenSOE *EigenSolnAlgo::getEigenSOE() const {
    return theSOE;
}

void EigenSolnAlgo::storeModes(int numModes) {
    theModel->setNumEigenvectors(numModes);
    Vector eigenvalues(numModes);
    for (int mode = 1; mode <= numModes; mode++) {
        eigenvalues(mode - 1) = theSOE->getEigenvalue(mode);
        theModel->setEigenvector(mode, theSOE->getEigenvector(mode));
    }
    theModel->setEigenvalues(eigenvalues);
}
