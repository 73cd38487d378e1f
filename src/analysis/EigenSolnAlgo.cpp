/*
 * Keeps the links that eigen algorithms work through and carries solved eigenpairs from the eigen
 * system to the model. storeModes makes two passes, first checking all the pairs and only then
 * storing them, so a bad last mode does not leave the earlier ones stored. It needs setLinks to
 * have been called and the system to be solved for at least numModes modes.
 */
#include "analysis/EigenSolnAlgo.h"

#include "analysis/AnalysisModel.h"
#include <cmath>

#include "core/MessageStream.h"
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

bool EigenSolnAlgo::storeModes(int numModes, const char *who) {
    // A value that is not a number must not reach the nodes and the Domain
    // as if it were a mode.
    Vector eigenvalues(numModes);
    for (int mode = 1; mode <= numModes; mode++) {
        // Modes count from 1 and vector entries from 0, so mode 3 goes to entry 2.
        eigenvalues(mode - 1) = theSOE->getEigenvalue(mode);
        const Vector &shape = theSOE->getEigenvector(mode);
        bool finite = std::isfinite(eigenvalues(mode - 1));
        // Having finite in the condition ends the scan at the first bad entry and skips it when
        // the eigenvalue is already bad.
        for (int i = 0; finite && i < shape.Size(); i++)
            finite = std::isfinite(shape(i));
        if (!finite) {
            *consoleStream << "WARNING " << who << " - mode " << mode
                           << " is not finite: its eigenvalue is " << eigenvalues(mode - 1) << "\n";
            return false;
        }
    }
    theModel->setNumEigenvectors(numModes);
    for (int mode = 1; mode <= numModes; mode++)
        theModel->setEigenvector(mode, theSOE->getEigenvector(mode));
    theModel->setEigenvalues(eigenvalues);
    return true;
}
