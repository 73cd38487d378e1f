/*
 * Gives a load factor over time from pairs of times and values whose spacing may vary. The pairs
 * come from two Vectors, two files, one file in which they alternate, or a received message.
 * thePath and time are both null or both of equal length, so testing thePath is enough, and
 * release drops them together. getFactor keeps its last interval in currentTimeLoc and searches
 * from there, which suits an analysis that moves in small steps. It needs times that never
 * decrease.
 */
#include "domain/PathTimeSeries.h"

#include <algorithm>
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

namespace {

// Takes count numbers starting at first, stride apart, and puts 0 where the list has ended. With
// first 1 and stride 2 it reads positions 1, 3, 5 and so on. The caller owns the result.
Vector *makeVector(const std::vector<double> &values, std::size_t first, std::size_t stride,
                   int count) {
    Vector *v = new Vector(count);
    for (int i = 0; i < count; i++) {
        std::size_t at = first + i * stride;
        (*v)(i) = at < values.size() ? values[at] : 0.0;
    }
    return v;
}

void couldNotOpen(const char *fileName) {
    // Read before any output, which could change errno. For the same reason callers must come here
    // directly after the failed read.
    const int error = errno;
    *consoleStream << "WARNING - PathTimeSeries::PathTimeSeries()"
                   << " - could not open file " << (fileName ? fileName : "") << systemReason(error)
                   << "\n";
}

} // namespace

// Copies both Vectors. Unequal sizes, empty input or a failed allocation leave the series empty
// after a message, never with only one of the two.
PathTimeSeries::PathTimeSeries(const Vector &path, const Vector &theTime, double factor)
    : TimeSeries(classTags::timeSeries::PathTimeSeries), thePath(nullptr), time(nullptr),
      currentTimeLoc(0), cFactor(factor), dbTag1(0), dbTag2(0), lastSendCommitTag(-1) {
    if (path.Size() != theTime.Size()) {
        *consoleStream << "WARNING PathTimeSeries::PathTimeSeries() - vector containing data "
                       << "points for path and time are not of the same size\n";
        return;
    }
    if (path.Size() > 0) {
        thePath = new (std::nothrow) Vector(path);
        time = new (std::nothrow) Vector(theTime);
    }
    if (thePath == nullptr || time == nullptr || thePath->Size() == 0 || time->Size() == 0) {
        *consoleStream << "WARNING PathTimeSeries::PathTimeSeries() - out of memory\n ";
        release();
    }
}

// Both files are read and their lengths compared before either Vector is made, so each early
// return leaves both pointers null. Two files without numbers pass the comparison and give an
// empty series without a message.
PathTimeSeries::PathTimeSeries(const char *pathFileName, const char *timeFileName, double factor)
    : TimeSeries(classTags::timeSeries::PathTimeSeries), thePath(nullptr), time(nullptr),
      currentTimeLoc(0), cFactor(factor), dbTag1(0), dbTag2(0), lastSendCommitTag(-1) {
    std::vector<double> values;
    std::vector<double> times;
    if (!valuefile::readNumbers(pathFileName, values, "PathTimeSeries::PathTimeSeries()")) {
        couldNotOpen(pathFileName);
        return;
    }
    if (!valuefile::readNumbers(timeFileName, times, "PathTimeSeries::PathTimeSeries()")) {
        couldNotOpen(timeFileName);
        return;
    }
    if (values.size() != times.size()) {
        *consoleStream << "WARNING PathTimeSeries::PathTimeSeries() - files containing data "
                       << "points for path and time do not contain same number of points\n";
        return;
    }
    int count = static_cast<int>(values.size());
    if (count == 0)
        return;
    thePath = makeVector(values, 0, 1, count);
    time = makeVector(times, 0, 1, count);
}

PathTimeSeries::PathTimeSeries(const char *fileName, double factor)
    : TimeSeries(classTags::timeSeries::PathTimeSeries), thePath(nullptr), time(nullptr),
      currentTimeLoc(0), cFactor(factor), dbTag1(0), dbTag2(0), lastSendCommitTag(-1) {
    std::vector<double> numbers;
    if (!valuefile::readNumbers(fileName, numbers, "PathTimeSeries::PathTimeSeries()")) {
        couldNotOpen(fileName);
        return;
    }
    // Times and values alternate; a pair counts once its time could be read
    // (a time left without a value gets the value 0).
    int count = static_cast<int>((numbers.size() + 1) / 2);
    if (count == 0)
        return;
    // Times sit at the even positions and values at the odd ones. Five numbers make (5 + 1) / 2 =
    // 3 pairs; the third value would be at position 5, past the end, so makeVector fills in 0.
    time = makeVector(numbers, 0, 2, count);
    thePath = makeVector(numbers, 1, 2, count);
}

// Both pointers must start as null, since recvSelf loads the pairs only into an empty series.
PathTimeSeries::PathTimeSeries()
    : TimeSeries(classTags::timeSeries::PathTimeSeries), thePath(nullptr), time(nullptr),
      currentTimeLoc(0), cFactor(0.0), dbTag1(0), dbTag2(0), lastSendCommitTag(-1) {}

PathTimeSeries::~PathTimeSeries() {
    release();
}

// The pointers are cleared so that a second call, such as the one in the destructor, does nothing.
// The position is reset because it would be out of place in a new, shorter path.
void PathTimeSeries::release() {
    delete thePath;
    delete time;
    thePath = nullptr;
    time = nullptr;
    currentTimeLoc = 0;
}

bool PathTimeSeries::isEmpty() const {
    return thePath == nullptr;
}

// Looks for the interval that holds pseudoTime by walking from the one used last, then
// interpolates in it. The result does not need calls in time order, since the walk goes both ways.
double PathTimeSeries::getFactor(double pseudoTime) {
    if (thePath == nullptr)
        return 0.0;

    const Vector &t = *time;
    const Vector &v = *thePath;
    int last = t.Size() - 1;
    // k is the left end of an interval, so k + 1 is a valid index whenever there are two or more
    // points. Only a path of a single point has k equal to last.
    int k = currentTimeLoc;

    // Before the first time or after the last: the end value for a time
    // that reaches the end by adding steps, else nothing.
    auto endValue = [&](int end) {
        // The window gets the smaller of the first and last intervals as its step, so times 0, 1,
        // 3 give 1. A single point has no interval and the step stays 0.
        double step = 0.0;
        if (last > 0)
            step = std::min(t(1) - t(0), t(last) - t(last - 1));
        SeriesWindow window(t(0), t(last), step);
        bool near = end == 0 ? window.nearFirst(pseudoTime) : window.nearLast(pseudoTime);
        return near ? cFactor * v(end) : 0.0;
    };

    // An exact hit needs no interval, and for a single point this is answered before t(k + 1)
    // could be read.
    if (pseudoTime == t(k))
        return cFactor * v(k);
    // For a single point this test and the next one settle the remaining cases, so the code below
    // can rely on t(k + 1).
    if (pseudoTime > t(k) && k == last)
        return endValue(last);
    if (pseudoTime < t(k) && k == 0)
        return endValue(0);

    if (pseudoTime > t(k + 1)) {
        // Moves right until t(k + 1) is no longer before pseudoTime. Reaching the last interval
        // returns at once and leaves currentTimeLoc as it was.
        while (pseudoTime > t(k + 1)) {
            if (k + 1 == last)
                return endValue(last);
            k++;
        }
    } else if (pseudoTime < t(k)) {
        // Moves left until t(k) is no longer after pseudoTime, with the same early return at the
        // first point.
        while (pseudoTime < t(k)) {
            if (k == 0)
                return endValue(0);
            k--;
        }
    }
    currentTimeLoc = k;

    // With times 0, 1, 3 and values 0, 4, 8, time 2 gives k = 1 and width 2, so the result is 4 +
    // 4 * 1 / 2 = 6, times cFactor.
    double width = t(k + 1) - t(k);
    // A repeated time is a jump in the path; its interval has no width, and
    // the value after the jump is taken rather than dividing by zero.
    if (width == 0.0)
        return cFactor * v(k + 1);
    return cFactor * (v(k) + (v(k + 1) - v(k)) * (pseudoTime - t(k)) / width);
}

// Returns the last time itself and not the span from the first: times 2, 3, 5 give 5.
double PathTimeSeries::getDuration() {
    if (thePath == nullptr) {
        *consoleStream << "WARNING -- PathTimeSeries::getDuration() on empty Vector"
                       << "\n";
        return 0.0;
    }
    return (*time)(time->Size() - 1);
}

double PathTimeSeries::getPeakFactor() {
    return pathvalues::peakFactor(thePath, cFactor,
                                  "WARNING -- PathTimeSeries::getPeakFactor() on empty Vector");
}

// A constant that is not taken from the stored times, whose spacing can vary, so it says nothing
// about the intervals of the path.
double PathTimeSeries::getTimeIncr() {
    return 1.0;
}

void PathTimeSeries::Print(MessageStream &s, int flag) {
    s << "Path Time Series: constant factor: " << cFactor;
    if (flag == 1 && thePath != nullptr)
        s << " specified path: " << *thePath << " specified time: " << *time;
}

int PathTimeSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    // The two tags are drawn together, so testing the first covers both.
    if (thePath != nullptr && dbTag1 == 0) {
        dbTag1 = channel.newDbTag();
        dbTag2 = channel.newDbTag();
    }
    // Comes before data is filled, because data(4) passes lastSendCommitTag on to the receiver.
    pathvalues::noteFirstSend(channel, commitTag, lastSendCommitTag);

    Vector data(5);
    data(0) = cFactor;
    // -1 marks a series without pairs, which makes the receiver skip loading them.
    data(1) = thePath != nullptr ? thePath->Size() : -1.0;
    data(2) = dbTag1;
    data(3) = dbTag2;
    data(4) = lastSendCommitTag;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PathTimeSeries::sendSelf() - channel failed to send data\n";
        return res;
    }
    // If the pairs stay behind at this commit, the receiver fetches them with the tags and the
    // commit number it has just been given.
    if (!pathvalues::valuesGoWith(channel, commitTag, lastSendCommitTag) || thePath == nullptr)
        return 0;
    res = channel.sendVector(dbTag1, commitTag, *thePath);
    if (res < 0) {
        *consoleStream << "PathTimeSeries::sendSelf() - "
                       << "channel failed to send tha Path Vector\n";
        return res;
    }
    res = channel.sendVector(dbTag2, commitTag, *time);
    if (res < 0) {
        *consoleStream << "PathTimeSeries::sendSelf() - "
                       << "channel failed to send tha Path Vector\n";
        return res;
    }
    return 0;
}

// Reads the settings, then the pairs if this series has none. If the settings do not arrive, only
// cFactor changes, to 1.0.
int PathTimeSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(5);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PathTimeSeries::sendSelf() - channel failed to receive data\n";
        cFactor = 1.0;
        return res;
    }
    cFactor = data(0);
    int size = intFromReceived(data(1));
    dbTag1 = intFromReceived(data(2));
    dbTag2 = intFromReceived(data(3));
    lastSendCommitTag = intFromReceived(data(4));

    // Pairs that are already present are kept, and with them the current search position.
    if (thePath != nullptr)
        return 0;
    if (size > 0) {
        // Both Vectors are checked before either is allocated, so a wrong size in the message
        // reserves no memory.
        if (!channel.holdsVector(dbTag1, lastSendCommitTag, size) ||
            !channel.holdsVector(dbTag2, lastSendCommitTag, size)) {
            *consoleStream << "PathTimeSeries::recvSelf() - the saved path of " << size
                           << " values is damaged\n";
            return -1;
        }
        thePath = new (std::nothrow) Vector(size);
        time = new (std::nothrow) Vector(size);
        // A Vector shorter than asked for counts as failed memory too, and either failure drops
        // both.
        if (thePath == nullptr || time == nullptr || thePath->Size() != size ||
            time->Size() != size) {
            *consoleStream << "PathTimeSeries::recvSelf() - ran out of memory"
                           << " a Vector of size: " << size << "\n";
            release();
            return -1;
        }
        res = channel.recvVector(dbTag1, lastSendCommitTag, *thePath);
        if (res < 0) {
            *consoleStream << "PathTimeSeries::recvSelf() - "
                           << "channel failed to receive tha Path Vector\n";
            // Dropping both Vectors keeps them paired and lets a later receive try again.
            release();
            return res;
        }
        res = channel.recvVector(dbTag2, lastSendCommitTag, *time);
        if (res < 0) {
            *consoleStream << "PathTimeSeries::recvSelf() - "
                           << "channel failed to receive tha time Vector\n";
            // The values have arrived by now, but without their times getFactor would dereference
            // a null pointer, so they go too.
            release();
            return res;
        }
        currentTimeLoc = 0;
    }
    return 0;
}
