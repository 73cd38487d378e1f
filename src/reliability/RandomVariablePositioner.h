#ifndef TARVELIN_RELIABILITY_RANDOMVARIABLEPOSITIONER_H
#define TARVELIN_RELIABILITY_RANDOMVARIABLEPOSITIONER_H

// Ties one random variable to a parameter of an element, a node or a load
// pattern: the object identifies the parameter from the words once, and
// every update writes the variable's current value into it. The positioned
// object is not owned; it must outlive the analyses that use the positioner.

#include <string>
#include <vector>

#include "core/Information.h"
#include "domain/ReliabilityItem.h"

class Domain;
class DomainItem;

class RandomVariablePositioner : public ReliabilityItem {
public:
    // Asks the object to identify the parameter named by the words; with no
    // object, or one that does not know the words, writes "unable to set
    // parameter" and every update then fails.
    RandomVariablePositioner(int tag, int rvNumber, DomainItem *object, const char **argv,
                             int argc);

    void Print(MessageStream &s, int flag = 0) override;

    int getRvNumber() const { return rvNumber; }
    int setRvNumber(int newRvNumber);
    // The object's answer, or -1 when the parameter was never identified.
    int update(double value);
    int activate(bool active);
    // False when no parameter of an object was identified.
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

    int rvNumber;
    Information theInfo;
    DomainItem *object;
    int parameterID = -1;
    std::vector<std::string> words;
    Domain *theDomain = nullptr;
    ObjectKind objectKind = element;
    int objectTag = 0;
};

#endif
