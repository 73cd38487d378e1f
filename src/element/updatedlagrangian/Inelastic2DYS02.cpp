#include "element/updatedlagrangian/Inelastic2DYS02.h"

#include <cmath>

#include "yieldsurface/CyclicModel.h"
#include "yieldsurface/YS_Evolution.h"
#include "yieldsurface/YieldSurface_BC.h"

Inelastic2DYS02::Inelastic2DYS02(int tag, double a, double e, double iz, int nodeI, int nodeJ,
                                 YieldSurface_BC *ys1, YieldSurface_BC *ys2, CyclicModel *model,
                                 double weight, double exponent, double minimum, int rfalgo,
                                 bool isLinear, double density)
    : Inelastic2DYS01(tag, a, e, iz, nodeI, nodeJ, ys1, ys2, rfalgo, isLinear, density),
      cycModel(model != nullptr ? model->getCopy() : nullptr), wt(weight), power(exponent),
      minFactor(minimum), resFactor(1.0), peakPlasticPos(0.0), peakPlasticNeg(0.0), natural(6) {}

Inelastic2DYS02::~Inelastic2DYS02() {
    delete cycModel;
}

double Inelastic2DYS02::endRotation() {
    naturalTrialDeformation(natural);
    // End I wins ties.
    return std::fabs(natural(2)) < std::fabs(natural(5)) ? -natural(5) : -natural(2);
}

void Inelastic2DYS02::getLocalStiff(Matrix &K) {
    double L = length;
    if (L == 0.0) {
        K.Zero();
        return;
    }
    double f = cycModel != nullptr ? cycModel->getFactor() : 1.0;
    fillLocalStiffness(K, E * A / L, 4.0 * f * E * Iz / L, 2.0 * f * E * Iz / L,
                       4.0 * f * E * Iz / L);
}

int Inelastic2DYS02::update() {
    int result = InelasticYS2DGNL::update();
    if (cycModel != nullptr && length != 0.0)
        cycModel->update(trialForce(4), endRotation(), end1Plastic || end2Plastic);
    return result;
}

int Inelastic2DYS02::commitState() {
    int result = InelasticYS2DGNL::commitState();
    double s = 0.0;
    if (ys1 != nullptr)
        s += std::fabs(ys1->getEvolutionModel()->getTrialPlasticStrains(0));
    if (ys2 != nullptr)
        s += std::fabs(ys2->getEvolutionModel()->getTrialPlasticStrains(0));

    double p;
    if (endRotation() >= 0.0) {
        if (s > peakPlasticPos)
            peakPlasticPos = s;
        p = peakPlasticPos;
    } else {
        if (s > peakPlasticNeg)
            peakPlasticNeg = s;
        p = peakPlasticNeg;
    }
    resFactor = wt != 0.0 ? std::exp(-power * std::fabs(p / wt)) + minFactor : 1.0;
    if (resFactor > 1.0)
        resFactor = 1.0;

    if (cycModel != nullptr) {
        cycModel->commitState(resFactor);
        double factor = cycModel->getFactor();
        if (ys1 != nullptr)
            ys1->getEvolutionModel()->setResidualFactor(factor);
        if (ys2 != nullptr)
            ys2->getEvolutionModel()->setResidualFactor(factor);
    }
    return result;
}

int Inelastic2DYS02::revertToStart() {
    int result = InelasticYS2DGNL::revertToStart();
    if (cycModel != nullptr)
        cycModel->revertToStart();
    resFactor = 1.0;
    peakPlasticPos = peakPlasticNeg = 0.0;
    return result;
}
