/*
 * Multiplies tensors by index letters and supplies index permutations, sums, determinants and
 * inverses. Calling a tensor with letters stores them in the object; the product then sums over
 * letters found in both operands, gives the remaining letters to its result and clears those of
 * the operands. The letters are therefore state that lasts from the call to the next product,
 * scaling or assignment. Determinants and inverses of rank-2 tensors, and inverses of rank-4 ones,
 * go through VKmatrix.
 */
#include "tensor/VKtensor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tensor/VKmatrix.h"

namespace {

const int allOnes[4] = {1, 1, 1, 1};

} // namespace

// One dimension of 1 per rank; the shared array has four of them, so rank goes up to 4.
VKtensor::VKtensor(int rank, double initval) : nDarray(rank, allOnes, initval) {}

VKtensor::VKtensor(int rank, const int *dims, double initval) : nDarray(rank, dims, initval) {}

VKtensor::VKtensor(int rank, const int *dims, const double *values) : nDarray(rank, dims, values) {}

VKtensor::VKtensor(const char *flag, int rank, const int *dims) : nDarray(flag, rank, dims) {}

VKtensor::VKtensor(const VKtensor &other)
    : nDarray(other), indices1(other.indices1), indices2(other.indices2),
      hasIndices1(other.hasIndices1), hasIndices2(other.hasIndices2) {}

VKtensor::VKtensor(const nDarray &array) : nDarray(array) {}

// The target drops its letters, even those it had before. If a first string stayed behind, the
// next call with letters would fill the second string instead.
VKtensor &VKtensor::operator=(const VKtensor &other) {
    nDarray::operator=(other);
    null_indices();
    return *this;
}

// The first call after a reset fills indices1, and further calls overwrite indices2. Null counts
// as an empty string that has been set. Nothing is checked here; the product compares the number
// of letters with the rank.
VKtensor &VKtensor::operator()(const char *letters) {
    if (!hasIndices1) {
        indices1 = letters != nullptr ? letters : "";
        hasIndices1 = true;
    } else {
        indices2 = letters != nullptr ? letters : "";
        hasIndices2 = true;
    }
    return *this;
}

void VKtensor::null_indices() {
    indices1.clear();
    indices2.clear();
    hasIndices1 = false;
    hasIndices2 = false;
}

VKtensor VKtensor::operator*(double s) {
    VKtensor result(rank(), dim(), 0.0);
    if (rank() <= 4) {
        const double *a = data();
        double *r = result.data();
        for (int i = 0; i < total_count(); i++)
            r[i] = a[i] * s;
    }
    // The scaled tensor takes over the letters, so it can stand on the left of a further product,
    // while this one is reset for its next use.
    if (hasIndices1) {
        result.indices1 = indices1;
        result.hasIndices1 = true;
    }
    null_indices();
    return result;
}

VKtensor VKtensor::operator*(VKtensor &arg) {
    // A tensor multiplied by itself reads its left letters from the second
    // string (see the header).
    const bool self = sharesStorageWith(arg);
    const std::string left = self ? indices2 : indices1;
    const std::string right = arg.indices1;

    const int nL = static_cast<int>(left.size());
    const int nR = static_cast<int>(right.size());
    if (nL != rank()) {
        std::fprintf(stderr,
                     "\a\n 'this' has more/less indices than expected:\n this_indices_number = "
                     "%d\n this_indices = %s\n this->rank() = %d\n",
                     nL, left.c_str(), rank());
        std::exit(1);
    }
    if (nR != arg.rank()) {
        std::fprintf(stderr,
                     "\a\n 'arg' has more/less indices than expected:\n arg_indices_number = "
                     "%d\n arg_indices = %s\n arg.rank() = %d\n",
                     nR, right.c_str(), arg.rank());
        std::exit(1);
    }

    // Contracted pairs in the order left position, then right position.
    int pairL[4], pairR[4], numPairs = 0;
    // Each position joins at most one pair. Letters are compared only between the operands, so a
    // letter repeated within one operand is not summed by itself: "ii" times "jk" keeps all four
    // indices.
    bool pairedL[4] = {false, false, false, false};
    bool pairedR[4] = {false, false, false, false};
    for (int j = 0; j < nL; j++)
        for (int k = 0; k < nR; k++)
            if (left[j] == right[k] && numPairs < 4 && !pairedL[j] && !pairedR[k]) {
                pairL[numPairs] = j;
                pairR[numPairs] = k;
                pairedL[j] = pairedR[k] = true;
                numPairs++;
            }

    // Unpaired positions keep their order, left ones first, and this fixes the index order of the
    // result: "ijkl" times "kl" leaves "ij".
    int freeL[4], freeR[4], numFreeL = 0, numFreeR = 0;
    for (int j = 0; j < nL; j++)
        if (!pairedL[j])
            freeL[numFreeL++] = j;
    for (int k = 0; k < nR; k++)
        if (!pairedR[k])
            freeR[numFreeR++] = k;

    // The result's dimensions and subscripts are held in arrays of four, so two rank-3 tensors
    // without a common letter are refused.
    const int resultRank = numFreeL + numFreeR;
    if (resultRank > 4) {
        std::fprintf(stderr, "\a\a\n\n  OOOPS product of multiplication has order %d\n",
                     resultRank);
        std::exit(1);
    }

    const int *dimL = dim();
    const int *dimR = arg.dim();
    // One counter runs over both sides of a pair, with its limit taken from the left operand, so
    // the two dimensions have to agree.
    for (int t = 0; t < numPairs; t++) {
        if (dimL[pairL[t]] != dimR[pairR[t]]) {
            std::fprintf(stderr,
                         "\a\a\n t = %d \nthis_contr[t]-1  = %d\nthis->dim()[%d] = %d\n"
                         "arg_contr[t]-1  = %d\narg.dim()[%d] = %d\n",
                         t, pairL[t], pairL[t], dimL[pairL[t]], pairR[t], pairR[t], dimR[pairR[t]]);
            std::exit(1);
        }
    }

    int resultDims[4] = {1, 1, 1, 1};
    std::string resultLetters;
    for (int n = 0; n < numFreeL; n++) {
        resultDims[n] = dimL[freeL[n]];
        resultLetters += left[freeL[n]];
    }
    for (int n = 0; n < numFreeR; n++) {
        resultDims[numFreeL + n] = dimR[freeR[n]];
        resultLetters += right[freeR[n]];
    }

    VKtensor result(resultRank, resultDims, 0.0);

    // Row-major strides of both operands.
    int strideL[4], strideR[4];
    // Built from the last index backwards; dimensions 3, 3, 3, 3 give strides 27, 9, 3, 1.
    for (int j = nL - 1, s = 1; j >= 0; j--) {
        strideL[j] = s;
        s *= dimL[j];
    }
    for (int k = nR - 1, s = 1; k >= 0; k--) {
        strideR[k] = s;
        s *= dimR[k];
    }
    int pairDim[4];
    // Stays 1 when no letter is shared, so the inner loop runs once per result element and the
    // product is the outer product.
    int numContractions = 1;
    for (int t = 0; t < numPairs; t++) {
        pairDim[t] = dimL[pairL[t]];
        numContractions *= pairDim[t];
    }

    const double *a = data();
    const double *b = arg.data();
    double *r = result.data();
    int free[4] = {0, 0, 0, 0}; // 0-based result subscripts
    // The free subscripts fix a base offset in each operand and the pair counters step from there.
    // For "ijkl" times "kl" with dimensions of 3, element 5 has subscripts (1, 2) and left base 27
    // + 18 = 45; its second term reads left offset 48 and right offset 3.
    for (int e = 0; e < result.total_count(); e++) {
        int baseL = 0, baseR = 0;
        for (int n = 0; n < numFreeL; n++)
            baseL += free[n] * strideL[freeL[n]];
        for (int n = 0; n < numFreeR; n++)
            baseR += free[numFreeL + n] * strideR[freeR[n]];
        double sum = 0.0;
        int counter[4] = {0, 0, 0, 0};
        // The order of the terms decides how the sum rounds, so reordering the pairs or counters
        // can change the last digits.
        for (int c = 0; c < numContractions; c++) {
            int offL = baseL, offR = baseR;
            for (int t = 0; t < numPairs; t++) {
                offL += counter[t] * strideL[pairL[t]];
                offR += counter[t] * strideR[pairR[t]];
            }
            sum += a[offL] * b[offR];
            // The first pair's counter varies fastest.
            for (int t = 0; t < numPairs; t++) {
                if (++counter[t] < pairDim[t])
                    break;
                counter[t] = 0;
            }
        }
        r[e] = sum;
        // Next result subscript, last one fastest (storage order).
        for (int n = resultRank - 1; n >= 0; n--) {
            if (++free[n] < resultDims[n])
                break;
            free[n] = 0;
        }
    }

    // With its letters already set, the result can be the left operand of the next product in a
    // chain.
    result.indices1 = resultLetters;
    result.hasIndices1 = true;
    // Both operands lose their letters, so each has to be given new ones before it is multiplied
    // again.
    null_indices();
    arg.null_indices();
    return result;
}

namespace {

// result(i,j,k,l) = source(map(i,j,k,l)) for a rank-4 tensor.
template <class Map> VKtensor permuted4(const VKtensor &t, Map map) {
    // The result takes the dimensions of the source unpermuted, so the positions that map
    // exchanges need equal dimensions to keep every subscript in range.
    VKtensor result(4, t.dim(), 0.0);
    const int *d = t.dim();
    for (int i = 1; i <= d[0]; i++)
        for (int j = 1; j <= d[1]; j++)
            for (int k = 1; k <= d[2]; k++)
                for (int l = 1; l <= d[3]; l++) {
                    int s[4];
                    map(i, j, k, l, s);
                    result.entry(i, j, k, l) = t.value(s[0], s[1], s[2], s[3]);
                }
    return result;
}

} // namespace

// Result entry (1, 2, 3, 1) is source entry (1, 3, 2, 1); a second application restores the
// tensor.
VKtensor VKtensor::swap_indices_2_3() const {
    return permuted4(
        *this, [](int i, int j, int k, int l, int *s) { s[0] = i, s[1] = k, s[2] = j, s[3] = l; });
}

// Result entry (1, 2, 3, 1) is source entry (1, 1, 3, 2).
VKtensor VKtensor::swap_indices_2_4() const {
    return permuted4(
        *this, [](int i, int j, int k, int l, int *s) { s[0] = i, s[1] = l, s[2] = k, s[3] = j; });
}

// Result entry (1, 2, 3, 1) is source entry (1, 1, 2, 3), so the source's second index moves to
// the last place. Three applications restore the tensor.
VKtensor VKtensor::cycle_indices_2_3_4() const {
    return permuted4(
        *this, [](int i, int j, int k, int l, int *s) { s[0] = i, s[1] = l, s[2] = j, s[3] = k; });
}

// For rank 2 with equal dimensions, since the result keeps the dimensions while the subscripts
// change places.
VKtensor VKtensor::transpose() const {
    VKtensor result(2, dim(), 0.0);
    for (int i = 1; i <= dim(1); i++)
        for (int j = 1; j <= dim(2); j++)
            result.entry(i, j) = value(j, i);
    return result;
}

VKtensor VKtensor::symmetrize() const {
    VKtensor sum = *this + transpose();
    VKtensor result = sum * 0.5;
    // The sum starts as a copy of this tensor, letters included, and the scaling passes them on.
    // Without the reset, the next letters given to the result would land in its second string.
    result.null_indices();
    return result;
}

// Rank 2 goes through the LU factors, so a column with no entry above machine epsilon exits
// instead of returning 0. A rank-1 tensor counts as a 1 x 1 matrix and needs exactly one element.
double VKtensor::determinant() const {
    switch (rank()) {
    case 0:
        return value(1);
    case 1:
        if (total_count() != 1) {
            std::fprintf(stderr, "\a\n ERROR: only for square VKvector (1) \n");
            std::exit(1);
        }
        return data()[0];
    case 2:
        return to_matrix().determinant();
    default:
        std::fprintf(stderr, "\a\n SORRY: not implemented \n");
        std::exit(1);
    }
}

VKmatrix VKtensor::to_matrix() const {
    if (rank() == 2) {
        VKmatrix m(dim(1), dim(2), 0.0);
        for (int i = 1; i <= dim(1); i++)
            for (int j = 1; j <= dim(2); j++)
                m.at(i - 1, j - 1) = value(i, j);
        return m;
    }
    // The first two indices make the row and the last two the column. With all dimensions 3 this
    // gives a 9 x 9 matrix, the layout to_tensor4 reads back: entry (2, 3, 1, 2) goes to row 5,
    // column 1.
    if (rank() == 4) {
        const int *d = dim();
        VKmatrix m(d[0] * d[1], d[2] * d[3], 0.0);
        for (int i1 = 1; i1 <= d[0]; i1++)
            for (int i2 = 1; i2 <= d[1]; i2++)
                for (int i3 = 1; i3 <= d[2]; i3++)
                    for (int i4 = 1; i4 <= d[3]; i4++)
                        m.at((i1 - 1) * d[0] + i2 - 1, (i3 - 1) * d[2] + i4 - 1) =
                            value(i1, i2, i3, i4);
        return m;
    }
    std::fprintf(stderr, "\a\n only VKtensor rank 2 and 4 #\n");
    std::exit(1);
}

// Dimensions have to be 3 throughout, because the conversions back build only such tensors. A
// rank-4 tensor is inverted as its 9 x 9 matrix, and other ranks exit in to_matrix().
VKtensor VKtensor::inverse() const {
    VKmatrix m = to_matrix().inverse();
    return rank() == 2 ? m.to_tensor2() : m.to_tensor4();
}

// The copy brings along any letters set on a. Both operands are const, so their letters are not
// cleared as in a product.
VKtensor operator+(const VKtensor &a, const VKtensor &b) {
    VKtensor result(a);
    result += b;
    return result;
}

VKtensor operator-(const VKtensor &a, const VKtensor &b) {
    VKtensor result(a);
    result -= b;
    return result;
}
