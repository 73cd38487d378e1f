#include "eigen/CondensedModes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "equations/AssembledMass.h"

extern "C" {
void dsyev_(const char *jobz, const char *uplo, const int *n, double *a, const int *lda, double *w,
            double *work, const int *lwork, int *info, std::size_t jobzLength,
            std::size_t uploLength);
void dgemm_(const char *transa, const char *transb, const int *m, const int *n, const int *k,
            const double *alpha, const double *a, const int *lda, const double *b, const int *ldb,
            const double *beta, double *c, const int *ldc, std::size_t transaLength,
            std::size_t transbLength);
}

namespace {

// Every eigenvalue (increasing) and eigenvector of the symmetric n x n a,
// which they overwrite; LAPACK's info.
int symmetricEigen(int n, std::vector<double> &a, std::vector<double> &w) {
    w.assign(static_cast<std::size_t>(n), 0.0);
    int info = 0;
    int lwork = -1;
    double optimal = 0.0;
    dsyev_("V", "U", &n, a.data(), &n, w.data(), &optimal, &lwork, &info, 1, 1);
    if (info != 0)
        return info;
    lwork = std::max(static_cast<int>(optimal), 3 * n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dsyev_("V", "U", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
    return info;
}

// The mean of a square matrix's two triangles: an assembly in floating
// point leaves them last digits of their own.
void symmetrise(std::vector<double> &a, std::size_t m) {
    for (std::size_t j = 0; j < m; j++)
        for (std::size_t i = 0; i < j; i++) {
            const double mean = 0.5 * (a[j * m + i] + a[i * m + j]);
            a[j * m + i] = mean;
            a[i * m + j] = mean;
        }
}

} // namespace

bool CondensedModes::prepare(const AssembledMass &mass, int numEquations) {
    n = numEquations;
    rank = 0;
    lumped = false;
    massMatrix.clear();
    factorV.clear();
    massEquations.clear();
    if (!mass.isComplete())
        return false;
    massEquations = mass.equationsWithMass();
    const std::size_t m = massEquations.size();
    if (static_cast<int>(m) >= n)
        return false;
    massMatrix.assign(m * m, 0.0);
    mass.toDense(massEquations, massMatrix.data());
    symmetrise(massMatrix, m);

    lumped = true;
    for (std::size_t j = 0; j < m && lumped; j++)
        for (std::size_t i = 0; i < m; i++)
            if (i != j && massMatrix[j * m + i] != 0.0) {
                lumped = false;
                break;
            }
    if (lumped) {
        // Every equation with mass holds it on its diagonal.
        factorV.resize(m);
        for (std::size_t a = 0; a < m; a++) {
            const double value = massMatrix[a * m + a];
            if (!(value > 0.0))
                return false;
            factorV[a] = std::sqrt(value);
        }
        rank = static_cast<int>(m);
        return true;
    }

    // M_mm = Q W Q^T; V = Q_+ W_+^(1/2) over the eigenvalues above the
    // roundings of the largest, which are the rank of M. A clearly negative
    // eigenvalue is no mass: the other routes deal with it.
    std::vector<double> q(massMatrix), w;
    if (symmetricEigen(static_cast<int>(m), q, w) != 0)
        return false;
    const double largest = m > 0 ? std::max(w[m - 1], 0.0) : 0.0;
    const double noise = largest * static_cast<double>(m) * DBL_EPSILON;
    if (m > 0 && w[0] < -noise)
        return false;
    std::size_t first = 0;
    while (first < m && !(w[first] > noise))
        first++;
    rank = static_cast<int>(m - first);
    factorV.assign(m * static_cast<std::size_t>(rank), 0.0);
    for (std::size_t c = first; c < m; c++) {
        const double root = std::sqrt(w[c]);
        for (std::size_t a = 0; a < m; a++)
            factorV[(c - first) * m + a] = q[c * m + a] * root;
    }
    return true;
}

CondensedModes::Outcome CondensedModes::condensedModes(int numModes, std::vector<double> &forces) {
    const std::size_t m = massEquations.size();
    const std::size_t r = static_cast<std::size_t>(rank);
    const int mi = static_cast<int>(m), ri = rank;
    try {
        symmetrise(flexibility, m);
        // B = V^T F V, r x r.
        std::vector<double> b(r * r, 0.0);
        if (lumped) {
            for (std::size_t j = 0; j < m; j++)
                for (std::size_t i = 0; i < m; i++)
                    b[j * m + i] = factorV[i] * flexibility[j * m + i] * factorV[j];
        } else if (r > 0) {
            std::vector<double> fv(m * r);
            const double one = 1.0, zero = 0.0;
            dgemm_("N", "N", &mi, &ri, &mi, &one, flexibility.data(), &mi, factorV.data(), &mi,
                   &zero, fv.data(), &mi, 1, 1);
            dgemm_("T", "N", &ri, &ri, &mi, &one, factorV.data(), &mi, fv.data(), &mi, &zero,
                   b.data(), &ri, 1, 1);
            symmetrise(b, r);
        }
        std::vector<double> nu;
        info = symmetricEigen(ri, b, nu);
        if (info != 0)
            return lapackFailure;

        // The modes nearest the shift have the largest |nu|. Each nu is
        // known to about the roundings of the largest, so a nu not above
        // them by the seven digits eigen gives is not resolved: an infinite
        // mode (F V y = 0, a mass the massless equations hold rigidly), or a
        // mode of a stiffness that is singular or nearly so, swamped by the
        // huge nu of its rigid modes.
        std::vector<std::size_t> order(r);
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(), [&nu](std::size_t a, std::size_t c) {
            return std::fabs(nu[a]) > std::fabs(nu[c]);
        });
        const double largest = r > 0 ? std::fabs(nu[order[0]]) : 0.0;
        const double roundings = largest * (static_cast<double>(r) * DBL_EPSILON);
        const double digits = 1e-7;
        resolved = 0;
        while (resolved < ri &&
               std::fabs(nu[order[static_cast<std::size_t>(resolved)]]) * digits > roundings)
            resolved++;
        if (resolved < numModes)
            return unresolved;
        const std::size_t modes = static_cast<std::size_t>(numModes);
        order.resize(modes);
        // In increasing order of mu = 1 / nu.
        std::sort(order.begin(), order.end(),
                  [&nu](std::size_t a, std::size_t c) { return 1.0 / nu[a] < 1.0 / nu[c]; });

        // M x_m = V y for the shape x with V^T x_m = y.
        modeValues.resize(modes);
        forces.assign(modes * m, 0.0);
        for (std::size_t k = 0; k < modes; k++) {
            const std::size_t c = order[k];
            modeValues[k] = 1.0 / nu[c];
            const double *y = b.data() + c * r;
            double *force = forces.data() + k * m;
            if (lumped) {
                for (std::size_t a = 0; a < m; a++)
                    force[a] = factorV[a] * y[a];
            } else {
                for (std::size_t col = 0; col < r; col++)
                    for (std::size_t a = 0; a < m; a++)
                        force[a] += factorV[col * m + a] * y[col];
            }
        }
    } catch (const std::bad_alloc &) {
        modeValues.clear();
        return noMemory;
    }
    return solved;
}

double CondensedModes::massNorm(const double *x) const {
    const std::size_t m = massEquations.size();
    double sum = 0.0;
    for (std::size_t b = 0; b < m; b++) {
        const double xb = x[massEquations[b]];
        if (xb == 0.0)
            continue;
        double column = 0.0;
        for (std::size_t a = 0; a < m; a++)
            column += massMatrix[b * m + a] * x[massEquations[a]];
        sum += column * xb;
    }
    return sum;
}
