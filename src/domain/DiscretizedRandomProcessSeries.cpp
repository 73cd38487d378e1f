/*
 * Computes a random load factor from pulses, modulating functions and filters. setParameter and
 * updateParameter fill two lists, kick-in times and random values, one entry at a time; getFactor
 * and getFactorSensitivity refuse to work until both lists exist with the same length. A new
 * kick-in time only marks the scale c as out of date, and haveScale recomputes it at the next
 * request.
 */
#include "domain/DiscretizedRandomProcessSeries.h"

#include <cmath>
#include <cstdlib>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Filter.h"
#include "domain/ModulatingFunction.h"

namespace {

// v with at least size entries, the earlier values kept and the new ones 0.
void growTo(Vector &v, int size) {
    if (v.Size() >= size)
        return;
    Vector grown(size);
    for (int i = 0; i < v.Size(); i++)
        grown(i) = v(i);
    v = grown;
}

} // namespace

// The pointers are copied into a vector, the functions stay with their owner. A count of 0 or less
// gives an empty list, for which haveScale finds no spread.
DiscretizedRandomProcessSeries::DiscretizedRandomProcessSeries(int numModFuncs,
                                                               ModulatingFunction **passedModFuncs,
                                                               double passedMean,
                                                               double passedMaxStdv,
                                                               double passedMaxStdvTime)
    : TimeSeries(classTags::timeSeries::DiscretizedRandomProcessSeries),
      theModFuncs(passedModFuncs, passedModFuncs + (numModFuncs > 0 ? numModFuncs : 0)),
      mean(passedMean), maxStdv(passedMaxStdv), maxStdvTime(passedMaxStdvTime) {}

DiscretizedRandomProcessSeries::~DiscretizedRandomProcessSeries() = default;

int DiscretizedRandomProcessSeries::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    const int k = info.intValue;
    if (k < 1)
        return -1;
    // Entries may come in any order: setting number 3 first makes a list of three with zeros in
    // the first two places until they are set.
    growTo(kickInTimes, k);
    kickInTimes(k - 1) = std::atof(argv[0]);
    haveKickInTimes = true;
    scaleIsCurrent = false;
    // The whole list is checked again, since one entry can break or restore the order. Equal
    // neighbours count as increasing: 0, 0, 5 passes, 0, 0, 5, 2 does not.
    kickInTimesIncrease = true;
    for (int j = 1; j < kickInTimes.Size(); j++) {
        if (kickInTimes(j) < kickInTimes(j - 1))
            kickInTimesIncrease = false;
    }
    // The returned number is the id that updateParameter and activateParameter expect.
    return k;
}

int DiscretizedRandomProcessSeries::updateParameter(int id, Information &info) {
    if (id < 1)
        return -1;
    // The scale stays valid here, because c depends on the kick-in times and not on the random
    // values.
    growTo(randomVariables, id);
    randomVariables(id - 1) = info.doubleValue;
    haveRandomVariables = true;
    return 0;
}

int DiscretizedRandomProcessSeries::activateParameter(int id) {
    parameterID = id;
    return 0;
}

bool DiscretizedRandomProcessSeries::haveMatchingLists(const char *who) {
    if (!haveRandomVariables || !haveKickInTimes) {
        *consoleStream << "ERROR in DiscretizedRandomProcessSeries::" << who << ": "
                       << "\n"
                       << " random variables or kick-in times vector(s) do not exist. "
                       << "\n";
        return false;
    }
    if (randomVariables.Size() != kickInTimes.Size()) {
        *consoleStream << "ERROR in DiscretizedRandomProcessSeries::" << who << ": "
                       << "\n"
                       << " number of random variables is not the same as kick-in times. "
                       << "\n";
        return false;
    }
    return true;
}

bool DiscretizedRandomProcessSeries::haveScale(const char *who) {
    if (!scaleIsCurrent) {
        const double T = maxStdvTime;
        double s = 0.0;
        // All modulating functions share the same random values, so their contributions are
        // correlated and the variance needs the cross terms i, k as well as the squares.
        for (ModulatingFunction *fi : theModFuncs) {
            const double qi = fi->getAmplitude(T);
            Filter *hi = fi->getFilter();
            for (ModulatingFunction *fk : theModFuncs) {
                const double qk = fk->getAmplitude(T);
                Filter *hk = fk->getFilter();
                for (int j = 0; j < kickInTimes.Size(); j++)
                    s += qi * qk * hi->getAmplitude(T - kickInTimes(j)) *
                         hk->getAmplitude(T - kickInTimes(j));
            }
        }
        // With maxStdv 2 and s 16, c is 2 / 4 = 0.5. A sum of 0 stores c = 0 and still counts as
        // current, so later requests fail at the test below without summing again until a kick-in
        // time changes.
        c = s > 0.0 ? std::sqrt(maxStdv * maxStdv / s) : 0.0;
        scaleIsCurrent = true;
    }
    // A spread of zero at the time the deviation is asked for cannot be
    // scaled to it.
    if (!(c > 0.0) || !std::isfinite(c)) {
        *consoleStream << "ERROR in DiscretizedRandomProcessSeries::" << who << ": "
                       << "\n"
                       << " the process has no spread at the time of its largest standard "
                          "deviation ("
                       << maxStdvTime << "), so it cannot be scaled. "
                       << "\n";
        return false;
    }
    return true;
}

double DiscretizedRandomProcessSeries::getFactor(double time) {
    if (time == 0.0)
        return 0.0;
    const char *who = "getFactor()";
    if (!haveMatchingLists(who) || !haveScale(who))
        return 0.0;
    const int n = randomVariables.Size();
    double sum = 0.0;
    for (ModulatingFunction *f : theModFuncs) {
        const double q = f->getAmplitude(time);
        Filter *h = f->getFilter();
        double total = 0.0;
        for (int j = 0; j < n; j++) {
            // The term is added before the test for stopping. With kick-in times 0, 1, 2, 3 and
            // time 1.5 the third pulse, at -0.5, is still evaluated and the fourth is not.
            total += h->getAmplitude(time - kickInTimes(j)) * randomVariables(j);
            // The later pulses have not started either.
            if (kickInTimesIncrease && time - kickInTimes(j) < 0.0)
                break;
        }
        sum += total * q;
    }
    return sum * c + mean;
}

double DiscretizedRandomProcessSeries::getFactorSensitivity(double time) {
    if (time == 0.0)
        return 0.0;
    const char *who = "getFactorSensitivity()";
    if (!haveMatchingLists(who))
        return 0.0;
    // Parameter ids start at 1, so the initial id 0 gives j = -1 and a sensitivity of 0: no
    // variable is active.
    const int j = parameterID - 1;
    if (j < 0 || j >= kickInTimes.Size())
        return 0.0;
    if (!haveScale(who))
        return 0.0;
    double sum = 0.0;
    for (ModulatingFunction *f : theModFuncs)
        sum += f->getAmplitude(time) * f->getFilter()->getAmplitude(time - kickInTimes(j));
    // The mean does not depend on the pulse.
    return sum * c;
}

// The series is made of the reliability model's modulating functions and
// filters, which no database holds: a save that seemed to succeed would
// restore a model without its loading, so the save fails instead.
int DiscretizedRandomProcessSeries::sendSelf(int, ObjectChannel &) {
    *consoleStream << "DiscretizedRandomProcessSeries::sendSelf() - the series is made of the "
                      "modulating functions of the reliability model, which cannot be saved\n";
    return -1;
}

int DiscretizedRandomProcessSeries::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    *consoleStream << "DiscretizedRandomProcessSeries::recvSelf() - the series cannot be "
                      "restored\n";
    return -1;
}
