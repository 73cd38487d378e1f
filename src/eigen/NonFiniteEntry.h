#ifndef TARVELIN_EIGEN_NONFINITEENTRY_H
#define TARVELIN_EIGEN_NONFINITEENTRY_H

// The message of every eigen system whose assembled stiffness or mass holds
// an entry that is not finite: no mode of such a matrix means anything, and
// the factorisations and iterations would turn it into numbers that look
// like modes. It names the equation as the other equation messages do,
// counted from 1, with the node and dof that carry it.

class AnalysisModel;

// "WARNING <who>::solve() - the <matrix> holds an entry of <value> at
// equation <e> (node <n>, dof <d>): no modes"; equation from 0.
void reportNonFiniteEntry(const char *who, const char *matrix, double value, int equation,
                          AnalysisModel &model);

#endif
