#ifndef TARVELIN_MATERIAL_UNIAXIAL_SOILSPRINGRULES_H
#define TARVELIN_MATERIAL_UNIAXIAL_SOILSPRINGRULES_H

// Rules the p-y, t-z and q-z soil springs share: how a trial is cut into
// sub-steps, how a local iteration damps an oscillating step, the curves of
// the near field and of the drag (suction) element, and how the dashpot acts
// on the far field's share of the velocity; and the walks over a spring's
// list of its own fields that commit, revert, send and receive its state.
// Each spring keeps its own state and its own constants.

#include <array>
#include <cmath>
#include <cstddef>

#include "core/MessageStream.h"
#include "core/Vector.h"

namespace soilspring {

inline double signOf(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}

// A trial that would need more sub-steps than this is refused rather than
// ground through or cut short.
const double maxSubSteps = 100000.0;

// The number of equal sub-steps that carry a spring from `current` to
// `target`: each within about half the ultimate force on the current
// tangent, or, when the change exceeds the reference displacement ref50, one
// ref50 each (that rule replaces the first). 0 after the message, naming the
// class, when more than maxSubSteps would be needed.
inline int subStepCount(const char *className, double target, double current, double tangent,
                        double ult, double ref50) {
    const double change = target - current;
    double numSteps = 1.0;
    if (std::fabs(change * tangent / ult) > 0.5)
        numSteps = 1.0 + std::floor(std::fabs(change * tangent / (0.5 * ult)));
    if (std::fabs(change / ref50) > 1.0)
        numSteps = 1.0 + std::floor(std::fabs(change / ref50));
    if (numSteps > maxSubSteps) {
        *consoleStream << className << "::setTrialStrain - the step to " << target << " from "
                       << current << " needs more than " << maxSubSteps << " sub-steps\n";
        return 0;
    }
    return static_cast<int>(numSteps);
}

// Carries a spring's displacement `current` to `target` in the sub-steps of
// subStepCount: every step but the last is the change over their number, the
// last lands on the target. After `current` has moved by a step,
// iterate(step) runs the spring's own local iteration for it. -1 when the
// change is refused (its message is written), else 0.
template <class LocalIteration>
int walkSubSteps(const char *className, double target, double &current, double tangent, double ult,
                 double ref50, LocalIteration iterate) {
    const int steps = subStepCount(className, target, current, tangent, ult, ref50);
    if (steps == 0)
        return -1;
    const double stepSize = (target - current) / steps;
    for (int i = 0; i < steps; i++) {
        const double step = (i == steps - 1) ? target - current : stepSize;
        current = current + step;
        iterate(step);
    }
    return 0;
}

// A local-iteration step that turns against the previous one without
// shrinking below half of it is replaced by half the previous step turned
// back, which damps the oscillation.
inline double dampedStep(double step, double previous) {
    if (step * previous < 0.0 && std::fabs(step / previous) > 0.5)
        return -previous / 2.0;
    return step;
}

// The step with its magnitude limited to `limit`.
inline double limitedStep(double step, double limit) {
    if (std::fabs(step) > limit)
        return (step / std::fabs(step)) * limit;
    return step;
}

// True when the committed point lies beyond the reversal point on the side
// the motion leaves: the motion has turned there, and a new curve starts
// from the committed point.
inline bool turnsBack(double committed, double reversal, double change) {
    return (committed > reversal && change < 0.0) || (committed < reversal && change > 0.0);
}

struct ForceTangent {
    double force;
    double tangent;
};

// The bounds of a near field's elastic range: forces right and left,
// displacements right and left.
struct ElasticRange {
    double pRight;
    double pLeft;
    double yRight;
    double yLeft;
};

// The near field with an elastic range at displacement y, moving right
// (rightward) or left: inside the range it follows the elastic stiffness kNF
// from the bound behind the motion; past the bound ahead it follows the
// plastic curve from that bound towards +-ult, with exponent n and reference
// displacement ref.
inline ForceTangent nearFieldCurve(double y, bool rightward, const ElasticRange &range, double ult,
                                   double ref, double n, double kNF) {
    ForceTangent result;
    if (rightward) {
        if (y > range.yRight) {
            const double shifted = ref + y - range.yRight;
            result.tangent =
                n * (ult - range.pRight) * std::pow(ref, n) * std::pow(shifted, -n - 1.0);
            result.force = ult - (ult - range.pRight) * std::pow(ref / shifted, n);
        } else {
            result.tangent = kNF;
            result.force = range.pLeft + kNF * (y - range.yLeft);
        }
    } else {
        if (y >= range.yLeft) {
            result.tangent = kNF;
            result.force = (y - range.yRight) * kNF + range.pRight;
        } else {
            const double shifted = range.yLeft + ref - y;
            result.tangent =
                n * (ult + range.pLeft) * std::pow(ref, n) * std::pow(shifted, -n - 1.0);
            result.force = (ult + range.pLeft) * std::pow(ref / shifted, n) - ult;
        }
    }
    return result;
}

// The drag (or suction) element at displacement y, moving right (rightward)
// or left from its reversal point (pin, yin): a curve towards +-cap with
// exponent n and reference displacement ref.
inline ForceTangent dragCurve(double y, bool rightward, double pin, double yin, double cap,
                              double ref, double n) {
    ForceTangent result;
    if (rightward) {
        const double shifted = y + ref - yin;
        result.force = cap - std::pow(ref, n) * std::pow(shifted, -n) * (cap - pin);
        result.tangent = n * std::pow(ref, n) * (cap - pin) * std::pow(shifted, -n - 1.0);
    } else {
        const double shifted = ref - y + yin;
        result.force = (cap + pin) * std::pow(ref, n) * std::pow(shifted, -n) - cap;
        result.tangent = n * std::pow(ref, n) * (cap + pin) * std::pow(shifted, -n - 1.0);
    }
    return result;
}

// The far field's share of the spring's velocity: its share of the
// displacement change since the last commit, within [0, 1]; before any
// change, `atRest` (its share of the series compliance).
inline double farFieldShare(double farTrial, double farCommitted, double trial, double committed,
                            double atRest) {
    if (trial == committed)
        return atRest;
    double ratio = (farTrial - farCommitted) / (trial - committed);
    if (ratio > 1.0)
        ratio = 1.0;
    if (ratio < 0.0)
        ratio = 0.0;
    return ratio;
}

// The spring force with the dashpot's part on the far-field share, never
// beyond (1 - tolerance) x ult in magnitude.
inline double forceWithDashpot(double force, double dashpot, double rate, double share, double ult,
                               double tolerance) {
    const double total = force + dashpot * rate * share;
    if (std::fabs(total) >= (1.0 - tolerance) * ult)
        return signOf(total) * (1.0 - tolerance) * ult;
    return total;
}

// The dashpot's tangent on the far-field share, at least 1e-12 x kFar.
inline double dashpotTangent(double dashpot, double share, double kFar) {
    const double damping = dashpot * share;
    return (damping > 1.0e-12 * kFar) ? damping : 1.0e-12 * kFar;
}

// A committed value and the trial value it is committed from.
struct StatePair {
    double *committed;
    double *trial;
};

template <std::size_t N> void commit(const std::array<StatePair, N> &state) {
    for (const StatePair &value : state)
        *value.committed = *value.trial;
}

template <std::size_t N> void revert(const std::array<StatePair, N> &state) {
    for (const StatePair &value : state)
        *value.trial = *value.committed;
}

// The values into the entries of data from `first` on, in order, and back.
template <std::size_t N> void pack(const std::array<double *, N> &values, Vector &data, int first) {
    for (std::size_t i = 0; i < N; i++)
        data(first + static_cast<int>(i)) = *values[i];
}

template <std::size_t N>
void unpack(const Vector &data, int first, const std::array<double *, N> &values) {
    for (std::size_t i = 0; i < N; i++)
        *values[i] = data(first + static_cast<int>(i));
}

} // namespace soilspring

#endif
