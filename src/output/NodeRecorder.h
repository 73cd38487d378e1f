#ifndef TARVELIN_OUTPUT_NODERECORDER_H
#define TARVELIN_OUTPUT_NODERECORDER_H

// Writes one line per recorded commit: optionally the time, then one value
// per (node, dof) of a nodal response (displacement, velocity, acceleration,
// increments, an eigenvector or a displacement sensitivity), each as
// "%26.16e" and a blank. Every line is flushed as it is written, so a crash
// or an `exit` loses no committed line.

#include <fstream>
#include <string>

#include "core/ID.h"
#include "core/OutputFile.h"
#include "core/Vector.h"
#include "domain/Recorder.h"

class Domain;

class NodeRecorder : public Recorder {
public:
    // dofs count from 0; nodes the domain does not have, and negative dofs,
    // are reported and left out. The file is opened and emptied here.
    NodeRecorder(const ID &dofs, const ID &nodes, int sensitivityIndex, Domain &theDomain,
                 const char *fileName, const char *dataToStore, double dT = 0.0, int timeFlag = 0);
    ~NodeRecorder() override;

    NodeRecorder(const NodeRecorder &) = delete;
    NodeRecorder &operator=(const NodeRecorder &) = delete;

    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    // Whether the file could be opened, so that the recorder command can
    // refuse a recorder that would write nothing. A file another recorder
    // writes is not opened (nor emptied).
    bool canWriteFile() const;

private:
    ID theDofs;
    ID theNodes;
    Domain &theDomain;
    int echoTimeFlag;
    bool haveFileName;
    std::string fileName;
    bool fileClaimed;
    OutputFile theFile;
    // A write that failed (a full disk) is reported once, until one succeeds.
    bool writeFailed;
    int dataFlag;
    double deltaT;
    double nextTimeStampToRecord;
    int sensitivity;
    Vector response;
};

#endif
