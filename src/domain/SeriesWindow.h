#ifndef TARVELIN_DOMAIN_SERIESWINDOW_H
#define TARVELIN_DOMAIN_SERIESWINDOW_H

// The span of times over which a series or a record has values, with room
// for the round-off of the times an analysis reaches. Those times are sums
// of steps and carry their round-off: 0.1 added three times is
// 0.30000000000000004, past a series that ends at 0.3, and a million steps
// stray by some 1e-11 of the time they reach. A time that close to an end
// (or to the start of a window) is the end itself, and reads the value
// there; a time a step beyond the end is beyond it.
//
// The room is 1e-9 of the larger size of the two ends, and never more than
// a thousandth of the series' own step (its increment, its first or last
// interval, its width): a step past the end stays outside however long the
// series. A series without a step of its own passes 0.

#include <algorithm>
#include <cmath>

class SeriesWindow {
public:
    SeriesWindow(double first, double last, double step) : first(first), last(last) {
        room = 1e-9 * std::max(std::fabs(first), std::fabs(last));
        if (step > 0.0)
            room = std::min(room, 1e-3 * step);
    }

    // False for a time that is not a number.
    bool contains(double t) const { return t >= first - room && t <= last + room; }
    bool nearFirst(double t) const { return std::fabs(t - first) <= room; }
    bool nearLast(double t) const { return std::fabs(t - last) <= room; }

private:
    double first, last, room;
};

#endif
