#ifndef TARVELIN_DOMAIN_CURRENTTIMESTEP_H
#define TARVELIN_DOMAIN_CURRENTTIMESTEP_H

// The current time step of the analysis, one for the process and 1.0 at
// start-up: the domain's update and the transient analyze command write it,
// the rate-dependent material models read it at each state update. It has
// its own source file, so that a material that reads it links no more of
// the domain than this.

extern double currentTimeStep;

#endif
