// The words of the response-sensitivity layer: `sensitivityAlgorithm`,
// `sensitivityIntegrator`, `computeGradients` and the Newmark integrator
// that carries sensitivities. The command layer owns the pieces they make:
// the algorithm until an analysis holds it, the static sensitivity
// integrator always, the Newmark one as a transient integrator.

#include <cstring>

#include "analysis/AnalysisModel.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/StaticAnalysis.h"
#include "core/MessageStream.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/reliability/TclReliabilityBuilder.h"
#include "reliability/NewmarkSensitivityIntegrator.h"
#include "reliability/SensitivityAlgorithm.h"
#include "reliability/StaticSensitivityIntegrator.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

bool isNewmarkSensitivityIntegrator(SensitivityIntegrator *integrator) {
    CommandLayerState &layer = theCommandLayer;
    return integrator != nullptr && layer.newmarkSensitivityIntegrator != nullptr &&
           integrator == static_cast<SensitivityIntegrator *>(layer.newmarkSensitivityIntegrator);
}

// The static sensitivity integrator belongs to the command layer alone; the
// Newmark one is a transient integrator and goes with the analysis pieces.
void replaceSensitivityIntegrator(SensitivityIntegrator *next) {
    CommandLayerState &layer = theCommandLayer;
    if (layer.sensitivityIntegrator != next &&
        !isNewmarkSensitivityIntegrator(layer.sensitivityIntegrator))
        delete layer.sensitivityIntegrator;
    layer.sensitivityIntegrator = next;
}

void newmarkSensitivityInputError() {
    *consoleStream << "WARNING: Error in input to Newmark sensitivity integrator"
                   << "\n";
}

// When the sensitivity algorithm computes, and which integrator it uses.
enum class SensitivityWhen { AtEachStep, ByCommand };
const WordRow<SensitivityWhen> sensitivityWhens[] = {
    {"-computeAtEachStep", SensitivityWhen::AtEachStep},
    {"-computeByCommand", SensitivityWhen::ByCommand},
};

enum class SensitivityIntegratorKind { Static, DefinedAbove };
const WordRow<SensitivityIntegratorKind> sensitivityIntegratorKinds[] = {
    {"-static", SensitivityIntegratorKind::Static},
    {"-definedAbove", SensitivityIntegratorKind::DefinedAbove},
};

} // namespace

WordList sensitivityAlgorithmTypeWords() {
    return wordsOf(sensitivityWhens);
}
WordList sensitivityIntegratorTypeWords() {
    return wordsOf(sensitivityIntegratorKinds);
}

TransientIntegrator *buildNewmarkSensitivityIntegrator(Tcl_Interp *interp, int argc,
                                                       const char **argv) {
    if (argc != 4 && argc != 6 && argc != 8 && argc != 10) {
        Tcl_SetResult(interp,
                      const_cast<char *>("WARNING integrator Newmark gamma beta <alphaM?  "
                                         "betaKcurrent?  betaKi? betaKlastCommitted?> "
                                         "<-assemble tag?> "),
                      TCL_STATIC);
        return nullptr;
    }
    double gamma = 0.0, beta = 0.0;
    if (Tcl_GetDouble(interp, argv[2], &gamma) != TCL_OK ||
        Tcl_GetDouble(interp, argv[3], &beta) != TCL_OK) {
        newmarkSensitivityInputError();
        return nullptr;
    }
    bool rayleigh = argc >= 8;
    double factors[4] = {0.0, 0.0, 0.0, 0.0};
    if (rayleigh) {
        for (int i = 0; i < 4; i++) {
            if (Tcl_GetDouble(interp, argv[4 + i], &factors[i]) != TCL_OK) {
                newmarkSensitivityInputError();
                return nullptr;
            }
        }
    }
    int assemblyFlag = 0;
    if (argc == 6 || argc == 10) {
        int at = argc - 2;
        // Another word where -assemble belongs is reported; the flag after it
        // is read all the same.
        if (!isWord(argv[at], "-assemble"))
            newmarkSensitivityInputError();
        if (Tcl_GetInt(interp, argv[at + 1], &assemblyFlag) != TCL_OK) {
            newmarkSensitivityInputError();
            return nullptr;
        }
    }
    NewmarkSensitivityIntegrator *integrator =
        rayleigh ? new NewmarkSensitivityIntegrator(assemblyFlag, gamma, beta, factors[0],
                                                    factors[1], factors[2], factors[3])
                 : new NewmarkSensitivityIntegrator(assemblyFlag, gamma, beta);
    theCommandLayer.newmarkSensitivityIntegrator = integrator;
    return integrator;
}

void dropSensitivityAlgorithm() {
    CommandLayerState &layer = theCommandLayer;
    SensitivityAlgorithmInterface *old = layer.sensitivityAlgorithm;
    if (old == nullptr)
        return;
    bool held = false;
    if (layer.staticAnalysis != nullptr && layer.staticAnalysis->getSensitivityAlgorithm() == old) {
        layer.staticAnalysis->setSensitivityAlgorithm(nullptr);
        held = true;
    }
    if (layer.transientAnalysis != nullptr &&
        layer.transientAnalysis->getSensitivityAlgorithm() == old) {
        layer.transientAnalysis->setSensitivityAlgorithm(nullptr);
        held = true;
    }
    if (!held)
        delete old;
    layer.sensitivityAlgorithm = nullptr;
}

void releaseSensitivityPieces() {
    CommandLayerState &layer = theCommandLayer;
    SensitivityAlgorithmInterface *algorithm = layer.sensitivityAlgorithm;
    if (algorithm != nullptr) {
        bool held = (layer.staticAnalysis != nullptr &&
                     layer.staticAnalysis->getSensitivityAlgorithm() == algorithm) ||
                    (layer.transientAnalysis != nullptr &&
                     layer.transientAnalysis->getSensitivityAlgorithm() == algorithm);
        if (!held)
            delete algorithm;
        layer.sensitivityAlgorithm = nullptr;
    }
    replaceSensitivityIntegrator(nullptr);
    // A transient analysis deletes the Newmark one as its integrator; the
    // command layer must not reach it afterwards.
    layer.newmarkSensitivityIntegrator = nullptr;
}

int computeGradients(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    SensitivityAlgorithmInterface *algorithm = theCommandLayer.sensitivityAlgorithm;
    // An algorithm that computes at every step has done so already.
    if (algorithm == nullptr || algorithm->computesAtEachStep())
        return TCL_OK;
    // The analysis's view of the model must be the model's: an element
    // removed since the last step would otherwise be reached through it.
    CommandLayerState &layer = theCommandLayer;
    int rebuilt = 0;
    if (layer.staticAnalysis != nullptr)
        rebuilt = layer.staticAnalysis->checkDomainChange();
    else if (layer.transientAnalysis != nullptr)
        rebuilt = layer.transientAnalysis->checkDomainChange();
    if (rebuilt < 0) {
        *consoleStream << "WARNING computeGradients - the analysis could not take up the "
                       << "changed model\n";
        return TCL_ERROR;
    }
    // A gradient that could not be computed must not read as computed: the
    // algorithm has said why.
    if (algorithm->computeGradients() < 0)
        return TCL_ERROR;
    return TCL_OK;
}

int sensitivityAlgorithm(ClientData, Tcl_Interp *, int argc, const char **argv) {
    CommandLayerState &layer = theCommandLayer;
    if (argc < 2) {
        *consoleStream << "ERROR: Wrong number of parameters to sensitivity algorithm."
                       << "\n";
        return TCL_ERROR;
    }
    if (layer.reliabilityBuilder == nullptr) {
        *consoleStream << "The command 'reliability' needs to be issued before "
                       << "\n"
                       << " the sensitivity algorithm can be created."
                       << "\n";
        return TCL_ERROR;
    }
    if (layer.sensitivityIntegrator == nullptr) {
        *consoleStream << "The sensitivity integrator needs to be instantiated before "
                       << "\n"
                       << " the sensitivity algorithm can be created."
                       << "\n";
        return TCL_ERROR;
    }
    bool parameters = false;
    if (argc == 3) {
        if (isWord(argv[2], "-parameters")) {
            parameters = true;
        } else if (!isWord(argv[2], "-randomVariables")) {
            *consoleStream << "ERROR: Invalid argument in sensitivity algorithm command."
                           << "\n";
            return TCL_ERROR;
        }
    }
    int analysisTypeTag = 0;
    const WordRow<SensitivityWhen> *when = findWord(sensitivityWhens, argv[1]);
    if (when != nullptr && when->handler == SensitivityWhen::AtEachStep) {
        analysisTypeTag = parameters ? 2 : 1;
    } else if (when != nullptr && when->handler == SensitivityWhen::ByCommand) {
        analysisTypeTag = parameters ? 4 : 3;
    } else {
        *consoleStream << "WARNING: Invalid type of sensitivity algorithm."
                       << "\n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, argc == 3 ? 3 : 2,
                     "the kind is read only when it is the one word after the type",
                     "<-randomVariables|-parameters>");
    dropSensitivityAlgorithm();
    // It reads the command layer's algorithm and sensitivity integrator at
    // every call, so a piece replaced since is never reached deleted.
    layer.sensitivityAlgorithm =
        new SensitivityAlgorithm(layer.reliabilityBuilder->getReliabilityModel(), &layer.algorithm,
                                 &layer.sensitivityIntegrator, analysisTypeTag);
    // An analysis built before this command computes the derivatives after
    // each step as one built after it does; otherwise the nodes would keep
    // no derivative and be read as zero. The variable-step analysis takes
    // none either way.
    if (layer.sensitivityAlgorithm->computesAtEachStep()) {
        if (layer.staticAnalysis != nullptr)
            layer.staticAnalysis->setSensitivityAlgorithm(layer.sensitivityAlgorithm);
        else if (layer.transientAnalysis != nullptr && layer.variableStepAnalysis == nullptr)
            layer.transientAnalysis->setSensitivityAlgorithm(layer.sensitivityAlgorithm);
    }
    return TCL_OK;
}

int sensitivityIntegrator(ClientData, Tcl_Interp *, int argc, const char **argv) {
    CommandLayerState &layer = theCommandLayer;
    const WordRow<SensitivityIntegratorKind> *kind =
        argc >= 2 ? findWord(sensitivityIntegratorKinds, argv[1]) : nullptr;
    if (kind != nullptr)
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    if (kind != nullptr && kind->handler == SensitivityIntegratorKind::Static) {
        if (layer.analysisModel == nullptr)
            layer.analysisModel = new AnalysisModel();
        replaceSensitivityIntegrator(
            new StaticSensitivityIntegrator(layer.analysisModel, layer.linearSystem));
        return TCL_OK;
    }
    if (kind != nullptr && kind->handler == SensitivityIntegratorKind::DefinedAbove) {
        if (layer.newmarkSensitivityIntegrator == nullptr) {
            *consoleStream << "ERROR: No sensitivity integrator has been specified. "
                           << "\n";
            return TCL_ERROR;
        }
        replaceSensitivityIntegrator(layer.newmarkSensitivityIntegrator);
        return TCL_OK;
    }
    *consoleStream << "WARNING: Invalid type of sensitivity integrator."
                   << "\n";
    return TCL_ERROR;
}
