#ifndef TARVELIN_ANALYSIS_DOF_GRPITER_H
#define TARVELIN_ANALYSIS_DOF_GRPITER_H

// Walks a collection of DOF_Groups: each call gives the next one, null at
// the end.

class DOF_Group;

class DOF_GrpIter {
public:
    virtual ~DOF_GrpIter() = default;
    virtual DOF_Group *operator()() = 0;
};

#endif
