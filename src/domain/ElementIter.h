#ifndef TARVELIN_DOMAIN_ELEMENTITER_H
#define TARVELIN_DOMAIN_ELEMENTITER_H

// Walks elements one at a time; the call operator gives the next one,
// or null at the end.

class Element;

class ElementIter {
public:
    virtual ~ElementIter() = default;

    virtual Element *operator()() = 0;
    virtual void reset() = 0;
};

#endif
