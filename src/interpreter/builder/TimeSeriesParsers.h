#ifndef TARVELIN_INTERPRETER_BUILDER_TIMESERIESPARSERS_H
#define TARVELIN_INTERPRETER_BUILDER_TIMESERIESPARSERS_H

// The Tcl list forms of time series and series integrators, as `pattern`
// and `groundMotion` take them: {Linear -factor 2.0}, {Series -dt 0.01
// -values {...}}, {Trapezoidal}, ...

#include <tcl.h>

class ModulatingFunction;
class RandomNumberGenerator;
class Spectrum;
class TimeSeries;
class TimeSeriesIntegrator;

// A new series owned by the caller, or null after a warning saying why.
TimeSeries *parseTimeSeries(Tcl_Interp *interp, const char *list);

// A new integrator owned by the caller, or null after a warning.
TimeSeriesIntegrator *parseTimeSeriesIntegrator(Tcl_Interp *interp, const char *list);

// Where the random-process series find the pieces of the reliability layer,
// which sits above the builder: its modulating functions and spectra by tag
// (null when there is none) and its random number generator (null before
// one is made). The layer hands its lookups over while it exists and takes
// them back (null) when it goes; without them the random-process series are
// refused.
struct RandomProcessSources {
    ModulatingFunction *(*modulatingFunction)(int tag);
    Spectrum *(*spectrum)(int tag);
    RandomNumberGenerator *(*randomNumberGenerator)();
};
void setRandomProcessSources(const RandomProcessSources *sources);

#endif
