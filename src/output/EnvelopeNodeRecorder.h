#ifndef TARVELIN_OUTPUT_ENVELOPENODERECORDER_H
#define TARVELIN_OUTPUT_ENVELOPENODERECORDER_H

// Keeps, for every (node, dof) of a nodal response, the smallest, the
// largest and the largest magnitude met over the analysis, and rewrites its
// three-line file whenever one of them changes, so the file always holds the
// current envelope (and is empty from the recorder's making until its first
// record). It has no time column.

#include <string>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Recorder.h"

class Domain;

class EnvelopeNodeRecorder : public Recorder {
public:
    // As NodeRecorder; the time flag is kept but not used. A recorder
    // without a file name (or whose file cannot be written) says so and
    // records nothing: the recorder command refuses it.
    EnvelopeNodeRecorder(const ID &dofs, const ID &nodes, Domain &theDomain, const char *fileName,
                         const char *dataToStore, double dT = 0.0, int timeFlag = 0);
    ~EnvelopeNodeRecorder() override;

    EnvelopeNodeRecorder(const EnvelopeNodeRecorder &) = delete;
    EnvelopeNodeRecorder &operator=(const EnvelopeNodeRecorder &) = delete;

    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    // Whether a file name was given and the file could be opened for writing
    // when the recorder was made.
    bool canWriteFile() const;

private:
    // False after the message when the file could not be written whole.
    bool writeEnvelope();

    ID theDofs;
    ID theNodes;
    Domain &theDomain;
    bool haveFileName;
    std::string fileName;
    bool fileClaimed;
    bool fileWritable;
    // A write that failed (a full disk) is reported once, until one succeeds.
    bool writeFailed;
    int dataFlag;
    double deltaT;
    double nextTimeStampToRecord;
    Vector currentData;
    Matrix data; // rows: minimum, maximum, largest magnitude
    bool first;
    int echoTimeFlag;
};

#endif
