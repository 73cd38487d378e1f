/*
 * Keeps a running envelope of one nodal response, with a column for each pair of dof and node, and
 * rewrites its text file on the first record and when a minimum or maximum moves. record() has the
 * current values collected into currentData, merges them into data and lets writeEnvelope() write
 * the rows. The contents of data count only once a record has filled them, which the first flag
 * tracks.
 */
#include "output/EnvelopeNodeRecorder.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iomanip>

#include "core/MessageStream.h"
#include "core/OutputFile.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "output/NodeResponse.h"
#include "output/RecorderFiles.h"

namespace {
const char *const who = "EnvelopeNodeRecorder::EnvelopeNodeRecorder";
}

// theDofs and theNodes are declared before currentData and data and so are initialised first. The
// column count comes from these returned lists, not from the arguments: two dofs and three nodes
// left give six columns.
EnvelopeNodeRecorder::EnvelopeNodeRecorder(const ID &dofs, const ID &nodes, Domain &domain,
                                           const char *name, const char *dataToStore, double dT,
                                           int timeFlag)
    : theDofs(nodeResponse::validDofs(dofs, who)),
      theNodes(nodeResponse::existingNodes(nodes, domain, who)), theDomain(domain),
      haveFileName(name != nullptr), fileName(name != nullptr ? name : ""), fileClaimed(false),
      fileWritable(false), writeFailed(false), dataFlag(nodeResponse::nothing), deltaT(dT),
      nextTimeStampToRecord(0.0), currentData(theDofs.Size() * theNodes.Size()),
      data(3, theDofs.Size() * theNodes.Size()), first(true), echoTimeFlag(timeFlag) {
    if (!haveFileName) {
        // Nowhere to write: the recorder stays inert instead of ending the
        // program, and the recorder command refuses it.
        *consoleStream << "EnvelopeNodeRecorder::EnvelopeNodeRecorder - no file name passed\n";
    } else if (!(fileClaimed = RecorderFiles::claim(fileName))) {
        // Rewriting the file at every change would destroy the other's lines.
        *consoleStream << "WARNING - EnvelopeNodeRecorder::EnvelopeNodeRecorder()"
                       << " - file " << fileName << " is written by "
                       << RecorderFiles::holderOf(fileName) << "\n";
    } else {
        // The file is written only when the envelope changes. It is emptied
        // now: the envelope of an earlier run, left until this one's first
        // write, would pass for this run's when it fails before that write.
        errno = 0;
        std::ofstream empty(fileName, std::ios::out | std::ios::trunc);
        fileWritable = empty.is_open();
        if (!fileWritable) {
            // Saved at once, since writing the message could itself change errno.
            const int error = errno;
            *consoleStream << "WARNING - EnvelopeNodeRecorder::EnvelopeNodeRecorder()"
                           << " - could not open file " << fileName << systemReason(error) << "\n";
        }
    }
    dataFlag = nodeResponse::codeOf(dataToStore, who);
}

// A recorder whose claim was refused must not free a name that another one holds.
EnvelopeNodeRecorder::~EnvelopeNodeRecorder() {
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

bool EnvelopeNodeRecorder::canWriteFile() const {
    return haveFileName && fileClaimed && fileWritable;
}

int EnvelopeNodeRecorder::record(int, double timeStamp) {
    if (!haveFileName || !fileClaimed)
        return 0;
    if (deltaT != 0.0 && timeStamp < nextTimeStampToRecord)
        return 0;
    // Counted from this record's time, not on a fixed grid: with deltaT 0.1, a record at 0.25
    // makes 0.35 the next due time.
    nextTimeStampToRecord = timeStamp + deltaT;

    nodeResponse::collect(theDomain, theNodes, theDofs, dataFlag, 0, currentData);

    int size = currentData.Size();
    // The first values are taken whole. After restart() data holds zeros, and comparing with those
    // would give a minimum of 0 for a response that stays at 4.
    if (first) {
        for (int i = 0; i < size; i++) {
            double value = currentData(i);
            data(0, i) = value;
            data(1, i) = value;
            data(2, i) = std::fabs(value);
        }
        first = false;
        return writeEnvelope() ? 0 : -1;
    }

    bool changed = false;
    for (int i = 0; i < size; i++) {
        double value = currentData(i);
        if (value < data(0, i)) {
            data(0, i) = value;
            changed = true;
        } else if (value > data(1, i)) {
            data(1, i) = value;
            changed = true;
        } else {
            // A value inside the known range moves neither extreme, and so cannot raise the
            // largest magnitude either.
            continue;
        }
        // With extremes -2 and 3 and magnitude 3, a value of -7 leaves -7, 3 and 7; a following
        // 3.5 moves only the maximum.
        double magnitude = std::fabs(value);
        if (magnitude > data(2, i))
            data(2, i) = magnitude;
    }
    if (changed && !writeEnvelope())
        return -1;
    return 0;
}

bool EnvelopeNodeRecorder::writeEnvelope() {
    errno = 0;
    OutputFile out;
    // Truncating and writing every row anew keeps a single envelope in the file; appending would
    // pile up the earlier ones.
    out.open(fileName, std::ios::out | std::ios::trunc);
    if (!out.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - EnvelopeNodeRecorder::EnvelopeNodeRecorder()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
        return false;
    }
    out << std::setprecision(6);
    for (int row = 0; row < 3; row++) {
        for (int i = 0; i < data.noCols(); i++)
            out << data(row, i) << " ";
        out << "\n";
    }
    out.flush();
    out.close();
    // The envelope in the file is now incomplete: said at once.
    if (out.fail()) {
        if (!writeFailed)
            *consoleStream << "WARNING - EnvelopeNodeRecorder::record() - could not write file "
                           << fileName << systemReason(out.failure())
                           << "; the envelope it holds is incomplete\n";
        writeFailed = true;
        return false;
    }
    writeFailed = false;
    return true;
}

// Prints the matrix held in memory; the file is not read.
int EnvelopeNodeRecorder::playback(int) {
    *consoleStream << data;
    return 0;
}

// Setting first is what discards the old envelope: the next record then overwrites all three rows.
// The file is left as it is until that record.
int EnvelopeNodeRecorder::restart() {
    data.Zero();
    first = true;
    return 0;
}
