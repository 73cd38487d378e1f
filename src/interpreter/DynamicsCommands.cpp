/*
 * Turns the words of Tcl commands into transient integrators and runs eigenvalue analyses on
 * theDomain. The integrator functions share one path: check the word count, read the scheme's own
 * parameters, then build the short form, or read four Rayleigh factors and build the long one.
 * They store nothing themselves; the caller receives the new object, or null once a message has
 * been written. The eigen command is self-contained: it reads its options, assembles a temporary
 * analysis, formats the eigenvalues into the interpreter result and tears the analysis down,
 * leaving only a failure flag in theCommandLayer.
 */
#include "interpreter/DynamicsCommands.h"

#include <cstring>
#include <string>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EigenAnalysis.h"
#include "analysis/EigenIntegrator.h"
#include "analysis/FrequencyAlgo.h"
#include "analysis/HHT.h"
#include "analysis/HHT1.h"
#include "analysis/Newmark.h"
#include "analysis/Newmark1.h"
#include "analysis/RCM.h"
#include "analysis/StandardEigenAlgo.h"
#include "analysis/TransformationConstraintHandler.h"
#include "analysis/WilsonTheta.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/BandArpackSolver.h"
#include "eigen/SymArpackSOE.h"
#include "eigen/SymArpackSolver.h"
#include "eigen/SymBandEigenSOE.h"
#include "eigen/SymBandEigenSolver.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/commands.h"

namespace {

// Reads the words from argv[first] on into values, in order; at the first
// one that is no number writes its message and answers false.
bool readDoubles(Tcl_Interp *interp, const char **argv, int first, double *const *values,
                 const char *const *messages, int count) {
    // The word count is not checked here: argv must hold at least first + count words, which the
    // callers ensure by testing argc beforehand.
    for (int i = 0; i < count; i++) {
        // values and messages run in parallel, so entry i of both must describe the word
        // argv[first + i]. Values read before a bad word have already been stored, so a caller
        // must discard them all on false.
        if (Tcl_GetDouble(interp, argv[first + i], values[i]) != TCL_OK) {
            *consoleStream << messages[i];
            return false;
        }
    }
    return true;
}

// The four Rayleigh factors of the long forms, from argv[first] on.
struct Rayleigh {
    // The short forms never create one of these; they use constructors that take no factors. In
    // the long forms a successful read overwrites all four zeros.
    double alphaM = 0.0, betaK = 0.0, betaKi = 0.0, betaKc = 0.0;
};

// Needs four words from argv[first] on. The messages must stand in the order alphaM, betaK,
// betaKi, betaKc, because a failure is reported by position alone.
bool readRayleigh(Tcl_Interp *interp, const char **argv, int first, Rayleigh &r,
                  const char *const messages[4]) {
    // This order fixes the meaning of the command's words. The third slot is the one some usage
    // texts call betaK0, and the fourth is the last committed stiffness factor,
    // betaKlastCommitted.
    double *values[4] = {&r.alphaM, &r.betaK, &r.betaKi, &r.betaKc};
    return readDoubles(interp, argv, first, values, messages, 4);
}

} // namespace

// argv[0] and argv[1] are the command and the type, so parameters begin at argv[2]. With 4 words
// only gamma and beta are given; with 8, argv[4] to argv[7] are the Rayleigh factors.
TransientIntegrator *newmarkIntegrator(Tcl_Interp *interp, int argc, const char **argv) {
    // The factors come all together or not at all: 6 words, say gamma, beta and two factors, are
    // refused rather than filled up with zeros.
    if (argc != 4 && argc != 8) {
        *consoleStream << "WARNING integrator Newmark gamma beta <alphaM betaK betaK0 betaKc>\n";
        return nullptr;
    }
    double gamma = 0.0, beta = 0.0;
    double *values[2] = {&gamma, &beta};
    const char *const messages[2] = {"WARNING integrator Newmark gamma beta - undefined gamma\n",
                                     "WARNING integrator Newmark gamma beta - undefined beta\n"};
    // Both conversions finish before anything is allocated, so an early return has nothing to
    // free.
    if (!readDoubles(interp, argv, 2, values, messages, 2))
        return nullptr;
    if (argc == 4)
        return new Newmark(gamma, beta, true);
    Rayleigh r;
    const char *const factorMessages[4] = {
        "WARNING integrator Newmark gamma beta alphaM betaK betaKi betaKc - alphaM\n",
        "WARNING integrator Newmark gamma beta alphaM betaK betaKi betaKc - betaK\n",
        "WARNING integrator Newmark gamma beta alphaM betaK betaKi betaKc - betaKi\n",
        "WARNING integrator Newmark gamma beta alphaM betaK betaKi betaKc - betaKc\n"};
    if (!readRayleigh(interp, argv, 4, r, factorMessages))
        return nullptr;
    return new Newmark(gamma, beta, r.alphaM, r.betaK, r.betaKi, r.betaKc, true);
}

// Takes the same word layout as newmarkIntegrator, gamma before beta and then the optional four
// factors, but builds a Newmark1.
TransientIntegrator *newmark1Integrator(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 4 && argc != 8) {
        *consoleStream << "WARNING integrator Newmark1 gamma beta <alphaM> <betaKcurrent> "
                          "<betaKi> <betaKlastCommitted>\n";
        return nullptr;
    }
    double gamma = 0.0, beta = 0.0;
    double *values[2] = {&gamma, &beta};
    const char *const messages[2] = {"WARNING integrator Newmark1 gamma beta - undefined gamma\n",
                                     "WARNING integrator Newmark1 gamma beta - undefined beta\n"};
    if (!readDoubles(interp, argv, 2, values, messages, 2))
        return nullptr;
    if (argc == 4)
        return new Newmark1(gamma, beta, true);
    Rayleigh r;
    const char *const factorMessages[4] = {
        "WARNING integrator Newmark1 gamma beta alphaM betaK betaKi betaKc - alphaM\n",
        "WARNING integrator Newmark1 gamma beta alphaM betaK betaKi betaKc - betaK\n",
        "WARNING integrator Newmark1 gamma beta alphaM betaK betaKi betaKc - betaKi\n",
        "WARNING integrator Newmark1 gamma beta alphaM betaK betaKi betaKc - betaKc\n"};
    if (!readRayleigh(interp, argv, 4, r, factorMessages))
        return nullptr;
    return new Newmark1(gamma, beta, r.alphaM, r.betaK, r.betaKi, r.betaKc);
}

// One parameter instead of two moves everything down by a word: 3 words carry alpha alone, and
// with 7 the factors sit in argv[3] to argv[6].
TransientIntegrator *hhtIntegrator(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 3 && argc != 7) {
        *consoleStream << "WARNING integrator HHT alpha <alphaM betaK betaK0 betaKc>\n";
        return nullptr;
    }
    double alpha = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &alpha) != TCL_OK) {
        *consoleStream << "WARNING integrator HHT alpha - undefined alpha\n";
        return nullptr;
    }
    if (argc == 3)
        return new HHT(alpha);
    Rayleigh r;
    // A betaKc that cannot be read has the betaKi message.
    const char *const factorMessages[4] = {
        "WARNING integrator HHT alpha alphaM betaK betaKi betaKc - alphaM\n",
        "WARNING integrator HHT alpha alphaM betaK betaKi betaKc - betaK\n",
        "WARNING integrator HHT alpha alphaM betaK betaKi betaKc - betaKi\n",
        "WARNING integrator HHT alpha alphaM betaK betaKi betaKc - betaKi\n"};
    if (!readRayleigh(interp, argv, 3, r, factorMessages))
        return nullptr;
    return new HHT(alpha, r.alphaM, r.betaK, r.betaKi, r.betaKc);
}

// Builds the same class as hhtIntegrator, through the constructors that take beta and gamma
// explicitly instead of alpha alone. 5 words are the short form, 9 the long one.
TransientIntegrator *generalizedHHTIntegrator(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 5 && argc != 9) {
        *consoleStream << "WARNING integrator HHT alpha beta gamma <alphaM betaKcurrent betaKi "
                          "betaKlastCommitted>\n";
        return nullptr;
    }
    double alpha = 0.0, beta = 0.0, gamma = 0.0;
    // Here beta comes before gamma, the reverse of the Newmark commands. The words 0.9 0.3 0.6
    // therefore give alpha 0.9, beta 0.3 and gamma 0.6.
    double *values[3] = {&alpha, &beta, &gamma};
    const char *const messages[3] = {"WARNING integrator HHT alpha beta gamma - undefined alpha\n",
                                     "WARNING integrator HHT alpha beta gamma - undefined beta\n",
                                     "WARNING integrator HHT alpha beta gamma - undefined gamma\n"};
    if (!readDoubles(interp, argv, 2, values, messages, 3))
        return nullptr;
    if (argc == 5)
        return new HHT(alpha, beta, gamma);
    Rayleigh r;
    const char *const factorMessages[4] = {
        "WARNING integrator HHT alpha beta gamma alphaM betaK betaKi betaKc - alphaM\n",
        "WARNING integrator HHT alpha beta gamma alphaM betaK betaKi betaKc - betaK\n",
        "WARNING integrator HHT alpha beta gamma alphaM betaK betaKi betaKc - betaKi\n",
        "WARNING integrator HHT alpha beta gamma alphaM betaK betaKi betaKc - betaKc\n"};
    // Three parameters occupy argv[2] to argv[4], so the factors start at 5 and end at argv[8],
    // the last of the 9 words.
    if (!readRayleigh(interp, argv, 5, r, factorMessages))
        return nullptr;
    return new HHT(alpha, beta, gamma, r.alphaM, r.betaK, r.betaKi, r.betaKc);
}

// Laid out like hhtIntegrator, with alpha in argv[2] and the factors from argv[3], but the result
// is an HHT1.
TransientIntegrator *hht1Integrator(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 3 && argc != 7) {
        *consoleStream << "WARNING integrator HHT1 alpha <alphaM> <betaKcurrent> <betaKi> "
                          "<betaKlastCommitted>\n";
        return nullptr;
    }
    double alpha = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &alpha) != TCL_OK) {
        *consoleStream << "WARNING integrator HHT alpha - undefined alpha\n";
        return nullptr;
    }
    if (argc == 3)
        return new HHT1(alpha);
    Rayleigh r;
    const char *const factorMessages[4] = {
        "WARNING integrator HHT1 alpha alphaM betaK betaKi betaKc - alphaM\n",
        "WARNING integrator HHT1 alpha alphaM betaK betaKi betaKc - betaK\n",
        "WARNING integrator HHT1 alpha alphaM betaK betaKi betaKc - betaKi\n",
        "WARNING integrator HHT1 alpha alphaM betaK betaKi betaKc - betaKc\n"};
    if (!readRayleigh(interp, argv, 3, r, factorMessages))
        return nullptr;
    return new HHT1(alpha, r.alphaM, r.betaK, r.betaKi, r.betaKc);
}

// theta takes the single parameter place at argv[2]; its value is passed on without a range check.
TransientIntegrator *wilsonThetaIntegrator(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc != 3 && argc != 7) {
        *consoleStream << "WARNING integrator WilsonTheta theta <alphaM> <betaK> <betaK0> "
                          "<betaKc>\n";
        return nullptr;
    }
    double theta = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &theta) != TCL_OK) {
        *consoleStream << "WARNING integrator WilsonTheta theta - undefined theta\n";
        return nullptr;
    }
    if (argc == 3)
        return new WilsonTheta(theta);
    Rayleigh r;
    const char *const factorMessages[4] = {
        "WARNING integrator WilsonTheta gamma beta alphaM betaK betaK0 betaKc- alphaM\n",
        "WARNING integrator WilsonTheta gamma beta alphaM betaK betaK0 betaKc - betaK\n",
        "WARNING integrator WilsonTheta gamma beta alphaM betaK betaK0 betaKc - betaKi\n",
        "WARNING integrator WilsonTheta gamma beta alphaM betaK betaK0 betaKc - betaKc\n"};
    if (!readRayleigh(interp, argv, 3, r, factorMessages))
        return nullptr;
    return new WilsonTheta(theta, r.alphaM, r.betaK, r.betaKi, r.betaKc);
}

namespace {

// The eigen routes and the problem's kind, by their words.
enum class Choice { genBandArpack, symmSparseArpack, symmBandLapack };
// Generalized and Standard choose the kind of problem, the other three choose the solver. The two
// settings are independent while the words are read and are only combined afterwards.
enum class EigenOption { Generalized, Standard, SymmBandLapack, SymmSparseArpack, GenBandArpack };
const WordRow<EigenOption> eigenOptions[] = {
    {"frequency", EigenOption::Generalized},
    {"generalized", EigenOption::Generalized},
    {"standard", EigenOption::Standard},
    {"symmBandLapack", EigenOption::SymmBandLapack},
    {"symmSparseArpack", EigenOption::SymmSparseArpack},
    {"genBandArpack", EigenOption::GenBandArpack},
};

} // namespace

// Hands out the same table that runEigenCommand searches, so a listing of the options cannot drift
// from what the command accepts.
WordList eigenOptionWords() {
    return wordsOf(eigenOptions);
}

// The last word is the number of modes and each word between it and the command name is an option.
// In "eigen -standard 3" argc is 3, so the loop visits only argv[1] and numModes is read from
// argv[2].
int runEigenCommand(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING want - eigen <type> numModes?\n";
        return TCL_ERROR;
    }
    // With no options at all, as in "eigen 5", these defaults stand: the generalized problem with
    // the band ARPACK solver. A later option overrides an earlier one of the same kind.
    bool generalized = true;
    Choice choice = Choice::genBandArpack;
    // The ARPACK words, which the standard problem passes over.
    std::vector<int> arpackWords;
    for (int i = 1; i < argc - 1; i++) {
        // Every option has a plain and a "-" form.
        const char *word = argv[i][0] == '-' ? argv[i] + 1 : argv[i];
        // The lookup uses the word without its dash, while the message below shows it as it was
        // typed.
        const WordRow<EigenOption> *option = findWord(eigenOptions, word);
        if (option == nullptr) {
            *consoleStream << "eigen - unknown option specified " << argv[i] << "\n";
            return TCL_ERROR;
        }
        // There is no default case: a new EigenOption needs its own case here, or its word would
        // be accepted and have no effect.
        switch (option->handler) {
        case EigenOption::Generalized:
            generalized = true;
            break;
        case EigenOption::Standard:
            generalized = false;
            break;
        case EigenOption::SymmBandLapack:
            choice = Choice::symmBandLapack;
            break;
        case EigenOption::SymmSparseArpack:
            choice = Choice::symmSparseArpack;
            // The index is kept, not the word, because whether it is ignored depends on a
            // -standard that may still follow.
            arpackWords.push_back(i);
            break;
        case EigenOption::GenBandArpack:
            choice = Choice::genBandArpack;
            arpackWords.push_back(i);
            break;
        }
    }
    int numModes = 0;
    // No model has fewer than one mode to give.
    if (getIntWord(interp, argv[argc - 1], &numModes) != TCL_OK || numModes < 1) {
        *consoleStream << "WARNING eigen numModes?  - illegal numModes\n";
        return TCL_ERROR;
    }

    // This can only be decided after all the options are read. symmBandLapack is not among the
    // reported words, since it names the solver the standard problem uses anyway.
    if (!generalized)
        warnIgnoredWords(argv, std::nullopt, arpackWords,
                         "the standard problem is solved by the symmetric band LAPACK solver "
                         "alone",
                         "<-standard|-generalized> <-genBandArpack|-symmSparseArpack|"
                         "-symmBandLapack> numModes?",
                         CommandName::word);

    // The pieces are locals and are not put into theCommandLayer, so an eigen run does not replace
    // the pieces set up for a static or transient analysis.
    AnalysisModel *model = new AnalysisModel();
    EigenSolnAlgo *algorithm = nullptr;
    EigenSOE *system = nullptr;
    // The eigen system does not own its solver: it is deleted here, after
    // the analysis.
    EigenSystemSolver *solver = nullptr;
    if (generalized) {
        algorithm = new FrequencyAlgo();
        // This is a warning, not a failure: choice stays symmBandLapack, so the test below takes
        // its else branch and the problem is solved with band ARPACK.
        if (choice == Choice::symmBandLapack)
            *consoleStream << "WARNING - cannot yet use SymBandLapackEigenSolver in generalized "
                              "eigen value problem\n";
        if (choice == Choice::symmSparseArpack) {
            // The system's constructor takes the concrete solver type, hence the typed local;
            // solver keeps the same object for the deletion at the end. The ARPACK solvers are
            // given numModes when built.
            SymArpackSolver *sparseSolver = new SymArpackSolver(numModes);
            solver = sparseSolver;
            system = new SymArpackSOE(*sparseSolver, *model, 0.0);
        } else {
            BandArpackSolver *bandSolver = new BandArpackSolver(numModes);
            solver = bandSolver;
            system = new BandArpackSOE(*bandSolver, *model, 0.0);
        }
    } else {
        // choice is not consulted on this branch, whatever solver word was given.
        algorithm = new StandardEigenAlgo();
        SymBandEigenSolver *bandSolver = new SymBandEigenSolver();
        solver = bandSolver;
        system = new SymBandEigenSOE(*bandSolver, *model);
    }
    EigenIntegrator *integrator = new EigenIntegrator();
    DOF_Numberer *numberer = new DOF_Numberer(*new RCM(true));
    ConstraintHandler *handler = new TransformationConstraintHandler();
    EigenAnalysis *analysis =
        new EigenAnalysis(theDomain, *handler, *numberer, *model, *algorithm, *system, *integrator);

    std::string result;
    // Zero is the one outcome that fills the result, and a negative one fails the command.
    int outcome = analysis->analyze(numModes);
    if (outcome == 0) {
        const Vector &values = theDomain.getEigenvalues();
        // Bounded by both counts, so fewer stored eigenvalues than requested give a shorter list
        // instead of a read past the end. Each number is followed by two spaces, the last one too:
        // 12.5 becomes "1.250000e+01  ".
        for (int i = 0; i < numModes && i < values.Size(); i++)
            result += formatNumber("%.6e  ", values(i));
    }
    // The solver must outlive the analysis, whose system was built on a reference to it. The
    // values are already copied into result as text, so nothing below needs either object.
    delete analysis;
    delete solver;
    // Written after every run, so a later success clears an earlier failure. The returns for
    // unreadable words come before this point and leave the flag as the previous run set it.
    theCommandLayer.eigenAnalysisFailed = outcome < 0;
    // Set on failure as well, where result is still empty, so that eigenvalues are not reported
    // along with the error.
    setResult(interp, result);
    // An empty answer would read as a model without modes: a failed
    // analysis fails the command.
    if (outcome < 0) {
        *consoleStream << "WARNING eigen - the eigen analysis failed, returned: " << outcome
                       << "\n";
        return TCL_ERROR;
    }
    return TCL_OK;
}
