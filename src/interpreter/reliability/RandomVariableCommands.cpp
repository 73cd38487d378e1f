// randomVariable, correlate, correlateGroup and correlationStructure: the
// random part of the reliability model.

#include <cerrno>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/BetaRV.h"
#include "reliability/ChiSquareRV.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/ExponentialRV.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/GammaRV.h"
#include "reliability/GumbelRV.h"
#include "reliability/LaplaceRV.h"
#include "reliability/LognormalRV.h"
#include "reliability/NormalRV.h"
#include "reliability/ParetoRV.h"
#include "reliability/RayleighRV.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/ShiftedExponentialRV.h"
#include "reliability/ShiftedRayleighRV.h"
#include "reliability/Type1LargestValueRV.h"
#include "reliability/Type1SmallestValueRV.h"
#include "reliability/Type2LargestValueRV.h"
#include "reliability/Type3SmallestValueRV.h"
#include "reliability/UniformRV.h"
#include "reliability/UserDefinedRV.h"
#include "reliability/WeibullRV.h"

using namespace reliabilityCommands;

namespace {

// How a distribution is made from its moments or its parameters, and which
// values it accepts. A null maker refuses the form with its own message.
typedef RandomVariable *(*FromMoments)(int tag, double mean, double stdv, const double *startPt);
// p points to four values, whatever the number the distribution uses. A null startPt means that no
// start point was given.
typedef RandomVariable *(*FromParameters)(int tag, const double *p, const double *startPt);
// The rules see finite values only, because the command tests for that first. They judge ranges
// alone.
typedef bool (*MomentsRule)(double mean, double stdv);
typedef bool (*ParametersRule)(const double *p);

// One row for each type word. A row without a maker has no rule for that form either, so the maker
// has to be tested, or the type handled elsewhere, before the rule is called.
struct RandomVariableType {
    const char *word;
    FromMoments fromMoments;
    FromParameters fromParameters;
    MomentsRule momentsRule;
    ParametersRule parametersRule;
    // The message of a type that cannot be made from moments.
    bool betaMessage;
};

// Gives the moments constructors of all the distribution classes one signature, so that the table
// can hold them as plain function pointers. Without a start point the shorter constructor is used
// and the class settles the matter itself.
template <class RV> RandomVariable *moments(int tag, double mean, double stdv, const double *s) {
    return s != nullptr ? new RV(tag, mean, stdv, *s) : new RV(tag, mean, stdv);
}

// The counterpart for parameters. All four numbers are passed on even for a distribution whose
// rule looks at one or two of them, so a class in the table needs a constructor taking four
// values, with and without a start point.
template <class RV> RandomVariable *parameters(int tag, const double *p, const double *s) {
    return s != nullptr ? new RV(tag, p[0], p[1], p[2], p[3], *s)
                        : new RV(tag, p[0], p[1], p[2], p[3]);
}

// Strict comparisons: a NaN fails each of them.
bool positiveStdv(double, double stdv) {
    // The mean is left free: any finite value will do.
    return stdv > 0.0;
}
bool lognormalMoments(double mean, double stdv) {
    // The mean may be negative but not zero. It is written as two comparisons because "mean !=
    // 0.0" would be true for a NaN.
    return (mean < 0.0 || mean > 0.0) && stdv > 0.0;
}
// Every finite set of parameters passes. The row still needs a function here, since the command
// calls the rule without testing it for null.
bool anyParameters(const double *) {
    return true;
}
// The digits in the names of these rules count parameters from 1, while the array counts from 0:
// positive1 tests p[0], and positive23 tests p[1] and p[2].
bool positive1(const double *p) {
    return p[0] > 0.0;
}
bool positive2(const double *p) {
    return p[1] > 0.0;
}
bool positive12(const double *p) {
    return p[0] > 0.0 && p[1] > 0.0;
}
bool positive23(const double *p) {
    return p[1] > 0.0 && p[2] > 0.0;
}
// Strictly ordered, so an interval without width, such as 3 to 3, is refused.
bool ordered12(const double *p) {
    return p[0] < p[1];
}
// The first two parameters have to form an interval with a width, and the last two must be
// positive.
bool betaParameters(const double *p) {
    return p[0] < p[1] && p[2] > 0.0 && p[3] > 0.0;
}

// In the order the type words are recognised.
const RandomVariableType randomVariableTypes[] = {
    {"beta", nullptr, parameters<BetaRV>, nullptr, betaParameters, true},
    {"chiSquare", moments<ChiSquareRV>, parameters<ChiSquareRV>, positiveStdv, positive1, false},
    {"exponential", moments<ExponentialRV>, parameters<ExponentialRV>, positiveStdv, positive1,
     false},
    {"gamma", moments<GammaRV>, parameters<GammaRV>, positiveStdv, positive12, false},
    {"gumbel", moments<GumbelRV>, parameters<GumbelRV>, positiveStdv, positive2, false},
    {"laplace", moments<LaplaceRV>, parameters<LaplaceRV>, positiveStdv, positive2, false},
    {"lognormal", moments<LognormalRV>, parameters<LognormalRV>, lognormalMoments, anyParameters,
     false},
    {"normal", moments<NormalRV>, parameters<NormalRV>, positiveStdv, positive2, false},
    {"pareto", nullptr, parameters<ParetoRV>, nullptr, positive12, false},
    {"rayleigh", nullptr, parameters<RayleighRV>, nullptr, positive1, false},
    {"shiftedExponential", moments<ShiftedExponentialRV>, parameters<ShiftedExponentialRV>,
     positiveStdv, positive1, false},
    {"shiftedRayleigh", moments<ShiftedRayleighRV>, parameters<ShiftedRayleighRV>, positiveStdv,
     positive1, false},
    {"type1LargestValue", moments<Type1LargestValueRV>, parameters<Type1LargestValueRV>,
     positiveStdv, positive2, false},
    {"type1SmallestValue", moments<Type1SmallestValueRV>, parameters<Type1SmallestValueRV>,
     positiveStdv, positive2, false},
    {"type2LargestValue", moments<Type2LargestValueRV>, parameters<Type2LargestValueRV>,
     positiveStdv, positive12, false},
    {"type3SmallestValue", moments<Type3SmallestValueRV>, parameters<Type3SmallestValueRV>,
     positiveStdv, positive23, false},
    {"uniform", moments<UniformRV>, parameters<UniformRV>, positiveStdv, ordered12, false},
    {"userdefined", nullptr, nullptr, nullptr, nullptr, false},
    {"weibull", moments<WeibullRV>, parameters<WeibullRV>, positiveStdv, positive12, false},
};

// Returns TCL_ERROR so that a caller can print the message and leave in a single statement.
int invalidParameters(int tag) {
    *consoleStream << "ERROR: Invalid parameter input to random variable number " << tag << "\n";
    return TCL_ERROR;
}

// An infinite mean, deviation or parameter passes the rules of the types
// (infinity is above 0) and would give finite but meaningless answers.
bool allFinite(const double *values, int count) {
    for (int k = 0; k < count; k++) {
        // isfinite is false for a NaN as well as for both infinities.
        if (!std::isfinite(values[k]))
            return false;
    }
    return true;
}

// Serves two cases: a model that refuses the variable, and a line with more than eight words,
// which is why the message asks about the number of arguments.
int failedToAdd(int tag) {
    *consoleStream << "ERROR: failed to add random variable to the domain (wrong number of "
                      "arguments?)\n"
                   << "random variable: " << tag << "\n";
    return TCL_ERROR;
}

// Takes over the variable in every case: it ends up in the model or is deleted here. A caller must
// not use the pointer afterwards.
int addToModel(RandomVariable *rv, int tag) {
    if (rv == nullptr) {
        *consoleStream << "ERROR: could not create random variable number " << tag << "\n";
        return TCL_ERROR;
    }
    if (!theReliabilityLayer.theReliabilityModel->addRandomVariable(rv)) {
        delete rv;
        return failedToAdd(tag);
    }
    return TCL_OK;
}

// Trapezoidal area under the density points.
double areaOf(const Vector &x, const Vector &p) {
    // Each interval adds its width times the mean of its two end densities: points (0, 0.4) and
    // (2, 0.4) give 2 * 0.8 / 2 = 0.8. Fewer than two points leave the area at 0.
    double area = 0.0;
    for (int k = 1; k < x.Size(); k++)
        area += (x(k) - x(k - 1)) * (p(k - 1) + p(k)) / 2.0;
    return area;
}

// The pairs of numbers of a file; a last x without a density gets 0.
bool readPairs(const char *fileName, std::vector<double> &xs, std::vector<double> &ps) {
    // Cleared so that the reason a caller reads from errno after a failed open is not left over
    // from an earlier call.
    errno = 0;
    std::ifstream file(fileName);
    if (!file.is_open())
        return false;
    double value = 0.0;
    while (file >> value) {
        xs.push_back(value);
        double density = 0.0;
        // A failed read may have changed the variable, so the density is set to 0 again. A file
        // holding "0 1 2" gives the points (0, 1) and (2, 0).
        if (!(file >> density))
            density = 0.0;
        ps.push_back(density);
        // Tests for a failed read and not for the end of the file: a last density that ends the
        // file without a newline is still a good pair, and the next read of an x then ends the
        // loop.
        if (!file)
            break;
    }
    // True means only that the file was opened. One without numbers leaves both vectors empty,
    // which the caller tests for.
    return true;
}

// Collects the density points from the command line or from a file, shifts all densities by one
// constant if the area is not 1, and checks the outcome before making the variable. The vectors xs
// and ps always grow together, so they have equal lengths.
int addUserDefined(Tcl_Interp *interp, int argc, const char **argv, int tag) {
    std::vector<double> xs, ps;
    const char *source = wordAt(argc, argv, 3);
    if (isWord(source, "-list")) {
        // The points start at position 4, after "-list", and the division drops a last x without
        // its density. A line of 9 words gives n = 2: the points use positions 4 to 7 and the word
        // at 8 is left over.
        const int n = (argc - 4) / 2;
        // k counts from 1, so the first point is read from positions 4 and 5 and the second from 6
        // and 7.
        for (int k = 1; k <= n; k++) {
            double x = 0.0, p = 0.0;
            if (!readDouble(interp, argv[2 + 2 * k], x) || !std::isfinite(x)) {
                *consoleStream << "ERROR: Invalid x point to user-defined random variable."
                               << "\n";
                return TCL_ERROR;
            }
            if (!readDouble(interp, argv[3 + 2 * k], p) || !std::isfinite(p)) {
                *consoleStream << "ERROR: Invalid PDF value point to user-defined random variable."
                               << "\n";
                return TCL_ERROR;
            }
            // Each x must lie strictly above the one before, so a repeated x is refused too. For
            // two or more points this also gives the division by the total width below a positive
            // divisor.
            if (k > 1 && !(x > xs.back())) {
                *consoleStream << "ERROR: x-points to user-defined random variable must be "
                                  "consequtive!"
                               << "\n";
                return TCL_ERROR;
            }
            xs.push_back(x);
            ps.push_back(p);
        }
        // With no complete point the warning is left out, because the command then fails below
        // with its own message.
        if ((argc - 4) % 2 != 0 && !xs.empty())
            warnIgnoredWords(argc, argv, tag, argc - 1, "the points come in pairs of x and pdf",
                             "tag? userdefined -list x1? pdf1? x2? pdf2? ...", CommandName::word);
    } else if (isWord(source, "-file")) {
        const char *fileName = wordAt(argc, argv, 4);
        if (fileName == nullptr || !readPairs(fileName, xs, ps)) {
            // Saved before anything is printed, since writing to the console could change errno.
            const int error = errno;
            *consoleStream << "File " << (fileName != nullptr ? fileName : "")
                           << " could not be opened." << systemReason(error) << "\n";
            return TCL_ERROR;
        }
        warnIgnoredWords(argc, argv, tag, 5, noMoreWords, "tag? userdefined -file fileName?",
                         CommandName::word);
        if (xs.empty()) {
            *consoleStream << "ERROR: No entries in the direction file read by "
                           << "\n"
                           << "user-defined random variable, number " << tag << "\n";
            return TCL_ERROR;
        }
    } else {
        *consoleStream << "ERROR: Invalid argument to user-defined random variable, number " << tag
                       << "\n";
        return TCL_ERROR;
    }
    // A lone number makes no point.
    if (xs.empty()) {
        *consoleStream << "ERROR: No points given to user-defined random variable, number " << tag
                       << "\n";
        return TCL_ERROR;
    }

    // Both sources come together here with at least one point. The area and the distribution work
    // on Vector, hence the copy.
    const int n = static_cast<int>(xs.size());
    Vector x(n), p(n);
    for (int k = 0; k < n; k++) {
        x(k) = xs[k];
        p(k) = ps[k];
    }
    double area = areaOf(x, p);
    // An area within 1e-6 of 1 is accepted as it stands, so rounding in the typed densities causes
    // neither a shift nor a warning.
    if (std::fabs(area - 1.0) >= 1.0e-6) {
        const bool increase = area < 1.0;
        // Raising every density by s adds s times the total width to the area, so the missing area
        // divided by the width is the shift needed. For (0, 0.4) and (2, 0.4) the area is 0.8, the
        // shift 0.2 / 2 = 0.1, and the densities become 0.5 with area 1.
        const double shift = std::fabs(1.0 - area) / (x(n - 1) - x(0));
        for (int k = 0; k < n; k++)
            p(k) += increase ? shift : -shift;
        *consoleStream << "WARNING: The PDF of random variable " << tag << " is normalized by "
                       << "\n"
                       << (increase ? "         uniformly increasing the PDF values by "
                                    : "         uniformly decreasing the PDF values by ")
                       << shift << "\n";
    }
    // Lowering can push small densities under zero: (0, 0) and (2, 2) have area 2, the shift is
    // 0.5 and the first density becomes -0.5. The loop runs without a shift as well, so a negative
    // density in the input is refused here too.
    for (int k = 0; k < n; k++) {
        if (p(k) < 0.0) {
            *consoleStream << "ERROR: Some PDF values of random variable " << tag << "\n"
                           << "became negative after normalization. "
                           << "\n";
            return TCL_ERROR;
        }
    }
    // A NaN area (one point, or a shift over no width) fails here too.
    double normalized = areaOf(x, p);
    // A single point has no interval, so its area stays 0, which is 1 away from the target, and it
    // is refused. The comparison is negated so that a NaN counts as a failure.
    if (!(std::fabs(1.0 - normalized) <= 1.0e-6)) {
        *consoleStream << "ERROR: Did not succeed in normalizing user-defined distribution."
                       << "\n";
        return TCL_ERROR;
    }
    return addToModel(new UserDefinedRV(tag, x, p), tag);
}

} // namespace

// Hands out the type words from the same table the command searches, so a row added there appears
// in this list as well.
WordList randomVariableTypeWords() {
    return wordsOf(randomVariableTypes);
}

// The number of words chooses the form: 5 or 6 mean moments, 7 or 8 mean four parameters, and the
// larger count of each pair carries a start point. A variable is built only after its values pass
// the rule of its type, and is checked once more before it goes to the model.
int TclReliabilityModelBuilder_addRandomVariable(ClientData, Tcl_Interp *interp, int argc,
                                                 const char **argv) {
    // Five words is the shortest form, which makes argv[1] to argv[4] readable in everything that
    // follows.
    if (argc < 5) {
        *consoleStream << "ERROR: invalid number of arguments to randomVariable command \n";
        return TCL_ERROR;
    }
    const RandomVariableType *type = findWord(randomVariableTypes, argv[2]);
    if (type == nullptr) {
        *consoleStream << "ERROR: A correct type has not been provided for a random variable."
                       << "\n"
                       << " (Available types: normal, lognormal, uniform, etc.)"
                       << "\n"
                       << " Syntax: randomVariable tag? type mean? stdv? <startPt?>"
                       << "\n"
                       << "     or: randomVariable tag? type par1? par2? par3? par4? <startPt?>"
                       << "\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(interp, argv[1], tag)) {
        *consoleStream << "ERROR: invalid input: tag \n";
        return TCL_ERROR;
    }
    // Has to come before the limit on the number of words, since a list of points may be of any
    // length. It also has to come before the makers are used, because the row of this type has
    // neither a maker nor a rule.
    if (isWord(type->word, "userdefined"))
        return addUserDefined(interp, argc, argv, tag);
    if (argc > 8)
        return failedToAdd(tag);

    double startPt = 0.0;
    // "randomVariable 1 normal 0 1 0.5" has 6 words, so its last one is the start point; with 8
    // words it is the one at position 7.
    const bool withStart = argc == 6 || argc == 8;
    RandomVariable *rv = nullptr;
    if (argc <= 6) {
        double mean = 0.0, stdv = 0.0;
        if (!readDouble(interp, argv[3], mean)) {
            *consoleStream << "ERROR: invalid input: mean \n";
            return TCL_ERROR;
        }
        if (!readDouble(interp, argv[4], stdv)) {
            *consoleStream << "ERROR: invalid input: stdv \n";
            return TCL_ERROR;
        }
        if (withStart && !readDouble(interp, argv[5], startPt)) {
            *consoleStream << "ERROR: invalid input: startPt \n";
            return TCL_ERROR;
        }
        // Tested before the rule is called, because a type without this maker has a null rule too.
        // The words have been read by now, so an unreadable mean is reported ahead of this
        // message.
        if (type->fromMoments == nullptr) {
            if (type->betaMessage)
                *consoleStream
                    << "ERROR:: 'Beta' type random variable: use parameters to create!\n";
            else
                *consoleStream << "Random variable with tag " << tag
                               << "cannot be created with only mean/stdv."
                               << "\n";
            return TCL_ERROR;
        }
        // Without a start word startPt is still 0, so including it in the test does no harm. The
        // finite test stands first because infinity would pass a rule such as stdv > 0.
        const double given[3] = {mean, stdv, startPt};
        if (!allFinite(given, 3) || !type->momentsRule(mean, stdv))
            return invalidParameters(tag);
        // The null pointer is how a maker learns that no start point was given; the 0 in startPt
        // could not tell it that.
        rv = type->fromMoments(tag, mean, stdv, withStart ? &startPt : nullptr);
    } else {
        double p[4] = {0.0, 0.0, 0.0, 0.0};
        const char *messages[4] = {
            "ERROR: invalid input: parameter1 \n", "ERROR: invalid input: parameter2 \n",
            "ERROR: invalid input: parameter3 \n", "ERROR: invalid input: parameter4 \n"};
        for (int k = 0; k < 4; k++) {
            // The parameters stand at positions 3 to 6. All four must be readable numbers, even
            // for a type that has a rule for only one of them.
            if (!readDouble(interp, argv[3 + k], p[k])) {
                *consoleStream << messages[k];
                return TCL_ERROR;
            }
        }
        if (withStart && !readDouble(interp, argv[7], startPt)) {
            *consoleStream << "ERROR: invalid input: startPt \n";
            return TCL_ERROR;
        }
        // The maker and the rule are called without a null test: the one row lacking them is
        // userdefined, which has already left this function.
        if (!allFinite(p, 4) || !std::isfinite(startPt) || !type->parametersRule(p))
            return invalidParameters(tag);
        rv = type->fromParameters(tag, p, withStart ? &startPt : nullptr);
    }
    // Finite words can still make a distribution whose moments overflow
    // (a gamma of mean 1e300 and deviation 1e-300) or that has none.
    if (rv != nullptr && !(std::isfinite(rv->getMean()) && std::isfinite(rv->getStdv()))) {
        // The variable has not been handed to addToModel yet, so it is still this function's to
        // delete.
        delete rv;
        return invalidParameters(tag);
    }
    return addToModel(rv, tag);
}

// Handles "correlate rv1? rv2? rho?". The two numbers are tags of random variables, and they are
// stored without looking the variables up.
int TclReliabilityModelBuilder_addCorrelate(ClientData, Tcl_Interp *interp, int argc,
                                            const char **argv) {
    if (argc != 4) {
        *consoleStream << "ERROR: Wrong number of arguments to correlate command."
                       << "\n";
        return TCL_ERROR;
    }
    int rv1 = 0, rv2 = 0;
    double rho = 0.0;
    if (!readInt(interp, argv[1], rv1)) {
        *consoleStream << "ERROR: invalid input: rv1 \n";
        return TCL_ERROR;
    }
    if (!readInt(interp, argv[2], rv2)) {
        *consoleStream << "ERROR: invalid input: rv2 \n";
        return TCL_ERROR;
    }
    if (!readDouble(interp, argv[3], rho)) {
        *consoleStream << "ERROR: invalid input: correlationValue \n";
        return TCL_ERROR;
    }
    ReliabilityModel *model = theReliabilityLayer.theReliabilityModel;
    // The variables may come later: a coefficient that still names a
    // missing one fails when the transformation or an analysis is built.
    if (rv1 == rv2) {
        *consoleStream << "ERROR: correlate - random variable " << rv1
                       << " cannot be correlated with itself.\n";
        return TCL_ERROR;
    }
    // Both ends are allowed, so 1 and -1 pass. The negated form refuses a NaN as well.
    if (!(rho >= -1.0 && rho <= 1.0)) {
        *consoleStream << "ERROR: correlate - the coefficient " << rho
                       << " does not lie in [-1, 1].\n";
        return TCL_ERROR;
    }
    const int count = model->getNumberOfCorrelationCoefficients();
    // Coefficients get their tags from their count: with 4 in the model the next one is number 5.
    // The user never supplies a tag for them.
    CorrelationCoefficient *coefficient = new CorrelationCoefficient(count + 1, rv1, rv2, rho);
    if (!model->addCorrelationCoefficient(coefficient)) {
        *consoleStream << "ERROR: failed to add correlation coefficient to the domain\n"
                       << "correlation coefficient: " << count << "\n";
        // The model did not take the coefficient, so it has to be released here.
        delete coefficient;
        return TCL_ERROR;
    }
    return TCL_OK;
}

namespace {

// Issues "correlate i j rho" through the interpreter, the value at full
// precision; the outcome is the correlate command's own business.
void issueCorrelate(Tcl_Interp *interp, int i, int j, double rho) {
    // The number passes through text on its way to the command, so it is written with all its
    // digits; a shortened one would store a slightly different coefficient.
    std::string command = "correlate " + std::to_string(i) + " " + std::to_string(j) + " " +
                          expressionTokens::fullPrecision(rho);
    Tcl_Eval(interp, command.c_str());
    // Drops whatever the command left as its result, so that the text of one pair does not become
    // the result of the whole group. The return code is not looked at either, and one refused pair
    // does not stop those after it.
    Tcl_ResetResult(interp);
}

// Only reads the two tags and does not compare them. A last tag below the first is passed on, and
// the loops of the callers then have no pairs to go through.
bool readRange(Tcl_Interp *interp, const char *first, const char *last, int &firstRV, int &lastRV) {
    if (!readInt(interp, first, firstRV)) {
        *consoleStream << "ERROR: invalid input: firstRV \n";
        return false;
    }
    if (!readInt(interp, last, lastRV)) {
        *consoleStream << "ERROR: invalid input: lastRV \n";
        return false;
    }
    return true;
}

// The widest span of tags that name no random variable yet which a range
// may cover. Like `correlate`, a range may come before its variables (their
// coefficients are checked where correlate's are, by the transformation and
// the analyses), but a range of pairs it cannot see the end of would issue
// them for ever: up to 2^31 tags make 2^61 pairs. Variables that exist count
// without limit, so a range over a random field defined first is never
// refused.
const long long maxPendingTags = 1000;

// Whether the range firstRV..lastRV holds at most maxPendingTags tags that
// name no random variable; the count stops at the first tag beyond the
// bound, so the scan is no longer than the model's variables and the bound.
// An empty range (lastRV below firstRV) has no pairs and is no error.
bool rangeIsBounded(const char *command, int firstRV, int lastRV) {
    ReliabilityModel *model = theReliabilityLayer.theReliabilityModel;
    long long pending = 0;
    // The counter is wider than int because lastRV may be the largest int, and stepping an int
    // beyond that would overflow. The cast back is sound, as the tag lies between two ints.
    for (long long tag = firstRV; tag <= lastRV; tag++) {
        if (model->getRandomVariable(static_cast<int>(tag)) != nullptr)
            continue;
        // The count is raised before the comparison, so exactly 1000 missing tags are still
        // accepted. With no variables defined, 1 to 1000 passes and 1 to 1001 is refused at its
        // last tag.
        if (++pending > maxPendingTags) {
            *consoleStream << "ERROR: " << command << " - the range " << firstRV << " to " << lastRV
                           << " holds more than " << static_cast<int>(maxPendingTags)
                           << " tags of random variables that do not exist yet; define the "
                              "variables before correlating a range this wide.\n";
            return false;
        }
    }
    return true;
}

// Every number of a file (until one fails to read).
bool readNumbers(const char *fileName, std::vector<double> &numbers) {
    // Cleared for the same purpose as in readPairs: the caller reports errno when the file cannot
    // be opened.
    errno = 0;
    std::ifstream file(fileName);
    if (!file.is_open())
        return false;
    double value = 0.0;
    while (file >> value)
        numbers.push_back(value);
    return true;
}

} // namespace

// Gives every pair of variables in a range of tags the same coefficient, by issuing one correlate
// command for each pair. All checks on the range and the value come first, so a refused command
// has issued nothing.
int TclReliabilityModelBuilder_correlateGroup(ClientData, Tcl_Interp *interp, int argc,
                                              const char **argv) {
    int firstRV = 0, lastRV = 0;
    double rho = 0.0;
    if (!readRange(interp, wordAt(argc, argv, 1), wordAt(argc, argv, 2), firstRV, lastRV))
        return TCL_ERROR;
    if (!readDouble(interp, wordAt(argc, argv, 3), rho)) {
        *consoleStream << "ERROR: invalid input: correlationValue \n";
        return TCL_ERROR;
    }
    // Every pair would be refused alike.
    if (!(rho >= -1.0 && rho <= 1.0)) {
        *consoleStream << "ERROR: correlateGroup - the coefficient " << rho
                       << " does not lie in [-1, 1].\n";
        return TCL_ERROR;
    }
    if (!rangeIsBounded("correlateGroup", firstRV, lastRV))
        return TCL_ERROR;
    // The command has no tag of its own, hence the nullopt in its place.
    warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "firstRV? lastRV? rho?",
                     CommandName::word);
    // j starts above i, so each pair is issued once and no variable is paired with itself: 1 to 3
    // gives (1, 2), (1, 3) and (2, 3). Counters wider than int let the loops end even when lastRV
    // is the largest int.
    for (long long i = firstRV; i <= lastRV; i++)
        for (long long j = i + 1; j <= lastRV; j++)
            issueCorrelate(interp, static_cast<int>(i), static_cast<int>(j), rho);
    return TCL_OK;
}

// Correlates the pairs of a range with coefficients worked out from a rule. "vectorProduct" takes
// factors from a file, and the homogeneous types use the distance between two tags. Either way the
// pairs are issued as correlate commands, as in correlateGroup.
int TclReliabilityModelBuilder_correlationStructure(ClientData, Tcl_Interp *interp, int argc,
                                                    const char **argv) {
    int firstRV = 0, lastRV = 0;
    double theta = 0.0;
    if (!readRange(interp, wordAt(argc, argv, 2), wordAt(argc, argv, 3), firstRV, lastRV))
        return TCL_ERROR;
    if (!readDouble(interp, wordAt(argc, argv, 4), theta)) {
        *consoleStream << "ERROR: invalid input: theta \n";
        return TCL_ERROR;
    }
    // The type is the first word after the command but is looked at last, so a bad range or theta
    // is reported ahead of an unknown type.
    const char *type = knownType("correlationStructure", wordAt(argc, argv, 1));

    if (isWord(type, "vectorProduct")) {
        std::vector<double> v;
        // The name is fixed and has no directory, so the file is looked for in the working
        // directory of the process.
        if (!readNumbers("correlationVector.txt", v)) {
            // Kept before printing, as the output could overwrite errno.
            const int error = errno;
            *consoleStream << "File correlationVector.txt could not be opened."
                           << systemReason(error) << "\n";
            return TCL_ERROR;
        }
        if (v.empty()) {
            *consoleStream << "ERROR: No entries in the correlationVector.txt file!"
                           << "\n";
            return TCL_ERROR;
        }
        // The tags 5 to 8 call for 4 numbers. Widening before the subtraction keeps a range
        // between distant ints from overflowing. A different count brings a warning only, and the
        // command carries on.
        if (static_cast<long long>(v.size()) != static_cast<long long>(lastRV) - firstRV + 1) {
            *consoleStream << "WARNING: The number of entries in the correlationVector.txt file "
                           << "\n"
                           << " is not equal to the number of random variables that are being "
                              "correlated."
                           << "\n";
        }
        if (!rangeIsBounded("correlationStructure", firstRV, lastRV))
            return TCL_ERROR;
        warnIgnoredWords(argc, argv, std::nullopt, 5, noMoreWords, "firstRV? lastRV? theta?");
        // Pairs beyond the numbers of the file get no coefficient.
        const long long count = static_cast<long long>(v.size());
        for (long long i = firstRV; i <= lastRV; i++) {
            for (long long j = i + 1; j <= lastRV; j++) {
                // The numbers of the file belong to positions in the range and not to tags: v[0]
                // goes with firstRV. In a range starting at 5 the pair (5, 7) gets theta * v[0] *
                // v[2].
                long long a = i - firstRV, b = j - firstRV;
                if (a >= count || b >= count)
                    continue;
                issueCorrelate(interp, static_cast<int>(i), static_cast<int>(j),
                               theta * v[a] * v[b]);
            }
        }
        return TCL_OK;
    }

    // The lambdas capture nothing, so they convert to this plain function pointer, and theta is
    // passed in on each call. For d = 2 and theta = 4, homogeneous1 gives exp(-0.5), about 0.61,
    // homogeneous2 exp(-0.25), about 0.78, and homogeneous4 gives 0.5.
    double (*coefficient)(double d, double theta) = nullptr;
    if (isWord(type, "homogeneous1"))
        coefficient = [](double d, double t) { return std::exp(-d / t); };
    else if (isWord(type, "homogeneous2"))
        coefficient = [](double d, double t) { return std::exp(-(d / t) * (d / t)); };
    else if (isWord(type, "homogeneous3"))
        coefficient = [](double d, double t) { return 1.0 / (d * d * t); };
    else if (isWord(type, "homogeneous4"))
        coefficient = [](double d, double t) { return 1.0 - d / t; };
    else {
        *consoleStream << "ERROR: Invalid type of correlation structure. "
                       << "\n";
        return TCL_ERROR;
    }
    if (!rangeIsBounded("correlationStructure", firstRV, lastRV))
        return TCL_ERROR;
    warnIgnoredWords(argc, argv, std::nullopt, 5, noMoreWords, "firstRV? lastRV? theta?");
    // The linear rule reaches 0 at d = theta and would turn negative beyond it, so pairs that far
    // apart are left without a coefficient. With theta = 3, distances 1 and 2 get 2/3 and 1/3, and
    // distance 3 is skipped.
    const bool onlyNear = isWord(type, "homogeneous4");
    for (long long i = firstRV; i <= lastRV; i++) {
        for (long long j = i + 1; j <= lastRV; j++) {
            // The distance is the difference of the tags, so the order in which variables are
            // numbered decides how strongly they are correlated.
            double d = static_cast<double>(j - i);
            if (onlyNear && !(d < theta))
                continue;
            // The value is passed on without a range test here; the correlate command applies its
            // own limits to each pair.
            issueCorrelate(interp, static_cast<int>(i), static_cast<int>(j), coefficient(d, theta));
        }
    }
    // The command succeeds once all pairs have been issued, whatever became of each one.
    return TCL_OK;
}
