#ifndef TARVELIN_RELIABILITY_SAMPLINGANALYSIS_H
#define TARVELIN_RELIABILITY_SAMPLINGANALYSIS_H

// Estimates by simulation, for every limit-state function: the failure
// probability (plain Monte Carlo, or importance sampling around a start
// point with a normal sampling density of spread samplingVariance), or the
// mean, deviation and mutual correlation of the responses, or it only
// writes the sampled values. Each sample is one standard normal point,
// mapped to the random variables and analysed once. Sampling stops at the
// target coefficient of variation or after numberOfSimulations samples,
// and takes at least two.
//
// With print flag 2 the state after every sample is kept in
// "<file>_restart", from which a later failure-probability run continues.
// Every fresh run starts the generator at seed 1, so a restarted run that
// finds the generator where the saved seed says continues the very
// sequence of the interrupted run and ends where an uninterrupted run would.

#include <string>

#include "core/Vector.h"
#include "reliability/ReliabilityAnalysis.h"

class GFunEvaluator;
class ProbabilityTransformation;
class RandomNumberGenerator;
class ReliabilityModel;

class SamplingAnalysis : public ReliabilityAnalysis {
public:
    // analysisTypeTag: 1 failure probability, 2 response statistics, 3 save
    // the limit-state values. The start point (in the space of the random
    // variables) may be null: sampling is then centred at the origin of
    // standard normal space.
    SamplingAnalysis(ReliabilityModel *passedReliabilityModel,
                     ProbabilityTransformation *passedProbabilityTransformation,
                     GFunEvaluator *passedGFunEvaluator,
                     RandomNumberGenerator *passedRandomNumberGenerator, int numberOfSimulations,
                     double targetCOV, double samplingVariance, int printFlag, const char *fileName,
                     const Vector *startPoint, int analysisTypeTag);

    int analyze() override;

private:
    // The restored state of an interrupted run; false after a message when
    // the file exists but cannot be read.
    bool readRestartFile(int numberOfLimitStates, int &k, int &seed, Vector &estimates,
                         Vector &covs);
    // Saves the state after sample k; false after a message when it cannot.
    bool writeRestartFile(int k, int seed, const Vector &estimates, const Vector &covs);
    // Draws numberOfDraws raw numbers of the sequence that starts at seed 1;
    // true when that leaves the generator at the saved seed.
    bool replaySequence(long long numberOfDraws, int savedSeed);

    ReliabilityModel *theReliabilityModel;
    ProbabilityTransformation *theProbabilityTransformation;
    GFunEvaluator *theGFunEvaluator;
    RandomNumberGenerator *theRandomNumberGenerator;
    int numberOfSimulations;
    double targetCOV;
    double samplingVariance;
    int printFlag;
    std::string fileName;
    bool haveStartPoint;
    Vector startPoint;
    int analysisTypeTag;
};

#endif
