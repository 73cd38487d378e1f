#ifndef TARVELIN_DOMAIN_ELEMENTALLOAD_H
#define TARVELIN_DOMAIN_ELEMENTALLOAD_H

// A load defined on a set of elements (a beam load, a temperature change, a
// self weight). It does no mechanics: at application it hands itself and the
// factor to each element, which asks getData for the type code and values.

#include <vector>

#include "domain/AppliedLoad.h"

class ID;
class Vector;
class Element;

class ElementalLoad : public AppliedLoad {
public:
    ElementalLoad(int tag, int classTag, const ID &theElementTags);
    explicit ElementalLoad(int classTag); // blank, for the broker
    ~ElementalLoad() override;

    ElementalLoad(const ElementalLoad &) = delete;
    ElementalLoad &operator=(const ElementalLoad &) = delete;

    void setDomain(Domain *theDomain) override;
    void applyLoad(double loadFactor) override;

    // The type code (the class tag) and the stored values, unscaled; the
    // vector is shared by every load of the class and overwritten each call.
    virtual const Vector &getData(int &type, double loadFactor) = 0;
    virtual const ID &getElementTags();
    virtual int removeElement(int tag);

protected:
    // The tag list sent and received by the beam loads under their own keys.
    int sendElementTags(int commitTag, ObjectChannel &channel, const char *className);
    int recvElementTags(int commitTag, ObjectChannel &channel, int numTags, const char *className);
    int getNumElementTags() const;

private:
    // One entry per element the load acts on, in the order of the tag list:
    // its tag and whether the domain held it when the load was given the
    // domain. The element itself is found through the domain at every
    // application, so an element removed and deleted since is never reached.
    struct Target {
        int tag;
        bool found;
    };

    ID *elementTags;
    std::vector<Target> elements;
    int numElements;
};

#endif
