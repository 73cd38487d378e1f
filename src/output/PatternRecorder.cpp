/*
 * Appends a load factor to a text file at each commit that is due, and can read a line back or
 * start the file again. The constructor claims the file name before opening it, and the claim
 * lasts until the destructor, even while the file is closed. record depends on the open stream,
 * which playback closes for reading and then opens again. A refused claim leaves the stream
 * closed, which turns the other operations into no-ops.
 */
#include "output/PatternRecorder.h"

#include <cerrno>
#include <iomanip>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "domain/LoadPattern.h"
#include "output/RecorderFiles.h"

PatternRecorder::PatternRecorder(int patternTag, Domain &domain, const char *name, double dT,
                                 int timeFlag)
    : thePattern(patternTag), theDomain(domain), echoTimeFlag(timeFlag),
      fileName(name != nullptr ? name : ""), deltaT(dT), nextTimeStampToRecord(0.0),
      fileClaimed(false), writeFailed(false) {
    // The claim has to come before the open, since opening with trunc would empty a file that
    // another recorder is writing.
    if (!(fileClaimed = RecorderFiles::claim(fileName))) {
        *consoleStream << "WARNING - PatternRecorder::PatternRecorder()"
                       << " - file " << fileName << " is written by "
                       << RecorderFiles::holderOf(fileName) << "\n";
        return;
    }
    errno = 0;
    theFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!theFile.is_open()) {
        // errno is copied at once because the output below may change it. The claim is kept after
        // a failed open, so restart can try again.
        const int error = errno;
        *consoleStream << "WARNING - PatternRecorder::PatternRecorder()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
    }
    theFile << std::setprecision(6);
}

PatternRecorder::~PatternRecorder() {
    if (theFile.is_open())
        theFile.close();
    // Claims are kept by name, so releasing one that was refused would drop the claim of the
    // recorder that holds the file. The file is closed first, before another recorder can take it.
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

bool PatternRecorder::canWriteFile() const {
    return theFile.is_open();
}

int PatternRecorder::record(int, double timeStamp) {
    if (!theFile.is_open())
        return 0;
    // The interval runs from the last time written, not from fixed multiples: with deltaT 0.5,
    // times 0, 0.3, 0.6 and 1.0 write at 0 and 0.6, as 0.6 moves the next to 1.1. A deltaT of 0
    // writes every commit.
    if (deltaT != 0.0 && timeStamp < nextTimeStampToRecord)
        return 0;
    nextTimeStampToRecord = timeStamp + deltaT;

    LoadPattern *pattern = theDomain.getLoadPattern(thePattern);
    const double factor = pattern != nullptr ? pattern->getLoadFactor() : 0.0;
    if (echoTimeFlag == 1 || echoTimeFlag == 2)
        theFile << timeStamp << " ";
    theFile << factor << " \n";
    // Flushing here makes a write error show at this commit rather than at a later one.
    theFile.flush();
    if (!theFile) {
        if (!writeFailed)
            *consoleStream << "WARNING - PatternRecorder::record() - could not write file "
                           << fileName << systemReason(theFile.failure()) << "\n";
        writeFailed = true;
        // A stream left in its failed state would refuse every later write; clearing it lets the
        // next commit try again.
        theFile.clear();
        theFile.clearFailure();
        return -1;
    }
    writeFailed = false;
    return 0;
}

int PatternRecorder::playback(int commitTag) {
    if (!theFile.is_open() || theFile.fail())
        return 0;
    theFile.close();
    errno = 0;
    std::ifstream in(fileName);
    if (!in.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - PatternRecorder::playback() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    if (echoTimeFlag == 1 || echoTimeFlag == 2) {
        double time = 0.0;
        double factor = 0.0;
        // Lines are picked by their place in the file: tag 3 skips two and prints the third, and a
        // tag of 1 or less prints the first.
        for (int line = 0; line < commitTag - 1 && in >> time >> factor; line++)
            ;
        if (in >> time >> factor)
            *consoleStream << time << " " << factor << " "
                           << "\n";
    }
    in.close();
    theFile.clear();
    errno = 0;
    // Append mode keeps the lines already written, so the next record continues after them.
    theFile.open(fileName, std::ios::out | std::ios::app);
    if (!theFile.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - PatternRecorder::playback() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    theFile << std::setprecision(6);
    return 0;
}

int PatternRecorder::restart() {
    // Without the claim the file belongs to another holder and must not be emptied.
    if (!fileClaimed)
        return 0;
    if (theFile.is_open())
        theFile.close();
    errno = 0;
    theFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!theFile.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - PatternRecorder::restart() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    theFile << std::setprecision(6);
    return 0;
}
