/*
 * Presents an element to the solver in the transformed dofs of its nodes. setID has to run first:
 * it strings the equation numbers of the node groups together and obtains the modified tangent and
 * residual, which the later requests fill group by group in that same order. Until then getTangent
 * and getResidual hand back the untransformed results of the base class. Mass products take a
 * second path: addM_Force gathers them in element space, and getResidual adds them to the base
 * residual before transforming the sum once.
 */
#include "analysis/TransformationFE.h"

#include <cstdlib>
#include <new>

#include "analysis/DOF_Group.h"
#include "analysis/Integrator.h"
#include "analysis/SharedWorkStorage.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/Node.h"

namespace {

// Elements with up to 64 transformed dofs share their work storage by size.
SharedWorkStorage workStorage(64);
// Scratch of the block products, grown to the largest block met; it lives
// as long as the tables.
std::vector<double> *blockWork = nullptr;

// Stands in for the modified residual while setID has not yet supplied one, so callers still
// receive a valid reference.
Vector &errorVector() {
    static Vector error(1);
    return error;
}

} // namespace

// The domain must already hold each node of the element, and each node its DOF_Group, or the
// program exits. The group pointers are kept for the life of this object, so the groups have to
// outlast its use. The modified objects stay null because their size is known only once setID asks
// the groups.
TransformationFE::TransformationFE(Element *ele, TransformationConstraintHandler &handler)
    : FE_Element(ele), theElement(ele), modID(nullptr), modTangent(nullptr), modResidual(nullptr),
      numGroups(ele->getNodeTags().Size()), numTransformedDOF(0), numElementDOF(ele->getNumDOF()),
      theHandler(&handler), massForce(ele->getNumDOF()), work(ele->getNumDOF()) {
    // The element-space numbers of the base stay "no equation": every
    // assembly of this element goes through the transformed numbers.
    for (int i = 0; i < myID.Size(); i++)
        myID(i) = -1;

    Domain *theDomain = ele->getDomain();
    const ID &nodes = ele->getNodeTags();
    theDOFs.assign(static_cast<size_t>(numGroups), nullptr);
    for (int i = 0; i < numGroups; i++) {
        Node *node = theDomain != nullptr ? theDomain->getNode(nodes(i)) : nullptr;
        if (node == nullptr) {
            *consoleStream << "FATAL TransformationFE::TransformationFE() - no Node with tag: "
                           << nodes(i) << " in the domain\n";
            exit(-1);
        }
        DOF_Group *group = node->getDOF_Group();
        if (group == nullptr) {
            *consoleStream << "FATAL TransformationFE::TransformationFE() - no DOF_Group : "
                           << " associated with node: " << nodes(i) << " in the domain\n";
            exit(-1);
        }
        theDOFs[static_cast<size_t>(i)] = group;
    }

    // The question must come before join, which enters this element as a user of the tables;
    // afterwards the first element could no longer be told from the others, and the scratch would
    // not be made.
    bool first = !workStorage.inUse();
    bool tables = workStorage.join();
    if (first) {
        blockWork = new (std::nothrow) std::vector<double>();
        if (!tables || blockWork == nullptr)
            *consoleStream << "TransformationFE::TransformationFE(Element *) "
                           << " ran out of memory";
    }
}

TransformationFE::~TransformationFE() {
    // Shared objects belong to the tables and must not be deleted here; only a pair too large to
    // be shared is this element's own. Before setID both pointers are null, so the delete does
    // nothing.
    if (!workStorage.shares(numTransformedDOF)) {
        delete modTangent;
        delete modResidual;
    }
    delete modID;
    workStorage.leave();
    // The last element to leave frees the scratch. Resetting the pointer lets a later first
    // element start again.
    if (!workStorage.inUse()) {
        delete blockWork;
        blockWork = nullptr;
    }
}

void TransformationFE::countCall(bool numbering) {
    theHandler->countCall(numbering);
}

const ID &TransformationFE::getID() const {
    if (modID == nullptr) {
        *consoleStream << "FATAL TransformationFE::getID() called before setID()\n";
        exit(-1);
    }
    return *modID;
}

// Can be called again after a renumbering; the storage is replaced only when the total size
// changes. Groups with 3 and 4 dofs give a size of 7, the first filling entries 0 to 2 and the
// second 3 to 6. The handler is told first because it may finish the numbering there, and the
// sizes and numbers read below must be the finished ones.
int TransformationFE::setID() {
    countCall(true);

    int size = 0;
    for (DOF_Group *group : theDOFs)
        size += group->getNumDOF();

    if (modID == nullptr || modID->Size() != size) {
        // numTransformedDOF still holds the old size here, which decides who owns the old pair; it
        // must not be overwritten before this test.
        if (modID != nullptr && !workStorage.shares(numTransformedDOF)) {
            delete modTangent;
            delete modResidual;
        }
        modTangent = nullptr;
        modResidual = nullptr;
        delete modID;
        modID = new (std::nothrow) ID(size > 0 ? size : 1);
        if (modID == nullptr || modID->Size() != (size > 0 ? size : 1)) {
            *consoleStream << "TransformationFE::setID() "
                           << " ran out of memory for ID of size :" << size << "\n";
            exit(-1);
        }
        numTransformedDOF = size;
        workStorage.take(size, modResidual, modTangent);
        if (modResidual == nullptr || modTangent == nullptr || modResidual->Size() != size ||
            modTangent->noRows() != size) {
            *consoleStream << "TransformationFE::setID() "
                           << " ran out of memory for vector/Matrix of size :" << size << "\n";
            exit(-1);
        }
    }

    int current = 0;
    for (DOF_Group *group : theDOFs) {
        const ID &groupID = group->getID();
        // The bound keeps a group whose ID is longer than its getNumDOF from writing past the end
        // of modID.
        for (int j = 0; j < groupID.Size(); j++) {
            if (current >= size) {
                *consoleStream << "WARNING TransformationFE::setID() - numDOF and"
                               << " number of dof at the DOF_Groups\n";
                return -3;
            }
            (*modID)(current++) = groupID(j);
        }
    }
    return 0;
}

// Forms T^T K T one block at a time, in two half products through the scratch: first K_ij T_j,
// then T_i^T times that. A group without a T counts as an identity, so its side of the product is
// a plain copy.
const Matrix &TransformationFE::getTangent(Integrator *theIntegrator) {
    if (theIntegrator != nullptr)
        countCall(false);
    const Matrix &K = FE_Element::getTangent(theIntegrator);
    if (modTangent == nullptr)
        return K;

    bool anyT = false;
    for (DOF_Group *group : theDOFs)
        if (group->getT() != nullptr)
            anyT = true;
    if (!anyT) {
        // Only supports: the numbers change, the matrix does not.
        *modTangent = K;
        return *modTangent;
    }

    // K and the modified matrix need separate offsets, since a group takes di rows of K but mi
    // rows of the result. A T of 3 rows and 4 columns moves rowK on by 3 and rowM by 4.
    int rowK = 0;
    int rowM = 0;
    for (int i = 0; i < numGroups; i++) {
        Matrix *Ti = theDOFs[static_cast<size_t>(i)]->getT();
        int mi = theDOFs[static_cast<size_t>(i)]->getNumDOF();
        int di = Ti != nullptr ? Ti->noRows() : mi;
        int colK = 0;
        int colM = 0;
        for (int j = 0; j < numGroups; j++) {
            Matrix *Tj = theDOFs[static_cast<size_t>(j)]->getT();
            int mj = theDOFs[static_cast<size_t>(j)]->getNumDOF();
            int dj = Tj != nullptr ? Tj->noRows() : mj;

            // tmp (di x mj) = K_ij T_j, column-major in the scratch.
            std::vector<double> &tmp = *blockWork;
            // The scratch only grows. Old values left in it do no harm, because the di * mj
            // entries of this block are all written before they are read.
            if (tmp.size() < static_cast<size_t>(di * mj))
                tmp.resize(static_cast<size_t>(di * mj));
            for (int b = 0; b < mj; b++) {
                for (int a = 0; a < di; a++) {
                    double sum;
                    if (Tj == nullptr) {
                        sum = K(rowK + a, colK + b);
                    } else {
                        sum = 0.0;
                        for (int k = 0; k < dj; k++)
                            sum += K(rowK + a, colK + k) * (*Tj)(k, b);
                    }
                    // With di = 3, the entry of row 2 and column 1 lies at 1 * 3 + 2 = 5.
                    tmp[static_cast<size_t>(b * di + a)] = sum;
                }
            }
            // modified block (mi x mj) = T_i^T tmp.
            for (int b = 0; b < mj; b++) {
                for (int a = 0; a < mi; a++) {
                    double sum;
                    if (Ti == nullptr) {
                        sum = tmp[static_cast<size_t>(b * di + a)];
                    } else {
                        sum = 0.0;
                        for (int k = 0; k < di; k++)
                            sum += (*Ti)(k, a) * tmp[static_cast<size_t>(b * di + k)];
                    }
                    (*modTangent)(rowM + a, colM + b) = sum;
                }
            }
            colK += dj;
            colM += mj;
        }
        rowK += di;
        rowM += mi;
    }
    return *modTangent;
}

// Needs modResidual, so setID must have run. R must be a different vector from modResidual, as it
// is still being read while the result is written. A column of T holding 1 and 2 against forces 10
// and 4 gives 1 * 10 + 2 * 4 = 18.
const Vector &TransformationFE::transformResidual(const Vector &R) {
    int rowK = 0;
    int rowM = 0;
    for (int i = 0; i < numGroups; i++) {
        Matrix *Ti = theDOFs[static_cast<size_t>(i)]->getT();
        int mi = theDOFs[static_cast<size_t>(i)]->getNumDOF();
        int di = Ti != nullptr ? Ti->noRows() : mi;
        for (int a = 0; a < mi; a++) {
            double sum;
            if (Ti == nullptr) {
                sum = R(rowK + a);
            } else {
                sum = 0.0;
                for (int k = 0; k < di; k++)
                    sum += (*Ti)(k, a) * R(rowK + k);
            }
            (*modResidual)(rowM + a) = sum;
        }
        rowK += di;
        rowM += mi;
    }
    return *modResidual;
}

const Vector &TransformationFE::getResidual(Integrator *theIntegrator) {
    // Only the sweeps of an integrator prepare the prescribed values; the
    // mass products of the eigen solvers (no integrator) need none.
    if (theIntegrator != nullptr)
        countCall(false);
    const Vector &R = FE_Element::getResidual(theIntegrator);
    if (modResidual == nullptr)
        return R;
    // The sum is made in a copy so that the base class's residual stays as it was. Any values
    // addM_Force left in work are overwritten.
    work = R;
    work.addVector(1.0, massForce, 1.0);
    return transformResidual(work);
}

// Both parts have to be cleared together, or mass products of an earlier round would appear in the
// next getResidual.
void TransformationFE::zeroResidual() {
    FE_Element::zeroResidual();
    massForce.Zero();
}

// Repeated calls add up in massForce until zeroResidual. Without equation numbers there is nothing
// to read from accel, so a call before setID has no effect.
void TransformationFE::addM_Force(const Vector &accel, double fact) {
    if (modID == nullptr || fact == 0.0)
        return;
    // u = T v per group, v read from accel through the transformed numbers.
    int rowK = 0;
    int rowM = 0;
    for (int i = 0; i < numGroups; i++) {
        Matrix *Ti = theDOFs[static_cast<size_t>(i)]->getT();
        int mi = theDOFs[static_cast<size_t>(i)]->getNumDOF();
        int di = Ti != nullptr ? Ti->noRows() : mi;
        for (int a = 0; a < di; a++) {
            double sum = 0.0;
            for (int b = 0; b < mi; b++) {
                // A dof without an equation contributes zero: numbers (4, -1, 7) give v =
                // (accel(4), 0, accel(7)).
                int loc = (*modID)(rowM + b);
                double v = (loc >= 0 && loc < accel.Size()) ? accel(loc) : 0.0;
                if (Ti == nullptr)
                    sum += (a == b) ? v : 0.0;
                else
                    sum += (*Ti)(a, b) * v;
            }
            work(rowK + a) = sum;
        }
        rowK += di;
        rowM += mi;
    }
    // The leading 1.0 keeps the products already gathered; fact scales only the new one.
    massForce.addMatrixVector(1.0, theElement->getMass(), work, fact);
}

const Vector &TransformationFE::notImplemented(const char *operation) {
    *consoleStream << "TransformationFE::" << operation << "() - not yet implemented\n";
    if (modResidual == nullptr)
        return errorVector();
    modResidual->Zero();
    return *modResidual;
}

const Vector &TransformationFE::getTangForce(const Vector &, double) {
    return notImplemented("getTangForce");
}

const Vector &TransformationFE::getM_Force(const Vector &, double) {
    return notImplemented("getM_Force");
}

const Vector &TransformationFE::getD_Force(const Vector &, double) {
    return notImplemented("getD_Force");
}

// The integrator writes its answer into modResidual, so a residual obtained earlier from this
// element is overwritten. If the integrator reports a failure, a warning is written and the vector
// is returned all the same.
const Vector &TransformationFE::getLastResponse() {
    if (modResidual == nullptr)
        return errorVector();
    Integrator *theIntegrator = getCurrentIntegrator();
    if (theIntegrator == nullptr) {
        modResidual->Zero();
        *consoleStream << "WARNING  TransformationFE::getLastResponse()"
                       << " No Integrator yet passed\n";
        return *modResidual;
    }
    if (theIntegrator->getLastResponse(*modResidual, *modID) < 0) {
        *consoleStream << "WARNING TransformationFE::getLastResponse(void)"
                       << " - the Integrator had problems with getLastResponse()\n";
    }
    return *modResidual;
}
