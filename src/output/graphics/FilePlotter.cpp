#include "output/graphics/FilePlotter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "output/graphics/OpenGLRenderer.h"

namespace {

// The numbers at the start of a line, at most maxCount of them, into values:
// how many were read. Reading stops at the first word that is not a number,
// and never goes past the end of the line.
int readNumbers(const std::string &line, std::vector<double> &values, int maxCount) {
    values.clear();
    const char *at = line.c_str();
    while (static_cast<int>(values.size()) < maxCount) {
        char *end = nullptr;
        double value = std::strtod(at, &end);
        if (end == at)
            break;
        values.push_back(value);
        at = end;
    }
    return static_cast<int>(values.size());
}

std::string label(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", value);
    return text;
}

} // namespace

FilePlotter::FilePlotter(const char *theFileName, const char *windowTitle, int xLoc, int yLoc,
                         int width, int height, double dT)
    : theRenderer(new OpenGLRenderer(windowTitle, xLoc, yLoc, width, height, theMap)), cols(0),
      fileName(theFileName != nullptr ? theFileName : ""), deltaT(dT) {
    theRenderer->setVRP(0.0f, 0.0f, 0.0f);
    theRenderer->setVPN(0.0f, 0.0f, 1.0f);
    theRenderer->setVUP(0.0f, 1.0f, 0.0f);
    theRenderer->setFillMode("wire");
    theRenderer->setProjectionMode("parallel");
    theRenderer->setClippingPlanes(1.0f, -1.0f);
    theRenderer->setPRP(0.0f, 0.0f, 10.0f);
    theRenderer->setPortWindow(-1.0f, 1.0f, -1.0f, 1.0f);
}

FilePlotter::~FilePlotter() {
    delete theRenderer;
}

bool FilePlotter::hasWindow() const {
    return theRenderer->isOpen();
}

int FilePlotter::setCol(const ID &theCols) {
    if (theCols.Size() % 2 != 0) {
        *consoleStream << "FilePlotter::setCol() - the size of the cols ID " << theCols.Size()
                       << " is not a multiple of 2\n";
        return -1;
    }
    for (int i = 0; i < theCols.Size(); i++)
        if (theCols(i) < 1) {
            *consoleStream << "FilePlotter::FilePlotter() - a value of the cols " << theCols(i)
                           << " is < 1\n";
            return -2;
        }
    cols = theCols;
    for (int i = 0; i < cols.Size(); i++)
        cols(i) -= 1;
    return 0;
}

int FilePlotter::record(int, double time) {
    if (deltaT != 0.0 && time < nextTimeStampToRecord)
        return 0;
    if (deltaT != 0.0)
        nextTimeStampToRecord = time + deltaT;
    return plotFile();
}

int FilePlotter::playback(int) {
    return 0;
}

int FilePlotter::restart() {
    return 0;
}

int FilePlotter::plotFile() {
    errno = 0;
    std::ifstream theFile(fileName);
    if (!theFile) {
        const int error = errno;
        *consoleStream << "WARNING - FilePlotter::FilePlotter()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
        return -1;
    }

    // The first line tells how many columns the file has.
    std::string line;
    std::vector<double> values;
    int numCols = 0;
    if (std::getline(theFile, line))
        numCols = readNumbers(line, values, static_cast<int>(line.size()) + 1);

    int numPairs = cols.Size() / 2;
    // The pairs whose columns the file has; the others are reported and left
    // out, rather than read past the end of a line.
    std::vector<int> pairs;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    int numPoints = 0;
    if (numCols > 0) {
        if (numPairs == 0)
            *consoleStream << "FilePLotter::plotFile() - no valid columns have been set\n";
        for (int pair = 0; pair < numPairs; pair++) {
            int missing = cols(2 * pair) >= numCols ? cols(2 * pair) : cols(2 * pair + 1);
            if (missing >= numCols)
                *consoleStream << "FilePlotter::plotFile() - the file " << fileName << " has "
                               << numCols << " columns, not column " << missing + 1 << "\n";
            else
                pairs.push_back(pair);
        }
        auto widen = [&](const std::vector<double> &row) {
            for (int pair : pairs) {
                double x = row[cols(2 * pair)];
                double y = row[cols(2 * pair + 1)];
                xMin = x < xMin ? x : xMin;
                xMax = x > xMax ? x : xMax;
                yMin = y < yMin ? y : yMin;
                yMax = y > yMax ? y : yMax;
                numPoints++;
            }
        };
        if (!pairs.empty()) {
            widen(values);
            // A line with fewer numbers than the first (one being written,
            // or a text line) is passed over.
            while (std::getline(theFile, line))
                if (readNumbers(line, values, numCols) == numCols)
                    widen(values);
            // A range without extent (a curve still flat on its axis) gets
            // a unit, so that the window keeps a width and a height.
            double dx = xMax > xMin ? xMax - xMin : 1.0;
            double dy = yMax > yMin ? yMax - yMin : 1.0;
            theRenderer->setViewWindow(
                static_cast<float>(xMin - dx / 8.0), static_cast<float>(xMax + dx / 8.0),
                static_cast<float>(yMin - dy / 8.0), static_cast<float>(yMax + dy / 8.0));
        }
    }
    theFile.close();

    if (numPoints <= 1)
        return 0;

    theRenderer->clearImage();
    theRenderer->startImage();

    Vector pt1(3), pt2(3);
    Vector black(3);
    auto segment = [&](double x1, double y1, double x2, double y2) {
        pt1(0) = x1;
        pt1(1) = y1;
        pt2(0) = x2;
        pt2(1) = y2;
        theRenderer->drawLine(pt1, pt2, black, black, 1, 1);
    };
    auto text = [&](double x, double y, double value, char h, char v) {
        pt1(0) = x;
        pt1(1) = y;
        std::string theText = label(value);
        theRenderer->drawText(pt1, theText.c_str(), static_cast<int>(theText.size()), h, v);
    };
    segment(xMin, 0.0, xMax, 0.0);
    segment(0.0, yMin, 0.0, yMax);
    if (xMin != 0.0 && -100.0 * xMin > xMax)
        text(xMin, 0.0, xMin, 'l', 'b');
    if (xMax != 0.0)
        text(xMax, 0.0, xMax, 'r', 'b');
    if (yMin != 0.0 && -100.0 * yMin > yMax)
        text(0.0, yMin, yMin, 'c', 't');
    if (yMax != 0.0)
        text(0.0, yMax, yMax, 'c', 'b');

    errno = 0;
    theFile.open(fileName);
    if (!theFile) {
        const int error = errno;
        *consoleStream << "WARNING - FilePlotter::FilePlotter()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
        theRenderer->doneImage();
        return -1;
    }
    // The file may have changed since it was measured: a first line that no
    // longer fits ends the curves there.
    std::vector<double> previous;
    if (!std::getline(theFile, line) || readNumbers(line, previous, numCols) != numCols) {
        theRenderer->doneImage();
        return 0;
    }
    while (std::getline(theFile, line)) {
        if (readNumbers(line, values, numCols) != numCols)
            continue;
        for (int pair : pairs)
            segment(previous[cols(2 * pair)], previous[cols(2 * pair + 1)], values[cols(2 * pair)],
                    values[cols(2 * pair + 1)]);
        previous.swap(values);
    }
    theRenderer->doneImage();
    return 0;
}
