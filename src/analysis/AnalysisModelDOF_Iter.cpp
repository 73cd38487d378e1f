/*
 * Walks a model's DOF_Group slots by index, returning the filled ones and then null; reset starts
 * the walk over.
 */
#include "analysis/AnalysisModelDOF_Iter.h"

#include "analysis/AnalysisModel.h"

AnalysisModelDOF_Iter::AnalysisModelDOF_Iter(AnalysisModel &theModel)
    : myModel(theModel), currIndex(0), numDone(0) {}

AnalysisModelDOF_Iter::~AnalysisModelDOF_Iter() = default;

void AnalysisModelDOF_Iter::reset() {
    currIndex = 0;
    numDone = 0;
}

DOF_Group *AnalysisModelDOF_Iter::operator()() {
    // Ends the walk after the last group, without scanning the spare slots.
    if (numDone >= myModel.numDOF)
        return nullptr;
    while (currIndex < myModel.sizeDOF) {
        DOF_Group *result = myModel.theDOFs[currIndex++];
        if (result != nullptr) {
            numDone++;
            return result;
        }
    }
    return nullptr;
}
