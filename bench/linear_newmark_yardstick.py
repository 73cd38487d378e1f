"""The yardstick of LinearNewmarkBench: the same Newmark steps (average
acceleration, displacement form, one correction per step as the linear
algorithm takes it) over the model's matrices that the bench wrote, with
the effective stiffness factorised once by scipy's sparse LU.

Usage: OPENBLAS_NUM_THREADS=1 /usr/bin/python3 bench/linear_newmark_yardstick.py FILE
(scipy from Debian's python3-scipy; the bench runs it itself, see
bench/LinearNewmarkBench.cpp). Prints the seconds of the steps and the
watched displacement, which must be the bench's.
"""

import math
import sys
import time

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla


def read(path):
    data = {}
    K, M, b = [], [], []
    with open(path) as f:
        for line in f:
            w = line.split()
            if w[0] == "K":
                K.append((int(w[1]), int(w[2]), float(w[3])))
            elif w[0] == "M":
                M.append((int(w[1]), int(w[2]), float(w[3])))
            elif w[0] == "b":
                b.append((int(w[1]), float(w[2])))
            else:
                data[w[0]] = [float(x) for x in w[1:]]
    n = int(data["n"][0])

    def matrix(entries):
        if not entries:
            return sp.csr_matrix((n, n))
        rows, cols, vals = zip(*entries)
        return sp.csr_matrix((vals, (rows, cols)), shape=(n, n))

    load = np.zeros(n)
    for i, v in b:
        load[i] += v
    return data, matrix(K), matrix(M), load


def main():
    data, K, M, load = read(sys.argv[1])
    n = K.shape[0]
    steps = int(data["steps"][0])
    dt = data["dt"][0]
    alphaM, betaK = data["alphaM"][0], data["betaK"][0]
    amplitude, period = data["series"]
    watched = int(data["watched"][0])
    gamma, beta = 0.5, 0.25
    c2 = gamma / (beta * dt)
    c3 = 1.0 / (beta * dt * dt)

    start = time.perf_counter()
    C = (alphaM * M + betaK * K).tocsr()
    Keff = (K + c2 * C + c3 * M).tocsc()
    # The symmetric ordering suits the symmetric effective stiffness (the
    # default column ordering gives several times the fill).
    lu = spla.splu(Keff, permc_spec="MMD_AT_PLUS_A", diag_pivot_thresh=0.0,
                   options={"SymmetricMode": True})
    U = np.zeros(n)
    V = np.zeros(n)
    A = np.zeros(n)
    for k in range(1, steps + 1):
        t = k * dt
        # Predictor of the displacement form: U kept, V and A from the last
        # step's values.
        V, A = ((1.0 - gamma / beta) * V + dt * (1.0 - 0.5 * gamma / beta) * A,
                (1.0 - 0.5 / beta) * A - (1.0 / (dt * beta)) * V)
        p = load * (amplitude * math.sin(2.0 * math.pi * t / period))
        r = p - K @ U - C @ V - M @ A
        dU = lu.solve(r)
        U += dU
        V += c2 * dU
        A += c3 * dU
    elapsed = time.perf_counter() - start
    print("steps %.6f s (factorisation included), %d equations" % (elapsed, n))
    print("watched displacement %.12e" % U[watched])


main()
