/*
 * Defines the one time step variable that the process shares.
 */
#include "domain/CurrentTimeStep.h"

double currentTimeStep = 1.0;
