/*
 * Lets a routine written for a two-node spring act as a uniaxial material. A trial strain goes to
 * invokeSubroutine, which starts the routine from the committed history and state and has the
 * outcome stored in the trial set, so repeated trials of one step do not build on each other. A
 * commit copies trial to committed, and a revert copies the other way. The class tag, not the C++
 * type, decides whether a routine runs. Sending and receiving move the committed set alone.
 */
#include "material/uniaxial/BreloMaterial.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/routines/BreloHardeningRoutines.h"
#include "persistence/ObjectChannel.h"

namespace tags = classTags::uniaxial;

namespace {

// Null for a tag outside the family, on which Print falls back to the number.
const char *typeWord(int classTag) {
    switch (classTag) {
    case tags::BreloHardeningMaterial:
        return "Hardening";
    case tags::BreloBilinearMaterial:
        return "Bilinear";
    case tags::BreloClough1Material:
        return "Clough1";
    case tags::BreloClough2Material:
        return "Clough2";
    case tags::BreloPinch1Material:
        return "Pinch1";
    default:
        return nullptr;
    }
}

} // namespace

// Members are initialised in the order of their declaration, data before numData, so data has to
// clamp nData itself, while history can already use the clamped numHistory. With nHistory 3 the
// history holds six values and the trial set starts at index 3.
BreloMaterial::BreloMaterial(int tag, int classTag, int nHistory, int nData, double damping)
    : UniaxialMaterial(tag, classTag), data(static_cast<std::size_t>(nData < 0 ? 0 : nData), 0.0),
      initialTangent(0.0), numData(nData < 0 ? 0 : nData), numHistory(nHistory < 0 ? 0 : nHistory),
      history(2 * static_cast<std::size_t>(numHistory), 0.0), dampingFactor(damping),
      strainRate(0.0) {}

BreloMaterial::~BreloMaterial() = default;

bool BreloMaterial::isLinked(int classTag) {
    return classTag == tags::BreloHardeningMaterial;
}

const char *BreloMaterial::notLinkedMessage(int classTag) {
    switch (classTag) {
    case tags::BreloBilinearMaterial:
        return "BreloMaterial::invokeSubroutine -- Bilinear subroutine not yet linked\n";
    case tags::BreloClough1Material:
        return "BreloMaterial::invokeSubroutine -- Clough1 subroutine not yet linked\n";
    case tags::BreloClough2Material:
        return "BreloMaterial::invokeSubroutine -- Clough2 subroutine not yet linked\n";
    case tags::BreloPinch1Material:
        return "BreloMaterial::invokeSubroutine -- Pinch1 subroutine not yet linked\n";
    default:
        // Null comes back only for the type that has a routine. invokeSubroutine asks after
        // isLinked has said no, so it gets a text to print.
        return isLinked(classTag) ? nullptr
                                  : "BreloMaterial::invokeSubroutine -- unknown material type\n";
    }
}

int BreloMaterial::invokeSubroutine() {
    if (!isLinked(getClassTag())) {
        *consoleStream << notLinkedMessage(getClassTag());
        // setTrialStrain has already stored the new strain by now; the trial stress and tangent
        // keep their former values.
        return -1;
    }
    // The spring's two nodes: the first at rest, the second carrying the
    // strain, so that the deformation is the strain itself.
    const double displacements[2] = {0.0, trial.strain};
    // Measured from the last commit, not from the previous trial: with 0.001 committed, trials of
    // 0.002 and then 0.0015 give increments of 0.001 and 0.0005.
    const double increments[2] = {0.0, trial.strain - committed.strain};
    const double velocities[2] = {0.0, strainRate};
    const double state[3] = {committed.strain, committed.stress, committed.tangent};
    double energy = 0.0;
    double zero1 = 0.0;
    double zero2 = 0.0;
    double forces1[2];
    double forces2[2];
    double forces3[2];
    double stiffness[4];

    // The calls that follow take neither history nor state as arguments, so what is loaded here
    // reaches them only through storage the routines share. Keep the order load, update,
    // stiffness, store, and let no other material's calls come in between.
    breloHardeningLoad(data.data(), committedHistory(), state);
    breloHardeningUpdate(2, 0, 0, 1, 2, 1, 2, energy, zero1, zero2, dampingFactor, forces1, forces2,
                         forces3, increments, displacements, velocities);
    breloSpringStiffness(1, 1, 2, stiffness);
    breloHardeningStore(trialHistory());

    // Entry 1 belongs to the second node, the one that carries the strain, and entry 3 is that
    // node's diagonal term in the two-by-two stiffness. The third force array is not read.
    trial.stress = forces1[1] + forces2[1];
    trial.tangent = stiffness[3];
    return 0;
}

int BreloMaterial::setTrialStrain(double strain, double rate) {
    trial.strain = strain;
    strainRate = rate;
    return invokeSubroutine();
}

int BreloMaterial::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                            double rate) {
    // The outputs are written even when the result is negative, so a caller must check the result
    // before using them.
    int result = setTrialStrain(strain, rate);
    stress = trial.stress;
    tangent = trial.tangent;
    return result;
}

double BreloMaterial::getDampingTangent() {
    // Taken from the last commit, so it stays constant through the trials of a step.
    return dampingFactor * committed.tangent;
}

int BreloMaterial::commitState() {
    for (int i = 0; i < numHistory; i++)
        committedHistory()[i] = trialHistory()[i];
    committed = trial;
    return 0;
}

int BreloMaterial::revertToLastCommit() {
    for (int i = 0; i < numHistory; i++)
        trialHistory()[i] = committedHistory()[i];
    // strainRate is not part of State and keeps the rate of the last trial.
    trial = committed;
    return 0;
}

// Back to the virgin state, which starts on the initial tangent.
int BreloMaterial::revertToStart() {
    for (double &h : history)
        h = 0.0;
    committed = State();
    // State() zeroes the tangent as well, so it is put back before the copy to trial.
    committed.tangent = initialTangent;
    trial = committed;
    return 0;
}

UniaxialMaterial *BreloMaterial::getCopy() {
    // The copy is a plain BreloMaterial even when the source is a derived type; the class tag
    // handed on is what selects its routine.
    BreloMaterial *copy =
        new BreloMaterial(getTag(), getClassTag(), numHistory, numData, dampingFactor);
    copy->data = data;
    copy->history = history;
    copy->initialTangent = initialTangent;
    copy->committed = committed;
    copy->trial = committed;
    return copy;
}

int BreloMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    // For the hardening type the size is 3 + 4 + 5 = 12: history at 0 to 2, data at 3 to 6, then
    // strain, stress, tangent, damping factor and tag at 7 to 11. recvSelf reads in the same
    // order.
    Vector message(numHistory + numData + 5);
    int k = 0;
    for (int i = 0; i < numHistory; i++)
        message(k++) = committedHistory()[i];
    for (int i = 0; i < numData; i++)
        message(k++) = data[static_cast<std::size_t>(i)];
    message(k++) = committed.strain;
    message(k++) = committed.stress;
    message(k++) = committed.tangent;
    message(k++) = dampingFactor;
    message(k) = getTag();
    int result = channel.sendVector(getDbTag(), commitTag, message);
    if (result < 0)
        *consoleStream << "BreloMaterial::sendSelf() - failed to send Vector data\n";
    return result;
}

int BreloMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    // Sized from this object's own counts, which must therefore equal the sender's before the
    // call.
    Vector message(numHistory + numData + 5);
    int result = channel.recvVector(getDbTag(), commitTag, message);
    if (result < 0) {
        *consoleStream << "BreloMaterial::recvSelf() - failed to receive Vector data\n";
        return result;
    }
    int k = 0;
    for (int i = 0; i < numHistory; i++) {
        committedHistory()[i] = message(k);
        // The index advances only on this second read, so both sets get the same value.
        trialHistory()[i] = message(k++);
    }
    for (int i = 0; i < numData; i++)
        data[static_cast<std::size_t>(i)] = message(k++);
    committed.strain = message(k++);
    committed.stress = message(k++);
    committed.tangent = message(k++);
    dampingFactor = message(k++);
    setTag(intFromReceived(message(k)));
    // A blank material learns its initial tangent from the received data,
    // for an initial-stiffness solution and a return to its start.
    initialTangent = initialTangentOf(data, initialTangent);
    trial = committed;
    return result;
}

void BreloMaterial::Print(MessageStream &s, int) {
    s << "BreloMaterial, type: ";
    if (const char *word = typeWord(getClassTag()))
        s << word;
    else
        s << "Material identifier = " << getClassTag();
    s << "\n";
}

BreloHardeningMaterial::BreloHardeningMaterial(int tag, double E, double sigY, double Hiso,
                                               double Hkin, double dampingFactor)
    : BreloMaterial(tag, tags::BreloHardeningMaterial, 3, 4, dampingFactor) {
    data = {E, sigY, Hiso, Hkin};
    // The routine's tangent at zero strain from a virgin history.
    initialTangent = E;
    // Has to follow the assignment of initialTangent, which it copies into the committed and trial
    // tangents.
    revertToStart();
}

double BreloMaterial::initialTangentOf(const std::vector<double> &, double current) const {
    return current;
}

double BreloHardeningMaterial::initialTangentOf(const std::vector<double> &values, double) const {
    return values.empty() ? 0.0 : values[0];
}

// Delegating gives the blank material its three history and four data places, which recvSelf needs
// to size its message.
BreloHardeningMaterial::BreloHardeningMaterial()
    : BreloHardeningMaterial(0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
