/*
 * Fills a vector of fixed length with the one curvature that the base class derives from stored
 * search results, so a successful FORM search for the active function has to come first.
 */
#include "reliability/CurvaturesBySearchAlgorithm.h"

CurvaturesBySearchAlgorithm::CurvaturesBySearchAlgorithm(
    int passedNumberOfCurvatures, FindDesignPointAlgorithm *passedFindDesignPointAlgorithm)
    : numberOfCurvatures(passedNumberOfCurvatures),
      theFindDesignPointAlgorithm(passedFindDesignPointAlgorithm),
      curvatures(passedNumberOfCurvatures > 0 ? passedNumberOfCurvatures : 0) {}

int CurvaturesBySearchAlgorithm::computeCurvatures(ReliabilityModel *theReliabilityModel) {
    double kappa = 0.0;
    // On failure the vector keeps its earlier contents.
    if (firstPrincipalCurvature(theReliabilityModel, kappa) < 0)
        return -1;
    for (int i = 0; i < curvatures.Size(); i++)
        curvatures(i) = kappa;
    return 0;
}
