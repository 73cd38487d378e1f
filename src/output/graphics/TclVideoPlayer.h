#ifndef TARVELIN_OUTPUT_GRAPHICS_TCLVIDEOPLAYER_H
#define TARVELIN_OUTPUT_GRAPHICS_TCLVIDEOPLAYER_H

// Replays a renderer's echo file in a window of its own: for every recorded
// image it restores the recorded view, clears the window, redraws every
// recorded line with its recorded colours and shows the image, optionally
// shifting each image by an offset (dx dy dz, one triple per image) read from
// a second file. Points and polygons in the file are passed over. The
// interpreter's `video` command makes the player and its `play` command runs
// the replay, from the start of the file every time.

#include <string>

#include "output/TableColourMap.h"

class OpenGLRenderer;

class TclVideoPlayer {
public:
    // imageName and offsetFile may be null. A file that cannot be read or a
    // window that cannot be opened is reported and leaves the player not
    // ready.
    TclVideoPlayer(const char *title, const char *fileName, const char *imageName,
                   const char *offsetFile, double factor);
    ~TclVideoPlayer();

    TclVideoPlayer(const TclVideoPlayer &) = delete;
    TclVideoPlayer &operator=(const TclVideoPlayer &) = delete;

    bool isReady() const;

    // 0 after a replay, -1 (with a message) when a file cannot be opened.
    int play();

private:
    TableColourMap theMap;
    OpenGLRenderer *theRenderer = nullptr;
    std::string fileName;
    std::string offsetFileName; // empty: no offsets
    double factor;
};

#endif
