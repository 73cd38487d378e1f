/*
 * Holds the state of an elastic-plastic material point as three sets of values: current, which the
 * plain value setters change; committed, the last accepted step; and initial, the start.
 * commitState copies current to committed, and the reverts copy whole sets back. Hardening
 * variables are numbered from 1 and checked against the counts, and a bad number prints a message
 * and sets rangeError. pack writes the constants and the committed and initial sets to a flat
 * Vector, and unpack must read them in the same order; current is rebuilt from committed.
 */
#include "material/template/EPState.h"

#include <initializer_list>

#include "core/MessageStream.h"
#include "core/Vector.h"

namespace {

const int dims4[4] = {3, 3, 3, 3};

// Fourth order with 3^4 = 81 zero components, so the current tangent has its full shape before
// setEep is called.
VKtensor zeroTangent() {
    return VKtensor(4, dims4, 0.0);
}

// The tangent of a state that was never committed: one element.
VKtensor placeholderTangent() {
    return VKtensor(1, 0.0);
}

} // namespace

EPState::Values::Values()
    : Stress(0.0), Strain(), ElasticStrain(), PlasticStrain(), dElasticStrain(), dPlasticStrain(),
      Eep(zeroTangent()), ScalarVar{0.0, 0.0, 0.0, 0.0}, e(0.0), psi(0.0), Converged(false) {}

// Current keeps the full zero tangent from Values; the other two get the placeholder, whose rank
// is not 4, and pack uses that to tell it from a real tangent.
EPState::EPState() : IterativeStress(0.0) {
    committed.Eep = placeholderTangent();
    initial.Eep = placeholderTangent();
}

// Shared by the two value constructors, the count setters and unpack, so that the counts stay
// within 0 to 4 and can bound the loops over the arrays: a request for 6 becomes 4 with a message,
// and -1 becomes 0 silently. Values already stored are left as they are, so raising a count
// exposes what the slots hold.
void EPState::setCounts(int scalars, int tensors) {
    NScalarVar = scalars;
    NTensorVar = tensors;
    // Four of each is all a state holds; a larger count would read past the
    // arrays, so it is cut with a message.
    if (NScalarVar > maxVariables) {
        *consoleStream << "EPState::EPState   only " << maxVariables
                       << " scalar hardening vars are kept, not " << NScalarVar << "\n";
        NScalarVar = maxVariables;
    }
    if (NTensorVar > maxVariables) {
        *consoleStream << "EPState::EPState   only " << maxVariables
                       << " tensorial hardening vars are kept, not " << NTensorVar << "\n";
        NTensorVar = maxVariables;
    }
    if (NScalarVar < 0)
        NScalarVar = 0;
    if (NTensorVar < 0)
        NTensorVar = 0;
}

// Rebuilds a state from separately given current, committed and initial values. The count
// arguments hide the members of the same name, so the body reaches the limited counts through
// this->; an array that is passed must hold at least as many entries as the limited count.
EPState::EPState(double Eo, double E_Young, double nu_Poisson, double rho,
                 const stresstensor &stress, const straintensor &strain,
                 const straintensor &ElasticStrain, const straintensor &PlasticStrain,
                 const straintensor &dElasticStrain, const straintensor &dPlasticStrain,
                 int NScalarVar, const double *ScalarVar, int NTensorVar,
                 const stresstensor *TensorVar, const VKtensor &Eep,
                 const stresstensor &Stress_commit, const straintensor &Strain_commit,
                 const double *ScalarVar_commit, const stresstensor *TensorVar_commit,
                 const VKtensor &Eep_commit, const stresstensor &Stress_init,
                 const straintensor &Strain_init, const double *ScalarVar_init,
                 const stresstensor *TensorVar_init, const VKtensor &Eep_init, bool Converged,
                 int Elasticflag, double E_v, double nu_hv, double G_hv, double eo, double ec,
                 double Lambda, double po, double e, double psi, double a)
    : Eo(Eo), E_Young(E_Young), nu_Poisson(nu_Poisson), rho(rho), Elasticflag(Elasticflag),
      E_v(E_v), nu_hv(nu_hv), G_hv(G_hv), eo(eo), ec(ec), Lambda(Lambda), po(po), a(a),
      IterativeStress(0.0) {
    setCounts(NScalarVar, NTensorVar);
    current.Stress = stress;
    current.Strain = strain;
    current.ElasticStrain = ElasticStrain;
    current.PlasticStrain = PlasticStrain;
    current.dElasticStrain = dElasticStrain;
    current.dPlasticStrain = dPlasticStrain;
    current.Eep = Eep;
    current.e = e;
    current.psi = psi;
    current.Converged = Converged;
    // Taken before the hardening variables are filled in, this gives committed the elastic and
    // plastic strains, e, psi and Converged of current; stress, strain and tangent are then
    // replaced by the committed arguments.
    committed = current;
    committed.Stress = Stress_commit;
    committed.Strain = Strain_commit;
    committed.Eep = Eep_commit;
    initial.Stress = Stress_init;
    initial.Strain = Strain_init;
    initial.Eep = Eep_init;
    // The initial set takes e from eo and psi from the difference, not from the arguments e and
    // psi: eo = 0.85 and ec = 0.80 give psi = 0.05. Its elastic and plastic strains stay as Values
    // made them.
    initial.e = eo;
    initial.psi = eo - ec;
    if (this->NScalarVar > 0 && ScalarVar == nullptr)
        *consoleStream << "EPState::EPState   No initial values for scalar hardening vars, set "
                          "to zero\n";
    if (this->NTensorVar > 0 && TensorVar == nullptr)
        *consoleStream << "EPState::EPState   No initial values for tensorial hardening vars, "
                          "set to zero\n";
    // The three sets are filled independently: a missing committed or initial array gives zeros
    // there, not a copy of the current values, and without a message.
    for (int i = 0; i < this->NScalarVar; i++) {
        current.ScalarVar[i] = ScalarVar != nullptr ? ScalarVar[i] : 0.0;
        committed.ScalarVar[i] = ScalarVar_commit != nullptr ? ScalarVar_commit[i] : 0.0;
        initial.ScalarVar[i] = ScalarVar_init != nullptr ? ScalarVar_init[i] : 0.0;
    }
    for (int i = 0; i < this->NTensorVar; i++) {
        if (TensorVar != nullptr)
            current.TensorVar[i] = TensorVar[i];
        if (TensorVar_commit != nullptr)
            committed.TensorVar[i] = TensorVar_commit[i];
        if (TensorVar_init != nullptr)
            initial.TensorVar[i] = TensorVar_init[i];
    }
}

// Starts a state at its first step: the current values are built here and then copied to committed
// and initial, so a revert before the first commit returns to them. The strain increments stay as
// Values made them and Converged is false.
EPState::EPState(double Eo, double E_Young, double nu_Poisson, double rho,
                 const stresstensor &stress, const straintensor &strain,
                 const straintensor &ElasticStrain, const straintensor &PlasticStrain,
                 int NScalarVar, const double *ScalarVar, int NTensorVar,
                 const stresstensor *TensorVar, int Elasticflag, double E_v, double nu_hv,
                 double G_hv, double eo, double ec, double Lambda, double po, double a)
    : Eo(Eo), E_Young(E_Young), nu_Poisson(nu_Poisson), rho(rho), Elasticflag(Elasticflag),
      E_v(E_v), nu_hv(nu_hv), G_hv(G_hv), eo(eo), ec(ec), Lambda(Lambda), po(po), a(a),
      IterativeStress(0.0) {
    setCounts(NScalarVar, NTensorVar);
    current.Stress = stress;
    current.Strain = strain;
    current.ElasticStrain = ElasticStrain;
    current.PlasticStrain = PlasticStrain;
    current.e = eo;
    current.psi = eo - ec;
    if (this->NScalarVar > 0 && ScalarVar == nullptr)
        *consoleStream << "EPState::EPState   No initial values for scalar hardening vars, set "
                          "to zero\n";
    if (this->NTensorVar > 0 && TensorVar == nullptr)
        *consoleStream << "EPState::EPState   No initial values for tensorial hardening vars, "
                          "set to zero\n";
    for (int i = 0; i < this->NScalarVar; i++)
        current.ScalarVar[i] = ScalarVar != nullptr ? ScalarVar[i] : 0.0;
    for (int i = 0; i < this->NTensorVar; i++)
        if (TensorVar != nullptr)
            current.TensorVar[i] = TensorVar[i];
    // The copies must come after the variables are filled and before the placeholders are set;
    // otherwise the sets would lack the variables or get the full zero tangent of current.
    committed = current;
    initial = current;
    committed.Eep = placeholderTangent();
    initial.Eep = placeholderTangent();
}

// IterativeStress is not copied: the new state starts with it at zero, whereas assignment leaves
// the target's own value in place. rangeError is copied, so a copy of a state that failed a range
// check still shows it.
EPState::EPState(const EPState &other)
    : Eo(other.Eo), E_Young(other.E_Young), nu_Poisson(other.nu_Poisson), rho(other.rho),
      NScalarVar(other.NScalarVar), NTensorVar(other.NTensorVar), Elasticflag(other.Elasticflag),
      E_v(other.E_v), nu_hv(other.nu_hv), G_hv(other.G_hv), eo(other.eo), ec(other.ec),
      Lambda(other.Lambda), po(other.po), a(other.a), IterativeStress(0.0), current(other.current),
      committed(other.committed), initial(other.initial), rangeError(other.rangeError) {}

EPState &EPState::operator=(const EPState &other) {
    if (this == &other)
        return *this;
    Eo = other.Eo;
    E_Young = other.E_Young;
    nu_Poisson = other.nu_Poisson;
    rho = other.rho;
    NScalarVar = other.NScalarVar;
    NTensorVar = other.NTensorVar;
    Elasticflag = other.Elasticflag;
    E_v = other.E_v;
    nu_hv = other.nu_hv;
    G_hv = other.G_hv;
    eo = other.eo;
    ec = other.ec;
    Lambda = other.Lambda;
    po = other.po;
    a = other.a;
    current = other.current;
    committed = other.committed;
    initial = other.initial;
    rangeError = other.rangeError;
    return *this;
}

EPState::~EPState() = default;

EPState *EPState::getCopy() const {
    return new EPState(*this);
}

// The setters from here to setEep change current alone; committed keeps its value until
// commitState, so revertToLastCommit can undo them.
void EPState::setStress(const stresstensor &value) {
    current.Stress = value;
}

void EPState::setStrain(const straintensor &value) {
    current.Strain = value;
}

void EPState::setElasticStrain(const straintensor &value) {
    current.ElasticStrain = value;
}

void EPState::setPlasticStrain(const straintensor &value) {
    current.PlasticStrain = value;
}

void EPState::setdElasticStrain(const straintensor &value) {
    current.dElasticStrain = value;
}

void EPState::setdPlasticStrain(const straintensor &value) {
    current.dPlasticStrain = value;
}

void EPState::setEep(const VKtensor &value) {
    current.Eep = value;
}

void EPState::setEep_commit(const VKtensor &value) {
    committed.Eep = value;
}

void EPState::setEep_init(const VKtensor &value) {
    initial.Eep = value;
}

void EPState::setStress_commit(const stresstensor &value) {
    committed.Stress = value;
}

void EPState::setStrain_commit(const straintensor &value) {
    committed.Strain = value;
}

void EPState::setNScalarVar(int count) {
    setCounts(count, NTensorVar);
}

void EPState::setNTensorVar(int count) {
    setCounts(NScalarVar, count);
}

// Numbers run from 1 to NScalarVar, not to the capacity of 4: with two variables, 0 and 3 both
// fail. A failure is kept in rangeError, which later successful calls do not clear, so it can be
// checked after a run of accesses.
bool EPState::inScalarRange(int which, const char *message) const {
    if (which >= 1 && which <= NScalarVar)
        return true;
    *consoleStream << message << NScalarVar << "\n";
    rangeError = true;
    return false;
}

bool EPState::inTensorRange(int which, const char *message) const {
    if (which >= 1 && which <= NTensorVar)
        return true;
    *consoleStream << message << NTensorVar << "\n";
    rangeError = true;
    return false;
}

// Out of range gives 0.0, a value a valid variable may also have, so rangeError is what tells the
// two apart. The same rule holds for the committed and initial getters.
double EPState::getScalarVar(int which) const {
    if (!inScalarRange(which, "EPState::getScalarVar Out of ScalarVar's range: "))
        return 0.0;
    return current.ScalarVar[which - 1];
}

double EPState::getScalarVar_commit(int which) const {
    if (!inScalarRange(which, "EPState::getScalarVar Out of ScalarVar's range: "))
        return 0.0;
    return committed.ScalarVar[which - 1];
}

double EPState::getScalarVar_init(int which) const {
    if (!inScalarRange(which, "EPState::getScalarVar Out of ScalarVar's range: "))
        return 0.0;
    return initial.ScalarVar[which - 1];
}

// A number out of range changes no variable; the message and rangeError are the sole result.
void EPState::setScalarVar(int which, double value) {
    if (inScalarRange(which, "EPState::setScalarVar Out of ScalarVar's range "))
        current.ScalarVar[which - 1] = value;
}

void EPState::setScalarVar_commit(int which, double value) {
    if (inScalarRange(which, "EPState::setScalarVar Out of ScalarVar's range "))
        committed.ScalarVar[which - 1] = value;
}

void EPState::setScalarVar_init(int which, double value) {
    if (inScalarRange(which, "EPState::setScalarVar Out of ScalarVar's range "))
        initial.ScalarVar[which - 1] = value;
}

stresstensor EPState::getTensorVar(int which) const {
    if (which >= 1 && which <= NTensorVar)
        return current.TensorVar[which - 1];
    *consoleStream << "EPState::getTensorVar No. %d: Out of Tensortial Var's range " << which
                   << " out of " << NTensorVar << "\n";
    rangeError = true;
    return stresstensor(0.0);
}

stresstensor EPState::getTensorVar_commit(int which) const {
    if (!inTensorRange(which, "EPState::getTensorVar Out of Tensortial Var's range "))
        return stresstensor(0.0);
    return committed.TensorVar[which - 1];
}

stresstensor EPState::getTensorVar_init(int which) const {
    if (!inTensorRange(which, "EPState::getTensorVar Out of Tensortial Var's range "))
        return stresstensor(0.0);
    return initial.TensorVar[which - 1];
}

void EPState::setTensorVar(int which, const stresstensor &value) {
    if (inTensorRange(which, "EPState::setTensorVar Out of Tensor Var's range "))
        current.TensorVar[which - 1] = value;
}

void EPState::setTensorVar_commit(int which, const stresstensor &value) {
    if (inTensorRange(which, "EPState::setTensorVar Out of Tensor Var's range "))
        committed.TensorVar[which - 1] = value;
}

void EPState::setTensorVar_init(int which, const stresstensor &value) {
    if (inTensorRange(which, "EPState::setTensorVar Out of Tensor Var's range "))
        initial.TensorVar[which - 1] = value;
}

// Replaces the current tensors in one go, numbered from 0 in the array, which must hold NTensorVar
// entries. A null pointer is an error even when the count is zero.
void EPState::setTensorVar(const stresstensor *values) {
    if (values == nullptr) {
        *consoleStream << "EPState::setTensorVar No tensorial vars supplied\n";
        rangeError = true;
        return;
    }
    for (int i = 0; i < NTensorVar; i++)
        current.TensorVar[i] = values[i];
}

// The whole set is accepted, the tangent, increments, e, psi and Converged with it;
// IterativeStress and the counts are outside the sets and stay.
int EPState::commitState() {
    committed = current;
    return 0;
}

// Before the first commit this can bring back a placeholder tangent, so code that uses Eep after a
// revert must not assume rank 4.
int EPState::revertToLastCommit() {
    current = committed;
    return 0;
}

// Committed is reset too, or a later revertToLastCommit would return to the abandoned history.
int EPState::revertToStart() {
    current = initial;
    committed = initial;
    return 0;
}

// Returns to the initial set and then clears the elastic and plastic strains and their increments
// in all three sets, so a later revertToStart does not bring them back. Stress, total strain,
// tangent and hardening variables keep their initial values.
void EPState::setInit() {
    revertToStart();
    for (Values *v : {&current, &committed, &initial}) {
        v->ElasticStrain = straintensor();
        v->PlasticStrain = straintensor();
        v->dElasticStrain = straintensor();
        v->dPlasticStrain = straintensor();
        v->Converged = false;
    }
}

// ---------------------------------------------------------------- listing

void EPState::print() const {
    *consoleStream << *this;
}

MessageStream &operator<<(MessageStream &s, const EPState &state) {
    s << "\n"
      << "Elastic plastic state parameters: "
      << "\n";
    const int flag = state.getElasticflag();
    s << "\tElastic Flag = " << flag << ";";
    switch (flag) {
    case 1:
        s << " pressure dependent isotropic material (default case, for soil).";
        break;
    case 2:
        s << " pressure independent isotropic material.";
        break;
    case 3:
        s << " pressure independent cross-anisotropic material.";
        break;
    case 4:
        s << " pressure dependent cross-anisotropic material.";
        break;
    default:
        s << " elastic portion code not correct. Flag must be 1, 2, 3 or 4.";
        break;
    }
    s << "\n";
    s << "\tEo = " << state.getEo() << ";"
      << " E_Young = " << state.getE_Young() << ";"
      << " nu_Poisson = " << state.getnu_Poisson() << ";"
      << " \tE_v = " << state.getE_v() << ";"
      << " nu_hv = " << state.getnu_hv() << ";"
      << " G_hv = " << state.getG_hv() << ";"
      << " rho = " << state.getrho() << "\n";
    s << "\teo = " << state.geteo() << ";"
      << " ec = " << state.getec() << ";"
      << " Lambda = " << state.getLambda() << ";"
      << " po = " << state.getpo() << ";"
      << " e = " << state.gete() << "\n"
      << " psi = " << state.getpsi() << "\n"
      << " a = " << state.geta() << ";";
    if (state.getConverged())
        s << "\tConverged = ok! ";
    else
        s << "\tConverged = no! "
          << "\n";
    s << "\n";
    // The strains are printed as stresses: their p and q are -I1/3 and
    // sqrt(3 J2D).
    s << "\tCurrent Stress:" << state.getStress() << "\n";
    s << "\tIterati Stress:" << state.getIterativeStress() << "\n";
    s << "\tCurrent Strain:" << stresstensor(state.getStrain()) << "\n";
    s << "\tElasticStrain :" << stresstensor(state.getElasticStrain()) << "\n";
    s << "\tPlasticStrain :" << stresstensor(state.getPlasticStrain()) << "\n";
    s << "\tdElasticStrain:" << stresstensor(state.getdElasticStrain()) << "\n";
    s << "\tdPlasticStrain:" << stresstensor(state.getdPlasticStrain()) << "\n";
    s << "\tEep.rank():" << state.getEep().rank() << "\n";
    s << "\n"
      << "\tNScalarVar = " << state.getNScalarVar() << "\n";
    // getScalarVar() without a number gives the array itself, which starts at 0, while the listing
    // counts from 1.
    for (int i = 1; i <= state.getNScalarVar(); i++)
        s << "\tNo." << i << " " << state.getScalarVar()[i - 1] << "; ";
    s << "\n"
      << "\n"
      << "\tNTensorVar = " << state.getNTensorVar();
    for (int i = 1; i <= state.getNTensorVar(); i++)
        s << "\n"
          << "\tNo." << i << " tensorial var:" << state.getTensorVar()[i - 1];
    s << "\n";
    return s;
}

// ------------------------------------------------------------ persistence

namespace {

// Constants, then two sets of evolving values (committed, initial).
const int constantCount = 15;
// Six second-order tensors of 9, the tangent flag, the tangent, the scalar and tensor variables,
// then e, psi and Converged: 54 + 1 + 81 + 4 + 36 + 3 = 179.
const int valuesCount = 6 * 9 + 1 + 81 + EPState::maxVariables + EPState::maxVariables * 9 + 3;

// Writes exactly count numbers and moves at past them, with zeros beyond the end of a smaller
// tensor; a one-element placeholder thus fills 81 slots like a full tangent.
void put(Vector &data, int &at, const VKtensor &t, int count) {
    for (int i = 0; i < count; i++)
        data(at++) = i < t.total_count() ? t.data()[i] : 0.0;
}

// Reverse of put; count must match the rank, 9 for second order and 81 for fourth, or at and the
// components go out of step.
VKtensor takeTensor(const Vector &data, int &at, int rank, int count) {
    VKtensor t = rank == 4 ? VKtensor(4, dims4, 0.0) : VKtensor(2, dims4, 0.0);
    for (int i = 0; i < count; i++)
        t.data()[i] = data(at++);
    return t;
}

} // namespace

// 15 + 2 * 179 = 373 whatever the counts are, so a receiver can size its Vector before it knows
// them.
int EPState::packedSize() {
    return constantCount + 2 * valuesCount;
}

// data must hold packedSize() numbers. The order here is the format: a change must be made in
// unpack and in the counts above as well. Current values not yet committed, IterativeStress and
// rangeError are not written.
void EPState::pack(Vector &data) const {
    int at = 0;
    const double constants[constantCount] = {Eo,
                                             E_Young,
                                             nu_Poisson,
                                             rho,
                                             double(NScalarVar),
                                             double(NTensorVar),
                                             double(Elasticflag),
                                             E_v,
                                             nu_hv,
                                             G_hv,
                                             eo,
                                             ec,
                                             Lambda,
                                             po,
                                             a};
    for (double c : constants)
        data(at++) = c;
    for (const Values *v : {&committed, &initial}) {
        put(data, at, v->Stress, 9);
        put(data, at, v->Strain, 9);
        put(data, at, v->ElasticStrain, 9);
        put(data, at, v->PlasticStrain, 9);
        put(data, at, v->dElasticStrain, 9);
        put(data, at, v->dPlasticStrain, 9);
        // A tangent that was never set travels as a flag.
        data(at++) = v->Eep.rank() == 4 ? 1.0 : 0.0;
        put(data, at, v->Eep, 81);
        // All the slots are written, not just those in use, which keeps the size fixed.
        for (double s : v->ScalarVar)
            data(at++) = s;
        for (const stresstensor &t : v->TensorVar)
            put(data, at, t, 9);
        data(at++) = v->e;
        data(at++) = v->psi;
        data(at++) = v->Converged ? 1.0 : 0.0;
    }
}

void EPState::unpack(const Vector &data) {
    int at = 0;
    Eo = data(at++);
    E_Young = data(at++);
    nu_Poisson = data(at++);
    rho = data(at++);
    int scalars = static_cast<int>(data(at++));
    int tensors = static_cast<int>(data(at++));
    setCounts(scalars, tensors);
    Elasticflag = static_cast<int>(data(at++));
    E_v = data(at++);
    nu_hv = data(at++);
    G_hv = data(at++);
    eo = data(at++);
    ec = data(at++);
    Lambda = data(at++);
    po = data(at++);
    a = data(at++);
    for (Values *v : {&committed, &initial}) {
        v->Stress = takeTensor(data, at, 2, 9);
        v->Strain = takeTensor(data, at, 2, 9);
        v->ElasticStrain = takeTensor(data, at, 2, 9);
        v->PlasticStrain = takeTensor(data, at, 2, 9);
        v->dElasticStrain = takeTensor(data, at, 2, 9);
        v->dPlasticStrain = takeTensor(data, at, 2, 9);
        const bool full = data(at++) != 0.0;
        // The 81 slots are read even when the flag is down, so that at stands at the scalar
        // variables afterwards.
        VKtensor tangent = takeTensor(data, at, 4, 81);
        v->Eep = full ? tangent : placeholderTangent();
        for (double &s : v->ScalarVar)
            s = data(at++);
        for (stresstensor &t : v->TensorVar)
            t = takeTensor(data, at, 2, 9);
        v->e = data(at++);
        v->psi = data(at++);
        v->Converged = data(at++) != 0.0;
    }
    // The sender's uncommitted values are not in the data, so this state resumes from the last
    // commit.
    current = committed;
    IterativeStress = stresstensor(0.0);
}
