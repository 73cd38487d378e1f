#ifndef TARVELIN_TESTS_ANALYSIS_DYNAMICSMODELS_H
#define TARVELIN_TESTS_ANALYSIS_DYNAMICSMODELS_H

// Small models with known dynamic behaviour and a transient analysis that
// builds and deletes its own pieces, shared by the integrator, transient and
// eigen tests.

#include <cmath>
#include <initializer_list>

#include "MassSpringElement.h"
#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/Linear.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/TransientIntegrator.h"
#include "analysis/VariableTimeStepDirectIntegrationAnalysis.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/ConstantSeries.h"
#include "domain/Domain.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"

namespace dynamics {

const double pi = std::acos(-1.0);

inline ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

inline Matrix matrix(int rows, int cols, std::initializer_list<double> rowMajor) {
    Matrix m(rows, cols);
    int k = 0;
    for (double v : rowMajor) {
        m(k / cols, k % cols) = v;
        k++;
    }
    return m;
}

inline Vector vector(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Node 1 of one dof with a spring k to the ground; the mass m sits on the
// node, or in the element when elementMass is set.
inline MassSpringElement *addOscillator(Domain &domain, double m, double k,
                                        bool elementMass = false) {
    Node *node = new Node(1, 1, 0.0);
    if (!elementMass)
        node->setMass(matrix(1, 1, {m}));
    domain.addNode(node);
    MassSpringElement *spring = new MassSpringElement(1, ids({1}), matrix(1, 1, {k}),
                                                      matrix(1, 1, {elementMass ? m : 0.0}));
    domain.addElement(spring);
    return spring;
}

// A constant load on dof 0 of a node from time 0 on.
inline void addConstantLoad(Domain &domain, int patternTag, int nodeTag, double value) {
    LoadPattern *pattern = new LoadPattern(patternTag);
    pattern->setTimeSeries(new ConstantSeries(1.0));
    domain.addLoadPattern(pattern);
    domain.addNodalLoad(new NodalLoad(patternTag, nodeTag, vector({value})), patternTag);
}

// A transient analysis of the domain with the given integrator and handler,
// the linear algorithm (exact for linear models) and a profile system.
class TransientRun {
public:
    TransientRun(Domain &domain, TransientIntegrator *integrator,
                 ConstraintHandler *handler = new PlainHandler(), EquiSolnAlgo *algorithm = nullptr,
                 bool variable = false)
        : integrator(integrator) {
        AnalysisModel *model = new AnalysisModel();
        DOF_Numberer *numberer = new DOF_Numberer(*new RCM(true));
        EquiSolnAlgo *algo = algorithm != nullptr ? algorithm : new Linear();
        LinearSOE *system = new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1e-12));
        if (variable) {
            variableAnalysis = new VariableTimeStepDirectIntegrationAnalysis(
                domain, *handler, *numberer, *model, *algo, *system, *integrator);
            analysis = variableAnalysis;
        } else {
            analysis = new DirectIntegrationAnalysis(domain, *handler, *numberer, *model, *algo,
                                                     *system, *integrator);
        }
    }
    ~TransientRun() {
        analysis->clearAll();
        delete analysis;
    }
    TransientRun(const TransientRun &) = delete;
    TransientRun &operator=(const TransientRun &) = delete;

    int analyze(int numSteps, double dt) { return analysis->analyze(numSteps, dt); }

    DirectIntegrationAnalysis *analysis = nullptr;
    VariableTimeStepDirectIntegrationAnalysis *variableAnalysis = nullptr;
    TransientIntegrator *integrator;
};

} // namespace dynamics

#endif
