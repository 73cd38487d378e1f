#ifndef TARVELIN_INTERPRETER_BUILDER_TIMESERIESPARSERS_H
#define TARVELIN_INTERPRETER_BUILDER_TIMESERIESPARSERS_H

// The Tcl list forms of time series and series integrators, as `pattern`
// and `groundMotion` take them: {Linear -factor 2.0}, {Series -dt 0.01
// -values {...}}, {Trapezoidal}, ...

#include <tcl.h>

class TimeSeries;
class TimeSeriesIntegrator;

// A new series owned by the caller, or null after a warning saying why.
TimeSeries *parseTimeSeries(Tcl_Interp *interp, const char *list);

// A new integrator owned by the caller, or null after a warning.
TimeSeriesIntegrator *parseTimeSeriesIntegrator(Tcl_Interp *interp, const char *list);

#endif
