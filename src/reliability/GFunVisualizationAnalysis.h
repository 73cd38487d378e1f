#ifndef TARVELIN_RELIABILITY_GFUNVISUALIZATIONANALYSIS_H
#define TARVELIN_RELIABILITY_GFUNVISUALIZATIONANALYSIS_H

// Tabulates the active limit-state function for plotting: along one
// random-variable axis, over a grid of two, or along a polyline of points,
// in the space of the random variables (X) or in standard normal space (Y).
// At each point it writes g, or the signed distance to the surface g = 0
// along a direction; on request it also writes, to a second file, what the
// design-point search watches there (g, |u|, the merit function and the
// convergence criteria). The table is plain: one row per line, values
// separated by blanks.
//
// Along the axes the other coordinates are those of the start point, or
// of the origin of standard normal space without one. Each analysis writes
// its convergence results to the file it was given.

#include <fstream>
#include <string>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "reliability/ReliabilityAnalysis.h"

class GFunEvaluator;
class GradGEvaluator;
class MeritFunctionCheck;
class ProbabilityTransformation;
class ReliabilityConvergenceCheck;
class ReliabilityModel;
class RootFinding;

class GFunVisualizationAnalysis : public ReliabilityAnalysis {
public:
    // space: 1 X, 2 Y; funSurf: 1 the value of g, 2 the distance to the
    // surface; axes: 1 one axis, 2 two, 3 a polyline; dir: 0 none, 1 along a
    // random variable, 2 a direction vector. With convergenceFlag 1 the
    // convergence file is created here.
    GFunVisualizationAnalysis(ReliabilityModel *passedReliabilityModel,
                              GFunEvaluator *passedGFunEvaluator,
                              ProbabilityTransformation *passedProbabilityTransformation,
                              const char *outputFileName, const char *convFileName,
                              int convergenceFlag, int space, int funSurf, int axes, int dir);

    int analyze() override;

    int setDirection(int rvDir);
    int setDirection(Vector direction);
    // (rv1, from1, to1, numPts1) or those and (rv2, from2, to2, numPts2);
    // a single point on an axis has no step.
    int setAxes(Vector axesVector);
    // One point per column.
    int setPoints(Matrix points);
    int setNumPoints(int numPoints);
    int setRootFindingAlgorithm(RootFinding *theRootFinding);
    // Copied; null for none.
    int setStartPoint(const Vector *startPoint);
    int setGradGEvaluator(GradGEvaluator *theGradGEvaluator);
    int setMeritFunctionCheck(MeritFunctionCheck *theMeritFunctionCheck);
    int setReliabilityConvergenceCheck(ReliabilityConvergenceCheck *theConvergenceCheck);

private:
    // The point of the grid or polyline at row j and column k (from 1).
    Vector pointAt(const Vector &base, int j, int k) const;
    // The base point of the axes in the space of the table; false after a
    // message when it cannot be moved there.
    bool basePoint(Vector &base);
    // The value of a point, -1.0 after a message when it cannot be
    // computed; false when the analysis must stop.
    bool valueAt(const Vector &point, bool firstColumn, double &value, bool &pointFailed);
    bool gFunctionAt(const Vector &point, Vector &x, double &g, bool &stop);
    double convergenceValues(const Vector &x, double g, bool firstColumn, bool &pointFailed);
    double distanceToSurface(const Vector &point, const Vector &x, double g, bool &pointFailed);

    ReliabilityModel *theReliabilityModel;
    GFunEvaluator *theGFunEvaluator;
    ProbabilityTransformation *theProbabilityTransformation;
    MeritFunctionCheck *theMeritFunctionCheck = nullptr;
    GradGEvaluator *theGradGEvaluator = nullptr;
    ReliabilityConvergenceCheck *theReliabilityConvergenceCheck = nullptr;
    RootFinding *theRootFindingAlgorithm = nullptr;
    bool haveStartPoint = false;
    Vector startPoint;

    std::string outputFileName;
    std::string convFileName;
    std::ofstream convergenceFile;
    // The system's reason the convergence file could not be opened.
    int convergenceOpenError = 0;
    int convergenceFlag;
    int space;
    int funSurf;
    int axes;
    int dir;
    int rvDir = 0;
    Vector direction;
    int rv1 = 0;
    double from1 = 0.0;
    double step1 = 0.0;
    int numPts1 = 0;
    int rv2 = 0;
    double from2 = 0.0;
    double step2 = 0.0;
    int numPts2 = 0;
    Matrix points;
    int numPoints = 0;
    int numRV;
    double scaleValue = 1.0;
};

#endif
