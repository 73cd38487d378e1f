#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGEINTEGRATIONFORMULAS_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGEINTEGRATIONFORMULAS_H

// The mechanics of the elastic interior [lpI, L - lpJ] that the plastic-hinge
// rules share: its flexibility seen from the basic system, its end
// rotations under member loads on the simply supported basic beam, and its
// share of the tangent drift. One bending plane at a time: the 3-D rules
// call the same functions for each plane, with the section moment's sign of
// the local y plane folded into the load they pass.

class Matrix;

namespace hingeIntegration {

// Adds B^T fe B to the 2 x 2 block of f at (first, first): fe = a/(6 EI)
// [[2, -1], [-1, 2]] is the flexibility of the interior of length a = L -
// lpI - lpJ and B maps the end moments to the moments at its ends.
void addInteriorBending(double L, double lpI, double lpJ, double EI, Matrix &f, int first);

// The same block for the modified Radau layout: two Gauss-Radau points over
// 4 lp at each end and two Gauss points between them.
void addRadauBending(double L, double lpI, double lpJ, double EI, Matrix &f, int first);

// End rotations (added to dI and dJ) of the interior under a uniform load
// whose section moment is w x (x - L) / 2, divided by EI.
void addUniformBending(double L, double lpI, double lpJ, double w, double EI, double &dI,
                       double &dJ);

// The same under a point load P at aOverL whose section moment is -P (1 -
// aOverL) x left of it and -P aOverL (L - x) right of it.
void addPointBending(double L, double lpI, double lpJ, double P, double aOverL, double EI,
                     double &dI, double &dJ);

// Elongation of the interior under a uniform axial load wa, and under an
// axial point load N at aOverL, divided by EA.
double uniformElongation(double L, double lpI, double lpJ, double wa, double EA);
double pointElongation(double L, double lpI, double lpJ, double N, double aOverL, double EA);

// The interior's share of the tangent drift at end I and at end J of the
// midpoint and two-point Radau rules, and of the modified Radau rule.
double driftI(double L, double LI, double lpI, double qI, double qJ, double EI);
double driftJ(double L, double LI, double lpJ, double qI, double qJ, double EI);
double radauDriftI(double L, double LI, double lpI, double qI, double qJ, double EI);
double radauDriftJ(double L, double LI, double lpJ, double qI, double qJ, double EI);

} // namespace hingeIntegration

#endif
