/*
 * Tabulates g, or the signed distance to its surface, over a line, a grid or a chain of segments,
 * in either the x or the u space. The setters must have supplied the axes or points and the
 * helpers the chosen mode uses before analyze is called. For each cell analyze builds a point, and
 * valueAt maps it to x, runs the model and selects the quantity to write. A failed point normally
 * becomes -1 in the table and the run goes on, but the analysis then ends with a negative result.
 * With convergence output, each point also adds a line to a second file that is opened at
 * construction.
 */
#include "reliability/GFunVisualizationAnalysis.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/MeritFunctionCheck.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/ReliabilityConvergenceCheck.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/RootFinding.h"

namespace {

const char *const prefix = "GFunVisualizationAnalysis::analyze() - ";

void failure(const char *text) {
    *consoleStream << prefix << "\n" << text << "\n";
}

// Numbers of the convergence file, each "%20.14e  ".
void writeNumber(std::ostream &file, double value) {
    // The longest number takes 22 characters, as in a negative value with a three-digit exponent;
    // with two blanks and the terminator it fits easily.
    char text[40];
    std::snprintf(text, sizeof text, "%20.14e  ", value);
    file << text;
}

} // namespace

// The convergence file is opened and emptied here, not in analyze, so repeated runs of one object
// add to the same file. A constructor cannot return the failure, so the error number is kept for
// analyze to report. A null file name becomes an empty string.
GFunVisualizationAnalysis::GFunVisualizationAnalysis(
    ReliabilityModel *passedReliabilityModel, GFunEvaluator *passedGFunEvaluator,
    ProbabilityTransformation *passedProbabilityTransformation, const char *passedOutputFileName,
    const char *passedConvFileName, int passedConvergenceFlag, int passedSpace, int passedFunSurf,
    int passedAxes, int passedDir)
    : theReliabilityModel(passedReliabilityModel), theGFunEvaluator(passedGFunEvaluator),
      theProbabilityTransformation(passedProbabilityTransformation),
      outputFileName(passedOutputFileName),
      convFileName(passedConvFileName != nullptr ? passedConvFileName : ""),
      convergenceFlag(passedConvergenceFlag), space(passedSpace), funSurf(passedFunSurf),
      axes(passedAxes), dir(passedDir) {
    numRV = theReliabilityModel->getNumberOfRandomVariables();
    if (convergenceFlag == 1) {
        errno = 0;
        convergenceFile.open(convFileName, std::ios::out | std::ios::trunc);
        convergenceOpenError = convergenceFile.is_open() ? 0 : errno;
    }
}

// Chooses a single coordinate, numbered from 1, as search direction; it is read when dir is 1.
int GFunVisualizationAnalysis::setDirection(int passedRvDir) {
    rvDir = passedRvDir;
    return 0;
}

// Gives a full direction vector, read for any other value of dir. Its length is checked only when
// a distance is computed.
int GFunVisualizationAnalysis::setDirection(Vector passedDirection) {
    direction = passedDirection;
    return 0;
}

// Each axis takes four entries: variable number, start, end and number of points. The entries (1,
// 0, 10, 5) give a step of 10 / 4 = 2.5 and the points 0, 2.5, 5, 7.5 and 10. A single point gets
// step 0, which avoids dividing by zero. A vector of fewer than eight entries leaves the second
// axis as it was.
int GFunVisualizationAnalysis::setAxes(Vector axesVector) {
    const int size = axesVector.Size();
    if (size >= 4) {
        rv1 = static_cast<int>(axesVector(0));
        from1 = axesVector(1);
        numPts1 = static_cast<int>(axesVector(3));
        step1 = numPts1 > 1 ? (axesVector(2) - from1) / (numPts1 - 1) : 0.0;
    }
    if (size >= 8) {
        rv2 = static_cast<int>(axesVector(4));
        from2 = axesVector(5);
        numPts2 = static_cast<int>(axesVector(7));
        step2 = numPts2 > 1 ? (axesVector(6) - from2) / (numPts2 - 1) : 0.0;
    }
    return 0;
}

// Every column is one point, and neighbouring columns bound a segment.
int GFunVisualizationAnalysis::setPoints(Matrix passedPoints) {
    points = passedPoints;
    return 0;
}

// Counts the points on each segment, both ends included.
int GFunVisualizationAnalysis::setNumPoints(int passedNumPoints) {
    numPoints = passedNumPoints;
    return 0;
}

// Needed when funSurf is 2, where each value is the distance to a point this algorithm finds.
int GFunVisualizationAnalysis::setRootFindingAlgorithm(RootFinding *theRootFinding) {
    theRootFindingAlgorithm = theRootFinding;
    return 0;
}

// The point is copied, so the caller's vector need not outlive the call. Null withdraws an earlier
// start point.
int GFunVisualizationAnalysis::setStartPoint(const Vector *passedStartPoint) {
    haveStartPoint = passedStartPoint != nullptr;
    if (haveStartPoint)
        startPoint = *passedStartPoint;
    return 0;
}

// This evaluator, the merit function check and the convergence check are all used without a null
// test when convergence values are written, so they must be set before such a run.
int GFunVisualizationAnalysis::setGradGEvaluator(GradGEvaluator *passedGradGEvaluator) {
    theGradGEvaluator = passedGradGEvaluator;
    return 0;
}

int GFunVisualizationAnalysis::setMeritFunctionCheck(MeritFunctionCheck *passedMeritFunctionCheck) {
    theMeritFunctionCheck = passedMeritFunctionCheck;
    return 0;
}

int GFunVisualizationAnalysis::setReliabilityConvergenceCheck(
    ReliabilityConvergenceCheck *passedConvergenceCheck) {
    theReliabilityConvergenceCheck = passedConvergenceCheck;
    return 0;
}

// Supplies the coordinates that the axes do not vary, in the space of the plot. A start point is
// always given in x: it is used directly when space is 1 and transformed to u otherwise. Without
// one, the base is a new vector taken as a point in u, which is carried over to x unless space is
// 2.
bool GFunVisualizationAnalysis::basePoint(Vector &base) {
    if (haveStartPoint) {
        if (space == 1) {
            base = startPoint;
            return true;
        }
        if (theProbabilityTransformation->set_x(startPoint) < 0) {
            failure(" could not set x in the xu-transformation.");
            return false;
        }
        if (theProbabilityTransformation->transform_x_to_u() < 0) {
            failure(" could not transform from x to u.");
            return false;
        }
        base = theProbabilityTransformation->get_u();
        return true;
    }
    base = Vector(numRV);
    if (space == 2)
        return true;
    if (theProbabilityTransformation->set_u(base) < 0) {
        failure(" could not set u in the xu-transformation.");
        return false;
    }
    if (theProbabilityTransformation->transform_u_to_x_andComputeJacobian() < 0) {
        failure(" could not transform from u to x and compute Jacobian.");
        return false;
    }
    base = theProbabilityTransformation->get_x();
    return true;
}

// With axes 3, row j runs from column j - 1 to column j of the points: for k = 3 of 5 the fraction
// is 2 / 4, halfway along. Neighbouring rows share their common end point. Otherwise the base is
// copied and one or two coordinates are replaced.
Vector GFunVisualizationAnalysis::pointAt(const Vector &base, int j, int k) const {
    if (axes == 3) {
        Vector point(points.noRows());
        const double fraction = numPoints > 1 ? static_cast<double>(k - 1) / (numPoints - 1) : 0.0;
        for (int i = 0; i < points.noRows(); i++)
            point(i) = points(i, j - 1) + fraction * (points(i, j) - points(i, j - 1));
        return point;
    }
    Vector point = base;
    point(rv1 - 1) = from1 + (j - 1) * step1;
    if (axes == 2)
        point(rv2 - 1) = from2 + (k - 1) * step2;
    return point;
}

// Returns the x that belongs to the point as well as g, because later steps need x whatever space
// is plotted. A failed transformation asks to stop the whole run when funSurf is 1; a failed
// analysis or evaluation spoils only this point.
bool GFunVisualizationAnalysis::gFunctionAt(const Vector &point, Vector &x, double &g, bool &stop) {
    stop = false;
    if (space == 2) {
        if (theProbabilityTransformation->set_u(point) < 0) {
            failure(" could not set u in the xu-transformation.");
            stop = funSurf == 1;
            return false;
        }
        if (theProbabilityTransformation->transform_u_to_x() < 0) {
            failure(" could not transform from u to x and compute Jacobian.");
            stop = funSurf == 1;
            return false;
        }
        x = theProbabilityTransformation->get_x();
    } else {
        x = point;
    }
    if (theGFunEvaluator->runAnalysis(x) < 0) {
        failure(" could not run analysis to evaluate limit-state function. ");
        return false;
    }
    if (theGFunEvaluator->evaluate_g(x) < 0) {
        failure(" could not tokenize limit-state function. ");
        return false;
    }
    g = theGFunEvaluator->get_g();
    return true;
}

// Writes one line per point: g, the norm of u, the merit value and the m criteria, which makes 3 +
// m numbers. A line of that many zeros marks the start of each row of the table. The value
// returned for the table is g itself, or -1 after a failure.
double GFunVisualizationAnalysis::convergenceValues(const Vector &x, double g, bool firstColumn,
                                                    bool &pointFailed) {
    const int m = theReliabilityConvergenceCheck->getNumberOfCriteria();
    if (firstColumn) {
        for (int i = 0; i < 3 + m; i++)
            writeNumber(convergenceFile, 0.0);
        convergenceFile << "\n";
    }
    // While the scale still equals 1.0, the g of the current point takes its place, and it then
    // serves the later points too.
    if (scaleValue == 1.0) {
        scaleValue = g;
        theReliabilityConvergenceCheck->setScaleValue(scaleValue);
    }
    if (theProbabilityTransformation->set_x(x) < 0) {
        failure(" could not set x in the xu-transformation.");
        pointFailed = true;
        return -1.0;
    }
    if (theProbabilityTransformation->transform_x_to_u() < 0) {
        failure(" could not transform from x to u.");
        pointFailed = true;
        return -1.0;
    }
    Vector u = theProbabilityTransformation->get_u();
    if (theProbabilityTransformation->set_u(u) < 0) {
        failure(" could not set u in the xu-transformation.");
        pointFailed = true;
        return -1.0;
    }
    // The gradient needs the Jacobian at this very point, hence the way back from u to x although
    // x is already known.
    if (theProbabilityTransformation->transform_u_to_x_andComputeJacobian() < 0) {
        failure(" could not transform from u to x and compute Jacobian.");
        pointFailed = true;
        return -1.0;
    }
    Matrix jacobian_x_u = theProbabilityTransformation->getJacobian_x_u();
    writeNumber(convergenceFile, g);
    writeNumber(convergenceFile, u.Norm());

    if (theGradGEvaluator->evaluate_grad_g(g, x) < 0) {
        failure(" could not compute gradients of the limit-state function. ");
        pointFailed = true;
        return -1.0;
    }
    // The evaluator differentiates with respect to x; the chain rule through the Jacobian turns
    // that into the gradient in u, which the merit function and the criteria work with.
    Vector gradient = jacobian_x_u ^ theGradGEvaluator->get_grad_g();
    // Updated at the first column only and before the value is read, so all points of a row are
    // measured with the same parameters.
    if (firstColumn)
        theMeritFunctionCheck->updateMeritParameters(u, g, gradient);
    writeNumber(convergenceFile, theMeritFunctionCheck->getMeritFunctionValue(u, g, gradient));
    // Called for the criteria it computes, which are read just below; its own verdict is not used.
    theReliabilityConvergenceCheck->check(u, g, gradient);
    for (int i = 1; i <= m; i++)
        writeNumber(convergenceFile, theReliabilityConvergenceCheck->getCriteriaValue(i));
    convergenceFile << "\n";
    return g;
}

// The sign tells on which side the surface lies: positive along the direction, negative against
// it. From (1, 1) with direction (0, 2) to the surface point (1, -2), t is -3 / 2 and the result
// is -3.
double GFunVisualizationAnalysis::distanceToSurface(const Vector &point, const Vector &, double g,
                                                    bool &pointFailed) {
    Vector d(numRV);
    if (dir == 1) {
        if (rvDir >= 1 && rvDir <= numRV)
            d(rvDir - 1) = 1.0;
    } else {
        d = direction;
    }
    // A direction of another length, or with no entry, leads nowhere.
    int first = -1;
    // Finds the first nonzero entry, by which t can be divided; the comparison with the point's
    // size below keeps that index valid for the point as well.
    for (int i = 0; i < d.Size() && first < 0; i++) {
        if (d(i) != 0.0)
            first = i;
    }
    if (d.Size() != numRV || first < 0 || first >= point.Size()) {
        *consoleStream << "ERROR: There is something wrong with the size of the direction"
                       << "\n"
                       << " vector of the visualization analysis object."
                       << "\n";
        pointFailed = true;
        return -1.0;
    }
    Vector surface = theRootFindingAlgorithm->findPointOnSurface(space, g, d, point);
    // A result of another length is treated as no surface point found, and it could not be
    // subtracted from the point.
    if (surface.Size() != point.Size()) {
        pointFailed = true;
        return -1.0;
    }
    const double t = (surface(first) - point(first)) / d(first);
    const double distance = (surface - point).Norm();
    return t < 0.0 ? -distance : distance;
}

// The return value says whether the run may go on, while pointFailed says whether this value is
// missing. A distance takes precedence: with funSurf 2 no convergence line is written, even when
// convergenceFlag is 1.
bool GFunVisualizationAnalysis::valueAt(const Vector &point, bool firstColumn, double &value,
                                        bool &pointFailed) {
    value = -1.0;
    Vector x;
    double g = 0.0;
    bool stop = false;
    if (!gFunctionAt(point, x, g, stop)) {
        pointFailed = true;
        return !stop;
    }
    if (funSurf == 2)
        value = distanceToSurface(point, x, g, pointFailed);
    else if (convergenceFlag == 1)
        value = convergenceValues(x, g, firstColumn, pointFailed);
    else
        value = g;
    return true;
}

int GFunVisualizationAnalysis::analyze() {
    *consoleStream << "Visualization Analysis is running ... "
                   << "\n";
    errno = 0;
    std::ofstream output(outputFileName, std::ios::out | std::ios::trunc);
    if (!output.is_open() || (convergenceFlag == 1 && !convergenceFile.is_open())) {
        // Saved before any message is written, since output may change errno. If the table did
        // open, the convergence file is the one at fault, and its error dates from construction.
        const int error = output.is_open() ? convergenceOpenError : errno;
        *consoleStream << prefix << "\n"
                       << " could not open the file "
                       << (output.is_open() ? convFileName : outputFileName).c_str()
                       << systemReason(error) << ".\n";
        return -1;
    }

    int rows = 0, columns = 0;
    Vector base;
    if (axes == 3) {
        // Four points give three segments and so three rows; a single point gives none. The base
        // stays empty here because pointAt does not read it for segments.
        rows = points.noCols() - 1;
        columns = numPoints;
    } else {
        rows = numPts1;
        columns = axes == 2 ? numPts2 : 1;
        if (!basePoint(base))
            return -1;
        // The axes must name coordinates of the point.
        if (rv1 < 1 || rv1 > base.Size() || (axes == 2 && (rv2 < 1 || rv2 > base.Size()))) {
            *consoleStream << prefix << "\n"
                           << " the axes name a random variable the model does not have."
                           << "\n";
            return -1;
        }
    }

    bool anyPointFailed = false;
    int count = 0;
    for (int j = 1; j <= rows; j++) {
        for (int k = 1; k <= columns; k++) {
            count++;
            *consoleStream << count << " ";
            double value = -1.0;
            bool pointFailed = false;
            if (!valueAt(pointAt(base, j, k), k == 1, value, pointFailed)) {
                // A stopped run still hands over the convergence lines written so far.
                convergenceFile.flush();
                return -1;
            }
            // One failed point is remembered to the end, so the remaining values are still
            // computed before the result turns negative.
            anyPointFailed = anyPointFailed || pointFailed;
            output << value << " ";
        }
        output << "\n";
    }
    if (!closeResults(output, outputFileName, "GFunVisualizationAnalysis::analyze()"))
        return -1;
    // The file stays open with the analysis, but what it holds is complete
    // for the script to read as soon as the run ends.
    if (convergenceFlag == 1 && !convergenceFile.flush()) {
        *consoleStream << "GFunVisualizationAnalysis::analyze() - could not write the file "
                       << convFileName.c_str() << "."
                       << "\n";
        return -1;
    }
    *consoleStream << "\n"
                   << "GFunVisualizationAnalysis completed."
                   << "\n";
    // The table is written all the same, with -1 where a value is missing.
    if (anyPointFailed) {
        *consoleStream << prefix << "\n"
                       << " not every value of the table could be computed."
                       << "\n";
        return -1;
    }
    return 0;
}
