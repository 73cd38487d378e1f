#ifndef TARVELIN_OUTPUT_GRAPHICS_FILEPLOTTER_H
#define TARVELIN_OUTPUT_GRAPHICS_FILEPLOTTER_H

// Plots pairs of columns of a numeric text file (typically one another
// recorder writes) as black curves in a window of its own, reading the whole
// file anew at every commit or every given time interval. The plotted ranges
// always include the origin, where the axes cross.

#include <string>

#include "core/ID.h"
#include "domain/Recorder.h"
#include "output/TableColourMap.h"

class OpenGLRenderer;

class FilePlotter : public Recorder {
public:
    FilePlotter(const char *fileName, const char *windowTitle, int xLoc, int yLoc, int width,
                int height, double deltaT);
    ~FilePlotter() override;

    FilePlotter(const FilePlotter &) = delete;
    FilePlotter &operator=(const FilePlotter &) = delete;

    bool hasWindow() const;

    // The column pairs (x1 y1 x2 y2 ..., numbered from 1): 0, -1 for an odd
    // count, -2 for a column below 1; refused pairs leave the old ones.
    int setCol(const ID &cols);

    // Plots the file, when the interval has passed: 0, or -1 when the file
    // cannot be read.
    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

private:
    int plotFile();

    TableColourMap theMap;
    OpenGLRenderer *theRenderer;
    ID cols; // 0-based column indices, x and y of each pair in turn
    std::string fileName;
    double deltaT;
    double nextTimeStampToRecord = 0.0;
};

#endif
