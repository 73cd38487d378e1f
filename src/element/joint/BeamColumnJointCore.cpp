/*
 * Couples four joint nodes through thirteen springs, with four internal dofs solved inside the
 * element so that the analysis sees the nodal dofs alone. setDomain looks up the nodes, has the
 * subclass measure the joint and fills the kinematic matrices; until that succeeds, update refuses
 * to run. Each later update reads the nodes' trial displacements, iterates the internal dofs from
 * the committed state, and condenses the result into K and R, which the getters hand out as they
 * stand. commitState and revertToLastCommit move the components and both displacement vectors
 * together, since the next update starts from them. Sending and receiving carry the committed
 * state across.
 */
#include "element/joint/BeamColumnJointCore.h"

#include <cmath>
#include <cstring>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// The response words of the components, in component order.
const char *const componentWords[13][3] = {
    {"columnbar1", "columnBar1", nullptr},
    {"columnbar2", "columnBar2", nullptr},
    {"columnbar3", "columnBar3", nullptr},
    {"beambottombar1", "beambottomBar1", "beamBottomBar1"},
    {"beamtopbar1", "beamtopBar1", "beamTopBar1"},
    {"beammiddlebar1", "beammiddleBar1", "beamMiddleBar1"},
    {"columnbar4", "columnBar4", nullptr},
    {"columnbar5", "columnBar5", nullptr},
    {"columnbar6", "columnBar6", nullptr},
    {"beambottombar2", "beambottomBar2", "beamBottomBar2"},
    {"beamtopbar2", "beamtopBar2", "beamTopBar2"},
    {"beammiddlebar2", "beammiddleBar2", "beamMiddleBar2"},
    {"shearpanel", "shearPanel", nullptr},
};

// Returns the zero-based index of the component whose row holds the word, so "columnBar4" gives 6
// and "shearPanel" gives 12, or -1 when no spelling matches. The row order must stay that of the
// components array, because setResponse uses the result as an index into it.
int componentOfWord(const char *word) {
    for (int c = 0; c < 13; c++)
        for (const char *w : componentWords[c])
            if (w != nullptr && is(word, w))
                return c;
    return -1;
}

// Tolerances of the internal iteration.
const double tiny = 1e-12;
// Counts passes over all sub-steps and restarts of one state determination, so repeated step cuts
// cannot keep it running without end.
const int iterationCap = 1000;

} // namespace

// R is declared ahead of numDOF and is therefore initialised before it, which is why its size
// comes from the argument v and not from the member. The vectors declared after numDOF can use it.
// The array must hold thirteen entries; each is copied, so the caller keeps its own materials. A
// null entry or a failed copy leaves a null component, and setDomain then never marks the joint
// ready.
BeamColumnJointCore::BeamColumnJointCore(int tag, int classTag, const Variant &v, int node1,
                                         int node2, int node3, int node4,
                                         UniaxialMaterial *const materials[numComponents])
    : Element(tag, classTag), externalNodeTags(4), nodePtrs{nullptr, nullptr, nullptr, nullptr},
      R(4 * v.nodeDofs), variant(v), numDOF(4 * v.nodeDofs), components{}, coords{}, a(0.0), b(0.0),
      ready(false), commitExternalDisp(numDOF), commitInternalDisp(4), trialExternalDisp(numDOF),
      trialInternalDisp(4), kinematicMatrix(13, 16), equilibriumMatrix(4, 13),
      internalKinematics(13, 4), transformation(12, numDOF), K(numDOF, numDOF),
      externalTrial(numDOF), localIncrement(12), localStart(12), localStep(12), internalStart(4),
      internalDisp(4), correction(4), previousResidual(4), localState(16), deformations(13),
      forces(13), stiffnesses(13), residual(4), lineSearchState(16), condenseColumn(4),
      condenseSolution(4), internalTangent(4, 4), fullStiffness(16, 16), condensed(12, 12),
      transformedHalf(12, numDOF), massMatrix(numDOF, numDOF) {
    externalNodeTags(0) = node1;
    externalNodeTags(1) = node2;
    externalNodeTags(2) = node3;
    externalNodeTags(3) = node4;
    for (int i = 0; i < numComponents; i++) {
        components[i] = materials[i] != nullptr ? materials[i]->getCopy() : nullptr;
        if (components[i] == nullptr)
            *consoleStream << "ERROR : BeamColumnJoint::Constructor failed to get a copy of "
                              "material "
                           << (i + 1) << "\n";
    }
}

BeamColumnJointCore::BeamColumnJointCore(int classTag, const Variant &v)
    : Element(0, classTag), externalNodeTags(4), nodePtrs{nullptr, nullptr, nullptr, nullptr},
      R(4 * v.nodeDofs), variant(v), numDOF(4 * v.nodeDofs), components{}, coords{}, a(0.0), b(0.0),
      ready(false), commitExternalDisp(numDOF), commitInternalDisp(4), trialExternalDisp(numDOF),
      trialInternalDisp(4), kinematicMatrix(13, 16), equilibriumMatrix(4, 13),
      internalKinematics(13, 4), transformation(12, numDOF), K(numDOF, numDOF),
      externalTrial(numDOF), localIncrement(12), localStart(12), localStep(12), internalStart(4),
      internalDisp(4), correction(4), previousResidual(4), localState(16), deformations(13),
      forces(13), stiffnesses(13), residual(4), lineSearchState(16), condenseColumn(4),
      condenseSolution(4), internalTangent(4, 4), fullStiffness(16, 16), condensed(12, 12),
      transformedHalf(12, numDOF), massMatrix(numDOF, numDOF) {}

// The components are owned copies and are deleted here, null ones included without harm. The nodes
// are only pointed at and are left alone.
BeamColumnJointCore::~BeamColumnJointCore() {
    for (UniaxialMaterial *c : components)
        delete c;
}

int BeamColumnJointCore::getNumNodes() const {
    return 4;
}

const ID &BeamColumnJointCore::getNodeTags() const {
    return externalNodeTags;
}

Node **BeamColumnJointCore::getNodePtrs() {
    return nodePtrs;
}

int BeamColumnJointCore::getNumDOF() const {
    return numDOF;
}

// The steps build on each other: nodes, then their dof count, then coordinates and dimensions,
// then the kinematics that divide by those dimensions. ready is cleared first and set last, so
// every early return leaves a joint whose update fails instead of working on a half-built
// geometry.
void BeamColumnJointCore::setDomain(Domain *theDomain) {
    ready = false;
    if (theDomain == nullptr) {
        *consoleStream << "ERROR : BeamColumnJoint::setDomain -- Domain is null"
                       << "\n";
        return;
    }
    for (int i = 0; i < 4; i++) {
        nodePtrs[i] = theDomain->getNode(externalNodeTags(i));
        if (nodePtrs[i] == nullptr) {
            *consoleStream << "ERROR : BeamColumnJoint::setDomain -- node pointer is null"
                           << "\n";
            return;
        }
    }
    DomainItem::setDomain(theDomain);
    if (!received)
        revertToStart();
    // The dof count has to match before any update, because stateDetermination reads nodeDofs
    // entries from each node's displacement vector and the transformation is sized for 4 *
    // nodeDofs columns.
    for (int i = 0; i < 4; i++) {
        if (nodePtrs[i]->getNumDOF() != variant.nodeDofs) {
            // Nodes of another dof count leave the joint outside the Domain,
            // which refuses it.
            *consoleStream << variant.dofMessage << "\n";
            DomainItem::setDomain(nullptr);
            return;
        }
    }
    for (int i = 0; i < 4; i++) {
        const Vector &x = nodePtrs[i]->getCoords();
        for (int d = 0; d < 3; d++)
            coords[i][d] = d < x.Size() ? x(d) : 0.0;
    }
    transformation.Zero();
    measure(coords, a, b, transformation);
    // The shear panel row divides by a and b, as do the reported deformations, so a joint with
    // either at zero stops here without becoming ready.
    if (a == 0.0 || b == 0.0) {
        *consoleStream << variant.dimensionMessage << "\n";
        return;
    }
    buildKinematics();
    for (UniaxialMaterial *c : components)
        if (c == nullptr)
            return;
    ready = true;
    // A received joint forms its forces at the received state at once. It
    // may join more than one Domain before its first commit (a restore
    // builds the model apart, then moves it in), so the mark stays until
    // then.
    if (received)
        update();
}

// Each row gives one component's deformation from the 16 local displacements. A rigid shift must
// strain nothing: with every u and internal dofs 1 and 3 equal to 1, row 2 gives 1 - 1, row 3
// gives 1 - 1 and row 12 gives -1/b + 1/b. Changing one sign here also changes the forces, since
// the same matrix, transposed, carries component forces back to the dofs.
void BeamColumnJointCore::buildKinematics() {
    Matrix &B = kinematicMatrix;
    B.Zero();
    // Columns: u, v, rotation of node k at 3k, 3k+1, 3k+2; the internal
    // dofs 1..4 at 12..15.
    B(0, 1) = -1.0, B(0, 2) = a / 2.0, B(0, 15) = 1.0;
    // The two bars at a node sit half a width to either side, so a rotation enters them with
    // opposite signs. With a = 400 and a rotation of 0.01 at node 1, row 0 gains 2 and this row
    // loses 2.
    B(1, 1) = -1.0, B(1, 2) = -a / 2.0, B(1, 13) = 1.0;
    B(2, 0) = 1.0, B(2, 12) = -1.0;
    B(3, 3) = 1.0, B(3, 5) = b / 2.0, B(3, 12) = -1.0;
    B(4, 3) = 1.0, B(4, 5) = -b / 2.0, B(4, 14) = -1.0;
    B(5, 4) = 1.0, B(5, 13) = -1.0;
    B(6, 7) = 1.0, B(6, 8) = -a / 2.0, B(6, 15) = -1.0;
    B(7, 7) = 1.0, B(7, 8) = a / 2.0, B(7, 13) = -1.0;
    B(8, 6) = 1.0, B(8, 14) = -1.0;
    B(9, 9) = -1.0, B(9, 11) = -b / 2.0, B(9, 12) = 1.0;
    B(10, 9) = -1.0, B(10, 11) = b / 2.0, B(10, 14) = 1.0;
    B(11, 10) = 1.0, B(11, 15) = -1.0;
    B(12, 12) = -1.0 / b, B(12, 13) = 1.0 / a, B(12, 14) = 1.0 / b, B(12, 15) = -1.0 / a;
    for (int c = 0; c < 13; c++)
        for (int m = 0; m < 4; m++) {
            // The last four columns are kept apart twice, as they are and transposed. That makes
            // the internal residual the transpose of the kinematics times the forces, and the
            // internal tangent symmetric.
            internalKinematics(c, m) = B(c, 12 + m);
            equilibriumMatrix(m, c) = B(c, 12 + m);
        }
}

// Clearing the received mark means that a later setDomain starts the components afresh again. The
// trial displacements become the start of the next state determination, so they must be stored at
// the same moment as the components commit.
int BeamColumnJointCore::commitState() {
    received = false;
    Element::commitState();
    commitExternalDisp = trialExternalDisp;
    commitInternalDisp = trialInternalDisp;
    for (UniaxialMaterial *c : components)
        if (c != nullptr)
            c->commitState();
    return 0;
}

int BeamColumnJointCore::revertToLastCommit() {
    for (UniaxialMaterial *c : components)
        if (c != nullptr)
            c->revertToLastCommit();
    trialExternalDisp = commitExternalDisp;
    trialInternalDisp = commitInternalDisp;
    // update takes the external displacements from the nodes and overwrites trialExternalDisp with
    // them. The forces formed here therefore belong to the committed state only if the nodes have
    // already been taken back to it.
    update();
    return 0;
}

// Runs no state determination, since setDomain calls it before the geometry exists. Null
// components are skipped for the same reason: a blank or incomplete joint may come through here.
int BeamColumnJointCore::revertToStart() {
    for (UniaxialMaterial *c : components)
        if (c != nullptr)
            c->revertToStart();
    commitExternalDisp.Zero();
    commitInternalDisp.Zero();
    trialExternalDisp.Zero();
    trialInternalDisp.Zero();
    return 0;
}

int BeamColumnJointCore::update() {
    if (!ready) {
        *consoleStream << "WARNING : BeamColumnJoint::update() - element " << getTag()
                       << " has no joint geometry\n";
        return -1;
    }
    if (stateDetermination() != 0) {
        *consoleStream << "WARNING : BeamColumnJoint::update() - element " << getTag()
                       << ": the internal state determination did not converge\n";
        return -1;
    }
    return 0;
}

// Sets the components' trial state as well as the scratch vectors, so forces, stiffnesses,
// residual and internalTangent describe the most recent U passed in. The line search calls this at
// its own trial points, and whoever needs the values at another state must call it again.
void BeamColumnJointCore::componentResponse(const Vector &U) {
    deformations.addMatrixVector(0.0, kinematicMatrix, U, 1.0);
    for (int c = 0; c < 13; c++) {
        components[c]->setTrialStrain(deformations(c), 0.0);
        forces(c) = components[c]->getStress();
        stiffnesses(c) = components[c]->getTangent();
    }
    residual.addMatrixVector(0.0, equilibriumMatrix, forces, 1.0);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            double sum = 0.0;
            for (int c = 0; c < 13; c++)
                sum += equilibriumMatrix(i, c) * stiffnesses(c) * internalKinematics(c, j);
            internalTangent(i, j) = sum;
        }
}

// Solves against whatever internalTangent holds now, which both componentResponse and condense
// fill. On false, x is left untouched, so a caller must not read it as a solution.
bool BeamColumnJointCore::solveInternal(const Vector &rhs, Vector &x) const {
    // Gaussian elimination with partial pivoting on a copy.
    double A[4][5];
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++)
            A[i][j] = internalTangent(i, j);
        A[i][4] = rhs(i);
    }
    double scale = 0.0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            scale = std::fmax(scale, std::fabs(A[i][j]));
    if (scale == 0.0)
        return false;
    for (int col = 0; col < 4; col++) {
        int pivot = col;
        for (int i = col + 1; i < 4; i++)
            if (std::fabs(A[i][col]) > std::fabs(A[pivot][col]))
                pivot = i;
        // The pivot is judged against the largest entry of the matrix, which keeps the test
        // independent of the units of stiffness: with a largest entry of 1e6, a pivot of 1e-8 or
        // less counts as singular.
        if (std::fabs(A[pivot][col]) <= 1e-14 * scale)
            return false;
        if (pivot != col)
            for (int j = 0; j < 5; j++)
                std::swap(A[col][j], A[pivot][j]);
        for (int i = col + 1; i < 4; i++) {
            double factor = A[i][col] / A[col][col];
            for (int j = col; j < 5; j++)
                A[i][j] -= factor * A[col][j];
        }
    }
    for (int i = 3; i >= 0; i--) {
        double sum = A[i][4];
        for (int j = i + 1; j < 4; j++)
            sum -= A[i][j] * x(j);
        x(i) = sum / A[i][i];
    }
    return true;
}

// Searches for a zero of the projection by false position, starting from the bracket 0 to 1. With
// s(0) = -3 and s(1) = 1 the first guess is 1 - 1 * 1 / 4 = 0.75. If s(0.75) is 0.2, the same sign
// as s(1), the value kept at 0 is halved to -1.5 and the next guess is about 0.66. The external
// part comes from localState, which the caller must have filled; each trial overwrites the
// residual and the components' trial state.
double BeamColumnJointCore::lineSearch(const Vector &start, const Vector &dir) {
    // s(eta): the residual's projection on the correction at
    // (external state, internal start + eta correction).
    auto s = [&](double eta) {
        for (int i = 0; i < 12; i++)
            lineSearchState(i) = localState(i);
        for (int m = 0; m < 4; m++)
            lineSearchState(12 + m) = start(m) + eta * dir(m);
        componentResponse(lineSearchState);
        return dir ^ residual;
    };
    const double s0 = s(0.0);
    double etaL = 0.0;
    double sL = s0;
    double etaR = 1.0;
    double sR = s(1.0);
    if (std::fabs(sR) <= tiny * std::fabs(s0))
        return 1.0;
    // No change of sign up to the full step: look further out; a factor
    // beyond the full step is taken as the full step.
    while (sR * sL > 0.0) {
        // The outer end doubles through 2, 4, 8 and 16; if the sign still has not changed at 16,
        // the full step is taken.
        if (etaR >= 10.0)
            return 1.0;
        etaL = etaR;
        sL = sR;
        etaR *= 2.0;
        sR = s(etaR);
    }
    double eta = etaR;
    for (int i = 0; i < 20; i++) {
        eta = etaR - sR * (etaR - etaL) / (sR - sL);
        double sEta = s(eta);
        if (sEta * sR > 0.0) {
            // The same side twice: halve the other end's value (Illinois).
            sL *= 0.5;
        } else {
            etaL = etaR;
            sL = sR;
        }
        etaR = eta;
        sR = sEta;
        if (std::fabs(sEta) <= tiny * std::fabs(s0) &&
            std::fabs(etaR - etaL) <= 0.5 * tiny * (etaR + etaL))
            break;
    }
    return eta >= 1.0 ? 1.0 : eta;
}

// Walks from the committed displacements to the nodes' trial ones, in one step if possible.
// Starting from the commit and not from the last trial keeps the result independent of earlier
// trials in the same load step. sum is the fraction of the increment already covered, step the
// fraction now being tried, and localStep the matching displacement; step and localStep must be
// scaled together.
int BeamColumnJointCore::stateDetermination() {
    const int nd = variant.nodeDofs;
    for (int n = 0; n < 4; n++) {
        const Vector &u = nodePtrs[n]->getTrialDisp();
        for (int d = 0; d < nd; d++)
            externalTrial(n * nd + d) = u(d);
    }
    localStart.addMatrixVector(0.0, transformation, commitExternalDisp, 1.0);
    localIncrement.addMatrixVector(0.0, transformation, externalTrial, 1.0);
    localIncrement -= localStart;
    localStep = localIncrement;
    internalStart = commitInternalDisp;
    internalDisp = internalStart;
    correction.Zero();
    previousResidual.Zero();

    const double tolU = std::fmax(tiny * internalDisp.Norm(), tiny);
    double tolR = tiny;
    double tolE = tiny;
    double n = tolU;
    double step = 1.0;
    double sum = 0.0;
    int limit = 20;
    int total = 0;
    int counter = 0;
    bool lineSearchOn = false;
    bool done = false;
    bool failed = false;

    while (!done && !failed && total < iterationCap) {
        int k = 0;
        while (true) {
            if (k >= limit) {
                if (sum >= 1.0) {
                    done = true;
                    break;
                }
                // The sub-step stalled: start it again, first with the line
                // search, then with ever smaller steps.
                counter = 0;
                // The first stall restarts the same step with the line search on and up to 25
                // passes; each further stall cuts the step to a tenth. The line search stays on
                // for the rest of this state determination.
                limit = 25;
                internalDisp = internalStart;
                correction.Zero();
                if (!lineSearchOn) {
                    lineSearchOn = true;
                } else {
                    *consoleStream << variant.convergenceWarning << "\n";
                    localStep *= 0.1;
                    step *= 0.1;
                }
                k = 0;
                continue;
            }
            if (total >= iterationCap)
                break;
            total++;
            k++;
            for (int i = 0; i < 12; i++)
                localState(i) = localStart(i) + localStep(i);
            for (int m = 0; m < 4; m++)
                localState(12 + m) = internalDisp(m);
            componentResponse(localState);
            double nr = residual.Norm();
            double en = std::fabs(correction ^ residual);
            if (total == 1)
                tolR = std::fmax(tiny * nr, tiny);
            if (total == 2)
                tolE = std::fmax(tiny * en, tiny);
            double tolRs = std::fmax(tolR * step, tiny);

            // Iteration goes on while residual, energy and last correction are all above their
            // bounds, so falling below one of them ends the sub-step. On the first pass the
            // correction is zero or left from the sub-step before, so its energy says nothing and
            // is ignored.
            bool wantsNewton = nr >= tiny && (en >= tiny || k <= 1) && n >= tolU;
            if (wantsNewton && step >= 0.001) {
                if (!solveInternal(residual, correction)) {
                    failed = true;
                    break;
                }
                // The solve gives the tangent's inverse times the residual; the sign is turned
                // because the correction has to cancel that residual.
                correction *= -1.0;
                n = correction.Norm();
                if (!lineSearchOn) {
                    internalDisp += correction;
                } else {
                    double sa = correction ^ previousResidual;
                    double sb = correction ^ residual;
                    double eta = 1.0;
                    if (std::fabs(sb) > tiny * std::fabs(sa)) {
                        eta = lineSearch(internalDisp, correction);
                        // A factor this small would leave the internal displacements almost where
                        // they were and use up passes, so the full correction is taken instead.
                        if (std::fabs(eta) <= 0.001)
                            eta = 1.0;
                    }
                    internalDisp.addVector(1.0, correction, eta);
                    previousResidual = residual;
                }
                continue;
            }

            // The sub-step ends. One that still wanted to iterate but whose
            // step had become too small has not converged.
            if (wantsNewton)
                failed = true;
            // Stricter than the test that ended the iteration, as all three measures must be
            // within bounds. It only decides whether the step may grow again.
            bool converged = nr <= tolRs && en <= tolE && n <= tolU;
            sum += step;
            if (std::fabs(1.0 - sum) < tiny || sum >= 1.0) {
                done = true;
                break;
            }
            counter++;
            limit = 10;
            // The previous sub-step may have ended with n below tolU, which would stop the next
            // one before its first correction. Setting n to the bound itself lets the n >= tolU
            // test pass.
            n = tolU;
            localStart += localStep;
            // Ten good sub-steps in a row earn a tenfold step. After a cut to 0.01, ten of them
            // cover 0.1 of the increment, the step returns to 0.1, and nine more reach the end.
            if (counter >= 10 && converged) {
                counter = 0;
                step *= 10.0;
                localStep *= 10.0;
            }
            // The last sub-step is shortened to end exactly at the full increment: with sum = 0.95
            // and step = 0.1, localStep is halved and step becomes 0.05.
            if (step + sum > 1.0) {
                localStep *= (1.0 - sum) / step;
                step = 1.0 - sum;
                counter = 9;
            }
            break;
        }
    }

    // The last component response stands whatever happened.
    condense();
    // Trial values are stored on failure too, and K and R have been formed from the last response.
    // The return value is what tells the caller whether they belong to an equilibrium.
    trialExternalDisp = externalTrial;
    trialInternalDisp = internalDisp;
    return (done && !failed) ? 0 : -1;
}

// Needs the stiffnesses and forces of the last componentResponse, and replaces internalTangent
// with the same product taken from the full matrix, so that solveInternal can be used column by
// column.
void BeamColumnJointCore::condense() {
    // Kfull = B^T diag(k) B, then Kc = Kee - Kei Kii^-1 Kie.
    for (int i = 0; i < 16; i++)
        for (int j = 0; j < 16; j++) {
            double sum = 0.0;
            for (int c = 0; c < 13; c++)
                sum += kinematicMatrix(c, i) * stiffnesses(c) * kinematicMatrix(c, j);
            fullStiffness(i, j) = sum;
        }
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            internalTangent(i, j) = fullStiffness(12 + i, 12 + j);
    Vector &column = condenseColumn;
    Vector &solved = condenseSolution;
    // Each external column is reduced by what the internal dofs take up when they move freely. For
    // springs of 10 and 5 in series, with the middle point internal, this is 10 - (-10) * (-10) /
    // 15 = 3.33, the stiffness of the pair.
    for (int j = 0; j < 12; j++) {
        for (int m = 0; m < 4; m++)
            column(m) = fullStiffness(12 + m, j);
        // A failed solve leaves the previous column's solution in place, so it is cleared; the
        // column then enters uncondensed.
        if (!solveInternal(column, solved))
            solved.Zero();
        for (int i = 0; i < 12; i++) {
            double sum = 0.0;
            for (int m = 0; m < 4; m++)
                sum += fullStiffness(i, 12 + m) * solved(m);
            condensed(i, j) = fullStiffness(i, j) - sum;
        }
    }
    // K = T^T Kc T and R = T^T (B^T f) over the external entries.
    transformedHalf.addMatrixProduct(0.0, condensed, transformation, 1.0);
    for (int i = 0; i < numDOF; i++)
        for (int j = 0; j < numDOF; j++) {
            double sum = 0.0;
            for (int r = 0; r < 12; r++)
                sum += transformation(r, i) * transformedHalf(r, j);
            K(i, j) = sum;
        }
    // Only the twelve external rows are gathered. The internal rows are the residual, which
    // vanishes at equilibrium and so adds nothing to the nodal forces.
    for (int j = 0; j < numDOF; j++) {
        double sum = 0.0;
        for (int i = 0; i < 12; i++) {
            double external = 0.0;
            for (int c = 0; c < 13; c++)
                external += kinematicMatrix(c, i) * forces(c);
            sum += transformation(i, j) * external;
        }
        R(j) = sum;
    }
}

// Returns a reference to the member that update refills, so a caller who needs the old values
// after another update has to copy them.
const Matrix &BeamColumnJointCore::getTangentStiff() {
    return K;
}

const Matrix &BeamColumnJointCore::getInitialStiff() {
    return K;
}

const Matrix &BeamColumnJointCore::getMass() {
    massMatrix.Zero();
    return massMatrix;
}

void BeamColumnJointCore::zeroLoad() {}

int BeamColumnJointCore::addLoad(ElementalLoad *, double) {
    return 0;
}

int BeamColumnJointCore::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

const Vector &BeamColumnJointCore::getResistingForce() {
    return R;
}

const Vector &BeamColumnJointCore::getResistingForceIncInertia() {
    return R;
}

// Works from the stored trial displacements without touching the components, though it does
// overwrite the localState and deformations scratch. Two bars slipping 2 and -2 across a = 400
// give 4 / 400 = 0.01 of rotation; the absolute values stop the four bar pairs from cancelling
// each other.
void BeamColumnJointCore::jointDeformations(Vector &into) {
    localState.Zero();
    for (int i = 0; i < 12; i++) {
        double sum = 0.0;
        for (int j = 0; j < numDOF; j++)
            sum += transformation(i, j) * trialExternalDisp(j);
        localState(i) = sum;
    }
    for (int m = 0; m < 4; m++)
        localState(12 + m) = trialInternalDisp(m);
    Vector &d = deformations;
    d.addMatrixVector(0.0, kinematicMatrix, localState, 1.0);
    // d(0) is component 1.
    double barSlip = std::fabs(d(10) - d(9)) / b + std::fabs(d(4) - d(3)) / b +
                     std::fabs(d(7) - d(6)) / a + std::fabs(d(0) - d(1)) / a;
    double interfaceShear = (d(8) + d(2)) / b + (d(11) + d(5)) / a;
    double shearPanel = d(12);
    into(0) = barSlip;
    into(1) = interfaceShear;
    into(2) = shearPanel;
    into(3) = barSlip + interfaceShear + shearPanel;
}

// A component word is used up here and the remaining words go to that component, which answers for
// itself. The numbers 1 to 3 given to the joint's own handles must match the cases of getResponse.
ResponseHandle *BeamColumnJointCore::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *w = argv[0];
    int c = componentOfWord(w);
    if (c >= 0)
        return components[c] != nullptr ? components[c]->setResponse(argv + 1, argc - 1, info)
                                        : nullptr;
    if (is(w, "externalDisplacement") || is(w, "externaldisplacement"))
        return new ElementResponseHandle(this, 1, Vector(numDOF));
    if (is(w, "internalDisplacement") || is(w, "internaldisplacement"))
        return new ElementResponseHandle(this, 2, Vector(4));
    if (is(w, "deformation") || is(w, "Deformation"))
        return new ElementResponseHandle(this, 3, Vector(4));
    return nullptr;
}

int BeamColumnJointCore::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(trialExternalDisp);
    case 2:
        return info.setVector(trialInternalDisp);
    case 3: {
        // Without a geometry a or b may be zero, and a shorter vector could not take the four
        // results, so in both cases the vector keeps its contents.
        if (info.vectorValue == nullptr || info.vectorValue->Size() < 4 || !ready)
            return 0;
        jointDeformations(*info.vectorValue);
        return 0;
    }
    default:
        return -1;
    }
}

int BeamColumnJointCore::setParameter(const char **, int, Information &) {
    return 0;
}

int BeamColumnJointCore::updateParameter(int, Information &) {
    return -1;
}

int BeamColumnJointCore::activateParameter(int) {
    return 0;
}

int BeamColumnJointCore::sendSelf(int commitTag, ObjectChannel &channel) {
    const int dbTag = getDbTag();
    // The 31 entries are the tag at 0, nodes at 1 to 4, class tags at 5 to 17 and database tags at
    // 18 to 30. recvSelf reads the same positions, so both must change together.
    ID data(5 + 2 * numComponents);
    data(0) = getTag();
    for (int i = 0; i < 4; i++)
        data(1 + i) = externalNodeTags(i);
    for (int i = 0; i < numComponents; i++) {
        UniaxialMaterial *c = components[i];
        if (c == nullptr) {
            *consoleStream << "BeamColumnJoint::sendSelf() - element " << getTag()
                           << " has no component " << (i + 1) << "\n";
            return -1;
        }
        // A component without a database tag gets one before the ID is sent, because the receiver
        // needs that tag to fetch the component's own data.
        if (c->getDbTag() == 0)
            c->setDbTag(channel.newDbTag());
        data(5 + i) = c->getClassTag();
        data(5 + numComponents + i) = c->getDbTag();
    }
    if (channel.sendID(dbTag, commitTag, data) < 0) {
        *consoleStream << "BeamColumnJoint::sendSelf() - failed to send the ID\n";
        return -1;
    }
    // Only committed displacements travel, so a trial state not yet committed is lost. In the
    // plane the vector has 16 entries, with the internal ones at 12 to 15.
    Vector state(numDOF + 4);
    for (int i = 0; i < numDOF; i++)
        state(i) = commitExternalDisp(i);
    for (int i = 0; i < 4; i++)
        state(numDOF + i) = commitInternalDisp(i);
    if (channel.sendVector(dbTag, commitTag, state) < 0) {
        *consoleStream << "BeamColumnJoint::sendSelf() - failed to send the Vector\n";
        return -1;
    }
    for (int i = 0; i < numComponents; i++)
        if (components[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "BeamColumnJoint::sendSelf() - component " << (i + 1)
                           << " failed to send itself\n";
            return -1;
        }
    return 0;
}

// Receives in the order sendSelf sends: ID, Vector, components. Both containers are in hand before
// the joint is changed.
int BeamColumnJointCore::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    const int dbTag = getDbTag();
    ID data(5 + 2 * numComponents);
    if (channel.recvID(dbTag, commitTag, data) < 0) {
        *consoleStream << "BeamColumnJoint::recvSelf() - failed to receive the ID\n";
        return -1;
    }
    Vector state(numDOF + 4);
    if (channel.recvVector(dbTag, commitTag, state) < 0) {
        *consoleStream << "BeamColumnJoint::recvSelf() - failed to receive the Vector\n";
        return -1;
    }
    for (int i = 0; i < numComponents; i++) {
        const int classTag = data(5 + i);
        // A component of the right class is kept and refilled. Otherwise a blank one from the
        // broker replaces it, and the old one is deleted only once the new one exists.
        if (components[i] == nullptr || components[i]->getClassTag() != classTag) {
            UniaxialMaterial *fresh = broker.getNewUniaxialMaterial(classTag);
            if (fresh == nullptr) {
                *consoleStream << "BeamColumnJoint::recvSelf() - failed to get a blank material "
                                  "of class tag "
                               << classTag << "\n";
                return -1;
            }
            delete components[i];
            components[i] = fresh;
        }
        components[i]->setDbTag(data(5 + numComponents + i));
        if (components[i]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "BeamColumnJoint::recvSelf() - component " << (i + 1)
                           << " failed to receive itself\n";
            return -1;
        }
    }
    setTag(data(0));
    for (int i = 0; i < 4; i++)
        externalNodeTags(i) = data(1 + i);
    for (int i = 0; i < numDOF; i++)
        commitExternalDisp(i) = state(i);
    for (int i = 0; i < 4; i++)
        commitInternalDisp(i) = state(numDOF + i);
    trialExternalDisp = commitExternalDisp;
    trialInternalDisp = commitInternalDisp;
    // A joint already in a Domain goes on from here; one still to join
    // keeps the state when it does.
    received = !ready;
    return 0;
}

// Nodes that have not been looked up yet print 0 dofs, so a joint outside a Domain can be printed
// too.
void BeamColumnJointCore::printNodes(MessageStream &s) {
    s << "Element: " << getTag() << " Type: Beam Column Joint "
      << "\n";
    for (int i = 0; i < 4; i++)
        s << "Node :" << externalNodeTags(i)
          << "DOF :" << (nodePtrs[i] != nullptr ? nodePtrs[i]->getNumDOF() : 0);
}
