#ifndef TARVELIN_RELIABILITY_PARAMETERPOSITIONER_H
#define TARVELIN_RELIABILITY_PARAMETERPOSITIONER_H

// Ties a deterministic parameter (a load of a pattern, typically) to the
// model, as a random-variable positioner does, without a random variable.

#include <string>
#include <vector>

#include "core/Information.h"
#include "reliability/ReliabilityItem.h"

class DomainItem;

class ParameterPositioner : public ReliabilityItem {
public:
    ParameterPositioner(int tag, DomainItem *object, const char **argv, int argc);

    void Print(MessageStream &s, int flag = 0) override;

    int update(double value);
    int activate(bool active);
    bool isPositioned() const { return object != nullptr && parameterID >= 0; }

private:
    Information theInfo;
    DomainItem *object;
    int parameterID = -1;
    std::vector<std::string> words;
};

#endif
