#include "eigen/NonFiniteEntry.h"

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "core/ID.h"
#include "core/MessageStream.h"

void reportNonFiniteEntry(const char *who, const char *matrix, double value, int equation,
                          AnalysisModel &model) {
    // The group whose own dofs carry the equation; a retained dof of a
    // constrained node is carried by its retained node's group.
    int node = -1, dof = -1;
    DOF_GrpIter &groups = model.getDOFs();
    DOF_Group *group;
    while (dof < 0 && (group = groups()) != nullptr) {
        const ID &own = group->DOF_Group::getID();
        for (int j = 0; j < own.Size(); j++)
            if (own(j) == equation) {
                node = group->getNodeTag();
                dof = j + 1;
                break;
            }
    }
    *consoleStream << "WARNING " << who << "::solve() - the " << matrix << " holds an entry of "
                   << value << " at equation " << equation + 1;
    if (dof > 0 && node >= 0)
        *consoleStream << " (node " << node << ", dof " << dof << ")";
    *consoleStream << ": no modes\n";
}
