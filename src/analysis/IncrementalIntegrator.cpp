/*
 * Fills a LinearSOE from an AnalysisModel: formTangent adds the elements' matrices to A,
 * formUnbalance adds the element and then the nodal forces to B, and getLastResponse reads the
 * solved values back by equation number. Each element and group is handed this integrator, so the
 * derived class decides what it contributes. Both links must be set before any forming call. A
 * record of what the present matrix was made from lets formTangent skip an assembly that would
 * give the same result; a snapshot is taken before the assembly and becomes the record only if the
 * assembly succeeds with constant matrices.
 */
#include "analysis/IncrementalIntegrator.h"

#include <cstring>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "equations/LinearSOE.h"

IncrementalIntegrator::IncrementalIntegrator(int classTag)
    : Integrator(classTag), statusFlag(0), theSOE(nullptr), theAnalysisModel(nullptr) {}

IncrementalIntegrator::~IncrementalIntegrator() = default;

void IncrementalIntegrator::setLinks(AnalysisModel &theModel, LinearSOE &theLinSOE) {
    theAnalysisModel = &theModel;
    theSOE = &theLinSOE;
    // Relinking voids the record even when the same system is passed again, so the next
    // formTangent assembles.
    assembledKnown = false;
    pendingKnown = false;
}

// Copying the doubles into arrays keeps the padding around the bool out of the byte comparison.
// Two NaN weights with identical bits count as equal here, which == on doubles would deny.
bool IncrementalIntegrator::TangentWeights::operator==(const TangentWeights &other) const {
    const double mine[3] = {stiffness, damping, mass};
    const double theirs[3] = {other.stiffness, other.damping, other.mass};
    return initial == other.initial && std::memcmp(mine, theirs, sizeof(mine)) == 0;
}

bool IncrementalIntegrator::getTangentWeights(TangentWeights &) const {
    return false;
}

// On false the source may be partly filled, so callers must go by the return value. statusFlag has
// to hold the present request before this is called.
bool IncrementalIntegrator::currentSource(TangentSource &source) const {
    if (theSOE == nullptr || theAnalysisModel == nullptr)
        return false;
    const Domain *theDomain = theAnalysisModel->getDomainPtr();
    if (theDomain == nullptr || !getTangentWeights(source.weights))
        return false;
    source.system = theSOE;
    // This is the count before any new assembly. If it reads 7 here and 8 once the elements are
    // in, tangentAssembled records 8, and the next request matches only while the system still
    // reports 8.
    source.assemblies = theSOE->getAssemblyCount();
    source.domain = theDomain;
    source.parameterStamp = theDomain->getParameterStamp();
    source.statusFlag = statusFlag;
    return true;
}

// The snapshot is taken before the comparison because a false result leads straight into an
// assembly, and tangentAssembled needs that snapshot afterwards. Without factors in the system a
// matching record is not enough, and the tangent is assembled again.
bool IncrementalIntegrator::tangentStillAssembled() {
    pendingKnown = currentSource(pendingSource);
    if (pendingKnown && assembledKnown && theSOE->holdsFactors()) {
        const TangentSource &a = assembledSource;
        const TangentSource &p = pendingSource;
        if (a.system == p.system && a.assemblies == p.assemblies && a.domain == p.domain &&
            a.parameterStamp == p.parameterStamp && a.statusFlag == p.statusFlag &&
            a.weights == p.weights)
            return true;
    }
    // The assembly about to begin replaces the matrix the record describes.
    assembledKnown = false;
    return false;
}

void IncrementalIntegrator::tangentAssembled(bool complete, bool constant) {
    // A failed addA, a single element without a constant tangent or an unknown source leaves no
    // record, which makes the next formTangent assemble.
    assembledKnown = complete && constant && pendingKnown;
    if (assembledKnown) {
        assembledSource = pendingSource;
        assembledSource.assemblies = theSOE->getAssemblyCount();
    }
    // A snapshot serves one assembly; it must not be promoted again without a new call of
    // tangentStillAssembled.
    pendingKnown = false;
}

LinearSOE *IncrementalIntegrator::getLinearSOE() const {
    return theSOE;
}

AnalysisModel *IncrementalIntegrator::getAnalysisModel() const {
    return theAnalysisModel;
}

int IncrementalIntegrator::formTangent(int flag) {
    // Stored ahead of everything else, since currentSource copies it and the derived class can
    // read it while weights and element tangents are formed.
    statusFlag = flag;
    if (theAnalysisModel == nullptr || theSOE == nullptr) {
        *consoleStream << "WARNING IncrementalIntegrator::formTangent() -"
                       << " no AnalysisModel or LinearSOE have been set\n";
        return -1;
    }

    // This test has to come before zeroA, which would wipe the very matrix that is to be reused.
    if (tangentStillAssembled())
        return 0;
    int result = 0;
    bool constant = true;
    theSOE->zeroA();
    FE_EleIter &theElements = theAnalysisModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        // A failure does not end the loop: the remaining elements are still added, and -3 is
        // returned at the end with an incomplete matrix in the system.
        if (theSOE->addA(elePtr->getTangent(this), elePtr->getID()) < 0) {
            *consoleStream << "WARNING IncrementalIntegrator::formTangent -"
                           << " failed in addA for ID " << elePtr->getID();
            result = -3;
        }
        // Once false this stays false for the whole assembly. A model without elements leaves it
        // true.
        constant = constant && elePtr->hasConstantTangent();
    }
    tangentAssembled(result == 0, constant);
    return result;
}

int IncrementalIntegrator::formUnbalance() {
    if (theAnalysisModel == nullptr || theSOE == nullptr) {
        *consoleStream << "WARNING IncrementalIntegrator::formUnbalance -"
                       << " no AnalysisModel or LinearSOE has been set\n";
        return -1;
    }

    // Both helpers add into B, so it is cleared once here and not in either of them; clearing
    // between them would lose the element forces.
    theSOE->zeroB();
    // Any failure among the elements becomes -1, the same code as missing links, and the nodal
    // forces are then not added. A nodal failure gives -2.
    if (formElementResidual() < 0) {
        *consoleStream << "WARNING IncrementalIntegrator::formUnbalance "
                       << " - this->formElementResidual failed\n";
        return -1;
    }
    if (formNodalUnbalance() < 0) {
        *consoleStream << "WARNING IncrementalIntegrator::formUnbalance "
                       << " - this->formNodalUnbalance failed\n";
        return -2;
    }
    return 0;
}

// Relies on formUnbalance having checked the links. As in formTangent, a failed addB is reported
// and the walk goes on.
int IncrementalIntegrator::formElementResidual() {
    int result = 0;
    FE_EleIter &theElements = theAnalysisModel->getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        if (theSOE->addB(elePtr->getResidual(this), elePtr->getID()) < 0) {
            *consoleStream << "WARNING IncrementalIntegrator::formElementResidual -"
                           << " failed in addB for ID " << elePtr->getID();
            result = -2;
        }
    }
    return result;
}

int IncrementalIntegrator::formNodalUnbalance() {
    int result = 0;
    DOF_GrpIter &groups = theAnalysisModel->getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr) {
        if (theSOE->addB(dofPtr->getUnbalance(this), dofPtr->getID()) < 0) {
            *consoleStream << "WARNING IncrementalIntegrator::formNodalUnbalance -"
                           << " failed in addB for ID " << dofPtr->getID();
            result = -2;
        }
    }
    return result;
}

int IncrementalIntegrator::newStep(double) {
    return 0;
}

int IncrementalIntegrator::commit() {
    if (theAnalysisModel == nullptr) {
        *consoleStream << "WARNING IncrementalIntegrator::commit() -"
                       << "no AnalysisModel object associated with this object\n";
        return -1;
    }
    return theAnalysisModel->commitDomain();
}

int IncrementalIntegrator::revertToLastCommit() {
    return 0;
}

int IncrementalIntegrator::initialize() {
    return 0;
}

int IncrementalIntegrator::revertToStart() {
    *consoleStream << "ERROR: revertToStart() method not yet implemented "
                   << "\n"
                   << " for the chosen type of integrator. "
                   << "\n";
    return 0;
}

// Copies up to the shorter length of id and result. With 10 equations and id (3, -1, 10), the
// first entry becomes X(3), the second 0 because a negative number means no equation, and the
// third is left as it was while the call returns -2.
int IncrementalIntegrator::getLastResponse(Vector &result, const ID &id) {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING IncrementalIntegrator::getLastResponse() -"
                       << "no LineaerSOE object associated with this object\n";
        return -1;
    }

    int res = 0;
    int size = theSOE->getNumEqn();
    const Vector &X = theSOE->getX();
    for (int i = 0; i < id.Size() && i < result.Size(); i++) {
        int loc = id(i);
        if (loc < 0) {
            result(i) = 0.0;
        } else if (loc <= size - 1) {
            result(i) = X(loc);
        } else {
            *consoleStream << "WARNING IncrementalIntegrator::getLastResponse() -"
                           << "location " << loc << "in ID ouside bounds " << size - 1 << "\n";
            res = -2;
        }
    }
    return res;
}
