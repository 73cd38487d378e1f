/*
 * Carries a multi-yield soil point from strain to stress, keeping a trial state beside a committed
 * one. The trial setters store an increment over the committed strain and the model's
 * computeTrialStress turns it into trialStress; commitState then folds the trial into the
 * committed state and revertToLastCommit drops it. Stage, moduli and dimension sit in a parameter
 * set found through setIndex, so a change there reaches each object holding that index, and
 * trialStage shows when the trial stress belongs to another stage. For restoring, the committed
 * surfaces are refilled first and resumeFromCommitted then copies them into the trial.
 */
#include "material/continuum/MultiYieldBase.h"

#include <cmath>
#include <cstring>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/MultiYieldSupport.h"
#include "material/continuum/PressureDependMultiYield.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "material/uniaxial/MaterialResponseHandle.h"
#include "persistence/ObjectChannel.h"

namespace {

// A received parameter-set index beyond this is damage: a restore gives the
// process every set up to the index, and no model defines this many.
const int maxReceivedSetIndex = 1 << 16;

// The results a model hands out by reference, one set per model.
struct Results {
    Vector stress3{3};
    Vector stress6{6};
    Vector committed5{5};
    Vector committed7{7};
    Vector strain3{3};
    Vector strain6{6};
};

template <class Model> Results &results() {
    static Results r;
    return r;
}

} // namespace

// The object starts incomplete: while setIndex is -1 the trial setters and commitState return -1
// and getStress gives zeros. The model has to assign setIndex before parameters() may be used.
template <class Model>
MultiYieldBase<Model>::MultiYieldBase(int tag, int classTag)
    : NDMaterial(tag, classTag), setIndex(-1), plasticSwitchDone(0), activeSurface(0),
      committedActiveSurface(0), trialStage(-1) {}

template <class Model> int MultiYieldBase<Model>::getStage() const {
    return setIndex >= 0 ? parameters().stage : 0;
}

template <class Model> int MultiYieldBase<Model>::getNumberOfSurfaces() const {
    return setIndex >= 0 ? parameters().numberOfSurfaces : 0;
}

template <class Model>
bool MultiYieldBase<Model>::readStrain(const Vector &strain, double full[6]) const {
    const int nd = parameters().nd;
    if (multiyield::fullStrain(strain, nd, full))
        return true;
    *consoleStream << Model::dimensionFailure << nd << "\n"
                   << "But strain vector size is: " << strain.Size() << "\n";
    return false;
}

// The strain is the total, so calls repeated within an iteration do not add up: each one measures
// again from currentStrain. The setIndex test comes first because readStrain looks up the
// parameter set.
template <class Model> int MultiYieldBase<Model>::setTrialStrain(const Vector &strain) {
    double full[6];
    if (setIndex < 0 || !readStrain(strain, full))
        return -1;
    // The increment over the committed strain, with tensor-form shear.
    const double *committed = currentStrain.componentData();
    // Only the shear entries are halved. An engineering shear of 0.004 over a committed component
    // of 0.0015 gives 0.002 - 0.0015 = 0.0005.
    for (int i = 0; i < 6; i++)
        full[i] = (i < 3 ? full[i] : 0.5 * full[i]) - committed[i];
    strainIncrement.setFull(full);
    return model().computeTrialStress();
}

template <class Model>
int MultiYieldBase<Model>::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

// Replaces the stored increment instead of adding to it, so the argument must be the whole step
// since the last commit, not the change since the previous trial.
template <class Model> int MultiYieldBase<Model>::setTrialStrainIncr(const Vector &increment) {
    double full[6];
    if (setIndex < 0 || !readStrain(increment, full))
        return -1;
    for (int i = 3; i < 6; i++)
        full[i] *= 0.5;
    strainIncrement.setFull(full);
    return model().computeTrialStress();
}

template <class Model>
int MultiYieldBase<Model>::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

// A positive yieldFunction puts the trial stress outside the surface after the active one. With
// activeSurface 0, surface 1 is tested; at n there is no further surface, and the early return
// keeps the index in range.
template <class Model> bool MultiYieldBase<Model>::crossesNextSurface() const {
    const int n = parameters().numberOfSurfaces;
    if (activeSurface == n)
        return false;
    return model().yieldFunction(trialStress, surfaces, activeSurface + 1) > 0.0;
}

template <class Model>
void MultiYieldBase<Model>::elasticTrialStress(double G, double K, Matrix &D) {
    multiyield::elasticTangent(G, K, D);
    const Vector &increment = strainIncrement.fullVector(1);
    const double *current = currentStress.componentData();
    double stress[6];
    for (int i = 0; i < 6; i++) {
        stress[i] = current[i];
        for (int j = 0; j < 6; j++)
            stress[i] += D(i, j) * increment(j);
    }
    trialStress.setFull(stress);
}

template <class Model> const Vector &MultiYieldBase<Model>::getStress() {
    Results &w = results<Model>();
    if (setIndex < 0) {
        w.stress3.Zero();
        return w.stress3;
    }
    const CommonParameters &set = parameters();
    // A stage change since the trial was set is honoured at once.
    if (trialStage != set.stage)
        model().computeTrialStress();
    const double *s = trialStress.componentData();
    if (set.nd == 3) {
        for (int i = 0; i < 6; i++)
            w.stress6(i) = s[i];
        return w.stress6;
    }
    w.stress3(0) = s[0];
    w.stress3(1) = s[1];
    w.stress3(2) = s[3];
    return w.stress3;
}

// Gives the committed strain, not the trial strain, so a new trial does not show here until
// commitState.
template <class Model> const Vector &MultiYieldBase<Model>::getStrain() {
    return getCommittedStrain();
}

template <class Model> const Vector &MultiYieldBase<Model>::getCommittedStress() {
    Results &w = results<Model>();
    if (setIndex < 0) {
        w.committed5.Zero();
        return w.committed5;
    }
    const CommonParameters &set = parameters();
    const int n = set.numberOfSurfaces;
    double ratio = 0.0;
    // The ratio tells how far the committed stress has gone towards the outermost surface: a
    // measure of 30 against a size of 40 gives 0.75. The size test avoids a division by zero and
    // leaves the ratio 0.
    if (set.stage == 1 && committedSurfaces[n].size() > 0.0)
        ratio = model().deviatorMeasure() / committedSurfaces[n].size();
    const double *s = currentStress.componentData();
    if (set.nd == 3) {
        for (int i = 0; i < 6; i++)
            w.committed7(i) = s[i];
        w.committed7(6) = ratio;
        return w.committed7;
    }
    for (int i = 0; i < 4; i++)
        w.committed5(i) = s[i];
    w.committed5(4) = ratio;
    return w.committed5;
}

template <class Model> const Vector &MultiYieldBase<Model>::getCommittedStrain() {
    Results &w = results<Model>();
    const int nd = setIndex >= 0 ? parameters().nd : 2;
    const double *e = currentStrain.componentData();
    if (nd == 3) {
        for (int i = 0; i < 6; i++)
            w.strain6(i) = i < 3 ? e[i] : 2.0 * e[i];
        return w.strain6;
    }
    w.strain3(0) = e[0];
    w.strain3(1) = e[1];
    w.strain3(2) = 2.0 * e[3];
    return w.strain3;
}

template <class Model> int MultiYieldBase<Model>::commitState() {
    if (setIndex < 0)
        return -1;
    const CommonParameters &set = parameters();
    // The trial is brought up to the stage it is committed in.
    if (trialStage != set.stage && model().computeTrialStress() < 0)
        return -1;
    // The recomputation above still needs strainIncrement, so the increment may be added to the
    // strain and cleared only after it.
    currentStress = trialStress;
    double strain[6];
    const double *e = currentStrain.componentData();
    const double *de = strainIncrement.componentData();
    for (int i = 0; i < 6; i++)
        strain[i] = e[i] + de[i];
    currentStrain.setFull(strain);
    strainIncrement.setZero();
    // Outside stage 1 the surfaces and the active index stay as last committed; only stress and
    // strain advance.
    if (set.stage == 1) {
        committedActiveSurface = activeSurface;
        committedSurfaces = surfaces;
        model().commitPlasticExtra();
    }
    return 0;
}

template <class Model> int MultiYieldBase<Model>::revertToLastCommit() {
    if (setIndex < 0)
        return 0;
    strainIncrement.setZero();
    trialStress = currentStress;
    surfaces = committedSurfaces;
    activeSurface = committedActiveSurface;
    model().revertExtra();
    // The trial now equals the committed state, so it counts as current in the set's stage. The
    // exception is stage 1 while plasticSwitchDone is 0: -1 then makes the next getStress or
    // commitState run computeTrialStress again.
    trialStage = parameters().stage;
    if (trialStage == 1 && plasticSwitchDone == 0)
        trialStage = -1;
    return 0;
}

template <class Model> int MultiYieldBase<Model>::revertToStart() {
    if (setIndex < 0)
        return 0;
    const CommonParameters &set = parameters();
    const int n = set.numberOfSurfaces;
    // A fresh surface has its centre at zero, so size and modulus alone restore it as built. Entry
    // 0 is a filler that lets surfaces be numbered 1 to n, as activeSurface counts them.
    committedSurfaces.assign(n + 1, MultiYieldSurface());
    for (int i = 1; i <= n; i++)
        committedSurfaces[i].setData(set.initialSizes[i], set.initialModuli[i]);
    surfaces = committedSurfaces;
    activeSurface = committedActiveSurface = 0;
    plasticSwitchDone = 0;
    currentStress.setZero();
    trialStress.setZero();
    currentStrain.setZero();
    strainIncrement.setZero();
    model().resetExtra();
    trialStage = -1;
    return 0;
}

template <class Model> NDMaterial *MultiYieldBase<Model>::getCopy(const char *type) {
    if (type != nullptr &&
        (std::strcmp(type, Model::modelName) == 0 || std::strcmp(type, "PlaneStrain") == 0 ||
         std::strcmp(type, "ThreeDimensional") == 0))
        return getCopy();
    return nullptr;
}

template <class Model> NDMaterial *MultiYieldBase<Model>::getCopy() {
    return new Model(model());
}

template <class Model> const char *MultiYieldBase<Model>::getType() const {
    const int nd = setIndex >= 0 ? parameters().nd : 2;
    return nd == 2 ? "PlaneStrain" : "ThreeDimensional";
}

template <class Model> int MultiYieldBase<Model>::getOrder() const {
    const int nd = setIndex >= 0 ? parameters().nd : 2;
    return nd == 2 ? 3 : 6;
}

template <class Model> double MultiYieldBase<Model>::getDensity() {
    return setIndex >= 0 ? parameters().rho : 0.0;
}

// Writes into the set itself, so one call serves all objects with this setIndex. Only the stage is
// compared with trialStage: getStress notices a stage change at once, while a new modulus leaves a
// trial stress already computed as it is.
template <class Model>
int MultiYieldBase<Model>::updateParameter(int responseID, Information &info) {
    if (setIndex < 0)
        return -1;
    CommonParameters &set = Model::commonParameters(setIndex);
    if (responseID < 10) {
        set.stage = responseID;
        return 0;
    }
    if (responseID == 10 || responseID == 11) {
        // A modulus comes only from a record that carries one.
        if (info.kind != Information::DoubleKind || !(info.doubleValue > 0.0))
            return -1;
        if (responseID == 10)
            set.refShearModulus = info.doubleValue;
        else
            set.refBulkModulus = info.doubleValue;
        return 0;
    }
    return 0;
}

// Fills one pair of columns for each confinement: shear strain in the even column, secant shear
// modulus in the odd one, with row j for surface j. Row 0 must hold the pressures on entry, and
// the matrix needs n + 1 rows.
template <class Model> void MultiYieldBase<Model>::backbone(Matrix &curve) {
    const CommonParameters &set = parameters();
    const int n = set.numberOfSurfaces;
    const double pRef = -set.refPress;
    const double pr = set.residualPress;
    const double G = model().backboneShearModulus();
    for (int i = 0; 2 * i + 1 < curve.noCols(); i++) {
        const double p = curve(0, 2 * i);
        if (p <= 0.0) {
            *consoleStream << i << "\nNDMaterial " << getTag()
                           << ": invalid confinement for backbone recorder, " << p << "\n";
            continue;
        }
        // Stiffness scales with confinement: p = 25 against pRef = 100, with pr = 0 and an
        // exponent of 0.5, gives f = 0.5, so G counts half.
        const double f = std::pow((p + pr) / (pRef + pr), set.pressDependCoe);
        double previousTau = 0.0, previousGamma = 0.0;
        for (int j = 1; j <= n; j++) {
            // The surfaces as built into the committed state: the trial
            // array is only filled by a plastic trial.
            const double tau =
                model().backboneStrength(f, p, pr, committedSurfaces[j].size()) / std::sqrt(3.0);
            double gamma = 0.0;
            if (j == 1) {
                gamma = tau / (G * f);
                curve(j, 2 * i) = gamma;
                curve(j, 2 * i + 1) = G * f;
            } else {
                // Between surfaces j - 1 and j the inner one is active, so its modulus applies. E
                // puts the elastic 2Gf and the plastic H in series: G * f = 100 and H = 200 give E
                // = 40000 / 400 = 100, and a rise of 5 in tau adds 2 * 5 / 100 = 0.1 to gamma.
                const double H = f * committedSurfaces[j - 1].modulus();
                const double E = 2.0 * H * (G * f) / (2.0 * G * f + H);
                gamma = previousGamma + 2.0 * (tau - previousTau) / E;
                curve(j, 2 * i) = gamma;
                curve(j, 2 * i + 1) = tau / gamma;
            }
            previousTau = tau;
            previousGamma = gamma;
        }
    }
}

template <class Model>
ResponseHandle *MultiYieldBase<Model>::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr || setIndex < 0)
        return nullptr;
    const char *word = argv[0];
    if (std::strcmp(word, "stress") == 0 || std::strcmp(word, "stresses") == 0)
        return new MaterialResponseHandle(this, 1, getCommittedStress());
    if (std::strcmp(word, "strain") == 0 || std::strcmp(word, "strains") == 0)
        return new MaterialResponseHandle(this, 2, getCommittedStrain());
    if (std::strcmp(word, "tangent") == 0)
        return new MaterialResponseHandle(this, 3, getTangent());
    if (std::strcmp(word, "backbone") == 0) {
        // The pressures travel in row 0 of the response matrix.
        const std::vector<int> pressures = multiyield::backbonePressures(argv, argc);
        if (pressures.empty())
            return nullptr;
        // Row 0 plus one row per surface, two columns per pressure. With 20 surfaces, "backbone 50
        // 100" gives a 21 by 4 matrix with 50 at (0, 0) and 100 at (0, 2).
        Matrix curve(getNumberOfSurfaces() + 1, 2 * static_cast<int>(pressures.size()));
        for (std::size_t i = 0; i < pressures.size(); i++)
            curve(0, 2 * static_cast<int>(i)) = pressures[i];
        return new MaterialResponseHandle(this, 4, curve);
    }
    return nullptr;
}

template <class Model> int MultiYieldBase<Model>::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getCommittedStress());
    case 2:
        return info.setVector(getCommittedStrain());
    case 3:
        return info.setMatrix(getTangent());
    case 4:
        if (info.matrixValue == nullptr)
            return -1;
        backbone(*info.matrixValue);
        return 0;
    default:
        return -1;
    }
}

template <class Model> void MultiYieldBase<Model>::Print(MessageStream &s, int) {
    s << Model::modelName << "\n";
}

// Both models' records name PressureDependMultiYield in these messages, as
// they always have.
template <class Model>
int MultiYieldBase<Model>::sendHeader(int commitTag, ObjectChannel &channel) {
    const CommonParameters &set = parameters();
    ID idData(5);
    idData(0) = getTag();
    idData(1) = set.numberOfSurfaces;
    idData(2) = set.stage;
    idData(3) = set.nd;
    idData(4) = setIndex;
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0)
        *consoleStream << "PressureDependMultiYield::sendSelf -- could not send ID\n";
    return result;
}

template <class Model>
int MultiYieldBase<Model>::recvHeader(int commitTag, ObjectChannel &channel, ID &idData) {
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << Model::recvIdFailure;
        return result;
    }
    // Checked before the numbers serve as sizes and indices: 1 to 40 surfaces, dimension 2 or 3, a
    // set index from 0 to 65536. Only then may a caller size its vectors from idData(1).
    const int n = idData(1);
    if (n < 1 || n > 40 || idData(4) < 0 || idData(4) > maxReceivedSetIndex ||
        (idData(3) != 2 && idData(3) != 3)) {
        *consoleStream << Model::recvIdFailure;
        return -1;
    }
    return result;
}

template <class Model>
int MultiYieldBase<Model>::sendValues(int commitTag, ObjectChannel &channel, const Vector &data) {
    const int sent = channel.sendVector(getDbTag(), commitTag, data);
    if (sent < 0)
        *consoleStream << "PressureDependMultiYield::sendSelf -- could not send Vector\n";
    return sent;
}

template <class Model>
int MultiYieldBase<Model>::recvValues(int commitTag, ObjectChannel &channel, Vector &data) {
    const int received = channel.recvVector(getDbTag(), commitTag, data);
    if (received < 0)
        *consoleStream << "PressureDependMultiYield::recvSelf -- could not recv Vector\n";
    return received;
}

// The index travels as a double among the other values. Both ends are valid, 0 before the first
// yield and n on the outermost surface, and -1 cannot be mistaken for either.
template <class Model> int MultiYieldBase<Model>::receivedActiveSurface(double value, int n) const {
    const int active = intFromReceived(value);
    if (active < 0 || active > n) {
        *consoleStream << Model::modelName << "::recvSelf -- the saved active surface " << active
                       << " is damaged\n";
        return -1;
    }
    return active;
}

// Surface i starts at at + 8 * (i - 1): with at = 10, surface 3 fills 26 to 33. The vector needs
// 8n values from at on, and an uncommitted trial is not saved.
template <class Model> void MultiYieldBase<Model>::putSurfaces(Vector &data, int at) const {
    const int n = parameters().numberOfSurfaces;
    for (int i = 1; i <= n; i++) {
        const int k = at + 8 * (i - 1);
        data(k) = committedSurfaces[i].size();
        data(k + 1) = committedSurfaces[i].modulus();
        for (int c = 0; c < 6; c++)
            data(k + 2 + c) = committedSurfaces[i].centerData()[c];
    }
}

// Mirrors putSurfaces slot by slot. The trial array keeps its old contents until
// resumeFromCommitted copies the committed surfaces over it.
template <class Model> void MultiYieldBase<Model>::takeSurfaces(const Vector &data, int at, int n) {
    committedSurfaces.assign(n + 1, MultiYieldSurface());
    for (int i = 1; i <= n; i++) {
        const int k = at + 8 * (i - 1);
        double center[6];
        for (int c = 0; c < 6; c++)
            center[c] = data(k + 2 + c);
        committedSurfaces[i].setCenter(center);
        committedSurfaces[i].setData(data(k), data(k + 1));
    }
}

template <class Model> void MultiYieldBase<Model>::putInitialSurfaces(Vector &data, int at) const {
    const CommonParameters &set = parameters();
    for (int i = 1; i <= set.numberOfSurfaces; i++) {
        data(at + 2 * (i - 1)) = set.initialSizes[i];
        data(at + 1 + 2 * (i - 1)) = set.initialModuli[i];
    }
}

template <class Model>
void MultiYieldBase<Model>::takeInitialSurfaces(CommonParameters &set, const Vector &data, int at,
                                                int n) {
    set.initialSizes.assign(n + 1, 0.0);
    set.initialModuli.assign(n + 1, 0.0);
    for (int i = 1; i <= n; i++) {
        set.initialSizes[i] = data(at + 2 * (i - 1));
        set.initialModuli[i] = data(at + 1 + 2 * (i - 1));
    }
}

// To be called once the committed stress, surfaces and active index are in place, since the trial
// is copied from them. With trialStage set to stage, getStress returns the committed stress
// without recomputing as long as the set is in that stage too.
template <class Model> void MultiYieldBase<Model>::resumeFromCommitted(int stage) {
    surfaces = committedSurfaces;
    activeSurface = committedActiveSurface;
    model().revertExtra();
    strainIncrement.setZero();
    trialStress = currentStress;
    trialStage = stage;
}

// The header declares both as extern templates, so the member bodies are compiled here; a further
// model needs its own line and its header included above.
template class MultiYieldBase<PressureIndependMultiYield>;
template class MultiYieldBase<PressureDependMultiYield>;
