#ifndef TARVELIN_RELIABILITY_TARVELINGFUNEVALUATOR_H
#define TARVELIN_RELIABILITY_TARVELINGFUNEVALUATOR_H

// The evaluator of limit-state functions on finite-element responses: the
// model is reset, the positioners write x into it, and it is analysed,
// either by `analyze` with a fixed number of steps or by sourcing a file.
// The expression then reads node displacements ({u_node_dof}), velocities
// ({ud_node_dof}) and the last line of recorder files ({rec_...}).
//
// Displacements and velocities are read from the Domain itself, at full
// precision, so that a missing node or dof is refused instead of read as 0.
// The recorders the expressions name are issued once, when the evaluator is
// made: issuing them again after every evaluation would pile up recorders
// writing the same file.

#include <set>
#include <string>

#include "reliability/GFunEvaluator.h"

class Domain;

class TarvelinGFunEvaluator : public GFunEvaluator {
public:
    // Analyses by sourcing the file.
    TarvelinGFunEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel,
                          Domain *passedDomain, const char *passedFileName);
    // Analyses with `analyze nsteps [dt]`; dt 0.0 for a static analysis.
    TarvelinGFunEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel,
                          Domain *passedDomain, int nsteps, double dt);

    int runAnalysis(const Vector &x) override;
    int setResponseVariables(const char *expression) override;
    int set_nsteps(int nsteps) override;
    double getDt() override;

    // The recorder quantity a rec_ name stands for: the file it is read from
    // (without ".out"), its column, and the recorder command that writes it.
    // False for a name whose form is not one of the recorder forms.
    struct RecorderQuantity {
        std::string fileBase;
        int column = 0;
        std::string command;
    };
    static bool readRecorderToken(const std::string &token, RecorderQuantity &quantity);

private:
    void issueRecorders();
    int issueRecorder(const RecorderQuantity &quantity);
    int setNodeResponse(const std::string &token, bool velocity);
    int setRecorderResponse(const std::string &token);

    Domain *theDomain;
    std::string fileName;
    bool fromFile;
    int nsteps = 0;
    double dt = 0.0;
    std::set<std::string> issuedRecorders;
    std::vector<std::string> responsePieces;
};

#endif
