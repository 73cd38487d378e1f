/*
 * Writes one line of nodal response values per recorded commit to a text file, optionally led by
 * the time. The constructor settles the dofs, nodes and kind of response, claims the file name and
 * opens the file; record() has nodeResponse::collect() fill the response vector and then prints
 * it. The open state of theFile decides whether anything is written. playback() and restart()
 * close and reopen that same file, the first keeping its lines and the second emptying it.
 */
#include "output/NodeRecorder.h"

#include <cerrno>
#include <iomanip>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "output/NodeResponse.h"
#include "output/RecorderFiles.h"

namespace {
const char *const who = "NodeRecorder::NodeRecorder";
}

// The size of response is taken from theDofs and theNodes after their filtering, so both must be
// declared before it in the class. Two dofs at three nodes make six values a line.
NodeRecorder::NodeRecorder(const ID &dofs, const ID &nodes, int sensitivityIndex, Domain &domain,
                           const char *name, const char *dataToStore, double dT, int timeFlag)
    : theDofs(nodeResponse::validDofs(dofs, who)),
      theNodes(nodeResponse::existingNodes(nodes, domain, who)), theDomain(domain),
      echoTimeFlag(timeFlag), haveFileName(name != nullptr), fileName(name != nullptr ? name : ""),
      fileClaimed(false), writeFailed(false), dataFlag(nodeResponse::nothing), deltaT(dT),
      nextTimeStampToRecord(0.0), sensitivity(sensitivityIndex),
      response(theDofs.Size() * theNodes.Size()) {
    if (haveFileName && !(fileClaimed = RecorderFiles::claim(fileName))) {
        *consoleStream << "WARNING - NodeRecorder::NodeRecorder()"
                       << " - file " << fileName << " is written by "
                       << RecorderFiles::holderOf(fileName) << "\n";
    } else if (haveFileName) {
        errno = 0;
        theFile.open(fileName, std::ios::out | std::ios::trunc);
        if (!theFile.is_open()) {
            const int error = errno;
            *consoleStream << "WARNING - NodeRecorder::NodeRecorder()"
                           << " - could not open file " << fileName << systemReason(error) << "\n";
        }
    } else {
        *consoleStream << "WARNING - NodeRecorder::NodeRecorder()"
                       << " - no file name given, nothing will be recorded\n";
    }
    dataFlag = nodeResponse::codeOf(dataToStore, who);
}

// The file is closed before its claim is given up, so the next holder of the name does not meet a
// stream still open on it.
NodeRecorder::~NodeRecorder() {
    if (theFile.is_open())
        theFile.close();
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

bool NodeRecorder::canWriteFile() const {
    return theFile.is_open();
}

int NodeRecorder::record(int, double timeStamp) {
    if (deltaT != 0.0 && timeStamp < nextTimeStampToRecord)
        return 0;
    nextTimeStampToRecord = timeStamp + deltaT;

    nodeResponse::collect(theDomain, theNodes, theDofs, dataFlag, sensitivity, response);

    if (!theFile.is_open())
        return 0;
    // The number format set for the values stays on the stream from the previous line, so the time
    // sets its own format again each time.
    if (echoTimeFlag == 1 || echoTimeFlag == 2)
        theFile << std::defaultfloat << std::setprecision(6) << timeStamp << " ";
    // Sixteen decimals give 17 significant digits, enough to read a double back exactly. 1.5 takes
    // 22 characters and is padded to 26; setw holds for one output only, hence its place inside
    // the loop.
    theFile << std::scientific << std::setprecision(16);
    for (int i = 0; i < response.Size(); i++)
        theFile << std::setw(26) << response(i) << " ";
    theFile << "\n";
    theFile.flush();
    // A line that could not be written is a result lost: said at once, and
    // the next commit tries again.
    if (!theFile) {
        if (!writeFailed)
            *consoleStream << "WARNING - NodeRecorder::record() - could not write file " << fileName
                           << systemReason(theFile.failure()) << " at time " << timeStamp
                           << "; the results of this commit and of the following ones that "
                              "cannot be written are lost\n";
        writeFailed = true;
        // A stream in a failed state ignores further output, so without this reset the next commit
        // could not be tried. writeFailed stays set until a line succeeds, which limits the
        // message to one for each run of failures.
        theFile.clear();
        theFile.clearFailure();
        return -1;
    }
    writeFailed = false;
    return 0;
}

// Prints one recorded line to the console, taking commitTag as the line's number. It does so only
// when lines begin with the time, and a file with too few lines prints nothing.
int NodeRecorder::playback(int commitTag) {
    if (!theFile.is_open() || theFile.fail())
        return 0;
    theFile.close();

    errno = 0;
    std::ifstream in(fileName);
    if (!in.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - NodeRecorder::playback() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }

    if (echoTimeFlag == 1 || echoTimeFlag == 2) {
        int numValues = response.Size();
        double value = 0.0;
        // Each line holds the time and numValues values, hence the <=. With six values and
        // commitTag 3, two lines of seven numbers are skipped.
        for (int line = 0; line < commitTag - 1 && in; line++)
            for (int i = 0; i <= numValues && in >> value; i++)
                ;
        double time = 0.0;
        if (in >> time) {
            *consoleStream << time << " ";
            for (int i = 0; i < numValues && in >> value; i++)
                *consoleStream << value << " ";
            *consoleStream << "\n";
        }
    }
    in.close();

    theFile.clear();
    errno = 0;
    // Opened for appending, as truncating would erase the results just read.
    theFile.open(fileName, std::ios::out | std::ios::app);
    if (!theFile.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - NodeRecorder::playback() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    return 0;
}

int NodeRecorder::restart() {
    // Without the claim, the truncating open below would empty a file that another holder is
    // writing.
    if (!haveFileName || !fileClaimed)
        return 0;
    if (theFile.is_open())
        theFile.close();
    theFile.clear();
    errno = 0;
    theFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!theFile.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - NodeRecorder::restart() - could not open file " << fileName
                       << systemReason(error) << "\n";
    }
    return 0;
}
