// rvReduction: keeps only the listed random variables, renumbered 1, 2, ...
// in the order of the list, with the correlation coefficients between kept
// variables and the positioners of kept variables renumbered alike. Either
// the command fails before the model is touched, or it completes: a list
// that would leave the variables with a gap in their numbers (a number
// that is not a variable of the model, or one given twice), or a model
// that is not numbered 1 to n to begin with, is refused first.

#include <cerrno>
#include <climits>
#include <cmath>
#include <fstream>
#include <vector>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/RandomVariable.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"

using namespace reliabilityCommands;

namespace {

int message(const char *text) {
    *consoleStream << text << "\n";
    return TCL_ERROR;
}

const char *const invalidInput = "ERROR: Invalid input to r.v. reduction command.";

// The 1-based position of number in keep, the first or the last one; 0
// when it is not there.
int positionIn(const std::vector<int> &keep, int number, bool last) {
    int found = 0;
    for (size_t i = 0; i < keep.size(); i++) {
        if (keep[i] == number) {
            found = static_cast<int>(i) + 1;
            if (!last)
                return found;
        }
    }
    return found;
}

// Reads the list of variables to keep; false after the message.
bool readKeepList(Tcl_Interp *interp, int argc, const char **argv, std::vector<int> &keep) {
    const char *kind = wordAt(argc, argv, 1);
    if (isWord(kind, "-list")) {
        for (int i = 2; i < argc; i++) {
            int number = 0;
            if (!readInt(interp, argv[i], number)) {
                message(invalidInput);
                return false;
            }
            keep.push_back(number);
        }
        return true;
    }
    if (isWord(kind, "-file")) {
        const char *fileName = wordAt(argc, argv, 2);
        int count = 0;
        if (!readInt(interp, wordAt(argc, argv, 3), count) || count < 0) {
            message(invalidInput);
            return false;
        }
        errno = 0;
        std::ifstream file(fileName != nullptr ? fileName : "");
        if (fileName == nullptr || !file.is_open()) {
            const int error = errno;
            *consoleStream << "File " << (fileName != nullptr ? fileName : "")
                           << " could not be opened." << systemReason(error) << "\n";
            return false;
        }
        for (int i = 0; i < count; i++) {
            double number = 0.0;
            // A list shorter than its count, or a number that is no
            // variable number, is no list of variables.
            if (!(file >> number) || !(std::fabs(number) <= INT_MAX) ||
                number != static_cast<int>(number)) {
                message(invalidInput);
                return false;
            }
            keep.push_back(static_cast<int>(number));
        }
        warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "fileName? count?");
        return true;
    }
    message("ERROR: Invalid argument to r.v. reduction. ");
    return false;
}

} // namespace

int TclReliabilityModelBuilder_rvReduction(ClientData, Tcl_Interp *interp, int argc,
                                           const char **argv) {
    if (theReliabilityLayer.theProbabilityTransformation) {
        *consoleStream << "ERROR: R.v. reduction cannot be performed after the "
                       << "\n"
                       << " probability transformation has been created."
                       << "\n";
        return TCL_ERROR;
    }
    std::vector<int> keep;
    if (!readKeepList(interp, argc, argv, keep))
        return TCL_ERROR;

    ReliabilityModel *model = theReliabilityLayer.theReliabilityModel;
    const int numberOfVariables = model->getNumberOfRandomVariables();
    const int numberOfCorrelations = model->getNumberOfCorrelationCoefficients();
    const int numberOfPositioners = model->getNumberOfRandomVariablePositioners();

    // Renumbering from 1 to n needs items numbered 1 to n.
    for (int tag = 1; tag <= numberOfVariables; tag++)
        if (model->getRandomVariable(tag) == nullptr)
            return message("ERROR: Non-consequtive random variable list.");
    for (int tag = 1; tag <= numberOfPositioners; tag++)
        if (model->getRandomVariablePositioner(tag) == nullptr)
            return message("ERROR: Non-consequtive random variable positioner list.");
    for (int tag = 1; tag <= numberOfCorrelations; tag++)
        if (model->getCorrelationCoefficient(tag) == nullptr)
            return message("ERROR: Non-consequtive correlation coefficient list.");
    for (size_t i = 0; i < keep.size(); i++) {
        if (keep[i] < 1 || keep[i] > numberOfVariables ||
            positionIn(keep, keep[i], false) != static_cast<int>(i) + 1)
            return message(invalidInput);
    }

    // Random variables: the kept ones take their position in the list.
    std::vector<RandomVariable *> kept(keep.size(), nullptr);
    for (int tag = 1; tag <= numberOfVariables; tag++) {
        RandomVariable *rv = model->getRandomVariable(tag);
        model->removeRandomVariable(tag);
        const int position = positionIn(keep, tag, false);
        if (position == 0) {
            delete rv;
            continue;
        }
        rv->setNewTag(position);
        kept[static_cast<size_t>(position - 1)] = rv;
    }
    for (RandomVariable *rv : kept)
        model->addRandomVariable(rv);

    // Correlation coefficients between kept variables, numbered anew in
    // the order of the old ones.
    std::vector<CorrelationCoefficient *> newCoefficients;
    for (int tag = 1; tag <= numberOfCorrelations; tag++) {
        CorrelationCoefficient *coefficient = model->getCorrelationCoefficient(tag);
        model->removeCorrelationCoefficient(tag);
        const int first = positionIn(keep, coefficient->getRv1(), true);
        const int second = positionIn(keep, coefficient->getRv2(), true);
        if (first != 0 && second != 0)
            newCoefficients.push_back(
                new CorrelationCoefficient(static_cast<int>(newCoefficients.size()) + 1, first,
                                           second, coefficient->getCorrelation()));
        delete coefficient;
    }
    for (CorrelationCoefficient *coefficient : newCoefficients)
        model->addCorrelationCoefficient(coefficient);

    // Positioners of kept variables.
    std::vector<RandomVariablePositioner *> keptPositioners;
    for (int tag = 1; tag <= numberOfPositioners; tag++) {
        RandomVariablePositioner *positioner = model->getRandomVariablePositioner(tag);
        model->removeRandomVariablePositioner(tag);
        const int position = positionIn(keep, positioner->getRvNumber(), false);
        if (position == 0) {
            delete positioner;
            continue;
        }
        positioner->setNewTag(static_cast<int>(keptPositioners.size()) + 1);
        positioner->setRvNumber(position);
        keptPositioners.push_back(positioner);
    }
    for (RandomVariablePositioner *positioner : keptPositioners)
        model->addRandomVariablePositioner(positioner);
    return TCL_OK;
}
