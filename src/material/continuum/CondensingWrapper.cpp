/*
 * Drives a three-dimensional material from a reduced strain: each trial guesses the missing
 * strains, asks the material for stress and tangent, and corrects the guess by Newton steps until
 * the matching stresses are small enough. Stress and tangent are then read from the state the last
 * pass left in the material, so they answer a given strain only after a trial that returned 0. The
 * solved strains have a trial and a committed set, which move together with the material's own
 * commit and reverts. Work arrays are static per form, and a record must be read back in the order
 * it was written.
 */
#include "material/continuum/CondensingWrapper.h"

#include <cmath>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PlateFiberMaterial.h"
#include "material/continuum/StrainSize.h"
#include "material/continuum/WrapperCondensation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

using namespace wrapper_condensation;

namespace {

// The local arrays hold all six components, given ones first; stress and tangent hold just the
// given ones and are what callers get references to.
template <int order, int solved> struct Scratch {
    Vector strain3D{6};
    Vector localStress{6};
    Matrix localTangent{6, 6};
    Vector residual{solved};
    Vector correction{solved};
    Vector stress{order};
    Matrix tangent{order, order};
};

// One scratch per wrapper form, shared by every wrapper of that form.
template <class Form> Scratch<Form::order, Form::solved> &scratch() {
    // The static belongs to the form, not to the sizes: plane stress and beam fiber both use
    // Scratch<3, 3> but get separate objects.
    static Scratch<Form::order, Form::solved> s;
    return s;
}

double norm(const Vector &v) {
    double sum = 0.0;
    for (int i = 0; i < v.Size(); i++)
        sum += v(i) * v(i);
    return std::sqrt(sum);
}

} // namespace

// The empty initializers zero both sets of solved strains, so the first iteration starts from
// zero.
template <class Form>
CondensingWrapper<Form>::CondensingWrapper(int tag, NDMaterial &the3DMaterial)
    : NDMaterial(tag, Form::classTag), theMaterial(the3DMaterial.getCopy("ThreeDimensional")),
      strain(Form::order), trialSolved(), committedSolved() {}

template <class Form>
CondensingWrapper<Form>::CondensingWrapper()
    : NDMaterial(0, Form::classTag), theMaterial(nullptr), strain(Form::order), trialSolved(),
      committedSolved() {}

// The wrapper owns its material; deleting null is harmless for a blank one.
template <class Form> CondensingWrapper<Form>::~CondensingWrapper() {
    delete theMaterial;
}

template <class Form>
int CondensingWrapper<Form>::refuseWithoutMaterial(const char *operation) const {
    *consoleStream << Form::name << "::" << operation << " - no three-dimensional material\n";
    return -1;
}

template <class Form> int CondensingWrapper<Form>::setTrialStrain(const Vector &v) {
    constexpr int order = Form::order;
    constexpr int solved = Form::solved;
    if (theMaterial == nullptr)
        return refuseWithoutMaterial("setTrialStrain");
    if (v.Size() != order)
        return refuseSize(Form::name, "setTrialStrain", v.Size(), order);
    // Kept before the iteration, so getStrain gives this strain even when the trial fails.
    strain = v;
    auto &s = scratch<Form>();
    // Largest stress norm met over the passes. Taking the maximum keeps the tolerance from
    // shrinking when the stresses fall from one pass to the next.
    double scale = 0.0;
    for (int pass = 1; pass <= Form::maxPasses; pass++) {
        // Puts the full strain together in three-dimensional order. For plane stress component 2
        // (e33) has local position 3 and comes from trialSolved[0], while component 3 (g12) has
        // local position 2 and comes from v(2).
        for (int i = 0; i < 6; i++) {
            const int local = Form::localOf[i];
            s.strain3D(i) = local < order ? v(local) : trialSolved[local - order];
        }
        if (theMaterial->setTrialStrain(s.strain3D) < 0) {
            *consoleStream << Form::materialFailure << s.strain3D;
            return -1;
        }
        // From here on the given components sit at 0 to order - 1 and the solved ones behind them,
        // so the residual is simply the tail of the stress.
        reorder(theMaterial->getStress(), Form::localOf, s.localStress);
        reorder(theMaterial->getTangent(), Form::localOf, s.localTangent);
        for (int k = 0; k < solved; k++)
            s.residual(k) = s.localStress(order + k);
        const double residualNorm = norm(s.residual);
        // The norm covers all six stresses, not just the residual. With zero strain and zero
        // stress both sides of the test below are 0, which is why it uses <= and not <.
        scale = std::fmax(scale, norm(s.localStress));
        if (solveTrailing(s.localTangent, s.residual, s.correction) < 0) {
            *consoleStream << Form::name
                           << "::setTrialStrain - singular tangent of the solved components\n";
            return -1;
        }
        // Newton step. For plate fiber with a linear material of E = 200 and v = 0.25, e11 = 0.001
        // gives a stress of 80 * 0.001 = 0.08 in direction 33; divided by the stiffness 240 this
        // makes e33 = -0.000333. The second pass finds that stress gone and returns.
        for (int k = 0; k < solved; k++)
            trialSolved[k] -= s.correction(k);
        // The last correction is always applied; the test reads the stress of
        // the pass before it.
        if (residualNorm <= relativeTolerance * scale)
            return 0;
    }
    *consoleStream << Form::name << "::setTrialStrain - no convergence of the solved strains in "
                   << Form::maxPasses << " passes\n";
    // The corrections made so far stay in trialSolved and would be the next trial's starting
    // point; revertToLastCommit puts the committed values back.
    return -1;
}

template <class Form> const Vector &CondensingWrapper<Form>::getStrain() {
    return strain;
}

template <class Form> const Vector &CondensingWrapper<Form>::getStress() {
    auto &s = scratch<Form>();
    if (theMaterial == nullptr) {
        s.stress.Zero();
        return s.stress;
    }
    // Reads the material's present stress without iterating. The reference returned is overwritten
    // by the next getStress on a wrapper of the same form.
    reorder(theMaterial->getStress(), Form::localOf, s.localStress);
    for (int i = 0; i < Form::order; i++)
        s.stress(i) = s.localStress(i);
    return s.stress;
}

// Takes the tangent as an argument so that the current and the initial one go through the same
// reordering and condensation.
template <class Form>
const Matrix &CondensingWrapper<Form>::condensedTangent(const Matrix &tangent3D) {
    auto &s = scratch<Form>();
    reorder(tangent3D, Form::localOf, s.localTangent);
    if (condense(s.localTangent, Form::order, s.tangent) < 0) {
        *consoleStream << Form::name
                       << "::getTangent - singular tangent of the solved components\n";
        // There is no error code to return here, so a failed condensation shows up as a zero
        // tangent besides the message.
        s.tangent.Zero();
    }
    return s.tangent;
}

template <class Form> const Matrix &CondensingWrapper<Form>::getTangent() {
    if (theMaterial == nullptr) {
        scratch<Form>().tangent.Zero();
        return scratch<Form>().tangent;
    }
    return condensedTangent(theMaterial->getTangent());
}

template <class Form> double CondensingWrapper<Form>::getDensity() {
    return theMaterial != nullptr ? theMaterial->getDensity() : 0.0;
}

// The solved strains must be committed along with the material, or a later revert would restart
// the iteration from strains that do not belong to its state.
template <class Form> int CondensingWrapper<Form>::commitState() {
    for (int k = 0; k < Form::solved; k++)
        committedSolved[k] = trialSolved[k];
    return theMaterial != nullptr ? theMaterial->commitState() : 0;
}

template <class Form> int CondensingWrapper<Form>::revertToLastCommit() {
    for (int k = 0; k < Form::solved; k++)
        trialSolved[k] = committedSolved[k];
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : 0;
}

template <class Form> int CondensingWrapper<Form>::revertToStart() {
    for (int k = 0; k < Form::solved; k++) {
        trialSolved[k] = 0.0;
        committedSolved[k] = 0.0;
    }
    return theMaterial != nullptr ? theMaterial->revertToStart() : 0;
}

template <class Form> NDMaterial *CondensingWrapper<Form>::getCopy(const char *) {
    return getCopy();
}

template <class Form> NDMaterial *CondensingWrapper<Form>::getCopy() {
    if (theMaterial == nullptr)
        return nullptr;
    // The constructor asks the wrapped material for another three-dimensional copy, so the two
    // wrappers share no material.
    auto *copy = new typename Form::Material(getTag(), *theMaterial);
    // That request can give nothing; the caller then gets null instead of a wrapper whose trials
    // all fail.
    if (!copy->hasMaterial()) {
        delete copy;
        return nullptr;
    }
    CondensingWrapper &c = *copy;
    // Both sets go along, so the copy's next iteration starts from the same guess as this one's.
    for (int k = 0; k < Form::solved; k++) {
        c.trialSolved[k] = trialSolved[k];
        c.committedSolved[k] = committedSolved[k];
    }
    return copy;
}

template <class Form> const char *CondensingWrapper<Form>::getType() const {
    return Form::type;
}

template <class Form> int CondensingWrapper<Form>::getOrder() const {
    return Form::order;
}

// The message: an ID [tag, material class tag, material database tag], a
// Vector of the committed solved strains in the form's record order, then
// the material's own.
template <class Form> int CondensingWrapper<Form>::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr)
        return refuseWithoutMaterial("sendSelf");
    ID idData(3);
    idData(0) = getTag();
    idData(1) = theMaterial->getClassTag();
    // The material needs a database tag before the ID goes out, since the receiver learns it from
    // there. A new one is stored in the material, and later sends reuse it if it is not zero.
    int matDbTag = theMaterial->getDbTag();
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        theMaterial->setDbTag(matDbTag);
    }
    idData(2) = matDbTag;
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << Form::name << "::sendSelf() - failed to send id data\n";
        return result;
    }
    Vector data(Form::solved);
    // For plane stress recorded is {0, 2, 1}: data(1) takes committedSolved[2], which is g31, and
    // data(2) takes g23. recvSelf applies the same table the other way round.
    for (int k = 0; k < Form::solved; k++)
        data(k) = committedSolved[Form::recorded[k]];
    result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << Form::name << "::sendSelf() - failed to send vector data\n";
        return result;
    }
    result = theMaterial->sendSelf(commitTag, channel);
    if (result < 0)
        *consoleStream << Form::name << "::sendSelf() - failed to send vector material\n";
    return result;
}

// The receive messages say sendSelf, as they always have.
template <class Form>
int CondensingWrapper<Form>::recvSelf(int commitTag, ObjectChannel &channel,
                                      FEM_ObjectBroker &broker) {
    ID idData(3);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << Form::recvName << "::sendSelf() - failed to send id data\n";
        return result;
    }
    setTag(idData(0));
    const int matClassTag = idData(1);
    // A material of the right class is kept and filled in place; any other is replaced. If the
    // broker has none, the wrapper is left without a material.
    if (theMaterial == nullptr || theMaterial->getClassTag() != matClassTag) {
        delete theMaterial;
        theMaterial = broker.getNewNDMaterial(matClassTag);
        if (theMaterial == nullptr) {
            *consoleStream << Form::recvName
                           << "::recvSelf() - failed to get a material of type: " << matClassTag
                           << "\n";
            return -1;
        }
    }
    // Must come before the material's own recvSelf, so that the material carries the tag it was
    // sent under.
    theMaterial->setDbTag(idData(2));
    Vector data(Form::solved);
    result = channel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << Form::recvName << "::sendSelf() - failed to send vector data\n";
        return result;
    }
    for (int k = 0; k < Form::solved; k++)
        committedSolved[Form::recorded[k]] = data(k);
    // Trial values are not part of the record, so the iteration resumes from the committed ones.
    for (int k = 0; k < Form::solved; k++)
        trialSolved[k] = committedSolved[k];
    result = theMaterial->recvSelf(commitTag, channel, broker);
    if (result < 0)
        *consoleStream << Form::recvName << "::sendSelf() - failed to send vector material\n";
    return result;
}

// The member definitions live in this source, so each form needs its instantiation here to match
// the extern declaration in the header. getCopy creates the leaf class, which is why the three
// leaf headers are included above.
template class CondensingWrapper<PlaneStressWrapperForm>;
template class CondensingWrapper<PlateFiberWrapperForm>;
template class CondensingWrapper<BeamFiberWrapperForm>;
