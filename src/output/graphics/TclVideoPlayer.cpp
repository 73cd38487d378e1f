/*
 * Plays a recorded text file back as a series of images by reading it word by word and turning
 * what it reads into calls on a renderer. The constructor checks the files, opens the window at
 * the place and size given in the header and keeps only the file names. Each call of play opens
 * the files anew, so a replay starts from the top whatever an earlier one did. A null renderer
 * pointer is the one sign that construction did not succeed, and both isReady and play test it.
 */
#include "output/graphics/TclVideoPlayer.h"

#include <cerrno>
#include <fstream>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "output/graphics/OpenGLRenderer.h"

namespace {

// The file header: the title on a line of its own (it may hold blanks), then
// the window's x and y location, width and height.
bool readHeader(std::istream &in, int &xLoc, int &yLoc, int &width, int &height) {
    std::string title;
    // getline takes the whole first line and returns the stream, so the four integers are read
    // from the next line on. With "My frame" and then "10 20 400 300", xLoc is 10, yLoc 20, width
    // 400 and height 300. One failed read makes the whole result false.
    return static_cast<bool>(std::getline(in, title) >> xLoc >> yLoc >> width >> height);
}

} // namespace

TclVideoPlayer::TclVideoPlayer(const char *title, const char *theFileName, const char *imageName,
                               const char *offsetFile, double theFactor)
    : factor(theFactor) {
    if (theFileName == nullptr)
        return;
    fileName = theFileName;
    // Cleared first, so that a number left by some earlier failure is not reported as the reason
    // for this one.
    errno = 0;
    std::ifstream theFile(fileName);
    if (!theFile) {
        // Copied before any output, since writing the message may itself change errno.
        const int error = errno;
        *consoleStream << "WARNING TclVideoPlayer::TclVideoPlayer() - could not open file "
                       << fileName << systemReason(error) << "\n";
        return;
    }
    int xLoc = 0, yLoc = 0, width = 0, height = 0;
    if (!readHeader(theFile, xLoc, yLoc, width, height)) {
        *consoleStream << "WARNING TclVideoPlayer::TclVideoPlayer() - file " << fileName
                       << " does not start with a title line and four integers\n";
        return;
    }
    // The window takes the title passed by the caller, not the one in the file. The null echo name
    // keeps the replay from being recorded in turn.
    theRenderer = new OpenGLRenderer(title, xLoc, yLoc, width, height, theMap, nullptr, imageName);
    if (!theRenderer->isOpen()) {
        delete theRenderer;
        theRenderer = nullptr;
        *consoleStream << "WARNING TclVideoPlayer::TclVideoPlayer() - could not create renderer\n";
        return;
    }
    theFile.close();

    // Opened here only to warn early: a missing offset file leaves the player ready, but play
    // tries it again and then answers -1.
    if (offsetFile != nullptr) {
        offsetFileName = offsetFile;
        errno = 0;
        std::ifstream offsets(offsetFileName);
        if (!offsets) {
            const int error = errno;
            *consoleStream << "WARNING TclVideoPlayer::TclVideoPlayer() - could not open file "
                           << offsetFileName << systemReason(error) << "\n";
        }
    }
}

TclVideoPlayer::~TclVideoPlayer() {
    delete theRenderer;
}

bool TclVideoPlayer::isReady() const {
    return theRenderer != nullptr;
}

int TclVideoPlayer::play() {
    if (theRenderer == nullptr)
        return -1;
    errno = 0;
    std::ifstream theFile(fileName);
    if (!theFile) {
        const int error = errno;
        *consoleStream << "WARNING TclVideoPlayer::play() - could not open file " << fileName
                       << systemReason(error) << "\n";
        return -1;
    }
    std::ifstream offsets;
    if (!offsetFileName.empty()) {
        errno = 0;
        offsets.open(offsetFileName);
        if (!offsets) {
            const int error = errno;
            *consoleStream << "WARNING TclVideoPlayer::play() - could not open file "
                           << offsetFileName << systemReason(error) << "\n";
            return -1;
        }
    }

    int xLoc, yLoc, width, height;
    // Read again only to move past the header; the window already has its place and size.
    if (!readHeader(theFile, xLoc, yLoc, width, height))
        return 0;

    Vector pt1(3), pt2(3), rgb1(3), rgb2(3);
    std::string word, mode;
    bool offsetsMissing = false;
    // One image after another, until the file ends.
    while (theFile >> word) {
        float v[4];
        // Each view entry is a label and its numbers. The label is read into word and dropped, so
        // the order of the entries alone decides which setter gets the values.
        if (!(theFile >> word >> v[0] >> v[1] >> v[2]))
            break;
        theRenderer->setVRP(v[0], v[1], v[2]);
        if (!(theFile >> word >> v[0] >> v[1] >> v[2]))
            break;
        theRenderer->setVPN(v[0], v[1], v[2]);
        if (!(theFile >> word >> v[0] >> v[1] >> v[2]))
            break;
        theRenderer->setVUP(v[0], v[1], v[2]);
        if (!(theFile >> word >> v[0] >> v[1] >> v[2]))
            break;
        theRenderer->setPRP(v[0], v[1], v[2]);
        // The mode is recorded as 0 or 1, which the renderer does not take
        // as a mode word: the replay keeps the renderer's mode.
        if (!(theFile >> word >> mode))
            break;
        theRenderer->setProjectionMode(mode.c_str());
        if (!(theFile >> word >> v[0] >> v[1] >> v[2] >> v[3]))
            break;
        theRenderer->setViewWindow(v[0], v[1], v[2], v[3]);
        if (!(theFile >> word >> v[0] >> v[1]))
            break;
        theRenderer->setClippingPlanes(v[0], v[1]);
        if (!(theFile >> word >> v[0] >> v[1] >> v[2] >> v[3]))
            break;
        theRenderer->setPortWindow(v[0], v[1], v[2], v[3]);

        // Must follow the setters above, because the matrices are built from the view when the
        // image starts.
        theRenderer->startImage();
        theRenderer->clearImage();

        double dx = 0.0, dy = 0.0, dz = 0.0;
        // One triple is used up per image, even if the image holds no lines. A triple cut short,
        // such as "1 2", may already have filled dx and dy, hence the reset of all three. The
        // stream then stays failed, so later images are unshifted too.
        if (offsets.is_open() && !(offsets >> dx >> dy >> dz)) {
            // An offset file shorter than the replay: the images beyond it
            // keep their places.
            dx = dy = dz = 0.0;
            if (!offsetsMissing)
                *consoleStream << "WARNING TclVideoPlayer::play() - " << offsetFileName
                               << " holds fewer offsets than images\n";
            offsetsMissing = true;
        }

        bool imageDone = false;
        while (theFile >> word) {
            if (word == "DoneImage") {
                theRenderer->doneImage();
                imageDone = true;
                break;
            }
            // Numbers and labels of other records are skipped here one word at a time until the
            // next "Line" or "DoneImage".
            if (word != "Line")
                continue;
            if (!(theFile >> pt1(0) >> pt1(1) >> pt1(2) >> rgb1(0) >> rgb1(1) >> rgb1(2) >>
                  pt2(0) >> pt2(1) >> pt2(2) >> rgb2(0) >> rgb2(1) >> rgb2(2)))
                break;
            // Both ends move by the same amount, so the line keeps its length and direction: with
            // dx 0.5 and factor 10, x values 2 and 3 become 7 and 8.
            pt1(0) += dx * factor;
            pt2(0) += dx * factor;
            pt1(1) += dy * factor;
            pt2(1) += dy * factor;
            pt1(2) += dz * factor;
            pt2(2) += dz * factor;
            theRenderer->drawLine(pt1, pt2, rgb1, rgb2, 1, 1);
        }
        // A file that ends inside an image: what was drawn is not shown.
        if (!imageDone)
            break;
    }
    return 0;
}
