#ifndef TARVELIN_RELIABILITY_USERDEFINEDRV_H
#define TARVELIN_RELIABILITY_USERDEFINEDRV_H

// A distribution given by points of its density, linear between the points
// (x strictly increasing; the command normalises the area to 1). Mean and
// deviation are the exact integrals over the segments.

#include <vector>

#include "reliability/RandomVariable.h"

class Vector;

class UserDefinedRV : public RandomVariable {
public:
    // Copies both vectors; the start point is the mean.
    UserDefinedRV(int tag, const Vector &xPoints, const Vector &pdfPoints);

    double getPDFvalue(double x) const override;
    double getCDFvalue(double x) const override;
    double getInverseCDFvalue(double probability) const override;
    double getComplementaryCDFvalue(double x) const override;
    double getInverseComplementaryCDFvalue(double probability) const override;
    const char *getType() const override;
    double getMean() const override;
    double getStdv() const override;

private:
    std::vector<double> xs;
    std::vector<double> fs;
    double mean = 0.0;
    double stdv = 0.0;
};

#endif
