#ifndef TARVELIN_DOMAIN_MODULATINGFUNCTION_H
#define TARVELIN_DOMAIN_MODULATINGFUNCTION_H

// A deterministic envelope q(t) in time that shapes a non-stationary random
// process; it carries the filter whose responses it modulates. The filter
// belongs to the reliability model, not to the function.
//
// The random-process series of the Domain call these through this header
// alone.

#include "domain/ReliabilityItem.h"

class Filter;

class ModulatingFunction : public ReliabilityItem {
public:
    ModulatingFunction(int tag, int classTag, Filter *passedFilter)
        : ReliabilityItem(tag, classTag), theFilter(passedFilter) {}

    void Print(MessageStream &, int = 0) override {}

    virtual double getAmplitude(double time) = 0;
    virtual double getMaxAmplitude() = 0;
    virtual Filter *getFilter() { return theFilter; }

protected:
    Filter *theFilter;
};

#endif
