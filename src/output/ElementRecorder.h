#ifndef TARVELIN_OUTPUT_ELEMENTRECORDER_H
#define TARVELIN_OUTPUT_ELEMENTRECORDER_H

// Writes, at each recorded commit, one record of the responses of a list of
// elements: optionally the time, then every element's response (each value
// and a blank) followed by two blanks, then a blank and the line end. The
// responses are named by words each element reads in its setResponse. A
// matrix response spans a line per row. Without a file the records go to the
// console. An element that leaves the Domain is written as "nan" for each of
// its values from then on, so the columns of the others stay where they were.

#include <fstream>
#include <string>

#include "core/OutputFile.h"
#include "domain/Recorder.h"
#include "output/ElementResponses.h"

class Domain;
class ID;

class ElementRecorder : public Recorder {
public:
    ElementRecorder(const ID &eleTags, Domain &theDomain, const char **argv, int argc,
                    bool echoTime, double dT = 0.0, const char *fileName = nullptr);
    ~ElementRecorder() override;

    ElementRecorder(const ElementRecorder &) = delete;
    ElementRecorder &operator=(const ElementRecorder &) = delete;

    // 0, or the last negative result of a response in this record (-1 also
    // when the record could not be written to the file).
    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    // False when a file was named and could not be opened.
    // The elements and responses found at construction. A recorder none of
    // whose elements gives a response touches no file.
    const ElementResponses &elementResponses() const { return responses; }
    bool canWriteFile() const;

private:
    ElementResponses responses;
    Domain &theDomain;
    bool echoTime;
    double deltaT;
    double nextTimeStampToRecord;
    bool haveFileName;
    std::string fileName;
    bool fileClaimed;
    OutputFile theFile;
    bool writeFailed;
};

#endif
