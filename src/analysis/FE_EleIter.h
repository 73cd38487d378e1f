#ifndef TARVELIN_ANALYSIS_FE_ELEITER_H
#define TARVELIN_ANALYSIS_FE_ELEITER_H

// Walks a collection of FE_Elements: each call gives the next one, null at
// the end.

class FE_Element;

class FE_EleIter {
public:
    virtual ~FE_EleIter() = default;
    virtual FE_Element *operator()() = 0;
};

#endif
