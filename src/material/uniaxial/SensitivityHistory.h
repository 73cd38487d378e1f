#ifndef TARVELIN_MATERIAL_UNIAXIAL_SENSITIVITYHISTORY_H
#define TARVELIN_MATERIAL_UNIAXIAL_SENSITIVITYHISTORY_H

// The derivatives of a material's history variables at the last commit, one
// column per gradient, that its direct-differentiation sensitivities build
// on. It holds nothing until the first commit of a sensitivity, is sized by
// the number of gradients then asked, and grows, keeping what it holds, when
// more are asked later; an entry never stored reads as 0.0.

#include <memory>
#include <vector>

class Matrix;

class SensitivityHistory {
public:
    explicit SensitivityHistory(int rows);
    ~SensitivityHistory();

    SensitivityHistory(const SensitivityHistory &) = delete;
    SensitivityHistory &operator=(const SensitivityHistory &) = delete;

    // Entry (row, gradient) with the gradient counted from 1.
    double get(int row, int gradNumber) const;
    // Makes room for numGrads gradients (at least gradNumber) and stores the
    // entry; false when the gradient number is not one of 1..numGrads.
    bool set(int row, int gradNumber, int numGrads, double value);
    // True once something was stored for the gradient since the start.
    bool has(int gradNumber) const;
    // Every entry back to 0.0 and every gradient back to its start; the
    // size stays.
    void zero();

private:
    int rows;
    std::unique_ptr<Matrix> values;
    std::vector<bool> stored;
};

#endif
