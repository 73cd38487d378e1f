#ifndef TARVELIN_DOMAIN_FILTER_H
#define TARVELIN_DOMAIN_FILTER_H

// The impulse response h(t) of a damped linear oscillator, the building
// block of the discretized random-process loads: each random pulse starts
// one response. The value given as the frequency acts as the natural
// period (wn = 2 pi / freq_wn). Every kind is 0 before its pulse (t < 0, and
// for a t that does not compare at all), which the load series relies on
// for pulses not reached yet.
//
// The random-process series of the Domain call these through this header
// alone, so nothing here needs the reliability library to link.

#include <cmath>

#include "domain/ReliabilityItem.h"

class Filter : public ReliabilityItem {
public:
    Filter(int tag, int classTag, double freq_wn, double damping)
        : ReliabilityItem(tag, classTag), wn(6.28318530717958 / freq_wn), xi(damping) {}

    void Print(MessageStream &, int = 0) override {}

    virtual double getAmplitude(double time) = 0;
    // The peak of the response and the time it is reached; 0 after a
    // message for a kind that has none.
    virtual double getMaxAmplitude() = 0;
    virtual double getTimeOfMaxAmplitude() = 0;

protected:
    double dampedFrequency() const { return wn * std::sqrt(1.0 - xi * xi); }
    // The displacement response sin(wd t) exp(-xi wn t) peaks where its
    // derivative first vanishes, at atan(wd / (xi wn)) / wd; for xi = 0 that
    // is a quarter period, with the value 1.
    double displacementPeakTime() const {
        const double wd = dampedFrequency();
        return std::atan(wd / (xi * wn)) / wd;
    }
    double displacementPeakValue() const {
        const double t = displacementPeakTime();
        return std::exp(-xi * wn * t) * std::sin(dampedFrequency() * t);
    }

    double wn;
    double xi;
};

#endif
