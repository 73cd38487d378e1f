#ifndef TARVELIN_OUTPUT_PATTERNRECORDER_H
#define TARVELIN_OUTPUT_PATTERNRECORDER_H

// Writes the load factor of one load pattern at every recorded commit, after
// the time when asked: one value and a blank a line. A pattern that is not
// (or no longer) in the Domain records 0.

#include <fstream>
#include <string>

#include "core/OutputFile.h"
#include "domain/Recorder.h"

class Domain;

class PatternRecorder : public Recorder {
public:
    PatternRecorder(int patternTag, Domain &theDomain, const char *fileName, double dT = 0.0,
                    int timeFlag = 0);
    ~PatternRecorder() override;

    PatternRecorder(const PatternRecorder &) = delete;
    PatternRecorder &operator=(const PatternRecorder &) = delete;

    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    bool canWriteFile() const;

private:
    int thePattern;
    Domain &theDomain;
    int echoTimeFlag;
    std::string fileName;
    OutputFile theFile;
    double deltaT;
    double nextTimeStampToRecord;
    bool fileClaimed;
    bool writeFailed;
};

#endif
