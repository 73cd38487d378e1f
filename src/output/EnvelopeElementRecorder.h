#ifndef TARVELIN_OUTPUT_ENVELOPEELEMENTRECORDER_H
#define TARVELIN_OUTPUT_ENVELOPEELEMENTRECORDER_H

// Keeps, for every value of the responses of a list of elements, the
// smallest, the largest and the largest magnitude met over the analysis, and
// rewrites its three-line file whenever one of them changes; the file is
// empty from the recorder's making until its first record. Each element's
// values keep their own columns: a response that cannot be given at a commit
// (or an element that has left the Domain) leaves its columns as they were
// rather than shifting the following ones into them.

#include <string>
#include <vector>

#include "core/Matrix.h"
#include "domain/Recorder.h"
#include "output/ElementResponses.h"

class Domain;
class ID;

class EnvelopeElementRecorder : public Recorder {
public:
    // Without a file name the recorder says so and records nothing: the
    // recorder command refuses it.
    EnvelopeElementRecorder(const ID &eleTags, Domain &theDomain, const char **argv, int argc,
                            double dT = 0.0, const char *fileName = nullptr);
    ~EnvelopeElementRecorder() override;

    EnvelopeElementRecorder(const EnvelopeElementRecorder &) = delete;
    EnvelopeElementRecorder &operator=(const EnvelopeElementRecorder &) = delete;

    // 0, or the sum of the negative results of the responses (-1 also when
    // the file could not be written).
    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    // The elements and responses found at construction. A recorder none of
    // whose elements gives a response touches no file.
    const ElementResponses &elementResponses() const { return responses; }
    bool canWriteFile() const;

private:
    bool writeEnvelope();

    ElementResponses responses;
    Domain &theDomain;
    double deltaT;
    double nextTimeStampToRecord;
    bool haveFileName;
    std::string fileName;
    bool fileClaimed;
    bool fileWritable;
    bool writeFailed;
    int numValues;
    Matrix data;            // rows: minimum, maximum, largest magnitude
    std::vector<char> seen; // whether a column has had a value
    bool first;             // the first record writes the file
};

#endif
