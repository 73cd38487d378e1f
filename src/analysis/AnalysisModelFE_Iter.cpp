/*
 * Walks a model's FE_Element slots by index, returning the filled ones and then null; reset starts
 * the walk over.
 */
#include "analysis/AnalysisModelFE_Iter.h"

#include "analysis/AnalysisModel.h"

AnalysisModelFE_Iter::AnalysisModelFE_Iter(AnalysisModel &theModel)
    : myModel(theModel), currIndex(0), numDone(0) {}

AnalysisModelFE_Iter::~AnalysisModelFE_Iter() = default;

void AnalysisModelFE_Iter::reset() {
    currIndex = 0;
    numDone = 0;
}

FE_Element *AnalysisModelFE_Iter::operator()() {
    // Ends the walk after the last element, without scanning the spare slots.
    if (numDone >= myModel.numFE)
        return nullptr;
    while (currIndex < myModel.sizeFE) {
        FE_Element *result = myModel.theFEs[currIndex++];
        if (result != nullptr) {
            numDone++;
            return result;
        }
    }
    return nullptr;
}
