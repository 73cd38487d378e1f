/*
 * Maps points between the space of the model's random variables (x) and that of independent
 * standard normal variables (u), by way of correlated standard normal variates z. The constructor
 * turns the model's correlations into those of z, factors that matrix as L times its transpose and
 * keeps L and its inverse; after that z = L u, and each x comes from its own z through the
 * marginal distribution. A caller sets x or u, runs a transform, checks its return code and then
 * reads the other point or the Jacobians. The sensitivity methods rebuild the correlation matrix
 * with one moment raised and put it back before they return. If the constructor fails, the
 * transforms and sensitivities refuse to run.
 */
#include "reliability/NatafProbabilityTransformation.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/MessageStream.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/MatrixOperations.h"
#include "reliability/NormalRV.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"

namespace {

// Marks a result that could not be obtained. Test for it with std::isnan, since NaN is not equal
// even to itself.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Building a std::string makes this a comparison of characters; comparing the two pointers would
// compare addresses.
bool isType(const RandomVariable *rv, const char *word) {
    return std::string(rv->getType()) == word;
}

// Distribution families of the correlation modifier, in the order in which
// the fitted formulas name their pairs.
enum class Family {
    // modifiedCorrelation orders a pair by these numeric values, so moving an entry would send
    // pairs to fittedFactor in an order that none of its tests match.
    normal,
    lognormal,
    gamma,
    exponential,
    rayleigh,
    uniform,
    beta,
    type1Largest,
    type1Smallest,
    type2Largest,
    type3Smallest,
    // Pairs with this family bypass the formulas; setCorrelationMatrix has them solved
    // numerically.
    userDefined,
    // Any type name that familyOf does not list. Its pairs keep the correlation given in the
    // model.
    none
};

Family familyOf(const RandomVariable *rv) {
    const std::string type = rv->getType();
    if (type == "NORMAL")
        return Family::normal;
    if (type == "LOGNORMAL")
        return Family::lognormal;
    if (type == "GAMMA")
        return Family::gamma;
    // A shift does not alter a correlation, and the formulas for the exponential and Rayleigh
    // families never read that variable's own coefficient of variation, so shifted and unshifted
    // variables can share a family.
    if (type == "EXPONENTIAL" || type == "SHIFTEDEXPONENTIAL")
        return Family::exponential;
    if (type == "RAYLEIGH" || type == "SHIFTEDRAYLEIGH")
        return Family::rayleigh;
    if (type == "UNIFORM")
        return Family::uniform;
    if (type == "BETA")
        return Family::beta;
    if (type == "TYPE1LARGESTVALUE" || type == "GUMBEL")
        return Family::type1Largest;
    if (type == "TYPE1SMALLESTVALUE")
        return Family::type1Smallest;
    if (type == "TYPE2LARGESTVALUE")
        return Family::type2Largest;
    if (type == "TYPE3SMALLESTVALUE" || type == "WEIBULL")
        return Family::type3Smallest;
    if (type == "USERDEFINED")
        return Family::userDefined;
    return Family::none;
}

// The factor F of rho0 = F rho for families A <= B (in the enumeration's
// order), with d1 the coefficient of variation of the variable of family A
// and d2 that of family B; m and s are the unit-interval mean and deviation
// of the beta variable of a pair, m1, s1, m2, s2 those of a beta-beta pair.
// NaN for a pair without a formula.
double fittedFactor(Family A, Family B, double r, double d1, double d2, double m, double s,
                    double m1, double s1, double m2, double s2) {
    // Sums and products of the two beta variables' moments, read only by the beta-beta formula.
    // None of them changes when the two variables are exchanged, so the factor does not either.
    const double M = m1 + m2, S = s1 + s2;
    const double M2 = m1 * m1 + m2 * m2, S2 = s1 * s1 + s2 * s2;
    const double M3 = m1 * m1 * m1 + m2 * m2 * m2, S3 = s1 * s1 * s1 + s2 * s2 * s2;
    const double P = m1 * m2, Q = s1 * s2;
    if (A == Family::normal && B == Family::gamma) {
        // A gamma variable with d2 = 0.3 gives 1.001 - 0.0021 + 0.0106 = 1.0095, so rho = 0.5
        // becomes 0.5048.
        return 1.001 - 0.007 * d2 + 0.118 * d2 * d2;
    }
    if (A == Family::normal && B == Family::exponential) {
        // A constant factor: rho = 0.5 becomes 0.5535, whatever the moments are.
        return 1.107;
    }
    if (A == Family::normal && B == Family::rayleigh) {
        return 1.014;
    }
    if (A == Family::normal && B == Family::uniform) {
        return 1.023;
    }
    if (A == Family::normal && B == Family::beta) {
        return 1.026 + 0.001 * r - 0.178 * m + 0.268 * s - 0.001 * r * r + 0.178 * m * m -
               0.003 * r * s - 0.679 * s * s;
    }
    if (A == Family::normal && B == Family::type1Largest) {
        return 1.031;
    }
    if (A == Family::normal && B == Family::type1Smallest) {
        return 1.031;
    }
    if (A == Family::normal && B == Family::type2Largest) {
        return 1.03 + 0.238 * d2 + 0.364 * d2 * d2;
    }
    if (A == Family::normal && B == Family::type3Smallest) {
        return 1.031 - 0.195 * d2 + 0.328 * d2 * d2;
    }
    if (A == Family::lognormal && B == Family::gamma) {
        // Neither family has a fixed shape, so both coefficients of variation enter, d1 for the
        // lognormal and d2 for the gamma variable.
        return 1.001 + 0.033 * r + 0.004 * d1 - 0.016 * d2 + 0.002 * r * r - 0.104 * r * d1 +
               0.223 * d1 * d1 + 0.029 * d1 * d2 - 0.119 * r * d2 + 0.130 * d2 * d2;
    }
    if (A == Family::lognormal && B == Family::exponential) {
        return 1.098 + 0.003 * r + 0.019 * d1 + 0.025 * r * r - 0.437 * r * d1 + 0.303 * d1 * d1;
    }
    if (A == Family::lognormal && B == Family::rayleigh) {
        return 1.011 + 0.001 * r + 0.014 * d1 + 0.004 * r * r - 0.13 * r * d1 + 0.231 * d1 * d1;
    }
    if (A == Family::lognormal && B == Family::uniform) {
        return 1.019 + 0.014 * d1 + 0.01 * r * r + 0.249 * d1 * d1;
    }
    if (A == Family::lognormal && B == Family::beta) {
        // The beta variable enters by m and s instead of d2, because its shape depends on where
        // the mean lies in its interval as well as on the spread.
        return 0.979 + 0.053 * r + 0.002 * d1 + 0.181 * m + 0.293 * s - 0.004 * r * r -
               0.19 * r * d1 + 0.277 * d1 * d1 - 0.107 * r * m - 0.097 * d1 * m - 0.181 * m * m -
               3.976 * m * s - 0.619 * r * s + 0.133 * d1 * s + 5.796 * s * s + 0.015 * r * r * d1 -
               0.069 * d1 * d1 * d1 + 0.38 * r * d1 * m + 0.097 * d1 * m * m + 3.976 * m * m * s +
               1.239 * r * m * s + 0.031 * r * r * s + 0.113 * d1 * d1 * s - 0.43 * d1 * s * s -
               14.402 * s * s * s;
    }
    if (A == Family::lognormal && B == Family::type1Largest) {
        return 1.029 + 0.001 * r + 0.014 * d1 + 0.004 * r * r - 0.197 * r * d1 + 0.233 * d1 * d1;
    }
    if (A == Family::lognormal && B == Family::type1Smallest) {
        // A type 1 smallest variable is the mirror image of a type 1 largest one, so this is the
        // formula for the largest value with r replaced by -r: the terms odd in r change sign and
        // the others stay. The same link holds between the other pairs of formulas for these two
        // families, and an edit to one has to be carried over to its partner.
        return 1.029 - 0.001 * r + 0.014 * d1 + 0.004 * r * r + 0.197 * r * d1 + 0.233 * d1 * d1;
    }
    if (A == Family::lognormal && B == Family::type2Largest) {
        return 1.026 + 0.082 * r - 0.019 * d1 + 0.222 * d2 + 0.018 * r * r - 0.441 * r * d1 +
               0.288 * d1 * d1 + 0.126 * d1 * d2 - 0.277 * r * d2 + 0.379 * d2 * d2;
    }
    if (A == Family::lognormal && B == Family::type3Smallest) {
        return 1.031 + 0.052 * r + 0.011 * d1 - 0.21 * d2 + 0.002 * r * r + 0.005 * r * d1 +
               0.22 * d1 * d1 + 0.009 * d1 * d2 - 0.174 * r * d2 + 0.35 * d2 * d2;
    }
    if (A == Family::gamma && B == Family::gamma) {
        // Equal families are not put in order by modifiedCorrelation, so d1 and d2 must have
        // matching coefficients here; otherwise the factor would depend on which variable the
        // correlation names first.
        return 1.002 + 0.022 * r - 0.012 * d1 - 0.012 * d2 + 0.001 * r * r - 0.077 * r * d1 +
               0.125 * d1 * d1 + 0.014 * d1 * d2 - 0.077 * r * d2 + 0.125 * d2 * d2;
    }
    if (A == Family::gamma && B == Family::exponential) {
        return 1.104 + 0.003 * r - 0.008 * d1 + 0.014 * r * r - 0.296 * r * d1 + 0.173 * d1 * d1;
    }
    if (A == Family::gamma && B == Family::rayleigh) {
        return 1.014 + 0.001 * r - 0.007 * d1 + 0.002 * r * r - 0.09 * r * d1 + 0.126 * d1 * d1;
    }
    if (A == Family::gamma && B == Family::uniform) {
        return 1.023 - 0.007 * d1 + 0.002 * r * r + 0.127 * d1 * d1;
    }
    if (A == Family::gamma && B == Family::beta) {
        // Two separate fits, chosen by the sign of the correlation; r = 0 takes this one, though
        // the product with rho is 0 there in any case.
        if (r <= 0)
            return 1.025 + 0.05 * r - 0.136 * d1 - 0.029 * m + 0.047 * s + 0.069 * r * r +
                   0.046 * r * d1 + 0.548 * d1 * d1 - 0.027 * r * m + 0.231 * d1 * m +
                   0.178 * m * m - 3.513 * m * s - 0.686 * r * s + 0.299 * d1 * s + 6.281 * s * s +
                   0.063 * r * r * r + 0.186 * r * r * d1 + 0.121 * r * d1 * d1 -
                   0.366 * d1 * d1 * d1 + 0.051 * r * r * m + 0.41 * r * d1 * m +
                   0.002 * d1 * d1 * m - 0.001 * r * m * m + 0.081 * d1 * m * m -
                   0.226 * m * m * m + 3.7 * m * m * s + 0.619 * r * m * s - 2.205 * d1 * m * s +
                   1.356 * m * s * s - 0.246 * r * r * s - 0.686 * r * d1 * s -
                   0.135 * d1 * d1 * s + 0.984 * r * s * s + 1.654 * d1 * s * s -
                   17.507 * s * s * s;
        return 0.931 + 0.05 * r + 0.181 * d1 + 0.366 * m + 0.549 * s - 0.055 * r * r +
               0.032 * r * d1 - 0.484 * d1 * d1 - 0.064 * r * m - 0.319 * d1 * m - 0.515 * m * m -
               4.059 * m * s - 0.637 * r * s - 0.211 * d1 * s + 4.804 * s * s + 0.052 * r * r * r -
               0.172 * r * r * d1 + 0.126 * r * d1 * d1 + 0.559 * d1 * d1 * d1 - 0.042 * r * r * m +
               0.386 * r * d1 * m + 0.008 * d1 * d1 * m + 0.028 * r * m * m + 0.019 * d1 * m * m +
               0.227 * m * m * m + 3.845 * m * m * s + 0.666 * r * m * s + 2.125 * d1 * m * s -
               1.244 * m * s * s + 0.223 * r * r * s - 0.517 * r * d1 * s + 0.167 * d1 * d1 * s +
               0.695 * r * s * s - 2.075 * d1 * s * s - 10.22 * s * s * s;
    }
    if (A == Family::gamma && B == Family::type1Largest) {
        return 1.031 + 0.001 * r - 0.007 * d1 + 0.003 * r * r - 0.132 * r * d1 + 0.131 * d1 * d1;
    }
    if (A == Family::gamma && B == Family::type1Smallest) {
        return 1.031 - 0.001 * r - 0.007 * d1 + 0.003 * r * r + 0.132 * r * d1 + 0.131 * d1 * d1;
    }
    if (A == Family::gamma && B == Family::type2Largest) {
        return 1.029 + 0.056 * r - 0.03 * d1 + 0.225 * d2 + 0.012 * r * r - 0.313 * r * d1 +
               0.174 * d1 * d1 + 0.075 * d1 * d2 - 0.182 * r * d2 + 0.379 * d2 * d2;
    }
    if (A == Family::gamma && B == Family::type3Smallest) {
        return 1.032 + 0.034 * r - 0.007 * d1 - 0.202 * d2 - 0.006 * r * d1 + 0.121 * d1 * d1 +
               0.003 * d1 * d2 - 0.111 * r * d2 + 0.339 * d2 * d2;
    }
    if (A == Family::exponential && B == Family::exponential) {
        // For r = 0.5 the factor is 1.229 - 0.1835 + 0.0383 = 1.0838 and rho0 is 0.542; for r =
        // -0.5 it is 1.4508 and rho0 is -0.725. The term linear in r is what treats the two signs
        // differently.
        return 1.229 - 0.367 * r + 0.153 * r * r;
    }
    if (A == Family::exponential && B == Family::rayleigh) {
        return 1.123 - 0.1 * r + 0.021 * r * r;
    }
    if (A == Family::exponential && B == Family::uniform) {
        // A uniform variable is symmetric about its mean, so the sign of r cannot matter and only
        // its square appears.
        return 1.133 + 0.029 * r * r;
    }
    if (A == Family::exponential && B == Family::beta) {
        return 1.082 - 0.004 * r + 0.204 * m + 0.432 * s - 0.001 * r * r + 0.008 * r * m -
               0.204 * m * m - 5.338 * m * s - 1.699 * r * s + 7.728 * s * s + 5.338 * m * m * s +
               3.397 * r * m * s + 0.135 * r * r * s - 19.741 * s * s * s;
    }
    if (A == Family::exponential && B == Family::type1Largest) {
        return 1.142 - 0.154 * r + 0.031 * r * r;
    }
    if (A == Family::exponential && B == Family::type1Smallest) {
        return 1.142 + 0.154 * r + 0.031 * r * r;
    }
    if (A == Family::exponential && B == Family::type2Largest) {
        return 1.109 - 0.152 * r + 0.361 * d2 + 0.13 * r * r - 0.728 * r * d2 + 0.455 * d2 * d2;
    }
    if (A == Family::exponential && B == Family::type3Smallest) {
        return 1.147 + 0.145 * r - 0.271 * d2 + 0.01 * r * r - 0.467 * r * d2 + 0.459 * d2 * d2;
    }
    if (A == Family::rayleigh && B == Family::rayleigh) {
        return 1.028 - 0.029 * r;
    }
    if (A == Family::rayleigh && B == Family::uniform) {
        return 1.038 - 0.008 * r * r;
    }
    if (A == Family::rayleigh && B == Family::beta) {
        return 1.037 - 0.042 * r - 0.182 * m + 0.369 * s - 0.001 * r * r + 0.084 * r * m +
               0.182 * m * m - 1.15 * s * s;
    }
    if (A == Family::rayleigh && B == Family::type1Largest) {
        return 1.046 - 0.045 * r + 0.006 * r * r;
    }
    if (A == Family::rayleigh && B == Family::type1Smallest) {
        return 1.046 + 0.045 * r + 0.006 * r * r;
    }
    if (A == Family::rayleigh && B == Family::type2Largest) {
        return 1.036 - 0.038 * r + 0.266 * d2 + 0.028 * r * r - 0.229 * r * d2 + 0.383 * d2 * d2;
    }
    if (A == Family::rayleigh && B == Family::type3Smallest) {
        return 1.047 + 0.042 * r - 0.212 * d2 - 0.136 * r * d2 + 0.353 * d2 * d2;
    }
    if (A == Family::uniform && B == Family::uniform) {
        // For r = 0.5 this is 1.047 - 0.01175 = 1.03525, which gives rho0 = 0.5176.
        return 1.047 - 0.047 * r * r;
    }
    if (A == Family::uniform && B == Family::beta) {
        return 1.04 + 0.015 * r - 0.176 * m + 0.432 * s - 0.008 * r * r + 0.176 * m * m -
               0.137 * r * s - 1.286 * s * s;
    }
    if (A == Family::uniform && B == Family::type1Largest) {
        return 1.055 + 0.015 * r * r;
    }
    if (A == Family::uniform && B == Family::type1Smallest) {
        return 1.055 + 0.015 * r * r;
    }
    if (A == Family::uniform && B == Family::type2Largest) {
        return 1.033 + 0.305 * d2 + 0.074 * r * r + 0.405 * d2 * d2;
    }
    if (A == Family::uniform && B == Family::type3Smallest) {
        return 1.061 - 0.237 * d2 - 0.005 * r * r + 0.379 * d2 * d2;
    }
    if (A == Family::beta && B == Family::type1Largest) {
        return 1.055 - 0.066 * r - 0.194 * m + 0.391 * s + 0.003 * r * r + 0.13 * r * m +
               0.194 * m * m + 0.003 * r * s - 1.134 * s * s;
    }
    if (A == Family::beta && B == Family::type1Smallest) {
        return 1.055 + 0.066 * r - 0.194 * m + 0.391 * s + 0.003 * r * r - 0.13 * r * m +
               0.194 * m * m - 0.003 * r * s - 1.134 * s * s;
    }
    if (A == Family::beta && B == Family::type2Largest) {
        return 1.005 + 0.091 * r + 0.199 * d2 + 0.285 * m + 0.26 * s - 0.023 * r * r -
               0.336 * r * d2 + 0.543 * d2 * d2 - 0.181 * r * m - 0.265 * d2 * m - 0.285 * m * m -
               5.45 * m * s - 1.744 * r * s + 0.514 * d2 * s + 8.18 * s * s + 0.066 * r * r * d2 -
               0.178 * d2 * d2 * d2 + 0.671 * r * d2 * m + 0.265 * d2 * m * m + 5.45 * m * m * s +
               3.488 * r * m * s + 0.244 * r * r * s + 0.133 * d2 * d2 * s - 0.001 * r * s * s -
               0.986 * d2 * s * s - 19.661 * s * s * s;
    }
    if (A == Family::beta && B == Family::type3Smallest) {
        return 1.054 + 0.002 * r - 0.201 * d2 - 0.176 * m + 0.366 * s - 0.002 * r * r +
               0.34 * d2 * d2 - 0.004 * r * m + 0.176 * m * m - 0.029 * d2 * s - 1.098 * s * s;
    }
    if (A == Family::type1Largest && B == Family::type1Largest) {
        return 1.064 - 0.069 * r + 0.005 * r * r;
    }
    if (A == Family::type1Largest && B == Family::type1Smallest) {
        return 1.064 + 0.069 * r + 0.005 * r * r;
    }
    if (A == Family::type1Largest && B == Family::type2Largest) {
        return 1.056 - 0.06 * r + 0.263 * d2 + 0.02 * r * r - 0.332 * r * d2 + 0.383 * d2 * d2;
    }
    if (A == Family::type1Largest && B == Family::type3Smallest) {
        return 1.064 + 0.065 * r - 0.21 * d2 + 0.003 * r * r - 0.211 * r * d2 + 0.356 * d2 * d2;
    }
    if (A == Family::type1Smallest && B == Family::type1Smallest) {
        return 1.064 - 0.069 * r + 0.005 * r * r;
    }
    if (A == Family::type1Smallest && B == Family::type2Largest) {
        return 1.056 + 0.06 * r + 0.263 * d2 + 0.02 * r * r + 0.332 * r * d2 + 0.383 * d2 * d2;
    }
    if (A == Family::type1Smallest && B == Family::type3Smallest) {
        return 1.064 - 0.065 * r - 0.21 * d2 + 0.003 * r * r + 0.211 * r * d2 + 0.356 * d2 * d2;
    }
    if (A == Family::type2Largest && B == Family::type2Largest) {
        // Symmetric in d1 and d2 term by term, as the pair may arrive in either order.
        return 1.086 + 0.054 * r + 0.104 * d1 + 0.104 * d2 - 0.055 * r * r - 0.57 * r * d1 +
               0.662 * d1 * d1 + 0.203 * d1 * d2 - 0.57 * r * d2 + 0.662 * d2 * d2 -
               0.02 * r * r * r + 0.257 * r * r * d1 - 0.371 * r * d1 * d1 - 0.218 * d1 * d1 * d1 +
               0.141 * d1 * d1 * d2 + 0.141 * d1 * d2 * d2 + 0.257 * r * r * d2 -
               0.371 * r * d2 * d2 - 0.218 * d2 * d2 * d2;
    }
    if (A == Family::type2Largest && B == Family::type3Smallest) {
        return 1.065 + 0.146 * r + 0.241 * d1 - 0.259 * d2 + 0.013 * r * r + 0.005 * r * d1 +
               0.372 * d1 * d1 + 0.034 * d1 * d2 - 0.481 * r * d2 + 0.435 * d2 * d2;
    }
    if (A == Family::type3Smallest && B == Family::type3Smallest) {
        return 1.063 - 0.004 * r - 0.2 * d1 - 0.2 * d2 - 0.001 * r * r + 0.007 * r * d1 +
               0.337 * d1 * d1 - 0.007 * d1 * d2 + 0.007 * r * d2 + 0.337 * d2 * d2;
    }
    if (A == Family::beta && B == Family::beta) {
        // As for gamma and beta, one fit serves r up to and including zero and the other serves
        // positive r.
        if (r <= 0)
            return 0.939 - 0.023 * r + 0.035 * r * r + 0.011 * r * r * r + 0.147 * M + 0.668 * S -
                   0.008 * M2 - 0.268 * P + 3.146 * S2 - 0.304 * Q - 1.866 * M * S + 0.103 * r * M -
                   0.126 * r * S - 0.024 * M3 - 0.005 * P * M + 1.175 * M2 * S - 0.001 * r * M2 +
                   1.608 * P * S - 0.259 * r * P - 0.27 * M * S2 - 0.189 * Q * M +
                   0.058 * r * M * S - 0.013 * r * r * M - 10.836 * S3 + 2.781 * Q * S +
                   0.069 * r * S2 + 0.352 * r * Q - 0.035 * r * r * S;
        return 1.03 - 0.05 * r + 0.009 * r * r - 0.011 * r * r * r - 0.056 * M + 0.094 * S -
               0.084 * M2 + 0.27 * P + 2.583 * S2 - 0.688 * Q - 0.485 * M * S + 0.1 * r * M +
               0.01 * r * S + 0.024 * M3 + 0.004 * P * M + 1.174 * M2 * S + 0.001 * r * M2 -
               1.609 * P * S - 0.26 * r * P + 0.227 * M * S2 + 0.194 * Q * M + 0.058 * r * M * S +
               0.013 * r * r * M - 10.786 * S3 + 2.783 * Q * S - 0.069 * r * S2 - 0.352 * r * Q -
               0.035 * r * r * S;
    }
    // Reached when no test matched. The normal and lognormal pairs among themselves are not listed
    // above because modifiedCorrelation computes them in closed form before it calls this
    // function.
    return notANumber;
}

// Coefficient of variation and, for a beta variable, its unit-interval mean
// and deviation.
struct Moments {
    // Deviation divided by mean, so it is negative for a variable with a negative mean. The two
    // members after it stay 0 for a variable that is not beta.
    double delta;
    double m;
    double s;
};

// True when the pair of families has a formula; rho0 is then its value
// (NaN for moments the formula cannot take, such as a zero mean).
bool modifiedCorrelation(Family A, const Moments &first, Family B, const Moments &second,
                         double rho, double &rho0) {
    // Set first, so that a return of false leaves NaN and not an old value.
    rho0 = notANumber;
    if (A == Family::none || B == Family::none || A == Family::userDefined ||
        B == Family::userDefined)
        return false;
    // The formulas name each unordered pair once; the other order exchanges
    // the two variables.
    const Moments *one = &first;
    const Moments *two = &second;
    // The families and the moment pointers have to be exchanged together. A gamma variable paired
    // with a normal one becomes (normal, gamma), and d2 is then the gamma variable's coefficient,
    // as the formula expects. The correlation itself has no order.
    if (static_cast<int>(B) < static_cast<int>(A)) {
        std::swap(A, B);
        std::swap(one, two);
    }
    const double d1 = one->delta;
    const double d2 = two->delta;

    if (A == Family::normal && B == Family::normal) {
        // Both variables are linear in their z, which leaves a correlation as it is.
        rho0 = rho;
        return true;
    }
    if (A == Family::normal && B == Family::lognormal) {
        // Exact, not fitted: d2 = 0.3 gives 0.3 / sqrt(ln 1.09) = 1.0219, so rho = 0.5 becomes
        // 0.511. A negative lognormal variable has a negative d2, which turns the sign of rho0;
        // that agrees with x_to_z, where z of such a variable falls as x rises.
        rho0 = rho * d2 / std::sqrt(std::log(1.0 + d2 * d2));
        return true;
    }
    if (A == Family::lognormal && B == Family::lognormal) {
        // With d1 = d2 = 0.5 and rho = 0.5 this is ln 1.125 / ln 1.25 = 0.528. A strongly negative
        // rho with large coefficients can make the argument of the logarithm negative, as 1 - 0.8
        // * 1.2 * 1.2 = -0.152; rho0 is then NaN and the caller falls back on rho.
        rho0 = std::log(1.0 + rho * d1 * d2) /
               (std::sqrt(std::log(1.0 + d1 * d1)) * std::sqrt(std::log(1.0 + d2 * d2)));
        return true;
    }

    // In a pair with one beta variable this picks that variable, whichever place the ordering gave
    // it. Without a beta variable both moments are 0 and the formulas do not read them.
    const Moments &betaOne = (A == Family::beta) ? *one : *two;
    double factor =
        fittedFactor(A, B, rho, d1, d2, betaOne.m, betaOne.s, one->m, one->s, two->m, two->s);
    // A NaN factor counts as a missing formula only if neither coefficient of variation is NaN
    // itself. In the other case the pair is known, and the caller sees true together with a NaN
    // rho0.
    if (std::isnan(factor) && !(std::isnan(d1) || std::isnan(d2)))
        return false;
    rho0 = factor * rho;
    return true;
}

} // namespace

// The number of variables is read once, here, and fixes the size of each vector and matrix. The
// model is kept by pointer and is not deleted by this class, so it has to outlive the object.
NatafProbabilityTransformation::NatafProbabilityTransformation(
    ReliabilityModel *passedReliabilityModel, int passedPrintFlag)
    : theReliabilityModel(passedReliabilityModel),
      nrv(passedReliabilityModel->getNumberOfRandomVariables()), printFlag(passedPrintFlag) {
    x = Vector(nrv);
    u = Vector(nrv);
    jacobian_x_u = Matrix(nrv, nrv);
    jacobian_u_x = Matrix(nrv, nrv);
    correlationMatrix = Matrix(nrv, nrv);
    lowerCholesky = Matrix(nrv, nrv);
    inverseLowerCholesky = Matrix(nrv, nrv);

    // Every operation addresses the variables by the numbers 1 to n.
    for (int i = 1; i <= nrv; ++i) {
        // The loop stops at the first gap, since one missing number is enough to make the
        // transformation unusable.
        if (theReliabilityModel->getRandomVariable(i) == nullptr) {
            *consoleStream << "NatafProbabilityTransformation::NatafProbabilityTransformation() - "
                              "the random variables\n"
                           << " are not numbered 1 to " << nrv << " (number " << i
                           << " is missing).\n";
            usable = false;
            break;
        }
    }

    // Zeros for both variable numbers mean that no moment is raised.
    if (usable)
        setCorrelationMatrix(0, 0, 0.0);

    theMatrixOperations = new MatrixOperations(correlationMatrix);
    // The test of usable comes first, so a model that has already been refused is not factored and
    // gives no second message.
    if (usable && theMatrixOperations->computeCholeskyAndItsInverse() < 0) {
        *consoleStream << "NatafProbabilityTransformation::NatafProbabilityTransformation() - "
                          "could not\n"
                       << " compute the Cholesky decomposition and its inverse \n"
                       << " for the correlation matrix.\n";
        usable = false;
    }
    // Copies are kept because transform_u_to_x_andComputeJacobian loads another matrix into
    // theMatrixOperations, which wipes the factors stored there.
    if (usable) {
        lowerCholesky = theMatrixOperations->getLowerCholesky();
        inverseLowerCholesky = theMatrixOperations->getInverseLowerCholesky();
    }
}

NatafProbabilityTransformation::~NatafProbabilityTransformation() {
    // The constructor allocated this object with new and the class owns it.
    delete theMatrixOperations;
}

// Called first by the transforms and by sensitivity_u, because after a failed setup lowerCholesky
// and its inverse do not hold a factorisation.
bool NatafProbabilityTransformation::isUsable(const char *operation) {
    if (usable)
        return true;
    *consoleStream << "NatafProbabilityTransformation::" << operation << "() - the transformation\n"
                   << " could not be set up for this reliability model.\n";
    return false;
}

// set_x and set_u take a vector of any length, so the length is checked where the point is used.
bool NatafProbabilityTransformation::hasSize(const Vector &point, const char *operation) {
    if (point.Size() == nrv)
        return true;
    *consoleStream << "NatafProbabilityTransformation::" << operation << "() - the point has "
                   << point.Size() << " entries for " << nrv << " random variables.\n";
    return false;
}

// Takes the model's number, which starts at 1, while vectors start at 0; loops over vector entries
// therefore pass i + 1. The null test is repeated on each call because the constructor looked at
// the model only once.
RandomVariable *NatafProbabilityTransformation::variable(int i) {
    RandomVariable *rv = theReliabilityModel->getRandomVariable(i);
    if (rv == nullptr)
        *consoleStream << "NatafProbabilityTransformation - random variable number " << i
                       << " is not in the model.\n";
    return rv;
}

// Only stores the point; u and the Jacobians still belong to the earlier one until a transform
// runs.
int NatafProbabilityTransformation::set_x(Vector passedX) {
    x = passedX;
    return 0;
}

int NatafProbabilityTransformation::set_u(Vector passedU) {
    u = passedU;
    return 0;
}

// Treats each variable on its own, without correlation. z is replaced before xPoint is read, so
// the two arguments must be different vectors, and after a return of -1 z is only partly filled.
int NatafProbabilityTransformation::x_to_z(const Vector &xPoint, Vector &z) {
    if (!hasSize(xPoint, "x_to_z"))
        return -1;
    NormalRV standardNormal(1, 0.0, 1.0, 0.0);
    z = Vector(nrv);
    for (int i = 0; i < nrv; ++i) {
        RandomVariable *rv = variable(i + 1);
        if (rv == nullptr)
            return -1;
        double xi = xPoint(i);
        if (isType(rv, "NORMAL")) {
            // Mean 10, deviation 2 and x = 13 give z = 1.5.
            z(i) = (xi - rv->getPar1()) / rv->getPar2();
        } else if (isType(rv, "LOGNORMAL")) {
            double lambda = rv->getPar1();
            double zeta = rv->getPar2();
            // The sign of getPar2 tells the two kinds apart. For a negative variable z grows with
            // |x|: with lambda = 0 and zeta = -0.5, x = -2.718 gives -(1 - 0) / -0.5 = 2. z_to_x
            // and the Jacobian follow the same convention, so a change here has to be made in all
            // three.
            if (zeta >= 0.0)
                z(i) = (std::log(xi) - lambda) / zeta;
            else
                z(i) = -(std::log(std::fabs(xi)) - lambda) / zeta;
        } else {
            // From the tail x lies in, so that z stays finite where F(x) has
            // rounded to 0 or 1.
            double F = rv->getCDFvalue(xi);
            // F = 0.025 gives -1.96, the upper-tail quantile with its sign turned. Above the
            // median the complementary probability is asked for directly, and 0.025 there gives
            // +1.96.
            if (F <= 0.5)
                z(i) = -standardNormal.getInverseComplementaryCDFvalue(F);
            else
                z(i) = standardNormal.getInverseComplementaryCDFvalue(
                    rv->getComplementaryCDFvalue(xi));
        }
        // Catches, among others, a lognormal variable at zero, whose logarithm is infinite, and a
        // positive one at a negative value, whose logarithm is NaN.
        if (!std::isfinite(z(i))) {
            *consoleStream << "NatafProbabilityTransformation::x_to_z() - random variable " << i + 1
                           << " at " << xi << "\n"
                           << " has no finite image in the standard normal space.\n";
            return -1;
        }
    }
    return 0;
}

// The inverse of x_to_z, with the same three cases, so that a point sent through both comes back
// up to rounding. Here too the arguments must be different vectors, and xPoint is only partly
// filled after a failure.
int NatafProbabilityTransformation::z_to_x(const Vector &z, Vector &xPoint) {
    if (!hasSize(z, "z_to_x"))
        return -1;
    NormalRV standardNormal(1, 0.0, 1.0, 0.0);
    xPoint = Vector(nrv);
    for (int i = 0; i < nrv; ++i) {
        RandomVariable *rv = variable(i + 1);
        if (rv == nullptr)
            return -1;
        double zi = z(i);
        if (isType(rv, "NORMAL")) {
            xPoint(i) = rv->getPar2() * zi + rv->getPar1();
        } else if (isType(rv, "LOGNORMAL")) {
            double lambda = rv->getPar1();
            double zeta = rv->getPar2();
            // With lambda = 0 and zeta = -0.5, z = 2 gives -exp(1) = -2.718, the value that x_to_z
            // maps to 2.
            if (zeta >= 0.0)
                xPoint(i) = std::exp(zeta * zi + lambda);
            else
                xPoint(i) = -std::exp(lambda - zeta * zi);
        } else {
            // Phi(z) rounds to 1 beyond z of about 8.2: invert the upper tail
            // there, from Phi(-z), and the lower tail below 0, each
            // probability taken from erfc.
            if (zi > 0.0)
                xPoint(i) = rv->getInverseComplementaryCDFvalue(
                    standardNormal.getComplementaryCDFvalue(zi));
            else
                xPoint(i) = rv->getInverseCDFvalue(standardNormal.getComplementaryCDFvalue(-zi));
        }
        // An exponential overflows a double once its argument passes about 709, so a very long
        // step in u ends here instead of handing an infinite x to the caller.
        if (!std::isfinite(xPoint(i))) {
            *consoleStream << "NatafProbabilityTransformation::z_to_x() - random variable " << i + 1
                           << " has no finite value\n"
                           << " at the standard normal variate " << zi << "\n";
            return -1;
        }
    }
    return 0;
}

// The matrix is diagonal because each z depends on its own x alone. z has to be the image of
// xPoint, since the general case divides densities taken at both. A bad entry sets the result to
// -1 but the loop goes on, so that one call reports each of them; the matrix must not be used
// then.
int NatafProbabilityTransformation::getJacobian_z_x(const Vector &xPoint, const Vector &z,
                                                    Matrix &jacobian_z_x) {
    NormalRV standardNormal(1, 0.0, 1.0, 0.0);
    jacobian_z_x = Matrix(nrv, nrv);
    int result = 0;
    for (int i = 0; i < nrv; ++i) {
        RandomVariable *rv = variable(i + 1);
        if (rv == nullptr)
            return -1;
        if (isType(rv, "NORMAL")) {
            jacobian_z_x(i, i) = 1.0 / rv->getPar2();
        } else if (isType(rv, "LOGNORMAL")) {
            double zeta = std::fabs(rv->getPar2());
            if (xPoint(i) == 0.0) {
                *consoleStream
                    << "NatafProbabilityTransformation::getJacobian_z_x() -- Error: value \n"
                    << "of lognormal random variable is zero in original space. \n";
                result = -1;
            }
            // The derivative of ln|x| / |zeta|. It is negative for a negative variable, in line
            // with z falling as x rises.
            jacobian_z_x(i, i) = 1.0 / (zeta * xPoint(i));
        } else {
            // Differentiating F(x) = Phi(z) gives dz/dx = f(x) / phi(z).
            double pdfNormal = standardNormal.getPDFvalue(z(i));
            // The normal density underflows to zero once |z| goes a little beyond 38.
            if (pdfNormal == 0.0) {
                *consoleStream << "ERROR: NatafProbabilityTransformation::getJacobian_z_x() -- \n"
                               << " the PDF value is zero, probably due to too large step. \n";
                result = -1;
            }
            jacobian_z_x(i, i) = rv->getPDFvalue(xPoint(i)) / pdfNormal;
        }
    }
    return result;
}

// Works on the x stored by set_x or by an earlier transform. u is written only after every
// variable has been mapped, so a failure leaves the old u.
int NatafProbabilityTransformation::transform_x_to_u() {
    if (!isUsable("transform_x_to_u"))
        return -1;
    Vector z;
    if (x_to_z(x, z) < 0)
        return -1;
    // Removes the correlation. If two variates have rho0 = 0.5, the rows of the inverse factor are
    // (1, 0) and (-0.577, 1.155), and z = (1, 1) gives u = (1, 0.577).
    u = inverseLowerCholesky * z;
    return 0;
}

int NatafProbabilityTransformation::transform_u_to_x() {
    if (!isUsable("transform_u_to_x") || !hasSize(u, "transform_u_to_x"))
        return -1;
    // Since the entries of u are independent with unit variance, L u has the covariance L times
    // its transpose, which is the correlation matrix wanted for z.
    Vector z = lowerCholesky * u;
    Vector newX;
    if (z_to_x(z, newX) < 0)
        return -1;
    // z_to_x fills a separate vector, so x keeps its last good point when a variable fails.
    x = newX;
    if (printFlag == 1)
        printRealization();
    return 0;
}

// Does the work of transform_u_to_x and then finds both Jacobians at the new point, which a
// gradient search needs in each step.
int NatafProbabilityTransformation::transform_u_to_x_andComputeJacobian() {
    if (!isUsable("transform_u_to_x_andComputeJacobian") ||
        !hasSize(u, "transform_u_to_x_andComputeJacobian"))
        return -1;
    Vector z = lowerCholesky * u;
    Vector newX;
    if (z_to_x(z, newX) < 0)
        return -1;
    // x is replaced before the Jacobians are known. If a later step returns -1, x is the new point
    // while jacobian_x_u still belongs to an earlier one.
    x = newX;

    Matrix jacobian_z_x;
    if (getJacobian_z_x(x, z, jacobian_z_x) < 0)
        return -1;
    // The chain rule with u = L^-1 z: du/dx = L^-1 dz/dx.
    jacobian_u_x = inverseLowerCholesky * jacobian_z_x;

    if (theMatrixOperations->setMatrix(jacobian_u_x) < 0) {
        *consoleStream << "NatafProbabilityTransformation::transform_u_to_x() - could not set \n"
                       << " the matrix in the object to perform matrix operations.\n";
        return -1;
    }
    // dz/dx is diagonal, so a variable whose density is zero at x leaves a column of zeros, and
    // the matrix cannot be inverted.
    if (theMatrixOperations->computeInverse() < 0) {
        *consoleStream << "NatafProbabilityTransformation::transform_u_to_x() - could not \n"
                       << " invert Jacobian_u_x.\n";
        return -1;
    }
    jacobian_x_u = theMatrixOperations->getInverse();

    if (printFlag == 1)
        printRealization();
    return 0;
}

void NatafProbabilityTransformation::printRealization() {
    *consoleStream << " CURRENT REALIZATION OF RANDOM VARIABLES:\n";
    for (int i = 1; i <= nrv; ++i) {
        RandomVariable *rv = variable(i);
        if (rv == nullptr)
            continue;
        double xi = x(i - 1);
        // With mean 10, deviation 2 and x = 7 this is -1.5; the sign tells on which side of the
        // mean the value lies.
        double away = (xi - rv->getMean()) / rv->getStdv();
        // The first call only measures the text and the second writes it, with one more character
        // for the terminating zero. The two format strings have to stay identical, or the line
        // would be cut short.
        int length = std::snprintf(
            nullptr, 0, " x_%d: %5.2e (%5.2f standard deviations away from the mean)", i, xi, away);
        std::vector<char> line(length + 1);
        std::snprintf(line.data(), line.size(),
                      " x_%d: %5.2e (%5.2f standard deviations away from the mean)", i, xi, away);
        *consoleStream << line.data() << "\n";
    }
}

// x and u describe the same point only after a successful transform; after set_x or set_u alone
// they do not.
Vector NatafProbabilityTransformation::get_x() {
    return x;
}

Vector NatafProbabilityTransformation::get_u() {
    return u;
}

// Belongs to the last successful call of transform_u_to_x_andComputeJacobian; the two plain
// transforms leave it unchanged.
Matrix NatafProbabilityTransformation::getJacobian_x_u() {
    return jacobian_x_u;
}

Matrix NatafProbabilityTransformation::getJacobian_u_x() {
    return jacobian_u_x;
}

// rvNumber counts from 1. The result is du/dmean with x held fixed, and it consists of NaN entries
// when it could not be computed.
Vector NatafProbabilityTransformation::meanSensitivity_u(Vector xPoint, int rvNumber) {
    return sensitivity_u(xPoint, rvNumber, true);
}

// The counterpart of meanSensitivity_u for the standard deviation, with the same numbering and the
// same sign of failure.
Vector NatafProbabilityTransformation::stdvSensitivity_u(Vector xPoint, int rvNumber) {
    return sensitivity_u(xPoint, rvNumber, false);
}

// du/dtheta = L^-1 dz/dtheta + (dL^-1/dtheta) z, the second term by a forward
// difference of the factor of the correlation matrix rebuilt with theta
// raised by h.
Vector NatafProbabilityTransformation::sensitivity_u(const Vector &xPoint, int k, bool ofMean) {
    // Returned on each failure path. A vector of zeros would look like a variable that has no
    // influence.
    Vector failed(nrv);
    for (int i = 0; i < nrv; ++i)
        failed(i) = notANumber;
    if (!isUsable(ofMean ? "meanSensitivity_u" : "stdvSensitivity_u"))
        return failed;
    RandomVariable *rv = (k >= 1 && k <= nrv) ? variable(k) : nullptr;
    if (rv == nullptr) {
        *consoleStream << "NatafProbabilityTransformation - no sensitivity for random variable "
                          "number "
                       << k << "\n";
        return failed;
    }

    Vector z;
    if (x_to_z(xPoint, z) < 0)
        return failed;
    // Raising a moment of variable k moves only that variable's z at a fixed x, so a single entry
    // is filled in below.
    Vector dz(nrv);

    double xk = xPoint(k - 1);
    double mu = rv->getMean();
    double sigma = rv->getStdv();
    if (isType(rv, "NORMAL")) {
        double p1 = rv->getPar1();
        double p2 = rv->getPar2();
        // From z = (x - mean) / deviation: with 10, 2 and x = 13, the mean gives -0.5 and the
        // deviation gives -3 / 4 = -0.75.
        dz(k - 1) = ofMean ? -1.0 / p2 : -(xk - p1) / (p2 * p2);
    } else if (isType(rv, "LOGNORMAL")) {
        // B equals zeta squared, because ln(m^2 + sigma^2) - 2 ln m is ln(1 + (sigma/m)^2), and
        // its power 1.5 is therefore zeta cubed. Mean 10 and deviation 2 give A = 104 and B = ln
        // 1.04 = 0.0392. The two expressions below are the derivatives of (ln|x| - lambda) / zeta
        // with respect to m and sigma, with lambda = 2 ln m - 0.5 ln A.
        double m = std::fabs(mu);
        double A = m * m + sigma * sigma;
        double B = std::log(A) - 2.0 * std::log(m);
        if (ofMean)
            dz(k - 1) = 0.5 *
                        (sigma * sigma * (2.0 * std::log(std::fabs(xk)) + 4.0 * std::log(m)) +
                         m * m * (4.0 * std::log(m) - 2.0 * std::log(A)) -
                         3.0 * sigma * sigma * std::log(A)) /
                        (m * A * std::pow(B, 1.5));
        else
            dz(k - 1) = 0.5 * sigma * (std::log(A) - 2.0 * std::log(std::fabs(xk))) /
                        (A * std::pow(B, 1.5));
    } else if (isType(rv, "UNIFORM")) {
        // Here Phi(z) = (x - a) / (b - a), so dz is the change of that fraction divided by the
        // normal density at z. Raising the mean moves both ends equally and changes the fraction
        // by -1 / (b - a). Raising the deviation moves the ends apart by sqrt(3) each, so the
        // result is zero at the midpoint and has opposite signs on its two sides.
        double a = rv->getPar1();
        double b = rv->getPar2();
        double phi = 0.39894228048 * std::exp(-z(k - 1) * z(k - 1) / 2.0);
        if (ofMean)
            dz(k - 1) = -1.0 / ((b - a) * phi);
        else
            dz(k - 1) = 1.732050807 * (a + b - 2.0 * xk) / ((b - a) * (b - a) * phi);
    } else {
        *consoleStream << "WARNING: Cannot compute reliability sensitivity results for \n"
                       << " type of random variable number " << k << "\n";
    }

    // The step follows the scale of the variable: a deviation of 2 gives h = 0.01.
    double h = 0.005 * sigma;
    if (ofMean)
        setCorrelationMatrix(k, 0, h);
    else
        setCorrelationMatrix(0, k, h);
    // A separate object, so that theMatrixOperations is left alone. It takes its own copy of the
    // matrix, which lets the member be restored on the line after the factorisation.
    MatrixOperations perturbed(correlationMatrix);
    int factored = perturbed.computeCholeskyAndItsInverse();
    // Put back before the result is tested, so that the failure path also leaves the unperturbed
    // matrix in the member.
    setCorrelationMatrix(0, 0, 0.0);
    if (factored < 0) {
        *consoleStream << "NatafProbabilityTransformation::NatafProbabilityTransformation() - "
                          "could not\n"
                       << " compute the Cholesky decomposition and its inverse \n"
                       << " for the correlation matrix.\n";
        return failed;
    }
    Matrix dInverseLowerCholesky =
        (perturbed.getInverseLowerCholesky() - inverseLowerCholesky) * (1.0 / h);

    // The first term is the direct change of z; the second is the change of the factor, and it
    // vanishes if raising the moment leaves each modified correlation as it was.
    return inverseLowerCholesky * dz + dInverseLowerCholesky * z;
}

// Rebuilds the whole matrix from the model. pertMean or pertStdv names the variable whose moment
// is raised by h, with 0 for none, which works because numbering starts at 1; if both were given,
// only the mean would be raised.
void NatafProbabilityTransformation::setCorrelationMatrix(int pertMean, int pertStdv, double h) {
    // Pairs for which the model has no coefficient stay at zero, and nothing of a former,
    // perturbed build may remain.
    correlationMatrix.Zero();
    for (int i = 0; i < nrv; ++i)
        correlationMatrix(i, i) = 1.0;

    int numCoefficients = theReliabilityModel->getNumberOfCorrelationCoefficients();
    for (int k = 1; k <= numCoefficients; ++k) {
        CorrelationCoefficient *coefficient = theReliabilityModel->getCorrelationCoefficient(k);
        if (coefficient == nullptr)
            continue;
        int r1 = coefficient->getRv1();
        int r2 = coefficient->getRv2();
        double rho = coefficient->getCorrelation();

        // A coefficient must join two different variables of the model.
        if (r1 < 1 || r1 > nrv || r2 < 1 || r2 > nrv || r1 == r2) {
            // insert reports true only the first time a number is added, so a coefficient is
            // complained about once although the matrix is rebuilt twice for each sensitivity.
            if (reportedCoefficients.insert(k).second)
                *consoleStream << "WARNING: correlation coefficient " << k << " between " << r1
                               << " and " << r2 << " does not join two random variables\n"
                               << " of the model and is ignored.\n";
            continue;
        }
        RandomVariable *rv1 = theReliabilityModel->getRandomVariable(r1);
        RandomVariable *rv2 = theReliabilityModel->getRandomVariable(r2);
        if (rv1 == nullptr || rv2 == nullptr)
            continue;

        double mean1 = rv1->getMean(), stdv1 = rv1->getStdv();
        double mean2 = rv2->getMean(), stdv2 = rv2->getStdv();
        if (mean1 == 0.0 || mean2 == 0.0)
            *consoleStream << "WARNING: The Nataf-transformation is currently implemented \n"
                           << " with the assumption of non-zero mean. \n";

        // A variable with mean 10 and deviation 3 gets 0.3. The sign of the mean is kept, because
        // the closed forms for lognormal pairs depend on it.
        Moments first{stdv1 / mean1, 0.0, 0.0};
        Moments second{stdv2 / mean2, 0.0, 0.0};
        if (pertMean != 0) {
            // With mean 10, deviation 3 and h = 0.015 the coefficient drops from 0.3 to 3 / 10.015
            // = 0.29955. A pair that does not contain the variable keeps its value.
            if (pertMean == r1)
                first.delta = stdv1 / (mean1 + h);
            else if (pertMean == r2)
                second.delta = stdv2 / (mean2 + h);
        } else if (pertStdv != 0) {
            if (pertStdv == r1)
                first.delta = (stdv1 + h) / mean1;
            else if (pertStdv == r2)
                second.delta = (stdv2 + h) / mean2;
        }
        Family family1 = familyOf(rv1);
        Family family2 = familyOf(rv2);
        if (family1 == Family::beta) {
            // For a beta variable the first two parameters serve as the ends of its interval: from
            // 2 to 6, mean 3 and deviation 0.5 become 0.25 and 0.125.
            double a = rv1->getPar1(), b = rv1->getPar2();
            first.m = (mean1 - a) / (b - a);
            first.s = stdv1 / (b - a);
        }
        if (family2 == Family::beta) {
            double a = rv2->getPar1(), b = rv2->getPar2();
            second.m = (mean2 - a) / (b - a);
            second.s = stdv2 / (b - a);
        }

        double rho0;
        if (family1 == Family::userDefined || family2 == Family::userDefined) {
            // The numerical solution is costly, so it is made once for each coefficient, under the
            // coefficient's number, and used again in later builds.
            auto solved = solvedCorrelations.find(k);
            if (solved != solvedCorrelations.end()) {
                rho0 = solved->second;
            } else {
                *consoleStream << " ... modifying correlation rho(" << r1 << "," << r2
                               << ") for user-defined random variable...\n";
                rho0 = solveForCorrelation(r1, r2, rho);
                if (std::isnan(rho0)) {
                    *consoleStream << " ... keeping the unmodified correlation " << rho << "\n";
                    rho0 = rho;
                } else {
                    *consoleStream << " ... computed correlation for Nataf standard normal "
                                      "variates: "
                                   << rho0 << "\n";
                }
                // The fallback is stored as well, so an equation that could not be solved is not
                // tried again.
                solvedCorrelations[k] = rho0;
            }
        } else {
            // A pair without a formula (or moments that a formula cannot
            // take) enters unmodified.
            bool found = modifiedCorrelation(family1, first, family2, second, rho, rho0);
            // Two cases end in the same fallback: no formula for the pair, which gets an extra
            // message, and a formula whose result is NaN.
            if (!found || std::isnan(rho0)) {
                if (reportedCoefficients.insert(k).second) {
                    if (!found)
                        *consoleStream << "Did not find the given combination of distributions "
                                          "in CorrelationModifier\n";
                    *consoleStream << " ... using the unmodified correlation rho(" << r1 << ","
                                   << r2 << ") = " << rho << "\n";
                }
                rho0 = rho;
            }
        }

        // A fitted factor can overshoot. Two exponential variables with rho = -0.8 have the factor
        // 1.6205 and thus rho0 = -1.296, which is no correlation and is replaced by the value just
        // inside -1.
        if (rho0 > 1.0)
            rho0 = 0.999999999;
        else if (rho0 < -1.0)
            rho0 = -0.999999999;

        // Both halves are written because the factorisation reads only the lower triangle; with
        // one half, the outcome would depend on the order in which the coefficient names its
        // variables.
        correlationMatrix(r1 - 1, r2 - 1) = rho0;
        correlationMatrix(r2 - 1, r1 - 1) = rho0;
    }
}

// Nataf integral equation: rho is the correlation of the two variables when
// their standard normal images have correlation rho0. The integral is a
// product Simpson rule on z from -5 to 5 in steps of 0.05; the standardized
// inverse transforms of the grid points are computed once.
double NatafProbabilityTransformation::solveForCorrelation(int r1, int r2, double rho) {
    RandomVariable *rv1 = theReliabilityModel->getRandomVariable(r1);
    RandomVariable *rv2 = theReliabilityModel->getRandomVariable(r2);
    if (rv1 == nullptr || rv2 == nullptr)
        return notANumber;
    // Uncorrelated normal variates are independent, so zero maps to zero. Leaving early also keeps
    // the Newton iteration from starting at 0.
    if (rho == 0.0)
        return 0.0;

    // Ten units in steps of 0.05 make 200 intervals and 201 points; Simpson's rule needs an even
    // number of intervals, so the count has to stay odd and in step with the grid spacing.
    const int numPoints = 201;
    const double step = 0.05;
    NormalRV standardNormal(1, 0.0, 1.0, 0.0);
    std::vector<double> z(numPoints), weight(numPoints), a(numPoints), b(numPoints);
    double mean1 = rv1->getMean(), stdv1 = rv1->getStdv();
    double mean2 = rv2->getMean(), stdv2 = rv2->getStdv();
    for (int k = 0; k < numPoints; ++k) {
        z[k] = -5.0 + step * k;
        // The Simpson weights 1, 4, 2, 4, ..., 2, 4, 1.
        weight[k] = (k == 0 || k == numPoints - 1) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
        double p = standardNormal.getCDFvalue(z[k]);
        // The weight is multiplied in here, so the double sum below needs only one product per
        // point. p stays strictly between 0 and 1 for z from -5 to 5, which keeps the inverse away
        // from the ends of an unbounded distribution.
        a[k] = weight[k] * (rv1->getInverseCDFvalue(p) - mean1) / stdv1;
        b[k] = weight[k] * (rv2->getInverseCDFvalue(p) - mean2) / stdv2;
    }

    // (0.05/3)^2, the product of the two Simpson factors.
    const double factor = 0.00027777777777777783;
    // Returns the correlation of the two variables for a trial rho0: the double sum of their
    // standardized values times the bivariate normal density. The density needs |rho0| < 1, as
    // oneMinus is both a divisor and under a square root. Each call evaluates 201 * 201 = 40401
    // exponentials.
    auto integral = [&](double rho0) {
        double oneMinus = 1.0 - rho0 * rho0;
        double scale = 1.0 / (6.28318530717958 * std::sqrt(oneMinus));
        double sum = 0.0;
        for (int i = 0; i < numPoints; ++i) {
            double inner = 0.0;
            for (int j = 0; j < numPoints; ++j)
                inner += b[j] * std::exp(-(z[i] * z[i] + z[j] * z[j] - 2.0 * rho0 * z[i] * z[j]) /
                                         (2.0 * oneMinus));
            sum += a[i] * inner;
        }
        return factor * scale * sum;
    };

    const double dRho = 0.0001;
    double rho0 = rho;
    // Newton's method on f(rho0) = rho - integral(rho0), started at rho itself, with the slope
    // taken from a difference because the integral has no closed derivative here. Each pass costs
    // two integrals.
    for (int pass = 1; pass <= 100; ++pass) {
        // Differences stay inside (-1, 1), where the density exists.
        double d = (rho0 + dRho < 1.0) ? dRho : -dRho;
        double f = rho - integral(rho0);
        double fPerturbed = rho - integral(rho0 + d);
        double slope = (fPerturbed - f) / d;
        // Written with a negated comparison so that a NaN slope is caught along with a vanishing
        // one.
        if (!(std::fabs(slope) >= 1e-15)) {
            *consoleStream << "WARNING: NatafProbabilityTransformation::solveForCorrelation() -- \n"
                           << " zero derivative in Newton algorithm. \n";
            if (pass == 100 || std::isnan(slope))
                return notANumber;
            continue;
        }
        double next = rho0 - f / slope;
        // A step that would leave the open interval is replaced by half the way to the bound: from
        // 0.9 a proposal of 1.2 becomes 0.95. The iterate can thus approach 1 or -1 without
        // reaching it.
        if (next >= 1.0)
            next = 0.5 * (rho0 + 1.0);
        else if (next <= -1.0)
            next = 0.5 * (rho0 - 1.0);
        // The first test asks for a relative change below 1e-6; the second, an absolute one, can
        // still succeed when the root is close to zero, where a ratio says little.
        if (std::fabs(1.0 - std::fabs(rho0 / next)) < 1e-6 || std::fabs(next - rho0) < 1e-12)
            return next;
        rho0 = next;
    }
    *consoleStream << "WARNING: NatafProbabilityTransformation::solveForCorrelation() -- \n"
                   << " Newton scheme did not converge. \n";
    // NaN tells setCorrelationMatrix to keep the correlation from the model.
    return notANumber;
}
