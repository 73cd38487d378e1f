#ifndef TARVELIN_RELIABILITY_NEWMARKSENSITIVITYINTEGRATOR_H
#define TARVELIN_RELIABILITY_NEWMARKSENSITIVITYINTEGRATOR_H

// A Newmark integrator that also finds the response sensitivities of each
// converged step. It steps the analysis as Newmark does; while it assembles
// the right-hand side of a gradient its element residual and nodal unbalance
// become the derivative of the equation of motion with the displacements of
// the step held: minus the resisting-force, mass and load derivatives, and
// the mass and damping forces of the velocity and acceleration derivatives
// that the Newmark rule carries over from the last step. Only the
// displacement form is differentiated.

#include "analysis/Newmark.h"
#include "core/Vector.h"
#include "reliability/SensitivityIntegrator.h"

class NewmarkSensitivityIntegrator : public SensitivityIntegrator, public Newmark {
public:
    NewmarkSensitivityIntegrator(int assemblyFlag, double gamma, double beta, bool dispFlag = true);
    NewmarkSensitivityIntegrator(int assemblyFlag, double gamma, double beta, double alphaM,
                                 double betaK, double betaKi, double betaKc, bool dispFlag = true);
    ~NewmarkSensitivityIntegrator() override;

    int formSensitivityUnbalance(int gradNumber) override;
    int formCommonSensitivityUnbalance() override;
    int storeSensitivity(const Vector &dU, int gradNumber, int numGrads) override;
    int commitElementSensitivity(int gradNumber, int numGrads) override;

    int formEleResidual(FE_Element *theElement) override;
    int formNodUnbalance(DOF_Group *theGroup) override;

private:
    // The committed sensitivities of the gradient, by equation number, and
    // from them the two multiplicator vectors of the Newmark rule.
    int gatherCommittedSensitivities(int gradNumber);

    int sensitivityFlag;
    int gradNumber;
    Vector *massMatrixMultiplicator;
    Vector *dampingMatrixMultiplicator;
    int assemblyFlag;
    // Nothing forms it: the assembly flag sets the right-hand side from it
    // first, which the system refuses, and the assembly goes on as without.
    Vector independentRHS;
    // Sized once with the system.
    Vector *V, *Vdot, *Vdotdot;
    Vector *dA, *dV;
};

#endif
