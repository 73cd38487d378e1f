/*
 * Turns a strain vector into stress and tangent by handing the work to one of three external
 * routines picked by class tag. setTrialStrain spreads the caller's entries over a six-entry
 * strain and computes nothing. getStress and getTangent then run invokeSubroutine, which fills one
 * work area shared by all these materials and writes the trial half of the object's own history,
 * and they cut the result down to the active formulation. commitState copies that trial half as it
 * stands, so a stress or tangent request at the final strain has to come before the commit.
 */
#include "material/continuum/SkelmMaterial.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/CurrentTimeStep.h"
#include "material/routines/SkelmMaterialRoutines.h"
#include "persistence/ObjectChannel.h"

namespace {

namespace tags = classTags::ndMaterial;

// The stress and tangent the routines fill, with the reduced forms the
// formulations return; shared by every Skelm material.
struct WorkObjects {
    // stress6 and tangent6 are laid over these raw arrays, so what a routine writes is returned in
    // three dimensions without a copy. The arrays are declared first because members are
    // initialised in declaration order.
    double stress[6] = {};
    double tangent[36] = {};
    double routineData[skelm::routineDataSize] = {};
    Vector stress6{stress, 6};
    Matrix tangent6{tangent, 6, 6};
    Vector strain6{6};
    // getStrain and getStress both answer plane strain through this vector, so a stress reference
    // held across a getStrain call then shows the strain. Copy the values to keep them; vector4
    // behaves the same way for the axisymmetric case.
    Vector vector3{3};
    Vector vector4{4};
    Matrix matrix3{3, 3};
    Matrix matrix4{4, 4};
};

// The set is built on the first call and lives until the program ends, so references handed out by
// the getters never dangle, though their contents change.
WorkObjects &work() {
    static WorkObjects objects;
    return objects;
}

// The entries of the six-entry strain and stress a formulation uses.
const int planeStrainEntries[3] = {0, 1, 3};

// A null word matches no name, which lets getCopy(type) take a null pointer and reject it like an
// unknown word.
bool is(const char *word, const char *name) {
    return word != nullptr && std::strcmp(word, name) == 0;
}

// The history and data counts of the models the library has.
bool modelSizes(int classTag, int &historyCount, int &dataCount) {
    // These pairs repeat the counts the derived constructors pass to the base. Change both
    // together, since recvSelf refuses an object whose counts differ from this table.
    switch (classTag) {
    case tags::SkelmElasticMaterial:
        historyCount = 0;
        dataCount = 2;
        return true;
    case tags::SkelmViscousMaterial:
        historyCount = 14;
        dataCount = 7;
        return true;
    case tags::SkelmJ2Material:
        historyCount = 7;
        dataCount = 4;
        return true;
    default:
        return false;
    }
}

} // namespace

// history is sized from the member historyCount, already clamped at zero, which works because
// historyCount is declared before it. A count of 7 gives 14 entries: 0 to 6 committed, 7 to 13
// trial.
SkelmMaterial::SkelmMaterial(int tag, int classTag, int nHistory, int nData, double rho)
    : NDMaterial(tag, classTag), ud(static_cast<std::size_t>(nData < 0 ? 0 : nData), 0.0),
      historyCount(nHistory < 0 ? 0 : nHistory), dataCount(nData < 0 ? 0 : nData), density(rho),
      history(2 * static_cast<std::size_t>(historyCount), 0.0), strain{0.0, 0.0, 0.0,
                                                                       0.0, 0.0, 0.0},
      formulation(threeDimensional) {}

SkelmMaterial::~SkelmMaterial() = default;

double *SkelmMaterial::routineDataArea() {
    return work().routineData;
}

// A vector longer than the order is accepted and its extra entries are ignored. On a failure the
// stored strain is left as it was.
int SkelmMaterial::setTrialStrain(const Vector &v) {
    int order = getOrder();
    if (order == 0 || v.Size() < order) {
        *consoleStream << "SkelmMaterial::setTrialStrain -- strain of size " << v.Size()
                       << " for a material of order " << order << "\n";
        return -1;
    }
    switch (formulation) {
    case threeDimensional:
        for (int i = 0; i < 6; i++)
            strain[i] = v(i);
        break;
    // Input (a, b, c) goes to entries 0, 1 and 3. Entries 2, 4 and 5 are not written and keep the
    // zeros set at construction.
    case planeStrain:
        for (int i = 0; i < 3; i++)
            strain[planeStrainEntries[i]] = v(i);
        break;
    // This can only be the axisymmetric case, because getOrder returned 0 for an unknown
    // formulation and the call has already failed above.
    default:
        for (int i = 0; i < 4; i++)
            strain[i] = v(i);
        break;
    }
    return 0;
}

// The rate is ignored; the strain alone is stored.
int SkelmMaterial::setTrialStrain(const Vector &v, const Vector &) {
    return setTrialStrain(v);
}

const Vector &SkelmMaterial::getStrain() {
    WorkObjects &w = work();
    switch (formulation) {
    case threeDimensional:
        for (int i = 0; i < 6; i++)
            w.strain6(i) = strain[i];
        return w.strain6;
    case planeStrain:
        for (int i = 0; i < 3; i++)
            w.vector3(i) = strain[planeStrainEntries[i]];
        return w.vector3;
    case axiSymmetric:
        for (int i = 0; i < 4; i++)
            w.vector4(i) = strain[i];
        return w.vector4;
    default:
        *consoleStream << "SkelmMaterial::getSTrain -- unknown material formulation\n";
        return zeroVector();
    }
}

const Vector &SkelmMaterial::getStress() {
    WorkObjects &w = work();
    invokeSubroutine(3);
    switch (formulation) {
    case threeDimensional:
        return w.stress6;
    case planeStrain:
        for (int i = 0; i < 3; i++)
            w.vector3(i) = w.stress[planeStrainEntries[i]];
        return w.vector3;
    case axiSymmetric:
        for (int i = 0; i < 4; i++)
            w.vector4(i) = w.stress[i];
        return w.vector4;
    default:
        *consoleStream << "SkelmMaterial::getStress -- unknown material formulation\n";
        return zeroVector();
    }
}

const Matrix &SkelmMaterial::getTangent() {
    WorkObjects &w = work();
    invokeSubroutine(6);
    switch (formulation) {
    case threeDimensional:
        return w.tangent6;
    case planeStrain:
        // Rows and columns are picked by the same entry list, so element (2, 2) of the result is
        // element (3, 3) of the full tangent.
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                w.matrix3(i, j) = w.tangent6(planeStrainEntries[i], planeStrainEntries[j]);
        return w.matrix3;
    case axiSymmetric:
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                w.matrix4(i, j) = w.tangent6(i, j);
        return w.matrix4;
    default:
        *consoleStream << "SkelmMaterial::getTangent -- unknown material formulation\n";
        return zeroMatrix();
    }
}

const Matrix &SkelmMaterial::getInitialTangent() {
    return getTangent();
}

const Vector &SkelmMaterial::getCommittedStress() {
    return getStress();
}

const Vector &SkelmMaterial::getCommittedStrain() {
    return getStrain();
}

void SkelmMaterial::fillWorkArea() {}

// Both stress and tangent are cleared on every call, whichever was requested, so a
// three-dimensional result obtained earlier from any of these materials is overwritten here.
int SkelmMaterial::invokeSubroutine(int request) {
    WorkObjects &w = work();
    const double tr = strain[0] + strain[1] + strain[2];
    const double pair[2] = {0.0, tr};
    // The arrays may still hold another material's results. Clearing them keeps old values from
    // showing through, and leaves zeros when the class tag has no routine.
    for (double &s : w.stress)
        s = 0.0;
    for (double &t : w.tangent)
        t = 0.0;
    fillWorkArea();
    setTimeData(currentTimeStep, 1);

    skelm::MaterialRoutine routine = nullptr;
    switch (getClassTag()) {
    case tags::SkelmElasticMaterial:
        routine = matl01;
        break;
    case tags::SkelmViscousMaterial:
        routine = matl02;
        break;
    case tags::SkelmJ2Material:
        routine = matl03;
        break;
    default:
        *consoleStream << "SkelmMaterial::invokeSubroutine -- unknown material type\n";
        return -1;
    }
    // The committed half is passed as const and the trial half starts historyCount entries later.
    // Repeated evaluations therefore start from the same state, and only commitState moves it
    // forward. With a count of 0 both pointers are equal and there is nothing to read or write.
    const double *committed = history.data();
    double *trial = history.data() + historyCount;
    routine(strain, tr, pair, w.routineData, ud.data(), committed, trial, historyCount, w.stress,
            w.tangent, request);
    return 0;
}

// Nothing is evaluated here: the trial half is taken as the last stress or tangent request left
// it.
int SkelmMaterial::commitState() {
    for (int i = 0; i < historyCount; i++)
        history[static_cast<std::size_t>(i)] = history[static_cast<std::size_t>(historyCount + i)];
    return 0;
}

int SkelmMaterial::revertToLastCommit() {
    for (int i = 0; i < historyCount; i++)
        history[static_cast<std::size_t>(historyCount + i)] = history[static_cast<std::size_t>(i)];
    return 0;
}

// Both halves are cleared, so a commit or a revert straight afterwards still gives zeros.
int SkelmMaterial::revertToStart() {
    for (double &h : history)
        h = 0.0;
    return 0;
}

// Both history halves are copied, but the strain is not, so the copy starts from zero strain. The
// caller owns the new object.
NDMaterial *SkelmMaterial::getCopy() {
    SkelmMaterial *copy =
        new SkelmMaterial(getTag(), getClassTag(), historyCount, dataCount, density);
    copy->history = history;
    copy->ud = ud;
    copy->formulation = formulation;
    return copy;
}

// The word is checked before anything is allocated, so a rejected type creates no object.
NDMaterial *SkelmMaterial::getCopy(const char *type) {
    int wanted;
    if (is(type, "ThreeDimensional") || is(type, "3D"))
        wanted = threeDimensional;
    else if (is(type, "PlaneStrain") || is(type, "PlaneStrain2D"))
        wanted = planeStrain;
    else if (is(type, "AxiSymmetric") || is(type, "AxiSymmetric2D"))
        wanted = axiSymmetric;
    else {
        *consoleStream << "SkelmMaterial::getCopy -- Invalid type (" << (type ? type : "")
                       << ") for SkelmMaterial\n";
        return nullptr;
    }
    SkelmMaterial *copy = static_cast<SkelmMaterial *>(getCopy());
    copy->formulation = wanted;
    return copy;
}

const char *SkelmMaterial::getType() const {
    switch (formulation) {
    case threeDimensional:
        return "ThreeDimensional";
    case planeStrain:
        return "PlaneStrain";
    case axiSymmetric:
        return "AxiSymmetric";
    default:
        *consoleStream << "SkelmMaterial::getTYpe -- unknown material formulation\n";
        return "Unknown";
    }
}

// An order of 0 marks an unknown formulation, and setTrialStrain relies on it to refuse the
// strain.
int SkelmMaterial::getOrder() const {
    switch (formulation) {
    case threeDimensional:
        return 6;
    case planeStrain:
        return 3;
    case axiSymmetric:
        return 4;
    default:
        *consoleStream << "SkelmMaterial::getOrder -- unknown material formulation\n";
        return 0;
    }
}

void SkelmMaterial::Print(MessageStream &s, int) {
    s << "SkelmMaterial, tag: " << getTag() << "\n";
    s << "Material formulation: " << getType() << "\n";
    s << "Material subroutine: ";
    switch (getClassTag()) {
    case tags::SkelmElasticMaterial:
        s << "matl01";
        break;
    case tags::SkelmViscousMaterial:
        s << "matl02";
        break;
    case tags::SkelmJ2Material:
        s << "matl03";
        break;
    default:
        s << getClassTag();
        break;
    }
    s << "\n";
    s << "Material density: " << density << "\n";
}

int SkelmMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    ID header(4);
    header(0) = getTag();
    header(1) = historyCount;
    header(2) = dataCount;
    header(3) = formulation;
    int result = channel.sendID(getDbTag(), commitTag, header);
    if (result < 0)
        *consoleStream << "SkelmMaterial::sendSelf() - failed to send ID data\n";

    // Committed history comes first, then the data, and recvSelf unpacks in the same order. The
    // viscous model sends 14 + 7 = 21 values, with its data at 14 to 20. The trial half is not
    // sent.
    Vector values(historyCount + dataCount);
    for (int i = 0; i < historyCount; i++)
        values(i) = history[static_cast<std::size_t>(i)];
    for (int i = 0; i < dataCount; i++)
        values(historyCount + i) = ud[static_cast<std::size_t>(i)];
    result += channel.sendVector(getDbTag(), commitTag, values);
    if (result < 0)
        *consoleStream << "SkelmMaterial::sendSelf() - failed to send Vector data\n";
    return result;
}

int SkelmMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    ID header(4);
    int result = channel.recvID(getDbTag(), commitTag, header);
    if (result < 0) {
        *consoleStream << "SkelmMaterial::recvSelf() - failed to receive ID data\n";
        return result;
    }
    // The counts must be the model's own and the formulation one of the
    // three, or the arrays would be read and written past their ends.
    int wantedHistory = 0;
    int wantedData = 0;
    bool known = modelSizes(getClassTag(), wantedHistory, wantedData);
    // The received counts are compared with the table and with this object's own, so the receiver
    // must already be built for the same model. The check comes before any member changes, so a
    // refused record leaves the object untouched.
    if (!known || header(1) != wantedHistory || header(2) != wantedData || header(3) < 1 ||
        header(3) > 3 || wantedHistory != historyCount || wantedData != dataCount) {
        *consoleStream << "SkelmMaterial::recvSelf() - received sizes do not fit the material\n";
        return -1;
    }
    // The tag and formulation are replaced before the values arrive, so they stay changed if
    // receiving the vector fails.
    setTag(header(0));
    formulation = header(3);

    Vector values(historyCount + dataCount);
    result += channel.recvVector(getDbTag(), commitTag, values);
    if (result < 0) {
        *consoleStream << "SkelmMaterial::recvSelf() - failed to receive Vector data\n";
        return result;
    }
    for (int i = 0; i < historyCount; i++)
        history[static_cast<std::size_t>(i)] = values(i);
    for (int i = 0; i < dataCount; i++)
        ud[static_cast<std::size_t>(i)] = values(historyCount + i);
    return result;
}

SkelmElasticMaterial::SkelmElasticMaterial(int tag, double E, double nu, double rho)
    : SkelmMaterial(tag, tags::SkelmElasticMaterial, 0, 2, rho) {
    // The assignment replaces the zeros the base put in ud. The list must keep exactly dataCount
    // entries, since sendSelf and recvSelf index ud up to that count.
    ud = {E, nu};
}

// The area is shared, so these values are written again before each evaluation rather than once at
// construction.
void SkelmElasticMaterial::fillWorkArea() {
    double *area = routineDataArea();
    area[0] = ud[0];
    area[1] = ud[1];
    area[2] = getDensity();
}

// The blank forms pass the same counts as the full constructors, so recvSelf accepts a record for
// them; until then their data are zeros.
SkelmElasticMaterial::SkelmElasticMaterial()
    : SkelmMaterial(0, tags::SkelmElasticMaterial, 0, 2, 0.0) {}

SkelmViscousMaterial::SkelmViscousMaterial()
    : SkelmMaterial(0, tags::SkelmViscousMaterial, 14, 7, 0.0) {}

SkelmViscousMaterial::SkelmViscousMaterial(int tag, double K, double G, double muK, double muG,
                                           double lamK, double lamG, double theta)
    : SkelmMaterial(tag, tags::SkelmViscousMaterial, 14, 7, 0.0) {
    // The order of this list is the order in which the routine receives the data through
    // ud.data().
    ud = {K, G, muK, muG, lamK, lamG, theta};
}

SkelmJ2Material::SkelmJ2Material(int tag, double K, double G, double sigY, double Hiso)
    : SkelmMaterial(tag, tags::SkelmJ2Material, 7, 4, 0.0) {
    ud = {K, G, sigY, Hiso};
}

SkelmJ2Material::SkelmJ2Material() : SkelmMaterial(0, tags::SkelmJ2Material, 7, 4, 0.0) {}
