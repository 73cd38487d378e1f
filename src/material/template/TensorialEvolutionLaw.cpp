/*
 * Supplies the defaults of a law without hardening: a zero growth tensor, state calls that change
 * nothing and return 0, and an empty parameter list.
 */
#include "material/template/TensorialEvolutionLaw.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

TensorialEvolutionLaw::~TensorialEvolutionLaw() = default;

// A derived law has to override this, or its copy would be a plain base law that gives no
// hardening.
TensorialEvolutionLaw *TensorialEvolutionLaw::getCopy() const {
    return new TensorialEvolutionLaw();
}

void TensorialEvolutionLaw::print() const {
    *consoleStream << "Base of Tensorial Evolution Law's Parameters: Nothing"
                   << "\n";
}

int TensorialEvolutionLaw::updateModelState(EPState *, double, double) {
    return 0;
}

stresstensor TensorialEvolutionLaw::h_t(const EPState *, const TemplatePotentialSurface *) const {
    return stresstensor(0.0);
}

int TensorialEvolutionLaw::commitState() {
    return 0;
}

int TensorialEvolutionLaw::revertToLastCommit() {
    return 0;
}

int TensorialEvolutionLaw::revertToStart() {
    return 0;
}

int TensorialEvolutionLaw::scalarVariablesNeeded() const {
    return 0;
}

int TensorialEvolutionLaw::tensorVariablesNeeded() const {
    return 0;
}

int TensorialEvolutionLaw::getClassTag() const {
    return classTags::templateEvolutionLaw::Tensorial;
}

// A law with constants overrides this together with getParameters and setParameters, since the
// versions here neither write nor read the array.
int TensorialEvolutionLaw::numParameters() const {
    return 0;
}

void TensorialEvolutionLaw::getParameters(double *) const {}

void TensorialEvolutionLaw::setParameters(const double *) {}
