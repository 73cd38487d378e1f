#include "eigen/SymArpackSolver.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include <arpack/arpack.h>

#include "core/MessageStream.h"
#include "eigen/ArpackRoutes.h"
#include "eigen/CondensedModes.h"
#include "eigen/SymArpackSOE.h"

SymArpackSolver::SymArpackSolver(int modes)
    : EigenSystemSolver(2), theSOE(nullptr), numModes(modes), modeVector(new Vector(1)) {}

SymArpackSolver::~SymArpackSolver() {
    delete modeVector;
}

int SymArpackSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SymArpackSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SymArpackSolver::setEigenSOE(SymArpackSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

int SymArpackSolver::setSize() {
    int n = theSOE != nullptr ? theSOE->size : 0;
    // Modes of another size of system are no longer modes of this one.
    value.clear();
    eigenvector.clear();
    if (modeVector == nullptr || modeVector->Size() != n) {
        delete modeVector;
        modeVector = new (std::nothrow) Vector(n);
        if (modeVector == nullptr || modeVector->Size() != n) {
            *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                           << " - ran out of memory for eigenVector of size " << n << "\n";
            return -2;
        }
    }
    try {
        modelX.assign(static_cast<std::size_t>(n), 0.0);
        modelY.assign(static_cast<std::size_t>(n), 0.0);
    } catch (const std::bad_alloc &) {
        *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                       << " - ran out of memory for eigenVector of size " << n << "\n";
        return -2;
    }
    return 0;
}

int SymArpackSolver::solve(int) {
    return solve();
}

int SymArpackSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING SymArpackSolver::solve(void)- "
                       << " No EigenSOE object has been set\n";
        return -1;
    }
    int n = theSOE->size;
    if (n == 0)
        return 0;
    value.clear();
    eigenvector.clear();

    int nev = numModes;
    if (nev <= 0) {
        *consoleStream << "BandArpackSolver::Error with _saupd info = " << -2 << "\n";
        return -2;
    }
    // The pencil in units where its largest entries are near 1; a factor
    // kept from the last solve is that of the scaled A.
    arpack::Pencil pencil;
    if (!arpack::SystemSteps::preparePencil("SymArpackSolver", *theSOE, theSOE->factored, pencil))
        return -1;
    {
        CondensedModes condensed;
        if (arpack::SystemSteps::condenses(*theSOE, nev, pencil, condensed))
            return solveCondensed(condensed, pencil.massRows);
    }

    // ARPACK needs 0 < nev < ncv <= n, and a basis within the equations
    // with mass; without room for one beside the modes (a small model, or
    // one with few masses) the modes are found densely, from A as
    // assembled.
    int ncv = arpack::basisSize(nev, n, pencil.massRows);
    if (ncv <= nev) {
        if (n > DenseModes::maximumEquations)
            return arpack::refuseDenseRoute("SymArpackSolver", n, nev, pencil.massRows);
        if (theSOE->factored) {
            *consoleStream << "WARNING SymArpackSolver::solve() - the system holds its factor, "
                              "not the matrix the dense solution needs: assemble it again\n";
            return -1;
        }
        return solveDensely(nullptr);
    }
    // A factor kept from the last solve has overwritten A as assembled:
    // nothing is left to keep for the dense route.
    std::vector<double> kept;
    const bool keeping =
        !theSOE->factored && arpack::SystemSteps::keepForDenseRoute(*theSOE, pencil.massRows, kept);
    auto denseInstead = [&](int code, int failure) {
        if (!keeping)
            return failure;
        arpack::reportDenseInstead("SymArpackSolver", code);
        return solveDensely(&kept);
    };

    SymSparseFactor &factor = theSOE->factor;
    if (!factorise())
        return -1;

    int lworkl = ncv * (ncv + 8);
    const char *bmat = "G";
    const char *which = "LM";
    double tol = 0.0;
    int info = 0;
    int ido = 0;
    int iparam[11] = {0};
    int ipntr[11] = {0};
    iparam[0] = 1;
    iparam[2] = 1000;
    iparam[6] = 3;

    std::size_t columns = static_cast<std::size_t>(ncv);
    std::vector<double> v, workl, workd, d, resid;
    std::vector<int> select;
    try {
        v.resize(static_cast<std::size_t>(n) * columns);
        workl.resize(static_cast<std::size_t>(lworkl) + 1);
        workd.resize(3 * static_cast<std::size_t>(n));
        d.resize(2 * columns);
        resid.resize(static_cast<std::size_t>(n));
        select.resize(columns);
        if (static_cast<int>(modelX.size()) != n) {
            modelX.assign(static_cast<std::size_t>(n), 0.0);
            modelY.assign(static_cast<std::size_t>(n), 0.0);
        }
        if (modeVector->Size() != n) {
            delete modeVector;
            modeVector = new Vector(n);
        }
    } catch (const std::bad_alloc &) {
        *consoleStream << "WARNING SymArpackSolver::solve() - ran out of memory for the "
                          "Lanczos vectors of size "
                       << n << "\n";
        return -1;
    }

    // The iteration works in the factor's numbering, the model in its own:
    // each mass product translates its argument there and its result back.
    AnalysisModel &theModel = *theSOE->theModel;
    const int *newNumber = factor.getNewNumber();
    auto massTimes = [&](const double *x, double *y) {
        for (int i = 0; i < n; i++)
            modelX[i] = x[newNumber[i]];
        arpack::pencilMassTimes(pencil, theSOE->mass, theModel, modelX.data(), modelY.data(), n);
        for (int i = 0; i < n; i++)
            y[newNumber[i]] = modelY[i];
    };
    numLinearSolves = 0;
    for (;;) {
        dsaupd_c(&ido, bmat, n, which, nev, tol, resid.data(), ncv, v.data(), n, iparam, ipntr,
                 workd.data(), workl.data(), lworkl, &info);
        if (ido != -1 && ido != 1 && ido != 2)
            break;
        const double *x = &workd[static_cast<std::size_t>(ipntr[0] - 1)];
        double *y = &workd[static_cast<std::size_t>(ipntr[1] - 1)];
        if (ido == 1) {
            // ARPACK supplies M x itself.
            const double *Mx = &workd[static_cast<std::size_t>(ipntr[2] - 1)];
            std::copy(Mx, Mx + n, y);
        } else {
            massTimes(x, y);
        }
        // y = (K - shift M)^-1 M x
        if (ido != 2) {
            factor.forwardBackSolve(y);
            numLinearSolves++;
        }
    }

    if (info < 0) {
        *consoleStream << "BandArpackSolver::Error with _saupd info = " << info << "\n";
        return denseInstead(info, info);
    }
    if (info == 1)
        *consoleStream << "BandArpackSolver::Maximum number of iteration reached."
                       << "\n";
    else if (info == 3)
        *consoleStream << "BandArpackSolver::No Shifts could be applied during implicit,"
                       << "\n"
                       << "Arnoldi update, try increasing NCV."
                       << "\n";

    // Fewer converged values than modes asked would hand out numbers that
    // are not eigenvalues: the solve fails instead.
    if (iparam[4] < nev) {
        *consoleStream << "BandArpackSolver::Error with dseupd_" << -14 << "\n"
                       << " DSAUPD did not find any eigenvalues to sufficient accuracy.\n";
        return denseInstead(-14, -1);
    }

    // The eigenvectors overwrite the Lanczos basis. The shift is in A
    // already: the eigenvalues of the scaled pencil come back, to be
    // unscaled and shifted.
    dseupd_c(1, "A", select.data(), d.data(), v.data(), n, 0.0, bmat, n, which, nev, tol,
             resid.data(), ncv, v.data(), n, iparam, ipntr, workd.data(), workl.data(), lworkl,
             &info);
    if (info != 0) {
        *consoleStream << "BandArpackSolver::Error with dseupd_" << info << "\n";
        return denseInstead(info, -1);
    }
    // A lumped mass has the rank of its rows with mass, which bound the
    // basis: its modes need no check.
    const int missing =
        theSOE->mass.isDiagonal()
            ? 0
            : arpack::missingMode(n, nev, d.data(), v.data(), [&](const double *x, double *y) {
                  massTimes(x, y);
                  factor.forwardBackSolve(y);
              });
    if (missing > 0) {
        *consoleStream << "SymArpackSolver::solve() - mode " << missing
                       << " of the Lanczos iteration is no mode of the model\n";
        return denseInstead(-14, -1);
    }
    if (!arpack::unscale("SymArpackSolver", theSOE->pencilScale, theSOE->getShift(), d.data(), nev,
                         v.data(), static_cast<std::size_t>(n)))
        return -1;
    value.swap(d);
    eigenvector.swap(v);
    return 0;
}

bool SymArpackSolver::factorise() {
    if (theSOE->factored)
        return true;
    if (theSOE->factor.numericFactor() > 0) {
        *consoleStream << "In SymArpackSolver: error in factorization.\n";
        return false;
    }
    theSOE->factored = true;
    return true;
}

int SymArpackSolver::solveCondensed(CondensedModes &condensed, int massRows) {
    if (numModes > condensed.finiteModes())
        return arpack::tooFewModes("SymArpackSolver", numModes, condensed.finiteModes());
    // A stiffness too near singular to condense (a free body) still has its
    // modes found densely where the model is small enough for it; a factor
    // kept from the last solve has overwritten A as assembled.
    std::vector<double> kept;
    const bool keeping =
        !theSOE->factored && arpack::SystemSteps::keepForDenseRoute(*theSOE, massRows, kept);
    auto denseInstead = [&](int failure) {
        if (!keeping)
            return failure;
        arpack::reportDenseInsteadOfCondensed("SymArpackSolver");
        return solveDensely(&kept);
    };
    if (!factorise())
        return denseInstead(-1);
    const int n = theSOE->size;
    if (static_cast<int>(modelX.size()) != n) {
        try {
            modelX.assign(static_cast<std::size_t>(n), 0.0);
        } catch (const std::bad_alloc &) {
            return arpack::reportCondensed("SymArpackSolver", CondensedModes::noMemory, numModes,
                                           condensed);
        }
    }
    // The factor works in its own numbering, the condensation in the model's.
    const SymSparseFactor &factor = theSOE->factor;
    const int *newNumber = factor.getNewNumber();
    numLinearSolves = 0;
    const CondensedModes::Outcome outcome = condensed.solve(numModes, [&](double *x, int count) {
        for (int column = 0; column < count; column++, x += n) {
            numLinearSolves++;
            for (int i = 0; i < n; i++)
                modelX[newNumber[i]] = x[i];
            factor.forwardBackSolve(modelX.data());
            for (int i = 0; i < n; i++)
                x[i] = modelX[newNumber[i]];
        }
    });
    if (outcome == CondensedModes::unresolved && keeping)
        return denseInstead(-1);
    if (outcome != CondensedModes::solved)
        return arpack::reportCondensed("SymArpackSolver", outcome, numModes, condensed);
    return keepModes(condensed.values(), condensed.vectors());
}

int SymArpackSolver::solveDensely(const std::vector<double> *kept) {
    DenseModes dense;
    const int result =
        arpack::SystemSteps::solveDensely("SymArpackSolver", *theSOE, numModes, kept, dense);
    if (result < 0)
        return result;
    return keepModes(dense.values(), dense.vectors());
}

int SymArpackSolver::keepModes(const std::vector<double> &modeValues,
                               const std::vector<double> &modeShapes) {
    const int n = theSOE->size;
    std::vector<double> values, shapes;
    try {
        values.assign(modeValues.begin(), modeValues.begin() + numModes);
        shapes.resize(modeShapes.size());
    } catch (const std::bad_alloc &) {
        *consoleStream << "WARNING SymArpackSolver::solve() - ran out of memory for the "
                          "eigenvectors\n";
        return -1;
    }
    // The shapes are kept in the factor's numbering, as the iteration's are.
    const int *newNumber = theSOE->factor.getNewNumber();
    const std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t k = 0; k < static_cast<std::size_t>(numModes); k++)
        for (std::size_t i = 0; i < size; i++)
            shapes[k * size + static_cast<std::size_t>(newNumber[i])] = modeShapes[k * size + i];
    if (!arpack::unscale("SymArpackSolver", theSOE->pencilScale, theSOE->getShift(), values.data(),
                         numModes, shapes.data(), size))
        return -1;
    value.swap(values);
    eigenvector.swap(shapes);
    return 0;
}

double SymArpackSolver::getEigenvalue(int mode) {
    if (mode <= 0 || mode > numModes) {
        *consoleStream << "BandArpackSOE::mode is out of range(1 - nev)";
        return -1.0;
    }
    if (value.empty()) {
        *consoleStream << "BandArpackSOE::getEigenvalue() - eigenvalues not yet determined";
        return -2.0;
    }
    return value[mode - 1];
}

const Vector &SymArpackSolver::getEigenvector(int mode) {
    if (mode <= 0 || mode > numModes) {
        *consoleStream << "BandArpackSOE::mode is out of range(1 - nev)";
        return *modeVector;
    }
    if (eigenvector.empty() || theSOE == nullptr) {
        *consoleStream << "BandArpackSOE::getEigenvalue() - eigenvectors not yet determined";
        return *modeVector;
    }
    // Back from the factor's numbering to the model's.
    int n = modeVector->Size();
    const double *column = eigenvector.data() + static_cast<std::size_t>(mode - 1) * n;
    const int *newNumber = theSOE->factor.getNewNumber();
    for (int i = 0; i < n; i++)
        (*modeVector)(i) = column[newNumber[i]];
    return *modeVector;
}
