/*
 * Prepares a node recorder's request and gathers its values. codeOf, validDofs and existingNodes
 * turn the word and lists as given into a code and filtered lists, and collect reads the domain
 * with those results. No state is held here, so the caller keeps the code, the lists and the
 * vector between calls. collect does not test for negative dofs, so its list has to pass through
 * validDofs first.
 */
#include "output/NodeResponse.h"

#include <cctype>
#include <cstring>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace nodeResponse {

int codeOf(const char *dataToStore, const char *who) {
    const char *word = dataToStore != nullptr ? dataToStore : "";
    if (std::strcmp(word, "disp") == 0)
        return disp;
    if (std::strcmp(word, "vel") == 0)
        return vel;
    if (std::strcmp(word, "accel") == 0)
        return accel;
    if (std::strcmp(word, "incrDisp") == 0)
        return incrDisp;
    if (std::strcmp(word, "incrDeltaDisp") == 0)
        return incrDeltaDisp;
    // Only the first five letters are compared, and the word goes no further than this branch:
    // eigen3 gives 13, while eigen0 or a letter straight after eigen gives nothing.
    if (std::strncmp(word, "eigen", 5) == 0) {
        // The digits that follow name the mode, counted from 1; a number too
        // large for any model is kept within range rather than overflowing.
        const long limit = 1000000000L;
        long mode = 0;
        for (const char *c = word + 5; std::isdigit(static_cast<unsigned char>(*c)); c++)
            mode = mode < limit ? mode * 10 + (*c - '0') : limit;
        if (mode >= 1)
            return eigenBase + static_cast<int>(mode);
        return nothing;
    }
    *consoleStream << who << " - dataToStore " << word
                   << "not recognized (disp, vel, accel, incrDisp, incrDeltaDisp)\n";
    return nothing;
}

ID validDofs(const ID &dofs, const char *who) {
    // The list starts at size 0 and relies on operator[] to extend it. count moves only for a kept
    // dof, so (0, -1, 2) becomes (0, 2) without a gap.
    ID kept(0, dofs.Size() > 0 ? dofs.Size() : 1);
    int count = 0;
    for (int i = 0; i < dofs.Size(); i++) {
        int dof = dofs(i);
        if (dof >= 0)
            kept[count++] = dof;
        else
            *consoleStream << who << " - invalid dof  " << dof << " will be ignored\n";
    }
    return kept;
}

// The check holds only for the moment of the call, so collect looks each tag up again. A tag
// listed twice stays twice and gets two blocks of values.
ID existingNodes(const ID &nodes, Domain &theDomain, const char *who) {
    ID kept(0, nodes.Size() > 0 ? nodes.Size() : 1);
    int count = 0;
    for (int i = 0; i < nodes.Size(); i++) {
        int tag = nodes(i);
        if (theDomain.getNode(tag) != nullptr)
            kept[count++] = tag;
        else
            *consoleStream << who << " - invalid node  " << tag
                           << " does not exist in domain - will be ignored\n";
    }
    return kept;
}

void collect(Domain &theDomain, const ID &nodes, const ID &dofs, int code, int sensitivity,
             Vector &values) {
    int numDOF = dofs.Size();
    for (int i = 0; i < nodes.Size(); i++) {
        Node *theNode = theDomain.getNode(nodes(i));
        if (theNode == nullptr)
            continue;
        // The block follows from the node's place in the list, so a missing node shifts no other:
        // with 3 dofs, the third node's second dof lands at 2 * 3 + 1 = 7.
        int cnt = i * numDOF;

        // The sensitivity index counts for displacements alone; the other codes ignore it.
        if (code == disp && sensitivity > 0) {
            for (int j = 0; j < numDOF; j++)
                values(cnt + j) = theNode->getDispSensitivity(dofs(j) + 1, sensitivity);
            continue;
        }

        if (code > eigenBase) {
            // Code 13 is mode 3, held in column 2, so the matrix must have at least 3 columns;
            // otherwise zeros replace the old values.
            int mode = code - eigenBase - 1;
            const Matrix *vectors = theNode->getEigenvectors();
            if (vectors != nullptr && vectors->noCols() > mode) {
                int rows = vectors->noRows();
                for (int j = 0; j < numDOF; j++) {
                    int dof = dofs(j);
                    values(cnt + j) = dof < rows ? (*vectors)(dof, mode) : 0.0;
                }
            } else {
                for (int j = 0; j < numDOF; j++)
                    values(cnt + j) = 0.0;
            }
            continue;
        }

        const Vector *response = nullptr;
        switch (code) {
        case disp:
            response = &theNode->getTrialDisp();
            break;
        case vel:
            response = &theNode->getTrialVel();
            break;
        case accel:
            response = &theNode->getTrialAccel();
            break;
        case incrDisp:
            response = &theNode->getIncrDisp();
            break;
        case incrDeltaDisp:
            response = &theNode->getIncrDeltaDisp();
            break;
        default:
            continue; // nothing to record: the values stay as they are
        }
        for (int j = 0; j < numDOF; j++) {
            int dof = dofs(j);
            values(cnt + j) = dof < response->Size() ? (*response)(dof) : 0.0;
        }
    }
}

} // namespace nodeResponse
