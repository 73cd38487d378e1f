/*
 * Stores two variable numbers and a coefficient exactly as given, for other code to read back;
 * printing one writes nothing.
 */
#include "reliability/CorrelationCoefficient.h"

namespace {
const int correlationCoefficientClassTag = 0;
}

CorrelationCoefficient::CorrelationCoefficient(int tag, int firstRv, int secondRv, double rho)
    : ReliabilityItem(tag, correlationCoefficientClassTag), rv1(firstRv), rv2(secondRv),
      correlation(rho) {}

void CorrelationCoefficient::Print(MessageStream & /*s*/, int /*flag*/) {}
