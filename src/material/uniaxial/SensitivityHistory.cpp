/*
 * Keeps a table of numbers with a fixed count of rows and one column per gradient, numbered from
 * 1. The table is made by the first successful set and grows when more gradients are asked for.
 * get answers zero for anything outside it, so has is what tells a stored zero from no value.
 */
#include "material/uniaxial/SensitivityHistory.h"

#include "core/Matrix.h"

SensitivityHistory::SensitivityHistory(int numRows) : rows(numRows) {}

SensitivityHistory::~SensitivityHistory() = default;

double SensitivityHistory::get(int row, int gradNumber) const {
    if (values == nullptr || row < 0 || row >= rows || gradNumber < 1 ||
        gradNumber > values->noCols())
        return 0.0;
    return (*values)(row, gradNumber - 1);
}

bool SensitivityHistory::set(int row, int gradNumber, int numGrads, double value) {
    if (row < 0 || row >= rows || gradNumber < 1 || gradNumber > numGrads)
        return false;
    // Grown only when more gradients are asked than were held: once per
    // analysis, not per step.
    if (values == nullptr || values->noCols() < numGrads) {
        // Going from 2 to 5 gradients copies both old columns and keeps their flags.
        auto grown = std::make_unique<Matrix>(rows, numGrads);
        if (values != nullptr)
            for (int j = 0; j < values->noCols(); j++)
                for (int i = 0; i < rows; i++)
                    (*grown)(i, j) = (*values)(i, j);
        values = std::move(grown);
        stored.resize(numGrads, false);
    }
    (*values)(row, gradNumber - 1) = value;
    // One flag serves the whole column, whichever row was set.
    stored[gradNumber - 1] = true;
    return true;
}

bool SensitivityHistory::has(int gradNumber) const {
    return gradNumber >= 1 && gradNumber <= static_cast<int>(stored.size()) &&
           stored[gradNumber - 1];
}

void SensitivityHistory::zero() {
    if (values != nullptr)
        values->Zero();
    // Clears the flags but keeps the table's size for reuse.
    stored.assign(stored.size(), false);
}
