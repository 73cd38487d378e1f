/*
 * Supplies the base's construction and its fallback answers for the sensitivity queries. A
 * transformation that does not override one of them still links and runs: the call writes a
 * message to the console and returns a zero vector instead of stopping the analysis.
 */
#include "element/geometry/CrdTransf.h"

#include "core/MessageStream.h"
#include "core/Vector.h"

CrdTransf::CrdTransf(int tag, int classTag) : TaggedObject(tag), TransmittableObject(classTag) {}

CrdTransf::~CrdTransf() = default;

const Vector &CrdTransf::getBasicSensitivity(int) {
    // One entry whatever the element's dof count, so a caller must not index it as a full result.
    static Vector dummy(1);
    *consoleStream << "WARNING: CrdTransf::getBasicSensitivity() -- This method "
                   << "\n"
                   << " should not be called!"
                   << "\n";
    // Zeroed on every call, since the static outlives the call that returned it.
    dummy.Zero();
    return dummy;
}

const Vector &CrdTransf::getGlobalResistingForceSensitivity(const Vector &, const Vector &) {
    static Vector dummy(1);
    *consoleStream << "ERROR: The getGlobalResistingForceSensitivity() method is not"
                   << "\n"
                   << " implemented for the chosen transformation."
                   << "\n";
    dummy.Zero();
    return dummy;
}

const Vector &CrdTransf::getBasicTrialDispSensitivity() {
    static Vector dummy(1);
    *consoleStream << "ERROR: The getBasicTrialDispSensitivity() method is not"
                   << "\n"
                   << " implemented for the chosen transformation."
                   << "\n";
    dummy.Zero();
    return dummy;
}
