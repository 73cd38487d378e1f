#ifndef TARVELIN_OUTPUT_GSA_RECORDER_H
#define TARVELIN_OUTPUT_GSA_RECORDER_H

// Writes the model and its results as a tab-separated file of the GSA
// structural-analysis exchange format: a header with titles and units, a
// NODE record per node, an SPC record per constrained node and the elements'
// own records; then, for every recorded commit, an analysis case with the
// displacements and rotations of every node and the elements' force records;
// END when the recorder goes. It serves space models of six dofs a node.

#include <string>

#include "core/FileStream.h"
#include "domain/Recorder.h"

class Domain;

class GSA_Recorder : public Recorder {
public:
    // Every text may be null. A file that cannot be opened, or a model that
    // is not of three coordinates and six dofs a node, is reported and the
    // recorder writes nothing (the recorder command refuses it).
    GSA_Recorder(Domain &theDomain, const char *fileName, const char *title1, const char *title2,
                 const char *title3, const char *jobNo, const char *initials, const char *spec,
                 const char *currency, const char *length, const char *force, const char *temp,
                 double dT = 0.0);
    ~GSA_Recorder() override;

    GSA_Recorder(const GSA_Recorder &) = delete;
    GSA_Recorder &operator=(const GSA_Recorder &) = delete;

    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    bool isValid() const { return valid; }

private:
    bool checkModel();
    // False, said once, when a write into the file has failed: the file
    // is incomplete from there on.
    bool fileWhole(const char *operation);

    Domain &theDomain;
    int ndm;
    int ndf;
    int counter;
    FileStream theFile;
    double deltaT;
    double nextTimeStampToRecord;
    bool valid;
    bool writeFailureSaid;
    std::string claimedFile; // empty when no file was claimed
};

#endif
