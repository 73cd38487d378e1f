/*
 * Ties one element of the domain to the equations of the analysis: it maps the element's dofs to
 * equation numbers and builds its tangent and residual on request. getTangent and getResidual
 * remember the integrator and call it back, and the integrator then uses the zero and add methods
 * to sum weighted terms. Elements of the same small size write into the same matrix and vector, so
 * a returned reference must be used before another such element is asked. setAnalysisModel and
 * then setID have to run before vectors are gathered by equation number.
 */
#include "analysis/FE_Element.h"

#include <cstdlib>
#include <typeinfo>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/Integrator.h"
#include "analysis/SharedWorkStorage.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/Node.h"

namespace {

// Elements of up to 64 dofs share one work vector and one work matrix per
// dof count; the tables live while at least one FE_Element exists.
SharedWorkStorage workStorage(64);

// Made while the first FE_Element is, by either constructor.
void joinWorkStorage() {
    // Both constructors join once and the destructor leaves once; this balance keeps the shared
    // tables alive exactly as long as they have users.
    if (!workStorage.join()) {
        *consoleStream << "FE_Element::FE_Element(Element *) "
                       << " ran out of memory";
        exit(-1);
    }
}

// A single vector of one entry, made on first use, lets methods that return a reference answer
// when there is no element. Its size is unrelated to numDOF, so callers must not assemble it.
Vector &errorVector() {
    static Vector error(1);
    return error;
}

// Ends the process and does not return, which is why getTangent can go on to dereference
// theTangent after its check.
void fatalNoElement(const char *tail) {
    *consoleStream << "FATAL FE_Element::getTangent() - no Element *given "
                   << "- subclasses must provide implementation - " << tail;
    exit(-1);
}

void warnNoElement(const char *head) {
    *consoleStream << head << "- subclasses must provide implementation\n";
}

} // namespace

// The element is read already in the initializer list, so ele must not be null. It is only pointed
// to: the destructor does not delete it.
FE_Element::FE_Element(Element *ele)
    : numDOF(ele->getNumDOF()), theModel(nullptr), myEle(ele), theResidual(nullptr),
      theTangent(nullptr), theIntegrator(nullptr) {
    if (numDOF <= 0) {
        *consoleStream << "FE_Element::FE_Element(Element *) "
                       << " element must have 1 dof ";
        ele->Print(*consoleStream);
        exit(-1);
    }
    // A model holds as many of these as it has elements: the group tags and
    // the equation numbers share one array, the element's own.
    const int numGroups = ele->getNodeTags().Size();
    // Tags come first and equation numbers after them: 2 nodes and 6 dofs give 8 integers, with
    // tags at 0 and 1 and equations at 2 to 7. The trailing parentheses set them all to 0. Both
    // IDs are laid over this array, so it must live as long as they do.
    tagsAndEquations.reset(new int[numGroups + numDOF]());
    if (numGroups > 0)
        myDOF_Groups.setData(tagsAndEquations.get(), numGroups);
    myID.setData(tagsAndEquations.get() + numGroups, numDOF);

    Domain *theDomain = ele->getDomain();
    if (theDomain == nullptr) {
        *consoleStream << "FATAL FE_Element::FE_Element() - element has no domain ";
        ele->Print(*consoleStream);
        exit(-1);
    }

    const ID &nodes = ele->getNodeTags();
    for (int i = 0; i < nodes.Size(); i++) {
        Node *nodePtr = theDomain->getNode(nodes(i));
        if (nodePtr == nullptr) {
            *consoleStream << "FATAL FE_Element::FE_Element() - Node: " << nodes(i)
                           << "does not exist in the Domain\n";
            exit(-1);
        }
        // The dof groups must already be attached to the nodes when the elements of the analysis
        // are made.
        DOF_Group *dofGrpPtr = nodePtr->getDOF_Group();
        if (dofGrpPtr == nullptr) {
            *consoleStream << "FATAL FE_Element::FE_Element() - Node: ";
            nodePtr->Print(*consoleStream);
            *consoleStream << " has no DOF_Group associated with it\n";
            exit(-1);
        }
        // The tag is kept, not the pointer; setID looks the group up in the model by it.
        myDOF_Groups(i) = dofGrpPtr->getTag();
    }

    joinWorkStorage();

    // A domain-decomposition subdomain would get its own residual and no
    // tangent here; subdomains do not exist in this system yet, so every
    // element takes the work storage of its size.
    workStorage.take(numDOF, theResidual, theTangent);
    // Up to 64 dofs this pair is shared with other elements; an element with 65 has a pair of its
    // own, which the destructor deletes.
    if (theResidual == nullptr || theTangent == nullptr || theResidual->Size() != numDOF ||
        theTangent->noCols() != numDOF) {
        *consoleStream << "FE_Element::FE_Element(Element *) "
                       << " ran out of memory for vector/Matrix of size :" << numDOF << "\n";
        exit(-1);
    }
}

// For subclasses that work without an element. The tangent and residual stay null and the base
// getTangent ends the process, so a subclass has to supply its own matrices and fill the group
// tags itself.
FE_Element::FE_Element(int numDOF_Group, int ndof)
    : myDOF_Groups(numDOF_Group), myID(ndof), numDOF(ndof), theModel(nullptr), myEle(nullptr),
      theResidual(nullptr), theTangent(nullptr), theIntegrator(nullptr) {
    joinWorkStorage();
}

FE_Element::~FE_Element() {
    // The constraint elements have no work storage of the family's.
    if (myEle != nullptr && !workStorage.shares(numDOF)) {
        delete theTangent;
        delete theResidual;
    }
    // Runs for both kinds of object, since both constructors joined, and only after shares() has
    // been asked, because the last one to leave ends the tables.
    workStorage.leave();
}

const ID &FE_Element::getDOF_GroupTags() const {
    return myDOF_Groups;
}

const ID &FE_Element::getID() const {
    return myID;
}

void FE_Element::setAnalysisModel(AnalysisModel &model) {
    theModel = &model;
}

int FE_Element::setID() {
    if (theModel == nullptr) {
        *consoleStream << "WARNING FE_Element::setID() - no AnalysisModel set\n";
        return -1;
    }

    // The groups' equation numbers are laid end to end in node order: groups with (4, 5, -1) and
    // (0, 1, 2) give (4, 5, -1, 0, 1, 2). Negative numbers are copied as they are, and
    // gatherByEquation later reads them as zero.
    int current = 0;
    for (int i = 0; i < myDOF_Groups.Size(); i++) {
        DOF_Group *dofPtr = theModel->getDOF_GroupPtr(myDOF_Groups(i));
        if (dofPtr == nullptr) {
            *consoleStream << "WARNING FE_Element::setID: 0 DOF_Group Pointer\n";
            return -2;
        }
        const ID &theDOFid = dofPtr->getID();
        for (int j = 0; j < theDOFid.Size(); j++) {
            // The first dof beyond numDOF ends the method with -3. The entries before it are
            // already written by then, so myID must not be used after a failure.
            if (current < numDOF) {
                myID(current++) = theDOFid(j);
            } else {
                *consoleStream << "WARNING FE_Element::setID() - numDOF and"
                               << " number of dof at the DOF_Groups\n";
                return -3;
            }
        }
    }
    return 0;
}

const Matrix &FE_Element::getTangent(Integrator *theNewIntegrator) {
    // Remembered beyond this call: getTangForce uses it to form the tangent again and
    // getLastResponse to fetch the response. Passing null clears it.
    theIntegrator = theNewIntegrator;
    if (myEle == nullptr)
        fatalNoElement(" - a 1x1 error matrix will be returned.\n");
    // With a null integrator the matrix is returned as it stands, which in shared storage may be
    // what another element left there.
    if (theNewIntegrator != nullptr)
        theNewIntegrator->formEleTangent(this);
    return *theTangent;
}

bool FE_Element::hasConstantTangent() const {
    // The typeid comparison accepts this exact class only. A subclass may build its tangent
    // differently, so the element's answer would not vouch for it.
    return typeid(*this) == typeid(FE_Element) && myEle != nullptr && myEle->hasConstantTangent();
}

const Vector &FE_Element::getResidual(Integrator *theNewIntegrator) {
    theIntegrator = theNewIntegrator;
    // Tested before the element, so an object without one can be asked with null and gets its
    // residual, or the one-entry vector, instead of ending the process.
    if (theNewIntegrator == nullptr)
        return theResidual != nullptr ? *theResidual : errorVector();
    if (myEle == nullptr) {
        *consoleStream << "FATAL FE_Element::getTangent() - no Element *given "
                       << "- subclasses must provide implementation - "
                       << " - an error Vector of order 1 will be returned.\n";
        exit(-1);
    }
    theNewIntegrator->formEleResidual(this);
    return *theResidual;
}

void FE_Element::zeroTangent() {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::zeroTangent() - no Element *given ");
        return;
    }
    theTangent->Zero();
}

void FE_Element::addKToTang(double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addKToTang() - no Element *given ");
        return;
    }
    // A zero factor skips the call to the element, so a stiffness that is not wanted is not
    // computed. The 1.0 keeps what the tangent already holds, which lets terms add up: K with
    // factor 1 and then M with factor 4 give K + 4M.
    if (fact != 0.0)
        theTangent->addMatrix(1.0, myEle->getTangentStiff(), fact);
}

void FE_Element::addKiToTang(double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addKiToTang() - no Element *given ");
        return;
    }
    if (fact != 0.0)
        theTangent->addMatrix(1.0, myEle->getInitialStiff(), fact);
}

void FE_Element::addCToTang(double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addCToTang() - no Element *given ");
        return;
    }
    if (fact != 0.0)
        theTangent->addMatrix(1.0, myEle->getDamp(), fact);
}

void FE_Element::addMToTang(double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addMToTang() - no Element *given ");
        return;
    }
    if (fact != 0.0)
        theTangent->addMatrix(1.0, myEle->getMass(), fact);
}

void FE_Element::zeroResidual() {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::zeroResidual() - no Element *given ");
        return;
    }
    theResidual->Zero();
}

void FE_Element::addRtoResidual(double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addRtoResidual() - no Element *given ");
        return;
    }
    // The factor is negated because resisting forces count against the unbalance: starting from 0,
    // a force of 3 with fact 1 leaves -3.
    if (fact != 0.0)
        theResidual->addVector(1.0, myEle->getResistingForce(), -fact);
}

void FE_Element::addRIncInertiaToResidual(double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addRtoResidual() - no Element *given ");
        return;
    }
    if (fact != 0.0)
        theResidual->addVector(1.0, myEle->getResistingForceIncInertia(), -fact);
}

const Vector &FE_Element::gatherByEquation(const Vector &u) {
    // The member vector is sized on first use and then reused, so the next gather overwrites the
    // last result; two gathered vectors cannot be held at once.
    if (gathered.Size() != numDOF)
        gathered = Vector(numDOF);
    for (int i = 0; i < numDOF; i++) {
        int loc = myID(i);
        // With myID (4, -1, 0) and u (10, 20, 30, 40, 50) the result is (50, 0, 10). A dof without
        // an equation, or with one beyond the end of u, contributes zero.
        gathered(i) = (loc >= 0 && loc < u.Size()) ? u(loc) : 0.0;
    }
    return gathered;
}

const Vector &FE_Element::getTangForce(const Vector &disp, double fact) {
    if (myEle == nullptr) {
        *consoleStream << "WARNING FE_Element::addTangForce() - no Element *given "
                       << "- subclasses must provide implementation\n";
        return errorVector();
    }
    // Unlike the add methods, this starts from zero, so forces summed in the residual so far are
    // lost. The result is fact times the tangent times this element's share of disp.
    theResidual->Zero();
    if (fact == 0.0)
        return *theResidual;

    const Vector &t = gatherByEquation(disp);
    // The shared tangent may hold another element's matrix: have the
    // integrator form this element's own before using it.
    if (theIntegrator != nullptr)
        theIntegrator->formEleTangent(this);
    if (theResidual->addMatrixVector(1.0, *theTangent, t, fact) < 0) {
        *consoleStream << "WARNING FE_Element::getTangForce() - "
                       << "- addMatrixVector returned error\n";
    }
    return *theResidual;
}

void FE_Element::addM_Force(const Vector &accel, double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addM_Force() - no Element *given ");
        return;
    }
    if (fact == 0.0)
        return;
    const Vector &a = gatherByEquation(accel);
    // Here fact keeps its sign, unlike in addRtoResidual, so inertia that is to be subtracted from
    // the residual needs a negative factor.
    if (theResidual->addMatrixVector(1.0, myEle->getMass(), a, fact) < 0) {
        *consoleStream << "WARNING FE_Element::addM_Force() - "
                       << "- addMatrixVector returned error\n";
    }
}

void FE_Element::addD_Force(const Vector &vel, double fact) {
    if (myEle == nullptr) {
        warnNoElement("WARNING FE_Element::addD_Force() - no Element *given ");
        return;
    }
    if (fact == 0.0)
        return;
    const Vector &v = gatherByEquation(vel);
    // The sign of fact is the caller's here too, and the product is added to what the residual
    // already holds.
    if (theResidual->addMatrixVector(1.0, myEle->getDamp(), v, fact) < 0) {
        *consoleStream << "WARNING FE_Element::addM_Force() - "
                       << "- addMatrixVector returned error\n";
    }
}

Integrator *FE_Element::getCurrentIntegrator() {
    return theIntegrator;
}

const Vector &FE_Element::getLastResponse() {
    if (myEle == nullptr) {
        *consoleStream << "WARNING  FE_Element::getLastResponse()"
                       << " No Element passed in constructor\n";
        return errorVector();
    }
    if (theIntegrator == nullptr) {
        theResidual->Zero();
        *consoleStream << "WARNING  FE_Element::getLastResponse()"
                       << " No Integrator yet passed\n";
        return *theResidual;
    }
    // The residual is lent to the integrator as the place for the answer, with myID telling which
    // equations are wanted, so forces summed there must be used beforehand.
    if (theIntegrator->getLastResponse(*theResidual, myID) < 0) {
        *consoleStream << "WARNING FE_Element::getLastResponse(void)"
                       << " - the Integrator had problems with getLastResponse()\n";
    }
    return *theResidual;
}

// An element without sensitivities answers results of one entry; they
// carry nothing, and adding them to a residual of the element's size would
// read past their end.
void FE_Element::addResistingForceSensitivity(int gradNumber, double fact) {
    if (myEle == nullptr)
        return;
    const Vector &dF = myEle->getResistingForceSensitivity(gradNumber);
    if (dF.Size() != theResidual->Size())
        return;
    // Negated as in addRtoResidual, so the derivative of the resisting force enters with the same
    // sign as the force itself.
    theResidual->addVector(1.0, dF, -fact);
}

void FE_Element::addM_ForceSensitivity(int gradNumber, const Vector &accel, double fact) {
    if (myEle == nullptr)
        return;
    const Matrix &dM = myEle->getMassSensitivity(gradNumber);
    // The rows must fit the residual and the columns the gathered vector: for an element of 6
    // dofs, a 1x1 answer is passed over and the residual stays as it was.
    if (dM.noRows() != theResidual->Size() || dM.noCols() != numDOF)
        return;
    const Vector &a = gatherByEquation(accel);
    if (theResidual->addMatrixVector(1.0, dM, a, fact) < 0) {
        *consoleStream << "WARNING FE_Element::addM_ForceSensitivity() - "
                       << "- addMatrixVector returned error\n";
    }
}

void FE_Element::addKiForceSensitivity(int gradNumber, const Vector &disp, double fact) {
    if (myEle == nullptr)
        return;
    const Matrix &dKi = myEle->getInitialStiffSensitivity(gradNumber);
    if (dKi.noRows() != theResidual->Size() || dKi.noCols() != numDOF)
        return;
    const Vector &d = gatherByEquation(disp);
    // As with the mass term, fact is applied without a change of sign, so the caller chooses the
    // side on which this term enters.
    if (theResidual->addMatrixVector(1.0, dKi, d, fact) < 0) {
        *consoleStream << "WARNING FE_Element::addKiForceSensitivity() - "
                       << "- addMatrixVector returned error\n";
    }
}

void FE_Element::addD_ForceSensitivity(int, const Vector &, double) {}

int FE_Element::commitSensitivity(int gradNumber, int numGrads) {
    // An object without an element has nothing to commit, and that counts as success.
    if (myEle != nullptr)
        myEle->commitSensitivity(gradNumber, numGrads);
    return 0;
}
