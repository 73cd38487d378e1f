/*
 * Plots the solution vector X and right-hand side B of an algorithm's linear system at each
 * iteration, and can log them to a file for replay. record takes both vectors from the system,
 * writes them as one row and passes them to plotData, which draws each through plotHalf. playback
 * reads the rows back and draws them the same way. The two share numRecord, the count of rows
 * since the last iteration 0, which tells playback how many to expect.
 */
#include "output/graphics/AlgorithmIncrements.h"

#include <cerrno>
#include <cstdio>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "equations/LinearSOE.h"
#include "output/RecorderFiles.h"
#include "output/graphics/OpenGLRenderer.h"

AlgorithmIncrements::AlgorithmIncrements(EquiSolnAlgo &theAlgorithm, const char *windowTitle,
                                         int xLoc, int yLoc, int width, int height, bool displayOn,
                                         const char *theFileName)
    : theRenderer(new OpenGLRenderer(windowTitle, xLoc, yLoc, width, height, theMap)),
      theAlgo(theAlgorithm), displayRecord(displayOn),
      fileName(theFileName != nullptr ? theFileName : "") {
    theRenderer->setVRP(0.0f, 0.0f, 0.0f);
    theRenderer->setVPN(0.0f, 0.0f, 1.0f);
    theRenderer->setVUP(0.0f, 1.0f, 0.0f);
    theRenderer->setFillMode("wire");
    // Refused by the renderer (the front plane lies behind the back one):
    // the planes keep their first values, which hold the plot.
    theRenderer->setClippingPlanes(1.0f, 100.0f);
    theRenderer->setPRP(0.0f, 0.0f, 10.0f);
    // The name is claimed here, but the file is opened only when record sees iteration 0. After a
    // refusal the empty name makes record and playback skip the file, while plotting goes on.
    if (!fileName.empty() && !(fileClaimed = RecorderFiles::claim(fileName))) {
        *consoleStream << "WARNING - AlgorithmIncrements::AlgorithmIncrements() - file " << fileName
                       << " is written by " << RecorderFiles::holderOf(fileName) << "\n";
        fileRefused = true;
        fileName.clear();
    }
}

AlgorithmIncrements::~AlgorithmIncrements() {
    delete theRenderer;
    // The file is closed before its claim is released, so the next holder never shares it with
    // this stream.
    if (theFile.is_open())
        theFile.close();
    if (fileClaimed)
        RecorderFiles::release(fileName);
}

// This tells of a refused claim only: a recorder given no file name also answers true.
bool AlgorithmIncrements::mayWriteFile() const {
    return !fileRefused;
}

bool AlgorithmIncrements::hasWindow() const {
    return theRenderer->isOpen();
}

int AlgorithmIncrements::record(int iteration, double) {
    LinearSOE *theSOE = theAlgo.getSystem();
    if (theSOE == nullptr)
        return 0;
    const Vector &X = theSOE->getX();
    const Vector &B = theSOE->getB();

    if (!fileName.empty()) {
        // Every step starts the file anew.
        if (iteration == 0) {
            // The old rows belong to a finished step, so the count restarts together with the
            // file. If the open fails, the rows of this step are skipped but the plot is still
            // drawn.
            if (theFile.is_open())
                theFile.close();
            numRecord = 0;
            errno = 0;
            theFile.open(fileName, std::ios::out | std::ios::trunc);
            if (!theFile) {
                const int error = errno;
                *consoleStream << "WARNING - AlgorithmIncrements::record()"
                               << " - could not open file " << fileName << systemReason(error)
                               << "\n";
            }
        }
        if (theFile.is_open() && theFile.good()) {
            numRecord++;
            // X comes first, then B, in the order playback reads them: a system of 3 equations
            // gives 6 numbers a row.
            for (int i = 0; i < X.Size(); i++)
                theFile << X(i) << " ";
            for (int i = 0; i < B.Size(); i++)
                theFile << B(i) << " ";
            theFile << std::endl;
        }
    }

    if (displayRecord)
        return plotData(X, B);
    return 0;
}

int AlgorithmIncrements::playback(int) {
    LinearSOE *theSOE = theAlgo.getSystem();
    if (fileName.empty() || theSOE == nullptr)
        return 0;
    // The file does not store the system size, so rows are split by the present number of
    // equations.
    int n = theSOE->getNumEqn();
    Vector X(n), B(n);
    // The stream stays closed after the replay; record opens it again at the next iteration 0.
    if (theFile.is_open())
        theFile.close();
    errno = 0;
    std::ifstream records(fileName);
    if (!records) {
        const int error = errno;
        *consoleStream << "WARNING - AlgorithmIncrements::playback()"
                       << " - could not open file " << fileName << systemReason(error) << "\n";
        return 0;
    }
    for (int k = 0; k < numRecord; k++) {
        for (int i = 0; i < n; i++)
            records >> X(i);
        for (int i = 0; i < n; i++)
            records >> B(i);
        // A file that ends early (changed by hand, or of another system
        // size) ends the replay.
        if (!records)
            break;
        plotData(X, B);
        // The user steps through the iterations with the Enter key.
        std::getchar();
    }
    return 0;
}

int AlgorithmIncrements::restart() {
    return 0;
}

void AlgorithmIncrements::plotHalf(const Vector &values, float bottom, float top) {
    int n = values.Size();
    theRenderer->setPortWindow(-1.0f, 1.0f, bottom, top);
    // M becomes the largest absolute value, which keeps zero in the middle of the plot: values -5
    // and 3 give M = 5.
    double M = 0.0;
    for (int i = 0; i < n; i++) {
        if (values(i) > M)
            M = values(i);
        if (-values(i) > M)
            M = -values(i);
    }
    // The margins keep the axes and labels off the border: n = 10 and M = 5 give x from -1 to 11
    // and y from -6 to 6.
    theRenderer->setViewWindow(static_cast<float>(-0.1 * n), static_cast<float>(n + 0.1 * n),
                               static_cast<float>(-M - 0.2 * M), static_cast<float>(M + 0.2 * M));
    theRenderer->startImage();

    Vector pt1(3), pt2(3);
    pt2(0) = n;
    theRenderer->drawLine(pt1, pt2, 0.0f, 0.0f, 1, 1);
    // The two points now span the vertical axis from -M to M, and they serve again below as the
    // positions of the two labels.
    pt2(0) = 0.0;
    pt1(1) = -M;
    pt2(1) = M;
    theRenderer->drawLine(pt1, pt2, 0.0f, 0.0f, 1, 1);

    char text[32];
    if (-M != 0.0 && M < -100.0 * (-M)) {
        std::snprintf(text, sizeof text, "%.2e", -M);
        theRenderer->drawText(pt1, text, static_cast<int>(std::char_traits<char>::length(text)),
                              'l', 'b');
    }
    if (M != 0.0) {
        std::snprintf(text, sizeof text, "%.2e", M);
        theRenderer->drawText(pt2, text, static_cast<int>(std::char_traits<char>::length(text)),
                              'l', 'b');
    }

    // x runs from 1 to n: equation i + 1 at x = i + 1.
    for (int i = 1; i < n; i++) {
        // Each pass joins two neighbouring equations, so n values give n - 1 segments: the first
        // runs from (1, values(0)) to (2, values(1)).
        pt1(0) = i;
        pt1(1) = values(i - 1);
        pt2(0) = i + 1;
        pt2(1) = values(i);
        theRenderer->drawLine(pt1, pt2, 1.0f, 1.0f, 1, 1);
    }
    theRenderer->doneImage();
}

int AlgorithmIncrements::plotData(const Vector &X, const Vector &B) {
    // A curve needs two points, so a system of one equation is not drawn, and the last picture
    // stays.
    if (X.Size() < 2 || B.Size() < 2)
        return 0;
    // The picture is cleared once for both halves; clearing it in plotHalf would wipe B, in the
    // upper half, before X is drawn below it.
    theRenderer->clearImage();
    plotHalf(B, 0.0f, 1.0f);
    plotHalf(X, -1.0f, 0.0f);
    return 0;
}
