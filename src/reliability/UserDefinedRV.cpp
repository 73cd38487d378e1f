#include "reliability/UserDefinedRV.h"

#include <algorithm>
#include <cmath>

#include "core/MessageStream.h"
#include "core/Vector.h"

namespace {
const int userDefinedClassTag = 19;

void invalidDistribution() {
    *consoleStream << "ERROR: UserDefinedRV::getPDFvalue() -- distribution function seems to be "
                      "invalid.\n";
}
} // namespace

UserDefinedRV::UserDefinedRV(int tag, const Vector &xPoints, const Vector &pdfPoints)
    : RandomVariable(tag, userDefinedClassTag) {
    // Only whole (x, density) pairs make points.
    int n = std::min(xPoints.Size(), pdfPoints.Size());
    xs.resize(n);
    fs.resize(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = xPoints(i);
        fs[i] = pdfPoints(i);
    }

    // Exact moments of the piecewise-linear density f = d x + e.
    double sum = 0.0;
    for (int j = 1; j < n; ++j) {
        double d = (fs[j] - fs[j - 1]) / (xs[j] - xs[j - 1]);
        double e = fs[j - 1] - xs[j - 1] * d;
        sum += d * (std::pow(xs[j], 3) - std::pow(xs[j - 1], 3)) / 3.0 +
               e * (xs[j] * xs[j] - xs[j - 1] * xs[j - 1]) / 2.0;
    }
    mean = sum;

    // Second central moment, integrated in t = x - mean: f = d t + (d mean + e).
    double var = 0.0;
    for (int j = 1; j < n; ++j) {
        double d = (fs[j] - fs[j - 1]) / (xs[j] - xs[j - 1]);
        double c = fs[j - 1] + (mean - xs[j - 1]) * d;
        double t0 = xs[j - 1] - mean;
        double t1 = xs[j] - mean;
        var += d * (std::pow(t1, 4) - std::pow(t0, 4)) / 4.0 +
               c * (std::pow(t1, 3) - std::pow(t0, 3)) / 3.0;
    }
    stdv = std::sqrt(var);
    startPoint = mean;
}

double UserDefinedRV::getPDFvalue(double x) const {
    int n = static_cast<int>(xs.size());
    if (n == 0 || x < xs[0] || x > xs[n - 1])
        return 0.0;
    if (n == 1)
        return fs[0];
    int i = 1;
    while (i < n - 1 && x > xs[i])
        ++i;
    double value = fs[i - 1] + (fs[i] - fs[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
    if (value < 0.0)
        invalidDistribution();
    return value;
}

double UserDefinedRV::getCDFvalue(double x) const {
    int n = static_cast<int>(xs.size());
    if (n == 0 || x < xs[0])
        return 0.0;
    if (x > xs[n - 1] || n == 1)
        return 1.0;
    double sum = 0.0;
    int i = 1;
    while (i < n - 1 && x > xs[i]) {
        sum += (fs[i - 1] + fs[i]) * (xs[i] - xs[i - 1]) / 2.0;
        ++i;
    }
    sum += (getPDFvalue(x) + fs[i - 1]) * (x - xs[i - 1]) / 2.0;
    if (sum < 0.0)
        invalidDistribution();
    return sum;
}

double UserDefinedRV::getInverseCDFvalue(double p) const {
    if (p < 0.0 || p > 1.0) {
        *consoleStream << "ERROR: Illegal probability value input to "
                          "UserDefinedRV::getInverseCDFvalue()\n";
        return 0.0;
    }
    int n = static_cast<int>(xs.size());
    if (n == 0)
        return 0.0;
    if (p == 0.0 || n == 1)
        return xs[0];

    int i = 1;
    while (i < n && !(p < getCDFvalue(xs[i])))
        ++i;
    // p at (or by rounding above) the total area: the last point.
    if (i == n)
        return xs[n - 1];

    double f0 = getPDFvalue(xs[i - 1]);
    double F0 = getCDFvalue(xs[i - 1]);
    double s = (getPDFvalue(xs[i]) - f0) / (xs[i] - xs[i - 1]);
    if (p == F0)
        return xs[i - 1];
    if (s != 0.0) {
        // Root of F0 + f0 t + s t^2/2 = p, in the form without cancellation.
        double disc = std::max(0.0, f0 * f0 + 2.0 * s * (p - F0));
        return xs[i - 1] + 2.0 * (p - F0) / (f0 + std::sqrt(disc));
    }
    if (f0 != 0.0)
        return xs[i - 1] + (p - F0) / f0;
    *consoleStream << "ERROR: An inside region of PDF is constant zero...\n";
    return xs[i - 1];
}

// The mirror images of the two above: areas summed from the last point
// down, so that a small upper tail is not the difference of two numbers
// near 1.
double UserDefinedRV::getComplementaryCDFvalue(double x) const {
    int n = static_cast<int>(xs.size());
    if (n == 0 || x > xs[n - 1])
        return 0.0;
    if (x < xs[0])
        return 1.0;
    if (n == 1)
        return 0.0;
    double sum = 0.0;
    int i = n - 2;
    while (i > 0 && x < xs[i]) {
        sum += (fs[i] + fs[i + 1]) * (xs[i + 1] - xs[i]) / 2.0;
        --i;
    }
    sum += (getPDFvalue(x) + fs[i + 1]) * (xs[i + 1] - x) / 2.0;
    if (sum < 0.0)
        invalidDistribution();
    return sum;
}

double UserDefinedRV::getInverseComplementaryCDFvalue(double p) const {
    if (p < 0.0 || p > 1.0) {
        *consoleStream << "ERROR: Illegal probability value input to "
                          "UserDefinedRV::getInverseComplementaryCDFvalue()\n";
        return 0.0;
    }
    int n = static_cast<int>(xs.size());
    if (n == 0)
        return 0.0;
    if (p == 0.0 || n == 1)
        return xs[n - 1];

    int i = n - 2;
    while (i >= 0 && !(p < getComplementaryCDFvalue(xs[i])))
        --i;
    // p at (or by rounding above) the total area: the first point.
    if (i < 0)
        return xs[0];

    // With t = xs[i+1] - x the tail is Q1 + f1 t + s t^2 / 2, s the rise of
    // the density towards the left.
    double f1 = fs[i + 1];
    double Q1 = getComplementaryCDFvalue(xs[i + 1]);
    double s = (fs[i] - f1) / (xs[i + 1] - xs[i]);
    if (p == Q1)
        return xs[i + 1];
    double denominator = f1 + std::sqrt(std::max(0.0, f1 * f1 + 2.0 * s * (p - Q1)));
    if (denominator > 0.0)
        return xs[i + 1] - 2.0 * (p - Q1) / denominator;
    *consoleStream << "ERROR: An inside region of PDF is constant zero...\n";
    return xs[i + 1];
}

const char *UserDefinedRV::getType() const {
    return "USERDEFINED";
}

double UserDefinedRV::getMean() const {
    return mean;
}

double UserDefinedRV::getStdv() const {
    return stdv;
}
