/*
 * Passes the class tag up to the base and adds no state.
 */
#include "equations/SystemOfEqn.h"

SystemOfEqn::SystemOfEqn(int classTag) : TransmittableObject(classTag) {}

SystemOfEqn::~SystemOfEqn() = default;
