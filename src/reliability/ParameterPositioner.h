#ifndef TARVELIN_RELIABILITY_PARAMETERPOSITIONER_H
#define TARVELIN_RELIABILITY_PARAMETERPOSITIONER_H

// Ties a deterministic parameter (a load of a pattern, typically) to the
// model, as a random-variable positioner does, without a random variable.

#include <string>
#include <vector>

#include "core/Information.h"
#include "domain/ReliabilityItem.h"

class Domain;
class DomainItem;

class ParameterPositioner : public ReliabilityItem {
public:
    ParameterPositioner(int tag, DomainItem *object, const char **argv, int argc);

    void Print(MessageStream &s, int flag = 0) override;

    int update(double value);
    int activate(bool active);
    // An identifier of 0 names no parameter: the objects answer positive
    // identifiers for the words they know.
    bool isPositioned() const { return object != nullptr && parameterID > 0; }

    // What the positioned object is in the Domain, so that every update can
    // make sure it is still there: a `wipe` or `remove` deletes it, and a
    // value written to it then would go to freed memory.
    enum ObjectKind { element, loadPattern, node };
    void setLocation(Domain *theDomain, ObjectKind kind, int objectTag);

private:
    // The object, when it is still the one in the Domain under its tag;
    // null, after a message, when it is gone.
    DomainItem *presentObject();

    Information theInfo;
    DomainItem *object;
    int parameterID = -1;
    std::vector<std::string> words;
    Domain *theDomain = nullptr;
    ObjectKind objectKind = element;
    int objectTag = 0;
};

#endif
