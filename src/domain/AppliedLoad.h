#ifndef TARVELIN_DOMAIN_APPLIEDLOAD_H
#define TARVELIN_DOMAIN_APPLIEDLOAD_H

// Common base of nodal and elemental loads: an item of the Domain that
// remembers which load pattern holds it.

#include "domain/DomainItem.h"

class AppliedLoad : public DomainItem {
public:
    AppliedLoad(int tag, int classTag);
    ~AppliedLoad() override;

    virtual void applyLoad(double loadFactor) = 0;
    virtual void setLoadPatternTag(int loadPatternTag);
    virtual int getLoadPatternTag() const;

private:
    int loadPatternTag; // -1 until a pattern takes the load
};

#endif
