#ifndef TARVELIN_RELIABILITY_CURVATURESBYSEARCHALGORITHM_H
#define TARVELIN_RELIABILITY_CURVATURESBYSEARCHALGORITHM_H

// A given number of curvatures. Further principal curvatures are not
// searched for: every entry is the first principal curvature, so the count
// only says how many directions of the surface are taken to bend alike. The
// design-point search is kept for such a search.

#include "reliability/FindCurvatures.h"

class FindDesignPointAlgorithm;

class CurvaturesBySearchAlgorithm : public FindCurvatures {
public:
    CurvaturesBySearchAlgorithm(int numberOfCurvatures,
                                FindDesignPointAlgorithm *passedFindDesignPointAlgorithm);

    int computeCurvatures(ReliabilityModel *theReliabilityModel) override;
    Vector getCurvatures() override { return curvatures; }

private:
    int numberOfCurvatures;
    FindDesignPointAlgorithm *theFindDesignPointAlgorithm;
    Vector curvatures;
};

#endif
