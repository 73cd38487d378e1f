#include "element/updatedlagrangian/InelasticYS2DGNL.h"

#include <cmath>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "yieldsurface/YS_Evolution.h"
#include "yieldsurface/YieldSurface_BC.h"

namespace {

struct Shared {
    Matrix K{6, 6};
    Vector P{6};
    Vector zero{6};
    Vector point{3};
    Vector colour{3};
};

Shared &shared() {
    static Shared work;
    return work;
}

double signOf(double a) {
    return a < 0.0 ? -1.0 : 1.0;
}

// g^T K h over the six dofs.
double product(const Matrix &g, const Matrix &K, const Matrix &h) {
    double sum = 0.0;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            sum += g(i, 0) * K(i, j) * h(j, 0);
    return sum;
}

double dot(const Matrix &g, const Vector &v) {
    double sum = 0.0;
    for (int i = 0; i < 6; i++)
        sum += g(i, 0) * v(i);
    return sum;
}

// A multiplier too small to count, or negative (unloading), is no flow.
double clamped(double lambda) {
    return (std::fabs(lambda) < 1.0e-8 || lambda < 0.0) ? 0.0 : lambda;
}

} // namespace

InelasticYS2DGNL::InelasticYS2DGNL(int tag, int nodeI, int nodeJ, YieldSurface_BC *surface1,
                                   YieldSurface_BC *surface2, int algo, bool isLinear, double)
    : UpdatedLagrangianBeam2D(tag, classTags::element::notTransmitted, nodeI, nodeJ, isLinear),
      ys1(nullptr), ys2(nullptr), end1Plastic(false), end2Plastic(false), end1Yielded(false),
      end2Yielded(false), splitDone(false), currentStiffness(6, 6), rfalgo(algo),
      initialised(false), elasticTrial(6), deformation(6), startForce(6), increment(6),
      splitForce(6), secondForce(6), plasticForce(6), plasticStiffness(6, 6), gradient1(6, 1),
      gradient2(6, 1), KG(6, 2), balanceFailed(false) {
    if (surface1 != nullptr) {
        ys1 = surface1->getCopy();
        ys1->setTransformation(2, 0, -1, 1);
        ys1->setElementInfo(tag, 1);
    } else {
        *consoleStream << "WARNING - InelasticYS2DGNL(): ys1 = 0"
                       << "\n";
    }
    if (surface2 != nullptr) {
        ys2 = surface2->getCopy();
        ys2->setTransformation(5, 3, 1, -1);
        ys2->setElementInfo(tag, 2);
    } else {
        *consoleStream << "WARNING - InelasticYS2DGNL(): ys2 = 0"
                       << "\n";
    }
}

InelasticYS2DGNL::~InelasticYS2DGNL() {
    delete ys1;
    delete ys2;
}

int InelasticYS2DGNL::balanceAlgorithm() const {
    return (rfalgo >= 1 && rfalgo <= 3) ? rfalgo : 1;
}

void InelasticYS2DGNL::rearmMessages() {
    statusMessage.rearm();
    driftMessage.rearm();
    splitMessage.rearm();
    balanceMessage.rearm();
    algorithmMessage.rearm();
}

void InelasticYS2DGNL::fillLocalStiffness(Matrix &K, double ka, double k11, double k12,
                                          double k22) const {
    K.Zero();
    double L = length;
    if (L == 0.0)
        return;
    K(0, 0) = K(3, 3) = ka;
    K(0, 3) = K(3, 0) = -ka;
    K(2, 2) = k11;
    K(5, 5) = k22;
    K(2, 5) = K(5, 2) = k12;
    double shear = (k11 + 2.0 * k12 + k22) / (L * L);
    K(1, 1) = K(4, 4) = shear;
    K(1, 4) = K(4, 1) = -shear;
    K(1, 2) = K(2, 1) = (k11 + k12) / L;
    K(2, 4) = K(4, 2) = -(k11 + k12) / L;
    K(1, 5) = K(5, 1) = (k12 + k22) / L;
    K(4, 5) = K(5, 4) = -(k12 + k22) / L;
}

// ------------------------------------------------------------ state

int InelasticYS2DGNL::update() {
    if (length == 0.0)
        return 0;
    initialised = true;
    balanceFailed = false;
    Matrix &K = currentStiffness;
    getLocalStiff(K);
    addGeometricStiffness(K);
    naturalDeformationIncrement(deformation);
    elasticTrial = committedForce;
    elasticTrial.addMatrixVector(1.0, K, deformation, 1.0);

    // An end without a surface cannot be followed: the step is refused.
    if (ys1 == nullptr || ys2 == nullptr) {
        trialForce = elasticTrial;
        return -1;
    }

    ys1->restoreTrial(0);
    ys2->restoreTrial(0);

    if (predictor(elasticTrial) == 1) {
        // Each plastic end goes back to its surface along the moment axis,
        // keeping the axial force the deformation gave. A radial return
        // would head for the surface's centre, which for a surface whose
        // balance point is off zero axial force (an interaction curve of
        // reinforced concrete) lies at some other axial force: the member
        // would take an axial force its deformation did not give, its two
        // ends would disagree, and Newton's method would cycle. Along the
        // moment axis the return falls back to the centre by itself where
        // the axial force lies beyond the surface.
        if (end1Plastic)
            ys1->returnToSurface(trialForce, YieldSurface_BC::returnAlongX, 0);
        if (end2Plastic)
            ys2->returnToSurface(trialForce, YieldSurface_BC::returnAlongX, 0);
        forceBalance(trialForce, balanceAlgorithm());
    }
    checkAxialBalance();

    if (ys1->trialFailed() || ys2->trialFailed() || balanceFailed)
        return -1;
    return 0;
}

int InelasticYS2DGNL::predictor(Vector &trial) {
    bool d1 = false, d2 = false;
    checkEndStatus(d1, d2, trial);
    if (!end1Plastic && !end2Plastic) {
        trialForce = trial;
        return 0;
    }
    if (end1Plastic && !end2Plastic)
        plastifyOneEnd(1, ys1, trial, currentStiffness, trialForce);
    else if (end2Plastic && !end1Plastic)
        plastifyOneEnd(2, ys2, trial, currentStiffness, trialForce);
    else if (d1 && !d2)
        splitIncrement(2, ys2, ys1, trial, currentStiffness, trialForce);
    else if (d2 && !d1)
        splitIncrement(1, ys1, ys2, trial, currentStiffness, trialForce);
    else
        plastifyBothEnds(trial, currentStiffness, trialForce);
    return 1;
}

void InelasticYS2DGNL::checkEndStatus(bool &end1Drifts, bool &end2Drifts, Vector &force) {
    end1Plastic = end2Plastic = false;
    if (ys1->trialForceLocation(force) != -1) {
        end1Plastic = true;
        int committed = ys1->committedForceLocation();
        if (committed == -1)
            end1Drifts = false;
        else if (committed == 0)
            end1Drifts = true;
        else if (statusMessage.first())
            *consoleStream << "WARNING - checkEndStatus end1 force_hist outside [" << getTag()
                           << "]\n";
    }
    if (ys2->trialForceLocation(force) != -1) {
        end2Plastic = true;
        int committed = ys2->committedForceLocation();
        if (committed == -1)
            end2Drifts = false;
        else if (committed == 0)
            end2Drifts = true;
        else if (statusMessage.first())
            *consoleStream << "WARNING - checkEndStatus end2 force_hist outside [" << getTag()
                           << "]\n";
    }
}

void InelasticYS2DGNL::forceBalance(Vector &force, int algo) {
    double a1 = std::fabs(force(0)), a2 = std::fabs(force(3));
    double s1 = signOf(force(0)), s2 = signOf(force(3));
    switch (algo) {
    case 1:
        force(0) = s1 * (a1 + a2) / 2.0;
        force(3) = s2 * (a1 + a2) / 2.0;
        break;
    case 2:
        force(0) = s1 * std::fmin(a1, a2);
        force(3) = s2 * std::fmin(a1, a2);
        break;
    case 3:
        force(0) = s1 * std::fmax(a1, a2);
        force(3) = s2 * std::fmax(a1, a2);
        break;
    default:
        if (algorithmMessage.first())
            *consoleStream << "InelasticYS2DGNL::forceBalance - unkown algo\n";
        break;
    }
    if (end1Plastic && ys1 != nullptr)
        ys1->returnToSurface(force, YieldSurface_BC::returnAlongX, 0);
    if (end2Plastic && ys2 != nullptr)
        ys2->returnToSurface(force, YieldSurface_BC::returnAlongX, 0);
    if (length != 0.0) {
        force(1) = (force(2) + force(5)) / length;
        force(4) = -force(1);
    }
}

void InelasticYS2DGNL::startFromTrial(YieldSurface_BC *ys, const Vector &trial, Vector &start,
                                      Matrix &G) {
    start = trial;
    ys->returnToSurface(start, YieldSurface_BC::returnRadial, 0);
    ys->trialGradient(G, start);
}

void InelasticYS2DGNL::addStiffnessReduction(Matrix &K, const Matrix &G, double denominator) {
    // K := K - (K G)(G^T K) / denominator.
    double kg[6];
    for (int i = 0; i < 6; i++) {
        double sum = 0.0;
        for (int j = 0; j < 6; j++)
            sum += K(i, j) * G(j, 0);
        kg[i] = sum;
    }
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            K(i, j) -= kg[i] * kg[j] / denominator;
}

void InelasticYS2DGNL::plastifyOneEnd(int end, YieldSurface_BC *ys, Vector &trial, Matrix &K,
                                      Vector &result) {
    bool allowed = true;
    Matrix &G = gradient1;
    G.Zero();
    startForce.Zero();
    int committed = ys->committedForceLocation();
    if (committed == 0) {
        ys->committedGradient(G);
        startForce = committedForce;
    } else {
        if (committed > 0 && driftMessage.first())
            *consoleStream << "WARNING: InelasticYS2DGNL::plastifyOneEnd = " << end
                           << " - driftOld outside [" << getTag() << "]\n"
                           << '\a';
        allowed = false;
        startFromTrial(ys, trial, startForce, G);
    }
    increment = trial;
    increment.addVector(1.0, startForce, -1.0);

    plasticStiffness = K;
    ys->addEvolutionStiffness(plasticStiffness);
    double denominator = product(G, plasticStiffness, G);
    double lambda = denominator != 0.0 ? dot(G, increment) / denominator : 0.0;
    if (std::fabs(lambda) < 1.0e-8) {
        lambda = 0.0;
    } else if (lambda < 0.0) {
        lambda = 0.0;
        allowed = false;
    }
    ys->modifySurface(lambda, startForce, G, 0);

    // The trial force less the plastic flow's share, for every component:
    // the hinge releases what the elastic trial coupled into the other end
    // and the shears, whether or not the step was split.
    result = trial;
    for (int i = 0; i < 6; i++) {
        double kg = 0.0;
        for (int j = 0; j < 6; j++)
            kg += K(i, j) * G(j, 0);
        result(i) -= lambda * kg;
    }
    if (allowed && !splitDone && denominator != 0.0)
        addStiffnessReduction(K, G, denominator);
}

void InelasticYS2DGNL::splitIncrement(int eShoot, YieldSurface_BC *ysShoot,
                                      YieldSurface_BC *ysDrift, Vector &trial, Matrix &K,
                                      Vector &result) {
    splitDone = true;
    startForce = trial;
    ysShoot->returnToSurface(startForce, YieldSurface_BC::returnFromCommitted, 0);

    int n = eShoot == 1 ? 0 : 3, m = eShoot == 1 ? 2 : 5;
    const Vector &Fc = committedForce;
    double reached = std::hypot(startForce(n) - Fc(n), startForce(m) - Fc(m));
    double whole = std::hypot(trial(n) - Fc(n), trial(m) - Fc(m));
    double r = whole != 0.0 ? reached / whole : 0.0;

    // The drifting end alone up to where the other reaches its surface.
    splitForce = Fc;
    splitForce.addVector(1.0 - r, trial, r);
    splitFirstPart(ysDrift, splitForce, Fc, K);
    forceBalance(splitForce, balanceAlgorithm());

    // Both ends plastic for the rest.
    secondForce = splitForce;
    secondForce.addVector(1.0, trial, 1.0 - r);
    secondForce.addVector(1.0, Fc, -(1.0 - r));
    if (ys1->trialForceLocation(secondForce) < 0 && splitMessage.first())
        *consoleStream << "oops - 1\n";
    if (ys2->trialForceLocation(secondForce) < 0 && splitMessage.first())
        *consoleStream << "oops - 2\n";
    splitSecondPart(secondForce, splitForce, K);
    result = secondForce;
}

void InelasticYS2DGNL::splitFirstPart(YieldSurface_BC *ys, const Vector &Ft, const Vector &Fs,
                                      Matrix &K) {
    Matrix &G = gradient1;
    G.Zero();
    ys->trialGradient(G, Fs);
    increment = Ft;
    increment.addVector(1.0, Fs, -1.0);
    plasticStiffness = K;
    ys->addEvolutionStiffness(plasticStiffness);
    double denominator = product(G, plasticStiffness, G);
    double lambda = denominator != 0.0 ? clamped(dot(G, increment) / denominator) : 0.0;
    ys->modifySurface(lambda, Fs, G, 0);
}

void InelasticYS2DGNL::splitSecondPart(const Vector &Ft, const Vector &Fs, Matrix &K) {
    Matrix &G1 = gradient1;
    Matrix &G2 = gradient2;
    G1.Zero();
    G2.Zero();
    ys1->trialGradient(G1, Fs);
    ys2->trialGradient(G2, Fs);
    increment = Ft;
    increment.addVector(1.0, Fs, -1.0);
    plasticStiffness = K;
    ys1->addEvolutionStiffness(plasticStiffness);
    ys2->addEvolutionStiffness(plasticStiffness);

    double a11 = product(G1, plasticStiffness, G1), a12 = product(G1, plasticStiffness, G2);
    double a21 = product(G2, plasticStiffness, G1), a22 = product(G2, plasticStiffness, G2);
    double b1 = G1(0, 0) * increment(0) + G1(2, 0) * increment(2);
    double b2 = G2(3, 0) * increment(3) + G2(5, 0) * increment(5);
    double det = a11 * a22 - a12 * a21;
    double l1 = 0.0, l2 = 0.0;
    if (det != 0.0) {
        l1 = clamped((a22 * b1 - a12 * b2) / det);
        l2 = clamped((a11 * b2 - a21 * b1) / det);
    }
    ys1->modifySurface(l1, Fs, G1, 1);
    ys2->modifySurface(l2, Fs, G2, 1);
}

void InelasticYS2DGNL::plastifyBothEnds(Vector &trial, Matrix &K, Vector &result) {
    bool allowed = !splitDone;
    bool use1 = true, use2 = true;
    Matrix &G1 = gradient1;
    Matrix &G2 = gradient2;
    G1.Zero();
    G2.Zero();
    Vector &F = startForce;
    F.Zero();

    int committed1 = ys1->committedForceLocation();
    if (committed1 == 0) {
        ys1->committedGradient(G1);
        for (int i = 0; i < 3; i++)
            F(i) = committedForce(i);
    } else {
        if (committed1 > 0 && driftMessage.first())
            *consoleStream << "WARNING: InelasticYS2DGNL::plastifyBothEnds = " << 1
                           << " - driftOld outside [" << getTag() << "]\n"
                           << '\a';
        allowed = false;
        use1 = false;
        for (int i = 0; i < 3; i++)
            F(i) = trial(i);
        ys1->returnToSurface(F, YieldSurface_BC::returnRadial, 0);
        ys1->trialGradient(G1, F);
    }
    int committed2 = ys2->committedForceLocation();
    if (committed2 == 0) {
        ys2->committedGradient(G2);
        for (int i = 3; i < 6; i++)
            F(i) = committedForce(i);
    } else {
        if (committed2 > 0 && driftMessage.first())
            *consoleStream << "WARNING: InelasticYS2DGNL::plastifyBothEnds = " << 2
                           << " - driftOld outside [" << getTag() << "]\n"
                           << '\a';
        allowed = false;
        use2 = false;
        for (int i = 3; i < 6; i++)
            F(i) = trial(i);
        ys2->returnToSurface(F, YieldSurface_BC::returnRadial, 0);
        ys2->trialGradient(G2, F);
    }

    if (std::fabs(F(3)) != std::fabs(F(0))) {
        forceBalance(F, balanceAlgorithm());
        ys1->returnToSurface(F, YieldSurface_BC::returnAlongX, 0);
        ys2->returnToSurface(F, YieldSurface_BC::returnAlongX, 0);
        G1.Zero();
        G2.Zero();
        ys1->trialGradient(G1, F);
        ys2->trialGradient(G2, F);
    }

    increment = trial;
    increment.addVector(1.0, F, -1.0);
    plasticStiffness = K;
    if (use1)
        ys1->addEvolutionStiffness(plasticStiffness);
    if (use2)
        ys2->addEvolutionStiffness(plasticStiffness);

    double a11 = product(G1, plasticStiffness, G1), a12 = product(G1, plasticStiffness, G2);
    double a21 = product(G2, plasticStiffness, G1), a22 = product(G2, plasticStiffness, G2);
    double b1 = G1(0, 0) * increment(0) + G1(2, 0) * increment(2);
    double b2 = G2(3, 0) * increment(3) + G2(5, 0) * increment(5);
    double det = a11 * a22 - a12 * a21;
    double l1 = 0.0, l2 = 0.0;
    if (det != 0.0) {
        l1 = (a22 * b1 - a12 * b2) / det;
        l2 = (a11 * b2 - a21 * b1) / det;
    }
    if (std::fabs(l1) < 1.0e-8)
        l1 = 0.0;
    if (std::fabs(l2) < 1.0e-8)
        l2 = 0.0;
    if (l1 < 0.0 || l2 < 0.0) {
        allowed = false;
        if (l1 < 0.0)
            l1 = 0.0;
        if (l2 < 0.0)
            l2 = 0.0;
    }
    ys1->modifySurface(l1, F, G1, 0);
    ys2->modifySurface(l2, F, G2, 0);

    for (int i = 0; i < 3; i++) {
        plasticForce(i) = l1 * G1(i, 0);
        plasticForce(3 + i) = l2 * G2(3 + i, 0);
    }
    result = F;
    result.addVector(1.0, increment, 1.0);
    result.addMatrixVector(1.0, K, plasticForce, -1.0);

    if (allowed) {
        if (std::fabs(det) < 1.0e-8)
            det = 1.0e-8;
        double i11 = a22 / det, i12 = -a12 / det, i21 = -a21 / det, i22 = a11 / det;
        // K := K - (K G) A^-1 (G^T K), with K G the 6 x 2 matrix.
        for (int i = 0; i < 6; i++) {
            double s1 = 0.0, s2 = 0.0;
            for (int j = 0; j < 6; j++) {
                s1 += K(i, j) * G1(j, 0);
                s2 += K(i, j) * G2(j, 0);
            }
            KG(i, 0) = s1;
            KG(i, 1) = s2;
        }
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                K(i, j) -= KG(i, 0) * (i11 * KG(j, 0) + i12 * KG(j, 1)) +
                           KG(i, 1) * (i21 * KG(j, 0) + i22 * KG(j, 1));
    }
}

void InelasticYS2DGNL::checkAxialBalance() {
    double N1 = trialForce(0), N2 = trialForce(3);
    if (std::fabs(N1) < 1.0e-8 && std::fabs(N2) < 1.0e-8) {
        trialForce(0) = trialForce(3) = 0.0;
        return;
    }
    if (signOf(N1) != signOf(N2))
        return;
    if (balanceMessage.first())
        *consoleStream << "oops 1: element " << getTag() << " okay \n" << trialForce;

    // Once more from the committed force with the current stiffness.
    naturalDeformationIncrement(deformation);
    trialForce = committedForce;
    trialForce.addMatrixVector(1.0, currentStiffness, deformation, 1.0);
    bool d1 = false, d2 = false;
    checkEndStatus(d1, d2, trialForce);
    if (end1Plastic)
        ys1->returnToSurface(trialForce, YieldSurface_BC::returnAlongX, 0);
    if (end2Plastic)
        ys2->returnToSurface(trialForce, YieldSurface_BC::returnAlongX, 0);
    forceBalance(trialForce, balanceAlgorithm());

    if (signOf(trialForce(0)) == signOf(trialForce(3))) {
        *consoleStream << "oops 2: element " << getTag() << " not okay \n" << trialForce;
        balanceFailed = true;
    }
}

const Vector &InelasticYS2DGNL::getResistingForce() {
    Shared &work = shared();
    if (!initialised)
        update();
    if (length == 0.0)
        return work.zero;
    bool reset = false;
    if (ys1 != nullptr && ys1->getEvolutionModel()->isFrozen()) {
        for (int i = 0; i < 3; i++)
            trialForce(i) = committedForce(i);
        reset = true;
    }
    if (ys2 != nullptr && ys2->getEvolutionModel()->isFrozen()) {
        for (int i = 3; i < 6; i++)
            trialForce(i) = committedForce(i);
        reset = true;
    }
    if (reset)
        forceBalance(trialForce, balanceAlgorithm());
    toGlobal(trialForce, work.P);
    return work.P;
}

const Matrix &InelasticYS2DGNL::getTangentStiff() {
    if (!initialised)
        update();
    Matrix &K = shared().K;
    K = currentStiffness;
    localToGlobal(K);
    return K;
}

int InelasticYS2DGNL::commitState() {
    splitDone = false;
    UpdatedLagrangianBeam2D::commitState();
    if (end1Plastic)
        end1Yielded = true;
    if (end2Plastic)
        end2Yielded = true;
    int result = 0;
    if (ys1 != nullptr && ys1->commitState(trialForce) < 0)
        result = -1;
    if (ys2 != nullptr && ys2->commitState(trialForce) < 0)
        result = -1;
    rearmMessages();
    return result;
}

int InelasticYS2DGNL::revertToLastCommit() {
    rearmMessages();
    return UpdatedLagrangianBeam2D::revertToLastCommit();
}

int InelasticYS2DGNL::revertToStart() {
    UpdatedLagrangianBeam2D::revertToStart();
    if (ys1 != nullptr)
        ys1->revertToStart();
    if (ys2 != nullptr)
        ys2->revertToStart();
    end1Plastic = end2Plastic = false;
    end1Yielded = end2Yielded = false;
    splitDone = false;
    initialised = false;
    currentStiffness.Zero();
    rearmMessages();
    return 0;
}

void InelasticYS2DGNL::formLocalMass(Matrix &M) {
    M.Zero();
    if (lumpedMass < 0.0) {
        if (massMessage.first())
            *consoleStream << "Element2dGNL::getMass - Distributed mass not implemented\n";
        return;
    }
    if (lumpedMass == 0.0)
        return;
    for (int i = 0; i < 6; i++)
        M(i, i) = lumpedMass;
}

void InelasticYS2DGNL::Print(MessageStream &s, int) {
    s << "\nElement No: " << getTag() << " type: InelasticYS2DGNL  iNode: " << nodeTags(0)
      << " jNode: " << nodeTags(1);
}

int InelasticYS2DGNL::sendSelf(int, ObjectChannel &) {
    return -1;
}

int InelasticYS2DGNL::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}

int InelasticYS2DGNL::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    if (displayMode == ysVisualMode) {
        if (ys1 != nullptr) {
            ys1->setRenderer(&theViewer);
            ys1->displaySelf(theViewer, 1, 1.0f);
        }
        if (ys2 != nullptr) {
            ys2->setRenderer(&theViewer);
            ys2->displaySelf(theViewer, 1, 1.0f);
        }
        return 0;
    }
    UpdatedLagrangianBeam2D::displaySelf(theViewer, displayMode, fact);
    if (displayMode != 1 || node1 == nullptr || node2 == nullptr)
        return 0;

    Shared &work = shared();
    const Vector &xI = node1->getCoords(), &xJ = node2->getCoords();
    const Vector &uI = node1->getTrialDisp(), &uJ = node2->getTrialDisp();
    double pI[2], pJ[2];
    for (int i = 0; i < 2; i++) {
        pI[i] = xI(i) + fact * uI(i);
        pJ[i] = xJ(i) + fact * uJ(i);
    }
    auto mark = [&](int end, double red, double green) {
        const double *from = end == 1 ? pI : pJ;
        const double *to = end == 1 ? pJ : pI;
        work.point(0) = from[0] + 0.05 * (to[0] - from[0]);
        work.point(1) = from[1] + 0.05 * (to[1] - from[1]);
        work.point(2) = 0.0;
        work.colour(0) = red;
        work.colour(1) = green;
        work.colour(2) = 0.0;
        theViewer.drawPoint(work.point, work.colour, 3);
    };
    if (end1Yielded && !end1Plastic)
        mark(1, 0.0, 0.9);
    if (end2Yielded && !end2Plastic)
        mark(2, 0.0, 0.9);
    if (end1Plastic)
        mark(1, 1.0, 0.0);
    if (end2Plastic)
        mark(2, 1.0, 0.0);
    return 0;
}

ResponseHandle *InelasticYS2DGNL::setResponse(const char **argv, int argc, Information &info) {
    ResponseHandle *response = UpdatedLagrangianBeam2D::setResponse(argv, argc, info);
    if (response != nullptr)
        return response;
    if (argc >= 1 && argv[0] != nullptr && std::strcmp(argv[0], "ysVisual") == 0)
        return new ElementResponseHandle(this, ysVisualMode);
    return nullptr;
}

int InelasticYS2DGNL::getResponse(int responseID, Information &info) {
    int result = UpdatedLagrangianBeam2D::getResponse(responseID, info);
    if (result == -1 && responseID == ysVisualMode)
        return ysVisualMode;
    return result;
}
