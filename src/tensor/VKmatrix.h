#ifndef TARVELIN_TENSOR_VKMATRIX_H
#define TARVELIN_TENSOR_VKMATRIX_H

// The dense matrix of the tensor library: a rank-2 nDarray with 0-based
// access through at(). It gives VKtensor its determinant and inverse by a
// Crout LU with scaled partial pivoting, written with rows and columns
// exchanged (scale factors per column, column interchanges); inverse()
// transposes at the end, so both give the results of the matrix itself.
// Column vectors are n x 1 matrices. Misuse and singular columns end the
// program with a "VKmatrix error" line.

#include "tensor/nDarray.h"

class VKtensor;

class VKmatrix : public nDarray {
public:
    VKmatrix(int rows, int cols, double initval);
    // The n x n identity; flag must begin with "I" or "e".
    VKmatrix(const char *flag, int n);
    // Shares the array's record (a rank-2 array).
    explicit VKmatrix(const nDarray &array);
    VKmatrix(const VKmatrix &other);
    ~VKmatrix() override = default;

    VKmatrix &operator=(const VKmatrix &other);

    int rows() const { return dim(1); }
    int cols() const { return dim(2); }
    double &at(int row, int col) { return data()[row * cols() + col]; }
    double at(int row, int col) const { return data()[row * cols() + col]; }

    VKmatrix transpose() const;
    double determinant() const;
    VKmatrix inverse() const;
    VKtensor to_tensor2() const;
    VKtensor to_tensor4() const;

    void copy_column(const VKmatrix &src, int src_col, int dst_col);
    void switch_columns(int a, int b);
    void deepcopy(const VKmatrix &src, VKmatrix &dst) const;
    VKmatrix scale() const;
    VKmatrix lu_decompose(VKmatrix &indx, int &d) const;
    void lu_back_subst(const VKmatrix &indx, VKmatrix &b) const;
};

#endif
