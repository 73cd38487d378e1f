#ifndef TARVELIN_TENSOR_VKTENSOR_H
#define TARVELIN_TENSOR_VKTENSOR_H

// Stand-in for the tensor type of the tensor library, which replaces this
// header. It offers only what a response record needs of a tensor: values
// that assignment copies, and a virtual destructor to delete it through.

#include <vector>

class VKtensor {
public:
    VKtensor() = default;
    explicit VKtensor(const std::vector<double> &values) : values(values) {}
    VKtensor(const VKtensor &) = default;
    virtual ~VKtensor() = default;

    VKtensor &operator=(const VKtensor &) = default;

    const std::vector<double> &getValues() const { return values; }

private:
    std::vector<double> values;
};

#endif
