#ifndef TARVELIN_OUTPUT_DRIFTRECORDER_H
#define TARVELIN_OUTPUT_DRIFTRECORDER_H

// Writes, at every commit, the drift between two nodes: the difference of
// their trial displacements in one dof over their distance along another
// direction (the inter-storey drift of a frame), one value a line, after the
// time when asked. A node that leaves the Domain turns the value into "nan".

#include <fstream>
#include <string>

#include "core/OutputFile.h"
#include "domain/Recorder.h"

class Domain;

class DriftRecorder : public Recorder {
public:
    // dof and perpDirn count from 0. Nodes that do not exist, a dof or a
    // direction that they do not have, or nodes at one place along the
    // direction are reported, and the recorder then records nothing (the
    // recorder command refuses it).
    DriftRecorder(int node1, int node2, int dof, int perpDirn, Domain &theDomain,
                  const char *fileName, int timeFlag = 0);
    ~DriftRecorder() override;

    DriftRecorder(const DriftRecorder &) = delete;
    DriftRecorder &operator=(const DriftRecorder &) = delete;

    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    // Whether the nodes were found and the file could be opened.
    bool isValid() const;

private:
    int ndI, ndJ;
    int dof, perpDirn;
    double oneOverL;
    Domain &theDomain;
    int echoTimeFlag;
    std::string fileName;
    OutputFile theFile;
    bool nodesValid;
    bool fileClaimed;
    bool writeFailed;
    bool nodeLostReported;
};

#endif
