/*
 * Passes the domain to AnalysisBase and adds no stepping logic.
 */
#include "analysis/TimeHistoryAnalysis.h"

TimeHistoryAnalysis::TimeHistoryAnalysis(Domain &domain) : AnalysisBase(domain) {}

TimeHistoryAnalysis::~TimeHistoryAnalysis() = default;
