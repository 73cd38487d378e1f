/*
 * Holds a growing array of recorders and passes playback and record requests to them in the order
 * they were added. Both requests return 0 whatever the recorders do.
 */
#include "analysis/SolutionAlgorithm.h"

#include <new>

#include "core/MessageStream.h"
#include "domain/Recorder.h"

SolutionAlgorithm::SolutionAlgorithm(int classTag)
    : TransmittableObject(classTag), recorders(nullptr), recorderCount(0) {}

SolutionAlgorithm::~SolutionAlgorithm() {
    for (int i = 0; i < recorderCount; i++)
        delete recorders[i];
    delete[] recorders;
}

int SolutionAlgorithm::domainChanged() {
    return 0;
}

int SolutionAlgorithm::addRecorder(Recorder &theRecorder) {
    // The larger array is filled before the old one is released, so running out of memory leaves
    // the present list intact, and the refused recorder is not deleted by the destructor.
    Recorder **larger = new (std::nothrow) Recorder *[recorderCount + 1];
    if (larger == nullptr) {
        *consoleStream << "SolutionAlgorithm::addRecorder - ran out of memory\n";
        return -1;
    }
    for (int i = 0; i < recorderCount; i++)
        larger[i] = recorders[i];
    larger[recorderCount] = &theRecorder;
    delete[] recorders;
    recorders = larger;
    recorderCount++;
    return 0;
}

int SolutionAlgorithm::playback(int commitTag) {
    for (int i = 0; i < recorderCount; i++)
        recorders[i]->playback(commitTag);
    return 0;
}

int SolutionAlgorithm::record(int commitTag) {
    for (int i = 0; i < recorderCount; i++)
        recorders[i]->record(commitTag, 0.0);
    return 0;
}
