#ifndef TARVELIN_RELIABILITY_RANDOMVARIABLE_H
#define TARVELIN_RELIABILITY_RANDOMVARIABLE_H

// One random variable of the reliability model: a probability distribution
// with its density, distribution function and inverse, its moments, up to
// four parameters and the start point of the design-point search. The
// distributions derive from this interface; each is immutable once built.

#include "domain/ReliabilityItem.h"

class RandomVariable : public ReliabilityItem {
public:
    RandomVariable(int tag, int classTag);
    ~RandomVariable() override;

    // Distributions print nothing.
    void Print(MessageStream &s, int flag = 0) override;

    virtual double getPDFvalue(double x) const = 0;
    virtual double getCDFvalue(double x) const = 0;
    virtual double getInverseCDFvalue(double probability) const = 0;
    // The upper tail 1 - F(x) and the x at which it equals a probability,
    // each computed from the tail itself: the probability transformation
    // inverts there for points far out in the standard normal space, where
    // F(x) has rounded to 1 and F^-1 would give the infinite bound.
    virtual double getComplementaryCDFvalue(double x) const = 0;
    virtual double getInverseComplementaryCDFvalue(double probability) const = 0;
    // The type word, compared by the commands and the transformation.
    virtual const char *getType() const = 0;
    virtual double getMean() const = 0;
    virtual double getStdv() const = 0;
    // A parameter the distribution does not have writes "No such parameter
    // in r.v. #" with the tag and gives 0.
    virtual double getPar1() const;
    virtual double getPar2() const;
    virtual double getPar3() const;
    virtual double getPar4() const;
    virtual double getStartPt() const;

protected:
    double noSuchParameter() const;

    // Solves F(x) = p, resp. 1 - F(x) = p, for the distributions without a
    // closed-form inverse. The root is sought in the tail the probability
    // lies in, by Newton's iteration on the logarithm of that tail's
    // probability, in the logarithm of the distance from the tail's bound
    // where that bound is finite: both stay nearly linear far out in a tail,
    // where F itself is flat. A step that leaves the bracket of the root
    // bisects it (or widens the search towards an open end) instead. At
    // most 100 steps; no convergence writes "WARNING: Did not converge to
    // find inverse CDF!" and gives 0, p outside [0, 1] writes a warning
    // naming className and gives NaN.
    double inverseByNewton(double p, double lower, double upper, const char *className) const;
    double inverseComplementaryByNewton(double p, double lower, double upper,
                                        const char *className) const;

    // The shape k of a two-parameter extreme-value distribution whose
    // coefficient of variation is cov, where g(k) is the coefficient of
    // variation of shape k (decreasing in k, NaN where it does not exist):
    // steps of 1 from kStart until g(k) <= cov, back by 0.1, forward by 0.01,
    // then bisection to full precision. -1 when no such k is found.
    static int searchShape(double cov, double kStart, double (*g)(double), double &k);

    int rvTag;
    double startPoint = 0.0;

private:
    double solveTail(double target, bool upperTail, double lower, double upper) const;
};

#endif
