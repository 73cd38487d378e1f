#include "element/truss/fTruss.h"

#include "core/ClassTags.h"

fTruss::fTruss(int tag, int node1, int node2, double A, double E, double rho)
    : fElement(tag, classTags::element::fTruss, 2, 3, 2, 2, 2, 0, 0) {
    elementData[0] = A;
    elementData[1] = E;
    elementData[2] = rho;
    externalNodeTags(0) = node1;
    externalNodeTags(1) = node2;
}
