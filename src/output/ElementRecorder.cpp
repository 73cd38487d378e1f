/*
 * Writes the chosen response of a set of elements as one line per recorded time, to a file or to
 * the console. The constructor sets up the responses first and claims and opens the file only if
 * there is at least one. record skips times that come before the next due time, then asks each
 * handle for fresh values and prints them in order. It writes to the file whenever that is open
 * and to the console otherwise. The claim on the file name lasts from construction to destruction.
 */
#include "output/ElementRecorder.h"

#include <cerrno>
#include <iomanip>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "domain/ResponseHandle.h"
#include "output/RecorderFiles.h"

ElementRecorder::ElementRecorder(const ID &eleTags, Domain &domain, const char **argv, int argc,
                                 bool timeFlag, double dT, const char *name)
    : responses(eleTags, domain, argv, argc, "WARNING ElementRecorder::ElementRecorder() -"),
      theDomain(domain), echoTime(timeFlag), deltaT(dT), nextTimeStampToRecord(0.0),
      haveFileName(name != nullptr), fileName(name != nullptr ? name : ""), fileClaimed(false),
      writeFailed(false) {
    if (!responses.anyResponse())
        return;
    // The name is claimed only when one was given; fileClaimed then tells the destructor and
    // restart whether the file belongs to this recorder.
    if (haveFileName && !(fileClaimed = RecorderFiles::claim(fileName))) {
        // Opening it would empty the other recorder's file.
        *consoleStream << "WARNING - ElementRecorder::ElementRecorder()"
                       << " - file " << fileName << " is written by "
                       << RecorderFiles::holderOf(fileName) << "\n";
    } else if (haveFileName) {
        errno = 0;
        theFile.open(fileName, std::ios::out | std::ios::trunc);
        if (!theFile.is_open()) {
            const int error = errno;
            *consoleStream << "WARNING - ElementRecorder::ElementRecorder()"
                           << " - could not open file " << fileName << systemReason(error) << "\n";
        }
        theFile << std::setprecision(6);
    }
}

ElementRecorder::~ElementRecorder() {
    if (theFile.is_open())
        theFile.close();
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

// A recorder without a file name passes, since the console needs no opening.
bool ElementRecorder::canWriteFile() const {
    return !haveFileName || theFile.is_open();
}

int ElementRecorder::record(int, double timeStamp) {
    // The next due time counts from the last record, not from multiples of deltaT. With deltaT =
    // 0.1 and commits every 0.04 from 0, records fall at 0, 0.12 and 0.24. A deltaT of zero
    // records every commit.
    if (deltaT != 0.0 && timeStamp < nextTimeStampToRecord)
        return 0;
    nextTimeStampToRecord = timeStamp + deltaT;

    int result = 0;
    const bool toFile = theFile.is_open();
    if (toFile) {
        if (echoTime)
            theFile << timeStamp << " ";
        for (int i = 0; i < responses.size(); i++) {
            ResponseHandle *handle = responses.handle(i, "ElementRecorder", timeStamp);
            if (handle == nullptr) {
                // A lost element still fills its places, one nan per value, so that the columns
                // after it do not shift.
                if (responses.lost(i)) {
                    for (int k = 0; k < responses.valueCount(i); k++)
                        theFile << "nan ";
                    theFile << "  ";
                }
                continue;
            }
            int res = handle->getResponse();
            // One failing element does not stop the others; the last failure's code is returned
            // once the line is complete.
            if (res < 0) {
                result = res;
                continue;
            }
            handle->print(theFile);
            theFile << "  ";
        }
        theFile << " \n";
        theFile.flush();
        // A record that did not reach the file is a result lost: said once,
        // and the next commit tries again.
        if (!theFile) {
            if (!writeFailed)
                *consoleStream << "WARNING - ElementRecorder::record() - could not write file "
                               << fileName << systemReason(theFile.failure()) << " at time "
                               << timeStamp << "\n";
            writeFailed = true;
            theFile.clear();
            theFile.clearFailure();
            // A failed write takes precedence over any element's error code.
            return -1;
        }
        // Rearms the warning, so a failure after a good record is reported again.
        writeFailed = false;
        return result;
    }

    MessageStream &console = *consoleStream;
    if (echoTime)
        console << timeStamp << " ";
    for (int i = 0; i < responses.size(); i++) {
        ResponseHandle *handle = responses.handle(i, "ElementRecorder", timeStamp);
        if (handle == nullptr) {
            if (responses.lost(i))
                for (int k = 0; k < responses.valueCount(i); k++)
                    console << "nan ";
            continue;
        }
        int res = handle->getResponse();
        if (res < 0) {
            result = res;
            continue;
        }
        handle->print(console);
    }
    console << "\n";
    return result;
}

int ElementRecorder::playback(int) {
    return 0;
}

int ElementRecorder::restart() {
    // Without a claim the file may belong to another recorder and must not be emptied.
    if (!haveFileName || !fileClaimed)
        return 0;
    if (theFile.is_open())
        theFile.close();
    errno = 0;
    theFile.open(fileName, std::ios::out | std::ios::trunc);
    if (!theFile.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - ElementRecorder::restart() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    theFile << std::setprecision(6);
    return 0;
}
