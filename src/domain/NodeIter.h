#ifndef TARVELIN_DOMAIN_NODEITER_H
#define TARVELIN_DOMAIN_NODEITER_H

// Walks nodes one at a time; the call operator gives the next one,
// or null at the end.

class Node;

class NodeIter {
public:
    virtual ~NodeIter() = default;

    virtual Node *operator()() = 0;
    virtual void reset() = 0;
};

#endif
