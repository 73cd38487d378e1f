/*
 * Answers with the factor kept by the FactorSeries base whatever time is passed, and gives that
 * base its class tag and name.
 */
#include "domain/ConstantSeries.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

ConstantSeries::ConstantSeries(double factor)
    : FactorSeries(classTags::timeSeries::ConstantSeries, "ConstantSeries", factor) {}

ConstantSeries::~ConstantSeries() = default;

double ConstantSeries::getFactor(double /*pseudoTime*/) {
    return cFactor;
}

void ConstantSeries::Print(MessageStream &s, int) {
    s << "Constant Series: factor: " << cFactor << "\n";
}
