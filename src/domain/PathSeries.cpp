/*
 * Gives a load factor over time from values at equal time steps, held in memory as one Vector. The
 * two filling constructors take the values from a Vector or a file, and recvSelf can fill a blank
 * series. Throughout, thePath is either null or holds at least one value, and null is the sign for
 * an empty series that the other methods test. When saving, a small data Vector goes with each
 * send, while the values go separately and are found again by otherDbTag and lastSendCommitTag.
 */
#include "domain/PathSeries.h"

#include <cerrno>
#include <cmath>
#include <new>
#include <vector>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "domain/PathValues.h"
#include "domain/SeriesWindow.h"
#include "domain/ValueFileReader.h"
#include "persistence/ObjectChannel.h"

// Works on its own copy of the path. An empty path or a failed allocation ends with the message
// and a null thePath, so the series stays usable and returns 0.
PathSeries::PathSeries(const Vector &path, double timeIncr, double factor)
    : TimeSeries(classTags::timeSeries::PathSeries), thePath(nullptr), pathTimeIncr(timeIncr),
      cFactor(factor), otherDbTag(0), lastSendCommitTag(-1) {
    if (path.Size() > 0)
        thePath = new (std::nothrow) Vector(path);
    if (thePath == nullptr || thePath->Size() == 0) {
        *consoleStream << "PathSeries::PathSeries() - ran out of memory constructing"
                       << " a Vector of size: " << path.Size() << "\n";
        delete thePath;
        thePath = nullptr;
    }
}

// A file that cannot be read gives a message, one without numbers gives none; both leave the
// series empty.
PathSeries::PathSeries(const char *fileName, double timeIncr, double factor)
    : TimeSeries(classTags::timeSeries::PathSeries), thePath(nullptr), pathTimeIncr(timeIncr),
      cFactor(factor), otherDbTag(0), lastSendCommitTag(-1) {
    std::vector<double> values;
    if (!valuefile::readNumbers(fileName, values, "PathSeries::PathSeries()")) {
        // Saved first, because writing the message may change errno.
        const int error = errno;
        *consoleStream << "WARNING - PathSeries::PathSeries()"
                       << " - could not open file " << (fileName ? fileName : "")
                       << systemReason(error) << "\n";
        return;
    }
    int count = static_cast<int>(values.size());
    if (count == 0)
        return;
    thePath = new Vector(count);
    for (int i = 0; i < count; i++)
        (*thePath)(i) = values[i];
}

// thePath must be null here, because recvSelf loads values only into a series that has none.
PathSeries::PathSeries()
    : TimeSeries(classTags::timeSeries::PathSeries), thePath(nullptr), pathTimeIncr(0.0),
      cFactor(0.0), otherDbTag(0), lastSendCommitTag(-1) {}

PathSeries::~PathSeries() {
    delete thePath;
}

bool PathSeries::isEmpty() const {
    return thePath == nullptr;
}

// With values 0, 2, 6 at an increment of 0.5, time 0.75 gives x = 1.5 and i = 1, so the result is
// 2 + 0.5 * 4 = 4, times cFactor. A path of a single value never interpolates, since x < 0 cannot
// hold along with x >= 0; it is left to the window test below.
double PathSeries::getFactor(double pseudoTime) {
    if (thePath == nullptr)
        return 0.0;
    const int numValues = thePath->Size();
    const double x = pseudoTime / pathTimeIncr;
    // i = floor(x) must leave room for i + 1; the test is made on x itself so
    // that a zero increment or a huge time cannot overflow the integer.
    if (pseudoTime >= 0.0 && x >= 0.0 && x < numValues - 1) {
        int i = static_cast<int>(std::floor(x));
        double v1 = (*thePath)(i);
        double v2 = (*thePath)(i + 1);
        return cFactor * (v1 + (x - i) * (v2 - v1));
    }
    // At the last value's time, reached by adding steps, or just before 0.
    if (pathTimeIncr > 0.0 &&
        SeriesWindow(0.0, (numValues - 1) * pathTimeIncr, pathTimeIncr).contains(pseudoTime))
        return cFactor * (*thePath)(pseudoTime > 0.0 ? numValues - 1 : 0);
    return 0.0;
}

// Counts one increment for each value: 3 values at 0.5 give 1.5, although the last value sits at
// time 1.0.
double PathSeries::getDuration() {
    if (thePath == nullptr) {
        *consoleStream << "WARNING -- PathSeries::getDuration() on empty Vector"
                       << "\n";
        return 0.0;
    }
    return thePath->Size() * pathTimeIncr;
}

double PathSeries::getPeakFactor() {
    return pathvalues::peakFactor(thePath, cFactor,
                                  "WARNING -- PathSeries::getPeakFactor() on empty Vector");
}

double PathSeries::getTimeIncr() {
    return pathTimeIncr;
}

void PathSeries::Print(MessageStream &s, int flag) {
    if (flag == 1 && thePath != nullptr)
        s << *thePath;
}

// Sends the settings, then the values where needed. The tag for the values is drawn on the first
// send with a path and then reused.
int PathSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    if (thePath != nullptr && otherDbTag == 0)
        otherDbTag = channel.newDbTag();
    // Called before data is filled, so that data(4) carries lastSendCommitTag as it stands after
    // this call.
    pathvalues::noteFirstSend(channel, commitTag, lastSendCommitTag);

    Vector data(5);
    data(0) = cFactor;
    data(1) = pathTimeIncr;
    // The counts and tags travel as doubles inside the Vector; -1 tells the receiver that there is
    // no path.
    data(2) = thePath != nullptr ? thePath->Size() : -1.0;
    data(3) = otherDbTag;
    data(4) = lastSendCommitTag;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PathSeries::sendSelf() - channel failed to send data\n";
        return res;
    }
    // When the values do not go with this commit, the receiver still finds them through the
    // otherDbTag and lastSendCommitTag just sent.
    if (!pathvalues::valuesGoWith(channel, commitTag, lastSendCommitTag) || thePath == nullptr)
        return 0;
    res = channel.sendVector(otherDbTag, commitTag, *thePath);
    if (res < 0) {
        *consoleStream << "PathSeries::sendSelf() - "
                       << "channel failed to send tha Path Vector\n";
        return res;
    }
    return 0;
}

int PathSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(5);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PathSeries::sendSelf() - channel failed to receive data\n";
        cFactor = 1.0;
        return res;
    }
    cFactor = data(0);
    pathTimeIncr = data(1);
    int size = intFromReceived(data(2));
    otherDbTag = intFromReceived(data(3));
    lastSendCommitTag = intFromReceived(data(4));

    // A series that already has its values keeps them and only takes over the new factor,
    // increment and tags.
    if (thePath != nullptr)
        return 0;
    if (size > 0) {
        // The size comes from the message, so the channel is asked whether it holds such a Vector
        // before memory is reserved for it.
        if (!channel.holdsVector(otherDbTag, lastSendCommitTag, size)) {
            *consoleStream << "PathSeries::recvSelf() - the saved path of " << size
                           << " values is damaged\n";
            return -1;
        }
        thePath = new (std::nothrow) Vector(size);
        // The size is compared as well, since new can succeed while the Vector did not get the
        // length asked for.
        if (thePath == nullptr || thePath->Size() != size) {
            *consoleStream << "PathSeries::recvSelf() - ran out of memory"
                           << " a Vector of size: " << size << "\n";
            delete thePath;
            thePath = nullptr;
            return -1;
        }
        res = channel.recvVector(otherDbTag, lastSendCommitTag, *thePath);
        if (res < 0) {
            *consoleStream << "PathSeries::recvSelf() - "
                           << "channel failed to receive tha Path Vector\n";
            // Without this the series would count as filled, and a later receive would skip
            // loading the values.
            delete thePath;
            thePath = nullptr;
            return res;
        }
    }
    return 0;
}
