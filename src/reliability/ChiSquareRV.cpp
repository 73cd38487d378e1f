/*
 * Treats the chi-square distribution as a gamma distribution of shape nu / 2 in the variable x /
 * 2, which is why both halves recur in the calls. All results derive from nu alone, whether it was
 * given directly or as the mean. The inverses search from 0 to infinity.
 */
#include "reliability/ChiSquareRV.h"

#include <cmath>
#include <limits>

#include "reliability/SpecialFunctions.h"

namespace {
const int chiSquareClassTag = 2;
}

ChiSquareRV::ChiSquareRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, chiSquareClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

ChiSquareRV::ChiSquareRV(int tag, double mean, double stdv)
    : RandomVariable(tag, chiSquareClassTag) {
    setFromMoments(mean, stdv);
    // Must follow setFromMoments(), as getMean() returns nu, which is 0 until then.
    startPoint = getMean();
}

ChiSquareRV::ChiSquareRV(int tag, double parameter1, double, double, double, double startPt)
    : RandomVariable(tag, chiSquareClassTag), nu(parameter1) {
    startPoint = startPt;
}

ChiSquareRV::ChiSquareRV(int tag, double parameter1, double, double, double)
    : RandomVariable(tag, chiSquareClassTag), nu(parameter1) {
    startPoint = getMean();
}

// The mean of this density is nu itself; the deviation, sqrt(2 nu), follows
// from it and is not used.
void ChiSquareRV::setFromMoments(double mean, double) {
    nu = mean;
}

double ChiSquareRV::getPDFvalue(double x) const {
    // Also keeps zero and negative values away from the logarithm below.
    if (x <= 0.0)
        return 0.0;
    double a = 0.5 * nu;
    // Summed as logarithms, since the power and the gamma function could each overflow for a large
    // nu although their quotient is moderate. The final division by 2 comes from the change of
    // variable to x / 2; for nu = 2 the whole reduces to exp(-x / 2) / 2.
    return std::exp((a - 1.0) * std::log(0.5 * x) - 0.5 * x -
                    SpecialFunctions::logGammaFunction(a)) /
           2.0;
}

double ChiSquareRV::getCDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    return SpecialFunctions::incompleteGammaFunction(0.5 * nu, 0.5 * x);
}

double ChiSquareRV::getInverseCDFvalue(double probability) const {
    return inverseByNewton(probability, 0.0, std::numeric_limits<double>::infinity(),
                           "ChiSquareRV");
}

double ChiSquareRV::getComplementaryCDFvalue(double x) const {
    if (x <= 0.0)
        return 1.0;
    // Asked for directly, because 1 minus the distribution function rounds to 0 far out in the
    // tail. For nu = 2 and x = 2 it is exp(-1), about 0.368.
    return SpecialFunctions::complementaryIncompleteGammaFunction(0.5 * nu, 0.5 * x);
}

double ChiSquareRV::getInverseComplementaryCDFvalue(double probability) const {
    return inverseComplementaryByNewton(probability, 0.0, std::numeric_limits<double>::infinity(),
                                        "ChiSquareRV");
}

const char *ChiSquareRV::getType() const {
    return "CHISQUARE";
}

double ChiSquareRV::getMean() const {
    return nu;
}

double ChiSquareRV::getStdv() const {
    // A deviation passed to the constructor does not show up here: mean 8 with deviation 3 still
    // gives 4.
    return std::sqrt(2.0 * nu);
}

double ChiSquareRV::getPar1() const {
    return nu;
}
