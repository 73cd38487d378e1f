#ifndef TARVELIN_TENSOR_VKTENSOR_H
#define TARVELIN_TENSOR_VKTENSOR_H

// The tensor of the library: an nDarray of rank 0 to 4 that carries up to two
// strings of index letters, so that products are written in index notation,
// a("ij") * b("jk"), with every letter the operands share contracted. A
// product clears both operands' letters and gives its result the free
// letters, so a result can be multiplied again at once.
//
// To multiply a tensor by itself attach the right operand's letters first
// and the left operand's second: s("kp"); s("qk"); s * s is s_qk s_kp.

#include <string>

#include "tensor/nDarray.h"

class VKmatrix;

class VKtensor : public nDarray {
public:
    VKtensor(int rank, double initval);
    VKtensor(int rank, const int *dims, double initval);
    VKtensor(int rank, const int *dims, const double *values);
    VKtensor(const char *flag, int rank, const int *dims);
    VKtensor(const VKtensor &other);
    // Shares the array's record; no letters.
    explicit VKtensor(const nDarray &array);
    ~VKtensor() override = default;

    // Shares the source's record and clears this tensor's letters.
    VKtensor &operator=(const VKtensor &other);

    // Attaches letters: the first string while none is attached, else the
    // second (a third attachment overwrites the second).
    VKtensor &operator()(const char *letters);
    void null_indices();

    // The letters for the next product, empty when none are attached.
    const char *firstIndices() const { return hasIndices1 ? indices1.c_str() : nullptr; }
    const char *secondIndices() const { return hasIndices2 ? indices2.c_str() : nullptr; }

    // Every element times s; the result carries this tensor's first letters,
    // and this tensor's letters are cleared.
    VKtensor operator*(double s);
    // The index-letter product; clears the letters of both operands.
    VKtensor operator*(VKtensor &arg);

    VKtensor swap_indices_2_3() const;
    VKtensor swap_indices_2_4() const;
    VKtensor cycle_indices_2_3_4() const;
    VKtensor transpose() const;
    VKtensor symmetrize() const;

    double determinant() const;
    VKmatrix to_matrix() const;
    VKtensor inverse() const;

protected:
    std::string indices1;
    std::string indices2;
    bool hasIndices1 = false;
    bool hasIndices2 = false;
};

// A copy of a (sharing at first, with a's letters) plus or minus b.
VKtensor operator+(const VKtensor &a, const VKtensor &b);
VKtensor operator-(const VKtensor &a, const VKtensor &b);

#endif
