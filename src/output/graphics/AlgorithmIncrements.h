#ifndef TARVELIN_OUTPUT_GRAPHICS_ALGORITHMINCREMENTS_H
#define TARVELIN_OUTPUT_GRAPHICS_ALGORITHMINCREMENTS_H

// Watches a solution algorithm: at every iteration it can write the
// solution increment and the right-hand side of the linear system to a file,
// and plot both against the equation number (the right-hand side in the
// upper half of its window, the increment in the lower). The file is made
// anew at every first iteration of a step, so it holds the last step only;
// playback steps through its records, one per Enter key.

#include <fstream>
#include <string>

#include "domain/Recorder.h"
#include "output/TableColourMap.h"

class EquiSolnAlgo;
class OpenGLRenderer;
class Vector;

class AlgorithmIncrements : public Recorder {
public:
    // fileName may be null: nothing is written.
    AlgorithmIncrements(EquiSolnAlgo &theAlgorithm, const char *windowTitle, int xLoc, int yLoc,
                        int width, int height, bool displayOn, const char *fileName);
    ~AlgorithmIncrements() override;

    AlgorithmIncrements(const AlgorithmIncrements &) = delete;
    AlgorithmIncrements &operator=(const AlgorithmIncrements &) = delete;

    bool hasWindow() const;
    // False when the file is one that another recorder or an open database
    // writes (after a message): the recorder must not be kept.
    bool mayWriteFile() const;

    int record(int iteration, double time) override;
    int playback(int commitTag) override;
    int restart() override;

private:
    int plotData(const Vector &X, const Vector &B);
    void plotHalf(const Vector &values, float bottom, float top);

    TableColourMap theMap;
    OpenGLRenderer *theRenderer;
    EquiSolnAlgo &theAlgo;
    int numRecord = 0;
    bool displayRecord;
    std::string fileName; // empty: no file
    bool fileClaimed = false;
    bool fileRefused = false;
    std::ofstream theFile;
};

#endif
