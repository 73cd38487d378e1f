#ifndef TARVELIN_ANALYSIS_SOLUTIONALGORITHM_H
#define TARVELIN_ANALYSIS_SOLUTIONALGORITHM_H

// Root of the solution algorithms: it keeps the algorithm recorders, which
// write one record per iteration. The algorithm owns its recorders.

#include "core/TransmittableObject.h"

class Recorder;

class SolutionAlgorithm : public TransmittableObject {
public:
    explicit SolutionAlgorithm(int classTag);
    ~SolutionAlgorithm() override;

    SolutionAlgorithm(const SolutionAlgorithm &) = delete;
    SolutionAlgorithm &operator=(const SolutionAlgorithm &) = delete;

    virtual int domainChanged();
    // Takes ownership of the recorder: 0, or -1 when it could not be kept.
    virtual int addRecorder(Recorder &theRecorder);
    virtual int playback(int commitTag);
    // Every recorder records with commitTag (an iteration count when an
    // algorithm calls it) and time 0.0.
    virtual int record(int commitTag);

private:
    Recorder **recorders;
    int recorderCount;
};

#endif
