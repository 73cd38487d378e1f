/*
 * Keeps a vector of one entry that computeCurvatures overwrites on success and getCurvatures hands
 * out as a copy.
 */
#ifndef TARVELIN_RELIABILITY_FIRSTPRINCIPALCURVATURE_H
#define TARVELIN_RELIABILITY_FIRSTPRINCIPALCURVATURE_H

// The first principal curvature alone.

#include "reliability/FindCurvatures.h"

class FirstPrincipalCurvature : public FindCurvatures {
public:
    FirstPrincipalCurvature();

    int computeCurvatures(ReliabilityModel *theReliabilityModel) override;
    Vector getCurvatures() override { return curvatures; }

private:
    Vector curvatures;
};

#endif
