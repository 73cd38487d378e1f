#include "analysis/EquiSolnAlgo.h"

#include "analysis/ConvergenceTest.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "output/FEM_ObjectBroker.h"
#include "output/ObjectChannel.h"

EquiSolnAlgo::EquiSolnAlgo(int classTag)
    : SolutionAlgorithm(classTag), theModel(nullptr), theIntegrator(nullptr), theSystem(nullptr) {}

EquiSolnAlgo::~EquiSolnAlgo() = default;

ConvergenceTest *EquiSolnAlgo::getTest() {
    return nullptr;
}

void EquiSolnAlgo::setLinks(AnalysisModel &model, IncrementalIntegrator &integrator,
                            LinearSOE &system) {
    theModel = &model;
    theIntegrator = &integrator;
    theSystem = &system;
}

AnalysisModel *EquiSolnAlgo::getModel() const {
    return theModel;
}

IncrementalIntegrator *EquiSolnAlgo::getIntegrator() const {
    return theIntegrator;
}

LinearSOE *EquiSolnAlgo::getSystem() const {
    return theSystem;
}

int EquiSolnAlgo::sendWithTest(ConvergenceTest *theTest, ID &data, int commitTag,
                               ObjectChannel &theChannel, const char *className) {
    if (theTest == nullptr) {
        *consoleStream << className << "::sendSelf() - failed to send CTest object\n";
        return -1;
    }
    if (theTest->getDbTag() == 0)
        theTest->setDbTag(theChannel.newDbTag());
    data(0) = theTest->getClassTag();
    data(1) = theTest->getDbTag();
    int result = theChannel.sendID(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << className << "::sendSelf() - failed to send ID\n";
        return result;
    }
    result = theTest->sendSelf(commitTag, theChannel);
    if (result < 0) {
        *consoleStream << className << "::sendSelf() - failed to send CTest object\n";
        return result;
    }
    return 0;
}

int EquiSolnAlgo::recvWithTest(ConvergenceTest *&theTest, ID &data, int commitTag,
                               ObjectChannel &theChannel, FEM_ObjectBroker &theBroker,
                               const char *className) {
    int result = theChannel.recvID(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << className << "::recvSelf() - failed to receive ID\n";
        return result;
    }
    ConvergenceTest *received = theBroker.getNewConvergenceTest(data(0));
    if (received == nullptr) {
        *consoleStream << className << "::recvSelf() - failed to recv CTest object\n";
        return -1;
    }
    received->setDbTag(data(1));
    result = received->recvSelf(commitTag, theChannel, theBroker);
    if (result < 0) {
        *consoleStream << className << "::recvSelf() - failed to recv CTest object\n";
        delete received;
        return result;
    }
    // A test held before is the command layer's; it is not deleted here.
    theTest = received;
    return 0;
}
