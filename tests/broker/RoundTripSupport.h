#ifndef TARVELIN_TESTS_BROKER_ROUNDTRIPSUPPORT_H
#define TARVELIN_TESTS_BROKER_ROUNDTRIPSUPPORT_H

// The check every persistent model object must pass: an object driven past
// its elastic range and committed is sent through a channel, a blank one of
// its class is made by the program's broker and receives it, and then both go
// on with the same history. Any state the object failed to send shows as a
// difference in what the two answer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "broker/FEM_ObjectBrokerAllClasses.h"
#include "domain/MemoryChannel.h"
#include "interpreter/parsers/ParserTestSupport.h"

inline bool sameNumber(double a, double b) {
    return a == b ||
           std::fabs(a - b) <= 1e-12 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

class RoundTripTest : public ParserTest {
protected:
    FEM_ObjectBrokerAllClasses broker;
    MemoryChannel channel;
};

#endif
