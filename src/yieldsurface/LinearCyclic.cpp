/*
 * Supplies a cyclic model that returns the inherited resFactor as its task factor without further
 * calculation; Print adds that value between the base class's text and printEnd.
 */
#include "yieldsurface/LinearCyclic.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

LinearCyclic::LinearCyclic(int tag) : CyclicModel(tag, classTags::yieldSurface::notTransmitted) {}

CyclicModel *LinearCyclic::getCopy() {
    return new (std::nothrow) LinearCyclic(getTag());
}

double LinearCyclic::getTaskFactor() {
    return resFactor;
}

void LinearCyclic::Print(MessageStream &s, int flag) {
    CyclicModel::Print(s, flag);
    s << "+LinearCyclic\n"
      << "   taskFactor = " << resFactor << "\n";
    printEnd(s);
}
