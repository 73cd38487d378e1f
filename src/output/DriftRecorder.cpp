/*
 * Writes one line per record with the relative displacement of two nodes divided by their distance
 * along a chosen direction. The constructor checks the nodes, fixes that distance, claims the file
 * name and opens the file, in that order, so a refused recorder leaves an existing file untouched.
 * record then looks up the nodes again and writes only if all these steps succeeded. The claim is
 * held until destruction, and restart empties the file under the same claim.
 */
#include "output/DriftRecorder.h"

#include <cerrno>
#include <cmath>
#include <iomanip>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "output/RecorderFiles.h"

DriftRecorder::DriftRecorder(int node1, int node2, int dofIndex, int direction, Domain &domain,
                             const char *name, int timeFlag)
    : ndI(node1), ndJ(node2), dof(dofIndex), perpDirn(direction), oneOverL(0.0), theDomain(domain),
      echoTimeFlag(timeFlag), fileName(name != nullptr ? name : ""), nodesValid(false),
      fileClaimed(false), writeFailed(false), nodeLostReported(false) {
    Node *nodeI = theDomain.getNode(ndI);
    Node *nodeJ = theDomain.getNode(ndJ);
    if (nodeI == nullptr || nodeJ == nullptr) {
        *consoleStream << "WARNING DriftRecorder::DriftRecorder() - node "
                       << (nodeI == nullptr ? ndI : ndJ) << " does not exist in the Domain\n";
        return;
    }
    const Vector &crdI = nodeI->getCoords();
    const Vector &crdJ = nodeJ->getCoords();
    // Indices count from 0 but the messages print them from 1, hence the added one.
    if (perpDirn < 0 || perpDirn >= crdI.Size() || perpDirn >= crdJ.Size()) {
        *consoleStream << "WARNING DriftRecorder::DriftRecorder() - perpDirn " << perpDirn + 1
                       << " is not a coordinate direction of the nodes\n";
        return;
    }
    if (dof < 0 || dof >= nodeI->getNumDOF() || dof >= nodeJ->getNumDOF()) {
        *consoleStream << "WARNING DriftRecorder::DriftRecorder() - dof " << dof + 1
                       << " is not a dof of the nodes\n";
        return;
    }
    // Nodes at one place along the direction have no drift: every record
    // would be a zero that reads as none. Refused before the file is touched.
    const double length = std::fabs(crdJ(perpDirn) - crdI(perpDirn));
    if (length == 0.0) {
        *consoleStream << "DriftRecorder::DriftRecorder-- Nodal projection has zero component "
                          "along chosen direction\n"
                       << "WARNING DriftRecorder::DriftRecorder() - nodes " << ndI << " and " << ndJ
                       << " lie at the same place along direction " << perpDirn + 1
                       << ": their drift is not defined\n";
        return;
    }
    // The length comes from the coordinates at construction and is unsigned, so the sign of the
    // drift is that of J's displacement minus I's. Nodes 4 apart that move 0.005 (I) and 0.02 (J)
    // give 0.015 * 0.25 = 0.00375.
    oneOverL = 1.0 / length;
    nodesValid = true;

    // The claim comes before the open, because opening with trunc would empty a file that another
    // recorder is writing.
    if (!(fileClaimed = RecorderFiles::claim(fileName))) {
        *consoleStream << "WARNING - DriftRecorder::DriftRecorder() - file " << fileName
                       << " is written by " << RecorderFiles::holderOf(fileName) << "\n";
        return;
    }
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    theFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!theFile.is_open()) {
        // Saved before the message is written, since console output can itself change errno.
        const int error = errno;
        *consoleStream << "WARNING - DriftRecorder::DriftRecorder() - could not open file "
                       << fileName << systemReason(error) << "\n";
    }
    theFile << std::setprecision(6);
}

DriftRecorder::~DriftRecorder() {
    // Closed before the name is released, so that the next claimant does not open a file still in
    // use here.
    if (theFile.is_open())
        theFile.close();
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

bool DriftRecorder::isValid() const {
    return nodesValid && fileClaimed && theFile.is_open();
}

int DriftRecorder::record(int, double) {
    if (!isValid())
        return 0;
    if (echoTimeFlag == 1 || echoTimeFlag == 2)
        theFile << theDomain.getCurrentTime() << " ";
    // The nodes are looked up at every record: one removed since is a gap,
    // not a number.
    Node *nodeI = theDomain.getNode(ndI);
    Node *nodeJ = theDomain.getNode(ndJ);
    // The dof is checked again because the node now found under this tag may have fewer dofs than
    // the one seen at construction.
    if (nodeI == nullptr || nodeJ == nullptr || dof >= nodeI->getTrialDisp().Size() ||
        dof >= nodeJ->getTrialDisp().Size()) {
        if (!nodeLostReported)
            *consoleStream << "WARNING DriftRecorder::record() - node "
                           << (nodeI == nullptr ? ndI : ndJ)
                           << " is no longer in the Domain; the drift is written as nan\n";
        nodeLostReported = true;
        theFile << "nan\n";
    } else {
        const double d = nodeJ->getTrialDisp()(dof) - nodeI->getTrialDisp()(dof);
        theFile << d * oneOverL << "\n";
    }
    // Flushing brings a write error to light at this record, not at some later one.
    theFile.flush();
    if (!theFile) {
        if (!writeFailed)
            *consoleStream << "WARNING - DriftRecorder::record() - could not write file "
                           << fileName << systemReason(theFile.failure()) << "\n";
        writeFailed = true;
        // Cleared only after the message has read the reason. Without this the stream would stay
        // failed and refuse all later records.
        theFile.clear();
        theFile.clearFailure();
        return -1;
    }
    writeFailed = false;
    return 0;
}

int DriftRecorder::playback(int) {
    *consoleStream << "WARNING -- DriftRecorder::playback() -- not implemented"
                   << "\n";
    return 0;
}

int DriftRecorder::restart() {
    // Does not ask for an open file, so a recorder whose first open failed gets another try here.
    if (!nodesValid || !fileClaimed)
        return 0;
    if (theFile.is_open())
        theFile.close();
    errno = 0;
    theFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!theFile.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - DriftRecorder::restart() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    theFile << std::setprecision(6);
    return 0;
}
