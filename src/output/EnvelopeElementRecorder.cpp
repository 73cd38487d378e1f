/*
 * Folds element response values into a 3-row matrix of extremes and rewrites the whole text file
 * on the first record and when an extreme moves. The constructor fixes the column layout from the
 * value counts of ElementResponses, then claims and empties the file. record() fetches each
 * handle, merges its values into that element's own block of columns and calls writeEnvelope() if
 * needed. The claim on the file name is held until the destructor.
 */
#include "output/EnvelopeElementRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <vector>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/OutputFile.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "domain/ResponseHandle.h"
#include "output/RecorderFiles.h"

namespace {

int countValues(const ElementResponses &responses) {
    int count = 0;
    for (int i = 0; i < responses.size(); i++)
        count += responses.valueCount(i);
    return count;
}

} // namespace

// Members are initialised in the order of their declarations: responses must come before
// numValues, and numValues before data and seen, which are sized by it.
EnvelopeElementRecorder::EnvelopeElementRecorder(const ID &eleTags, Domain &domain,
                                                 const char **argv, int argc, double dT,
                                                 const char *name)
    : responses(eleTags, domain, argv, argc,
                "WARNING EnvelopeElementRecorder::EnvelopeElementRecorder() -"),
      theDomain(domain), deltaT(dT), nextTimeStampToRecord(0.0), haveFileName(name != nullptr),
      fileName(name != nullptr ? name : ""), fileClaimed(false), fileWritable(false),
      writeFailed(false), numValues(countValues(responses)), data(3, numValues),
      seen(static_cast<std::size_t>(numValues), 0), first(true) {
    // Returning here leaves fileClaimed false, so record() does nothing and the destructor
    // releases nothing.
    if (!responses.anyResponse())
        return;
    if (!haveFileName) {
        *consoleStream << "EnvelopeElementRecorder::EnvelopeElementRecorder - no file name "
                          "passed\n";
        return;
    }
    if (!(fileClaimed = RecorderFiles::claim(fileName))) {
        // Rewriting the file at every change would destroy the other's lines.
        *consoleStream << "WARNING - EnvelopeElementRecorder::EnvelopeElementRecorder()"
                       << " - file " << fileName << " is written by "
                       << RecorderFiles::holderOf(fileName) << "\n";
        return;
    }
    // The file is written only when the envelope changes. It is emptied now:
    // the envelope of an earlier run, left until this one's first write,
    // would pass for this run's when it fails before that write.
    errno = 0;
    std::ofstream empty(fileName, std::ios::out | std::ios::trunc);
    fileWritable = empty.is_open();
    if (!fileWritable) {
        const int error = errno;
        *consoleStream << "WARNING - EnvelopeElementRecorder::EnvelopeElementRecorder()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
    }
}

// Only an own claim is released; a recorder that was refused the file must leave the other
// holder's claim in place.
EnvelopeElementRecorder::~EnvelopeElementRecorder() {
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

bool EnvelopeElementRecorder::canWriteFile() const {
    return haveFileName && fileClaimed && fileWritable;
}

int EnvelopeElementRecorder::record(int, double timeStamp) {
    if (!canWriteFile())
        return 0;
    if (deltaT != 0.0 && timeStamp < nextTimeStampToRecord)
        return 0;
    // The next due time counts from the time just recorded: with deltaT 0.5, a record at 0.7 makes
    // 1.2 the next, and a commit at 1.0 is skipped.
    nextTimeStampToRecord = timeStamp + deltaT;

    // Each response fills its own columns; one that gives nothing this time
    // leaves them out of the comparison, and a column takes its first value
    // whole.
    int result = 0;
    // The first record writes the file even if no response gives a value.
    bool changed = first;
    first = false;
    int position = 0;
    for (int i = 0; i < responses.size(); i++) {
        const int count = responses.valueCount(i);
        ResponseHandle *handle = responses.handle(i, "EnvelopeElementRecorder", timeStamp);
        int res = handle != nullptr ? handle->getResponse() : 0;
        if (res < 0)
            result += res;
        if (handle != nullptr && res >= 0) {
            const Vector &values = handle->getInformation().getData();
            // Both bounds matter: count keeps the values inside this element's block, and Size()
            // keeps a shorter result from being read past its end.
            for (int k = 0; k < count && k < values.Size(); k++) {
                const int column = position + k;
                const double value = values(k);
                const double magnitude = std::fabs(value);
                if (!seen[static_cast<std::size_t>(column)]) {
                    seen[static_cast<std::size_t>(column)] = 1;
                    data(0, column) = value;
                    data(1, column) = value;
                    data(2, column) = magnitude;
                    changed = true;
                    continue;
                }
                // The minimum never exceeds the maximum, so one value cannot pass both. The values
                // 2, -5 and 3 in turn leave -5, 3 and the magnitude 5.
                if (value < data(0, column)) {
                    data(0, column) = value;
                    changed = true;
                } else if (value > data(1, column)) {
                    data(1, column) = value;
                    changed = true;
                }
                // This needs no changed flag of its own: a value between the minimum and the
                // maximum cannot exceed the largest magnitude already held.
                if (magnitude > data(2, column))
                    data(2, column) = magnitude;
            }
        }
        // Advances even when nothing was read, so the next element finds its own columns.
        position += count;
    }
    if (changed && !writeEnvelope())
        return -1;
    return result;
}

bool EnvelopeElementRecorder::writeEnvelope() {
    errno = 0;
    OutputFile out;
    out.open(fileName, std::ios::out | std::ios::trunc);
    if (!out.is_open()) {
        const int error = errno;
        *consoleStream << "WARNING - EnvelopeElementRecorder::record()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
        return false;
    }
    out << std::setprecision(6);
    for (int row = 0; row < 3; row++) {
        for (int i = 0; i < numValues; i++)
            out << data(row, i) << " ";
        out << "\n";
    }
    out.flush();
    out.close();
    // Checked after flush and close, so that an error met only when buffered text goes out counts
    // too.
    if (out.fail()) {
        if (!writeFailed)
            *consoleStream << "WARNING - EnvelopeElementRecorder::record() - could not write file "
                           << fileName << systemReason(out.failure())
                           << "; the envelope it holds is incomplete\n";
        writeFailed = true;
        return false;
    }
    // A success arms the message again, so that a later failure is reported while repeated ones
    // stay quiet.
    writeFailed = false;
    return true;
}

int EnvelopeElementRecorder::playback(int) {
    *consoleStream << data;
    return 0;
}

// Clearing seen matters as much as zeroing data: otherwise the zeros would count as real extremes,
// and the values 3 and 4 would leave a minimum of 0.
int EnvelopeElementRecorder::restart() {
    data.Zero();
    std::fill(seen.begin(), seen.end(), 0);
    first = true;
    return 0;
}
