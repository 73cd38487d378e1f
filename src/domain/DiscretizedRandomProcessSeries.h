#ifndef TARVELIN_DOMAIN_DISCRETIZEDRANDOMPROCESSSERIES_H
#define TARVELIN_DOMAIN_DISCRETIZEDRANDOMPROCESSSERIES_H

// A non-stationary random process as a sum of filter responses to pulses:
// c sum_i q_i(t) sum_j h_i(t - t_j) x_j + mean, with q_i the modulating
// functions, h_i their filters, t_j the kick-in times and x_j the values of
// the random variables. The reliability layer sets each kick-in time and
// each value through the parameter interface (variable j is parameter j),
// so that the pulses are random variables of its model, and asks for the
// derivative of the factor with respect to one of them.
//
// The scale c makes the standard deviation of the process maxStdv at
// maxStdvTime for standard normal x_j: c = maxStdv / sqrt(s), s the sum over
// i, k and j of q_i(T) q_k(T) h_i(T - t_j) h_k(T - t_j). It follows every
// change of the kick-in times, whatever their number and the order they
// are set in. A process with no spread at maxStdvTime (s = 0) has no such
// scale: its factor is refused with a message instead of being made up.
//
// The modulating functions and their filters belong to the reliability
// layer, which keeps them as long as the program runs.

#include <vector>

#include "core/Vector.h"
#include "domain/TimeSeries.h"

class ModulatingFunction;

class DiscretizedRandomProcessSeries : public TimeSeries {
public:
    DiscretizedRandomProcessSeries(int numModFuncs, ModulatingFunction **theModFuncs, double mean,
                                   double maxStdv, double maxStdvTime);
    ~DiscretizedRandomProcessSeries() override;

    // 0 at exactly t = 0, whatever the mean; 0 after a message while the
    // random variables and the kick-in times do not match.
    double getFactor(double time) override;
    double getDuration() override { return 0.0; }
    double getPeakFactor() override { return 0.0; }
    double getTimeIncr() override { return 1.0; }
    void Print(MessageStream &, int = 0) override {}

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // Sets the kick-in time argv[0] of the random variable info.intValue
    // (from 1); its number, or -1 without a word or with a number below 1.
    int setParameter(const char **argv, int argc, Information &info) override;
    // Sets the value info.doubleValue of random variable parameterID.
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;
    // d(factor)/dx_j for the activated variable j: c sum_i q_i(t) h_i(t - t_j).
    double getFactorSensitivity(double time) override;

private:
    // False, after the message headed by who, while the two lists do not
    // match.
    bool haveMatchingLists(const char *who);
    // Recomputes c after a change of the kick-in times; false (after a
    // message headed by who) when the process has no spread at maxStdvTime.
    bool haveScale(const char *who);

    std::vector<ModulatingFunction *> theModFuncs;
    double c = 0.0;
    double mean;
    double maxStdv;
    double maxStdvTime;
    Vector randomVariables;
    Vector kickInTimes;
    bool haveRandomVariables = false;
    bool haveKickInTimes = false;
    bool scaleIsCurrent = false;
    // In increasing order the sum may stop at the first pulse not reached.
    bool kickInTimesIncrease = true;
    int parameterID = 0;
};

#endif
