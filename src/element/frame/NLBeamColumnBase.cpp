/*
 * Restores a two-node frame member from a saved record, ties it to its nodes, and answers for its
 * stiffness, mass and end forces. The element starts blank; recvSelf gives it sections, a
 * transformation and committed state, and setDomain then looks up the nodes and sets the connected
 * flag. The global answers are formed from the basic force and stiffness through the
 * transformation, and are zero while the element is unconnected. Basic force, basic stiffness and
 * section deformation each have a trial and a committed copy, which commitState and the two revert
 * methods keep in step. sendSelf and recvSelf must exchange the same records in the same order.
 */
#include "element/frame/NLBeamColumnBase.h"

#include <cstddef>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

// Scratch sized by the traits. One instance serves all elements of an instantiation, so whatever
// is written here lasts only until another element of that class writes it.
template <class F> struct NLBeamColumnBase<F>::Work {
    Matrix matrix{F::numDOF, F::numDOF};
    Vector force{F::numDOF};
    Vector p0{F::numLoadRows};
};

// The function-local static is created on first use, and each traits type gets its own instance
// because this is a member of a class template.
template <class F> typename NLBeamColumnBase<F>::Work &NLBeamColumnBase<F>::work() {
    static Work results;
    return results;
}

template <class F> Matrix &NLBeamColumnBase<F>::resultMatrix() {
    return work().matrix;
}

template <class F> Vector &NLBeamColumnBase<F>::resultForce() {
    return work().force;
}

// Leaves the element without sections or transformation, so setDomain will not connect it until
// recvSelf has run. The owned pointers start null, which lets the destructor delete them even if
// nothing was ever received.
template <class F>
NLBeamColumnBase<F>::NLBeamColumnBase(int classTag)
    : Element(0, classTag), nodeTags(2), sectionCount(0), transformation(nullptr), rho(0.0),
      maxIters(0), tol(0.0), hasTorsion(false), stateFlag(0), nodes{nullptr, nullptr},
      loadVector(F::numDOF), basicStiffness(NB, NB), basicForce(NB),
      committedBasicStiffness(NB, NB), committedBasicForce(NB),
      sectionLoadForce(nullptr), basicReaction{}, initialStiffness(nullptr), connected(false) {}

template <class F> NLBeamColumnBase<F>::~NLBeamColumnBase() {
    deleteSections();
    delete transformation;
    delete sectionLoadForce;
    delete initialStiffness;
}

template <class F> void NLBeamColumnBase<F>::setDomain(Domain *theDomain) {
    // The old connection is dropped before any check, so every early return below leaves the
    // element unconnected with null node pointers.
    connected = false;
    nodes[0] = nodes[1] = nullptr;
    if (theDomain == nullptr) {
        // Not a reason to end the program: the element is left unconnected.
        if constexpr (F::reportsNoDomain)
            *consoleStream << F::name << "::setDomain:  theDomain = 0 \n";
        DomainItem::setDomain(nullptr);
        return;
    }
    Node *nodeI = theDomain->getNode(nodeTags(0));
    Node *nodeJ = theDomain->getNode(nodeTags(1));
    if (nodeI == nullptr) {
        *consoleStream << F::name << "::setDomain: Nd1: " << nodeTags(0)
                       << "does not exist in model\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << F::name << "::setDomain: Nd2: " << nodeTags(1)
                       << "does not exist in model\n";
        return;
    }
    // Nodes of another dof count leave the element outside the Domain,
    // which refuses it.
    if (nodeI->getNumDOF() != F::nodeDOF || nodeJ->getNumDOF() != F::nodeDOF) {
        *consoleStream << F::name << F::wrongDofs;
        return;
    }
    // From here on a failed check leaves the element recorded in the Domain but unconnected. It
    // then answers with zero stiffness, mass and resisting force instead of using a transformation
    // that was not set up.
    DomainItem::setDomain(theDomain);
    if (transformation == nullptr || sectionCount == 0) {
        *consoleStream << F::name << "::setDomain(): the element " << getTag()
                       << " has not been received\n";
        return;
    }
    if (transformation->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << F::name << "::setDomain(): Error initializing coordinate transformation";
        return;
    }
    // Tested only after initialize, which is what gives the transformation its two end nodes and
    // so its length.
    if (transformation->getInitialLength() == 0.0) {
        *consoleStream << F::name << "::setDomain(): Zero element length:" << getTag();
        return;
    }
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    // Set last, once the nodes, the sections and an initialized transformation of nonzero length
    // are all in place. The stiffness, mass and force methods test this flag before they use the
    // nodes or the transformation.
    connected = true;
    // Decides whether the section arrays are zeroed. Flag 0 zeroes them in both classes and flag
    // 2, left by recvSelf, keeps them in both, since zeroing would wipe the committed deformations
    // just read. With flag 1 the plane class keeps them and the spatial class zeroes them.
    if (F::keepsStateWhenSetUpAgain ? stateFlag == 0 : stateFlag != 2)
        initializeSectionHistoryVariables();
}

// The element owns its sections. Null entries are allowed, because a restore that stops partway
// leaves unfilled slots. sectionCount is not touched here, so a caller that goes on using the
// element must reset it, as recvSelf does beforehand.
template <class F> void NLBeamColumnBase<F>::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
}

// Makes one empty slot per section in each array. The slots get their real dimensions from
// initializeSectionHistoryVariables, which indexes the arrays and so must run second.
template <class F> void NLBeamColumnBase<F>::assignSectionArrays(int n) {
    const std::size_t count = static_cast<std::size_t>(n);
    sectionFlexibility.assign(count, Matrix());
    sectionDeformation.assign(count, Vector());
    sectionResultant.assign(count, Vector());
    committedSectionDeformation.assign(count, Vector());
    if constexpr (F::trialSectionState) {
        trialFlexibility.assign(count, Matrix());
        trialDeformation.assign(count, Vector());
        trialResultant.assign(count, Vector());
    }
}

// Replaces each section's entries with zeroed ones sized by that section's order, so sections of
// different orders can share an element. An order of 3 gives a 3 by 3 flexibility and vectors of
// length 3. Committed deformations are lost too, so this must run before saved ones are loaded.
template <class F> void NLBeamColumnBase<F>::initializeSectionHistoryVariables() {
    for (int i = 0; i < sectionCount; i++) {
        const std::size_t k = static_cast<std::size_t>(i);
        int order = sections[k]->getOrder();
        sectionFlexibility[k] = Matrix(order, order);
        sectionDeformation[k] = Vector(order);
        sectionResultant[k] = Vector(order);
        committedSectionDeformation[k] = Vector(order);
        if constexpr (F::trialSectionState) {
            trialFlexibility[k] = Matrix(order, order);
            trialDeformation[k] = Vector(order);
            trialResultant[k] = Vector(order);
        }
    }
}

template <class F> int NLBeamColumnBase<F>::getNumNodes() const {
    return 2;
}

template <class F> const ID &NLBeamColumnBase<F>::getNodeTags() const {
    return nodeTags;
}

// Both entries are null until setDomain has succeeded.
template <class F> Node **NLBeamColumnBase<F>::getNodePtrs() {
    return nodes;
}

template <class F> int NLBeamColumnBase<F>::getNumDOF() const {
    return F::numDOF;
}

template <class F> const Matrix &NLBeamColumnBase<F>::getTangentStiff() {
    if (!connected) {
        resultMatrix().Zero();
        return resultMatrix();
    }
    // The transformation is refreshed before it is asked for global terms, here and in
    // getResistingForce. The basic force goes in with the stiffness because geometric stiffness
    // terms depend on it.
    transformation->update();
    return transformation->getGlobalStiffMatrix(basicStiffness, basicForce);
}

template <class F> const Matrix &NLBeamColumnBase<F>::getMass() {
    Matrix &M = resultMatrix();
    M.Zero();
    if constexpr (F::massWithoutDensity) {
        // A zero density writes its zero mass too.
        const double m = connected ? 0.5 * rho * transformation->getInitialLength() : 0.0;
        for (int d : F::massDOFs)
            M(d, d) = m;
    } else if (rho != 0.0 && connected) {
        // Half the member's mass is lumped at each end. With rho 2 and length 3, each listed dof
        // gets 0.5 * 2 * 3 = 3, and all other entries stay zero.
        double m = 0.5 * rho * transformation->getInitialLength();
        for (int d : F::massDOFs)
            M(d, d) = m;
    }
    return M;
}

template <class F> int NLBeamColumnBase<F>::commitState() {
    int result = Element::commitState();
    if (result != 0) {
        *consoleStream << F::name << "::commitState () - failed in base class";
        return result;
    }
    for (int i = 0; i < sectionCount; i++) {
        committedSectionDeformation[static_cast<std::size_t>(i)] =
            sectionDeformation[static_cast<std::size_t>(i)];
        result = sections[static_cast<std::size_t>(i)]->commitState();
        if (result != 0)
            return result;
    }
    if (transformation != nullptr) {
        result = transformation->commitState();
        if (result != 0)
            return result;
    }
    // Copied last, so the committed basic values change only after every section and the
    // transformation have committed successfully.
    committedBasicStiffness = basicStiffness;
    committedBasicForce = basicForce;
    return 0;
}

template <class F> int NLBeamColumnBase<F>::revertToLastCommit() {
    for (int i = 0; i < sectionCount; i++) {
        SectionForceDeformation &section = *sections[static_cast<std::size_t>(i)];
        sectionDeformation[static_cast<std::size_t>(i)] =
            committedSectionDeformation[static_cast<std::size_t>(i)];
        int result = section.revertToLastCommit();
        // Only the deformation has a committed copy in the element. Imposing it again on the
        // reverted section lets the resultant and flexibility be read back from the section, which
        // keeps the three arrays consistent with one another.
        section.setTrialSectionDeformation(sectionDeformation[static_cast<std::size_t>(i)]);
        sectionResultant[static_cast<std::size_t>(i)] = section.getStressResultant();
        sectionFlexibility[static_cast<std::size_t>(i)] = section.getSectionFlexibility();
        if (result != 0)
            return result;
    }
    if (transformation != nullptr) {
        int result = transformation->revertToLastCommit();
        if (result != 0)
            return result;
    }
    basicForce = committedBasicForce;
    basicStiffness = committedBasicStiffness;
    // With flag 0, a later setDomain zeroes the section arrays in both classes.
    stateFlag = 0;
    return 0;
}

template <class F> int NLBeamColumnBase<F>::revertToStart() {
    for (int i = 0; i < sectionCount; i++) {
        sectionFlexibility[static_cast<std::size_t>(i)].Zero();
        sectionDeformation[static_cast<std::size_t>(i)].Zero();
        sectionResultant[static_cast<std::size_t>(i)].Zero();
        int result = sections[static_cast<std::size_t>(i)]->revertToStart();
        if (result != 0)
            return result;
    }
    if (transformation != nullptr) {
        int result = transformation->revertToStart();
        if (result != 0)
            return result;
    }
    committedBasicForce.Zero();
    committedBasicStiffness.Zero();
    basicForce.Zero();
    basicStiffness.Zero();
    stateFlag = 0;
    return 0;
}

template <class F> void NLBeamColumnBase<F>::zeroLoad() {
    // sectionLoadForce exists only once something has allocated it. The basic reactions are
    // cleared along with it, so code that fills them must also have allocated that matrix, or they
    // would survive this call.
    if (sectionLoadForce != nullptr) {
        sectionLoadForce->Zero();
        for (double &p : basicReaction)
            p = 0.0;
    }
    loadVector.Zero();
}

template <class F> int NLBeamColumnBase<F>::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const double m = 0.5 * rho * transformation->getInitialLength();
    // Node J's answer may share node I's storage: I's is copied first.
    const Vector &RI = nodes[0]->getRV(accel);
    // When numCoords is 2 the third slot is filler that the loop below never reaches.
    double RIv[3] = {RI(0), RI(1), F::numCoords > 2 ? RI(2) : 0.0};
    const Vector &RJ = nodes[1]->getRV(accel);
    for (int i = 0; i < F::numCoords; i++) {
        // Inertia opposes the acceleration, hence the subtraction. With m = 3 and an acceleration
        // component of 0.5, the entry drops by 1.5. Node J's entries start nodeDOF places after
        // node I's, and only the first numCoords dofs of each node are loaded.
        loadVector(i) -= m * RIv[i];
        loadVector(F::nodeDOF + i) -= m * RJ(i);
    }
    return 0;
}

template <class F> const Vector &NLBeamColumnBase<F>::getResistingForce() {
    if (!connected) {
        resultForce().Zero();
        return resultForce();
    }
    transformation->update();
    // The transformation takes the reactions as a Vector while the element keeps them in a plain
    // array, so they are copied into shared scratch first.
    Vector &p0 = work().p0;
    for (int i = 0; i < F::numLoadRows; i++)
        p0(i) = basicReaction[i];
    return transformation->getGlobalResistingForce(basicForce, p0);
}

template <class F> const Vector &NLBeamColumnBase<F>::getResistingForceIncInertia() {
    Vector &P = resultForce();
    // The forces are copied into the shared vector so that inertia and damping terms add to the
    // copy, not to the object the transformation returned.
    P = getResistingForce();
    // The node pointers are null in an unconnected element, so it must leave before the
    // accelerations are read.
    if (!connected)
        return P;
    if (rho != 0.0) {
        const double m = 0.5 * rho * transformation->getInitialLength();
        const Vector &aI = nodes[0]->getTrialAccel();
        for (int i = 0; i < F::numCoords; i++)
            P(i) += m * aI(i);
        const Vector &aJ = nodes[1]->getTrialAccel();
        for (int i = 0; i < F::numCoords; i++)
            P(F::nodeDOF + i) += m * aJ(i);
        // alphaM is tested only in this branch. Without density the mass matrix is zero, so
        // mass-proportional damping would add nothing in the branch below.
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

// The saved form: an ID of the tag, the nodes, the section count, the
// iteration limit, the state flag, the transformation's class and database
// tags and (in space) whether the sections carry a torque; the sections'
// class and database tags; then density, tolerance, the committed basic
// forces and stiffness and the committed section deformations.
template <class F> int NLBeamColumnBase<F>::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr)
        return -1;
    // A database tag of 0 means none has been assigned yet. It is obtained before the ID is
    // filled, because recvSelf needs the tag from that record to find the transformation's own
    // data.
    if (transformation->getDbTag() == 0)
        transformation->setDbTag(channel.newDbTag());
    // Nine entries never match the length of the section list sent later under the same tags,
    // since that list holds 2n entries and is always even.
    ID idData(9);
    idData(0) = getTag();
    idData(1) = nodeTags(0);
    idData(2) = nodeTags(1);
    idData(3) = sectionCount;
    idData(4) = maxIters;
    idData(5) = stateFlag;
    idData(6) = transformation->getClassTag();
    idData(7) = transformation->getDbTag();
    idData(8) = F::savesTorsion && hasTorsion ? 1 : 0;
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    // Class and database tags are stored in pairs: section 2 has its class tag at index 4 and its
    // database tag at index 5. The list goes out before the sections so that the receiver can
    // create objects of the right class first.
    ID idSections(2 * sectionCount);
    int total = 0;
    for (int i = 0; i < sectionCount; i++) {
        SectionForceDeformation *section = sections[static_cast<std::size_t>(i)];
        if (section->getDbTag() == 0)
            section->setDbTag(channel.newDbTag());
        idSections(2 * i) = section->getClassTag();
        idSections(2 * i + 1) = section->getDbTag();
        total += section->getOrder();
    }
    if (channel.sendID(getDbTag(), commitTag, idSections) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < sectionCount; i++)
        if (sections[static_cast<std::size_t>(i)]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << F::name << F::sectionSendFailed << i << F::sectionSendFailedEnd;
            return -1;
        }
    // The length must equal what recvSelf computes. If NB were 3, three sections of order 2 would
    // give 2 + 3 + 9 + 6 = 20 values. Each committed deformation must therefore be as long as its
    // section's order.
    Vector data(2 + NB + NB * NB + total);
    int k = 0;
    data(k++) = rho;
    data(k++) = tol;
    for (int i = 0; i < NB; i++)
        data(k++) = committedBasicForce(i);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            data(k++) = committedBasicStiffness(i, j);
    for (int i = 0; i < sectionCount; i++) {
        const Vector &e = committedSectionDeformation[static_cast<std::size_t>(i)];
        for (int j = 0; j < e.Size(); j++)
            data(k++) = e(j);
    }
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

template <class F>
int NLBeamColumnBase<F>::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(9);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << F::name << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    // The count is checked before any member changes, so a rejected record leaves the element as
    // it was.
    const int n = idData(3);
    // A count the element cannot hold is a damaged record, not a model.
    if (n < minSections || n > maxSections) {
        *consoleStream << F::name << "::recvSelf() - " << n
                       << " sections: the element takes 2 to 10\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(4);
    stateFlag = idData(5);
    if constexpr (F::savesTorsion)
        hasTorsion = idData(8) == 1;

    const int transfClass = idData(6);
    // A transformation of the right class is reused and simply receives new data; otherwise it is
    // replaced through the broker. Deleting null is harmless on a blank element.
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = F::newTransf(broker, transfClass);
        if (transformation == nullptr) {
            *consoleStream << F::name << F::noTransformation << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(idData(7));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }

    ID idSections(2 * n);
    if (channel.recvID(getDbTag(), commitTag, idSections) < 0) {
        *consoleStream << F::name << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    if (n != sectionCount) {
        deleteSections();
        // Zeroed before the rebuild begins, so that a failure partway leaves a count of zero to
        // match the emptied section list.
        sectionCount = 0;
        sections.assign(static_cast<std::size_t>(n), nullptr);
        for (int k = 0; k < n; k++) {
            SectionForceDeformation *section = broker.getNewSection(idSections(2 * k));
            if (section == nullptr) {
                // Not a reason to end the program: the restore fails.
                *consoleStream << F::name << "::recvSelf() - " << F::noFreshSection
                               << idSections(2 * k) << "\n";
                deleteSections();
                return -1;
            }
            sections[static_cast<std::size_t>(k)] = section;
            section->setDbTag(idSections(2 * k + 1));
            if (section->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << F::name << "::recvSelf() - section " << k
                               << "failed to recv itself\n";
                deleteSections();
                return -1;
            }
        }
        // The count is set only after every section has been received, and the arrays are sized
        // afterwards because a section's order may depend on the data it receives.
        sectionCount = n;
        assignSectionArrays(n);
        initializeSectionHistoryVariables();
    } else {
        for (int k = 0; k < n; k++) {
            // A reference to the slot itself, so assigning the replacement below updates the
            // vector.
            SectionForceDeformation *&section = sections[static_cast<std::size_t>(k)];
            if (section->getClassTag() != idSections(2 * k)) {
                // The replacement is obtained before the old section is deleted, so a broker
                // failure leaves a valid section in the slot.
                SectionForceDeformation *blank = broker.getNewSection(idSections(2 * k));
                if (blank == nullptr) {
                    *consoleStream << F::name << "::recvSelf() - "
                                   << "Broker could not create Section of class type"
                                   << idSections(2 * k) << "\n";
                    return -1;
                }
                delete section;
                section = blank;
            }
            section->setDbTag(idSections(2 * k + 1));
            if (section->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << F::name << "::recvSelf() - section " << k
                               << "failed to recv itself\n";
                return -1;
            }
        }
        // The received sections may have other orders than before, so the arrays are sized again
        // even though the count is unchanged.
        initializeSectionHistoryVariables();
    }

    int total = 0;
    for (SectionForceDeformation *section : sections) {
        // maxSectionOrder is 10 times the scratch per section: 60 in the plane class and 90 in the
        // spatial one.
        if (section->getOrder() > maxSectionOrder) {
            *consoleStream << F::name << "::recvSelf() - a section of order " << section->getOrder()
                           << " is beyond the element's limits\n";
            return -1;
        }
        total += section->getOrder();
    }
    Vector data(2 + NB + NB * NB + total);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << F::name << F::noData;
        return -1;
    }
    int k = 0;
    rho = data(k++);
    tol = data(k++);
    for (int i = 0; i < NB; i++)
        committedBasicForce(i) = data(k++);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            committedBasicStiffness(i, j) = data(k++);
    // Fills the entries zeroed above. Resultants and flexibilities are not in the record;
    // revertToLastCommit can rebuild them from these deformations.
    for (int i = 0; i < n; i++) {
        Vector &e = committedSectionDeformation[static_cast<std::size_t>(i)];
        for (int j = 0; j < e.Size(); j++)
            e(j) = data(k++);
    }
    basicStiffness = committedBasicStiffness;
    basicForce = committedBasicForce;
    // Marks a restored state, so that the setDomain call that follows does not zero the
    // deformations just loaded.
    stateFlag = 2;
    // A stiffness kept from before the restore would belong to the earlier sections and
    // transformation, so it is discarded.
    delete initialStiffness;
    initialStiffness = nullptr;
    return 0;
}

// The member definitions are visible only here and the header declares these instantiations
// extern, so another traits type needs its own line in both places.
template class NLBeamColumnBase<NLBeamColumn2dTraits>;
template class NLBeamColumnBase<NLBeamColumn3dTraits>;
