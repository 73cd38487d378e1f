/*
 * Runs the stress update shared by the ten models: a table maps the class tag to a routine and an
 * initial tangent, and the rest works on sizes alone. A trial sets the strain, and
 * invokeSubroutine passes the routine the committed state, the increment and the trial slots to
 * fill. commitState then moves the trial set into the committed one, and revertToLastCommit does
 * the opposite. Copying and receiving rebuild a model from its data, history and committed state,
 * so the table, newBlank and getCopy have to know the same class tags.
 */
#include "material/uniaxial/TorvaneMaterial.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/routines/TorvaneRoutines.h"
#include "material/uniaxial/TorvaneMaterials.h"
#include "persistence/ObjectChannel.h"

namespace {

namespace tags = classTags::uniaxial;

// What distinguishes the models: the routine, the type word and the
// initial tangent, by class tag.
struct Model {
    int classTag;
    const char *typeWord;
    torvane::Routine routine;
    // Gets the data in constructor order and may read the first two values, which
    // getInitialTangent makes sure exist.
    double (*initialTangent)(const std::vector<double> &data);
};

// The bond data begin with a displacement and then its force, so the second value is divided by
// the first.
double firstSecant(const std::vector<double> &d) {
    return d[1] / d[0];
}
// Twice the secant to the point (d[1], d[0]), which is the slope at zero of a parabola that starts
// at the origin and peaks there.
double concreteTangent(const std::vector<double> &d) {
    return 2.0 * d[0] / d[1];
}
double firstValue(const std::vector<double> &d) {
    return d[0];
}
double secondValue(const std::vector<double> &d) {
    return d[1];
}
// The hysteretic data put the stress before its strain, the reverse of the bond order, hence the
// inverted quotient.
double hystereticTangent(const std::vector<double> &d) {
    return d[0] / d[1];
}

// A further model needs a row here and a case in both newBlank and getCopy; without the row it has
// no routine and its initial tangent is 0.
const Model models[] = {
    {tags::TorvaneBond1Material, "Bond1", torvaneBond1, firstSecant},
    {tags::TorvaneBond2Material, "Bond2", torvaneBond2, firstSecant},
    {tags::TorvaneConcr1Material, "Concrete1", torvaneConcr1, concreteTangent},
    {tags::TorvaneConcr2Material, "Concrete2", torvaneConcr2, concreteTangent},
    {tags::TorvaneConcr3Material, "Concrete3", torvaneConcr3, concreteTangent},
    {tags::TorvaneHardeningMaterial, "Hardening", torvaneHardening, firstValue},
    {tags::TorvaneHyster1Material, "Hysteretic1", torvaneHyster1, hystereticTangent},
    {tags::TorvaneHyster2Material, "Hysteretic2", torvaneHyster2, hystereticTangent},
    {tags::TorvaneSteel1Material, "Steel1", torvaneSteel1, secondValue},
    {tags::TorvaneSteel2Material, "Steel2", torvaneSteel2, secondValue},
};

// Null for a class tag outside the table; each caller has its own answer to that.
const Model *modelOf(int classTag) {
    for (const Model &m : models)
        if (m.classTag == classTag)
            return &m;
    return nullptr;
}

} // namespace

// The vectors are sized from numData and numHistory, which works because those two are declared
// before them in the class. History holds two sets in one vector: 6 history values give 12
// entries, 0 to 5 committed and 6 to 11 trial.
TorvaneMaterial::TorvaneMaterial(int tag, int classTag, int nHistory, int nData)
    : UniaxialMaterial(tag, classTag), numData(nData < 0 ? 0 : nData),
      numHistory(nHistory < 0 ? 0 : nHistory), data(static_cast<std::size_t>(numData), 0.0),
      history(2 * static_cast<std::size_t>(numHistory), 0.0) {}

TorvaneMaterial::~TorvaneMaterial() = default;

void TorvaneMaterial::setData(const Vector &values, const char *message) {
    // A refused vector leaves the data as the constructor made them, all zero.
    if (values.Size() != numData) {
        // A copy or a broker always gives the model's own count; anything
        // else is refused rather than read past.
        *consoleStream << message;
        return;
    }
    for (int i = 0; i < numData; i++)
        data[static_cast<std::size_t>(i)] = values(i);
}

// Surplus values are dropped and missing ones leave zeros, without a message, so a constructor's
// list has to match the data count it gave the base.
void TorvaneMaterial::setData(std::initializer_list<double> values) {
    std::size_t i = 0;
    for (double v : values)
        if (i < data.size())
            data[i++] = v;
}

// Sets the committed tangent as well as the trial one, so that a revertToLastCommit before the
// first commit keeps the initial stiffness.
void TorvaneMaterial::startOnInitialTangent() {
    double E = getInitialTangent();
    committed.tangent = E;
    trial.tangent = E;
}

double TorvaneMaterial::getInitialTangent() {
    const Model *m = modelOf(getClassTag());
    // The tangent functions read d[0] and d[1] unchecked, so shorter data must stop here.
    if (m == nullptr || data.size() < 2)
        return 0.0;
    return m->initialTangent(data);
}

int TorvaneMaterial::invokeSubroutine(int request) {
    const Model *m = modelOf(getClassTag());
    if (m == nullptr) {
        *consoleStream << "TorvaneMaterial::invokeSubroutine -- unknown material type\n";
        return -1;
    }
    // Measured from the commit and not from the previous trial: with 0.002 committed, trials at
    // 0.003 and then 0.0025 pass 0.001 and 0.0005.
    double dEps = trial.strain - committed.strain;
    m->routine(data.data(), committedHistory(), trialHistory(), committed.strain, committed.stress,
               dEps, trial.stress, trial.tangent, request);
    return 0;
}

// The strain has to be stored before the call, because the increment is taken from it. The strain
// rate has no influence.
int TorvaneMaterial::setTrialStrain(double strain, double) {
    trial.strain = strain;
    return invokeSubroutine(torvane::tangentRequest);
}

int TorvaneMaterial::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                              double strainRate) {
    // When this fails, stress and tangent still receive the trial values left from before, so the
    // caller must look at the result.
    int result = setTrialStrain(strain, strainRate);
    stress = trial.stress;
    tangent = trial.tangent;
    return result;
}

// History and state have to move together, since the next increment starts from both.
int TorvaneMaterial::commitState() {
    for (int i = 0; i < numHistory; i++)
        committedHistory()[i] = trialHistory()[i];
    committed = trial;
    return 0;
}

// Also resets the trial history, so that the trial set again belongs to the restored strain and
// stress.
int TorvaneMaterial::revertToLastCommit() {
    for (int i = 0; i < numHistory; i++)
        trialHistory()[i] = committedHistory()[i];
    trial = committed;
    return 0;
}

int TorvaneMaterial::revertToStart() {
    for (double &h : history)
        h = 0.0;
    committed.strain = 0.0;
    committed.stress = 0.0;
    return 0;
}

// The caller owns the new object. It has the sizes of its class, which recvSelf relies on to
// measure the message.
TorvaneMaterial *TorvaneMaterial::newBlank(int classTag) {
    switch (classTag) {
    case tags::TorvaneBond1Material:
        return new TorvaneBond1Material();
    case tags::TorvaneBond2Material:
        return new TorvaneBond2Material();
    case tags::TorvaneConcr1Material:
        return new TorvaneConcr1Material();
    case tags::TorvaneConcr2Material:
        return new TorvaneConcr2Material();
    case tags::TorvaneConcr3Material:
        return new TorvaneConcr3Material();
    case tags::TorvaneHardeningMaterial:
        return new TorvaneHardeningMaterial();
    case tags::TorvaneHyster1Material:
        return new TorvaneHyster1Material();
    case tags::TorvaneHyster2Material:
        return new TorvaneHyster2Material();
    case tags::TorvaneSteel1Material:
        return new TorvaneSteel1Material();
    case tags::TorvaneSteel2Material:
        return new TorvaneSteel2Material();
    default:
        return nullptr;
    }
}

UniaxialMaterial *TorvaneMaterial::getCopy() {
    // Sized to numData, so the data constructors below accept it.
    Vector values(numData);
    for (int i = 0; i < numData; i++)
        values(i) = data[static_cast<std::size_t>(i)];
    TorvaneMaterial *copy = nullptr;
    switch (getClassTag()) {
    case tags::TorvaneBond1Material:
        copy = new TorvaneBond1Material(getTag(), values);
        break;
    case tags::TorvaneBond2Material:
        copy = new TorvaneBond2Material(getTag(), values);
        break;
    case tags::TorvaneConcr1Material:
        copy = new TorvaneConcr1Material(getTag(), values);
        break;
    case tags::TorvaneConcr2Material:
        copy = new TorvaneConcr2Material(getTag(), values);
        break;
    case tags::TorvaneConcr3Material:
        copy = new TorvaneConcr3Material(getTag(), values);
        break;
    case tags::TorvaneHardeningMaterial:
        copy = new TorvaneHardeningMaterial(getTag(), values);
        break;
    case tags::TorvaneHyster1Material:
        copy = new TorvaneHyster1Material(getTag(), values);
        break;
    case tags::TorvaneHyster2Material:
        copy = new TorvaneHyster2Material(getTag(), values);
        break;
    case tags::TorvaneSteel1Material:
        copy = new TorvaneSteel1Material(getTag(), values);
        break;
    case tags::TorvaneSteel2Material:
        copy = new TorvaneSteel2Material(getTag(), values);
        break;
    default:
        // A class tag outside the ten has no data constructor, so the base is built with the same
        // sizes and its data are assigned directly.
        copy = new TorvaneMaterial(getTag(), getClassTag(), numHistory, numData);
        copy->data = data;
        break;
    }
    // These assignments come after construction because the constructors leave zero history and
    // the initial tangent, which the committed state must replace.
    copy->history = history;
    copy->committed = committed;
    copy->trial = State();
    copy->trial.tangent = committed.tangent;
    return copy;
}

// The order is history, data, strain, stress, tag, and recvSelf must read the same. Seven history
// and seven data values make 17 entries, with the strain at 14, the stress at 15 and the tag at
// 16.
int TorvaneMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector message(numHistory + numData + 3);
    int k = 0;
    for (int i = 0; i < numHistory; i++)
        message(k++) = committedHistory()[i];
    for (int i = 0; i < numData; i++)
        message(k++) = data[static_cast<std::size_t>(i)];
    message(k++) = committed.strain;
    message(k++) = committed.stress;
    message(k) = getTag();
    int result = channel.sendVector(getDbTag(), commitTag, message);
    if (result < 0)
        *consoleStream << "TorvaneMaterial::sendSelf() - failed to send Vector data\n";
    return result;
}

int TorvaneMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector message(numHistory + numData + 3);
    int result = channel.recvVector(getDbTag(), commitTag, message);
    // Returning before anything is unpacked leaves the model as it was.
    if (result < 0) {
        *consoleStream << "TorvaneMaterial::recvSelf() - failed to receive Vector data\n";
        return result;
    }
    int k = 0;
    for (int i = 0; i < numHistory; i++)
        committedHistory()[i] = message(k++);
    for (int i = 0; i < numData; i++)
        data[static_cast<std::size_t>(i)] = message(k++);
    committed.strain = message(k++);
    committed.stress = message(k++);
    setTag(intFromReceived(message(k)));
    // The committed tangent is not stored: the routine gives it again for
    // the committed state, so that the received model starts its next step
    // (or returns to its last commit) on it rather than on none.
    for (int i = 0; i < numHistory; i++)
        trialHistory()[i] = committedHistory()[i];
    // Trial and committed strain are now equal, so the routine is called with a zero increment.
    trial = committed;
    if (invokeSubroutine(torvane::tangentRequest) == 0)
        committed.tangent = trial.tangent;
    // The routine was handed the trial history to write, so it is set back to the received values
    // along with the trial state.
    for (int i = 0; i < numHistory; i++)
        trialHistory()[i] = committedHistory()[i];
    trial = committed;
    return result;
}

void TorvaneMaterial::Print(MessageStream &s, int) {
    s << "TorvaneMaterial, type: ";
    if (const Model *m = modelOf(getClassTag()))
        s << m->typeWord;
    else
        s << "Material identifier = " << getClassTag();
    s << "\n";
}
