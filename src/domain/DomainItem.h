#ifndef TARVELIN_DOMAIN_DOMAINITEM_H
#define TARVELIN_DOMAIN_DOMAINITEM_H

// Common base of everything the Domain holds: nodes, elements, constraints,
// loads, load patterns and regions. Adds to the tag and the ability to be sent
// a link to the owning domain and the display and parameter hooks.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

class Domain;
class Renderer;
class Information;
class MessageStream;

class DomainItem : public TaggedObject, public TransmittableObject {
public:
    DomainItem(int tag, int classTag);
    ~DomainItem() override;

    void Print(MessageStream &s, int flag = 0) override = 0;

    virtual void setDomain(Domain *theDomain);
    virtual Domain *getDomain() const;
    virtual int displaySelf(Renderer &viewer, int displayMode, float fact);

    // Sensitivity parameters: setParameter answers a positive identifier for
    // words it recognises, updateParameter takes the value the record holds,
    // activateParameter selects what the next sensitivity run differentiates.
    virtual int setParameter(const char **argv, int argc, Information &info);
    virtual int updateParameter(int parameterID, Information &info);
    virtual int activateParameter(int parameterID);

private:
    Domain *theDomain;
};

#endif
