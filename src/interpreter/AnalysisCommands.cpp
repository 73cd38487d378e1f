// The commands that choose the pieces of an analysis. The pieces themselves
// (systems of equations, numberers, constraint handlers, algorithms,
// convergence tests, integrators and the analyses) come with the analysis
// framework; until then every type word is refused as one the command does
// not know, and the command layer's pointers stay null.

#include "core/MessageStream.h"
#include "interpreter/CommandLayer.h"

int specifyAnalysis(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an analysis type (Static, Transient)\n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No Analysis type exists (Static Transient only) \n";
    return TCL_ERROR;
}

int specifySOE(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a model type \n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No SystemOfEqn type exists) \n";
    return TCL_ERROR;
}

int specifyNumberer(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a Nemberer type \n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No Numberer type exists (Plain, RCM only) \n";
    return TCL_ERROR;
}

int specifyConstraintHandler(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a Nemberer type \n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No ConstraintHandler type exists (Plain, Penalty,\n"
                   << " Lagrange, Transformation) only\n";
    return TCL_ERROR;
}

int specifyAlgorithm(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an Algorithm type \n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No EquiSolnAlgo type exists (Linear, Newton only) \n";
    return TCL_ERROR;
}

int specifyCTest(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a ConvergenceTest Type type \n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No ConvergenceTest type (NormUnbalance, NormDispIncr, EnergyIncr, \n"
                   << "RelativeNormUnbalance, RelativeNormDispIncr, RelativeEnergyIncr, )\n";
    return TCL_ERROR;
}

int specifyIntegrator(ClientData, Tcl_Interp *, int argc, const char **) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an Integrator type \n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING No Integrator type exists \n";
    return TCL_ERROR;
}
