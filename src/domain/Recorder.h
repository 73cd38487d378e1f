#ifndef TARVELIN_DOMAIN_RECORDER_H
#define TARVELIN_DOMAIN_RECORDER_H

// What records at every commit (the Domain calls it) or after every iteration
// (a solution algorithm calls it). Whoever is given a recorder owns it.

class Recorder {
public:
    virtual ~Recorder() = default;

    virtual int record(int commitTag, double time) = 0;
    virtual int playback(int commitTag) = 0;
    virtual int restart() = 0;
};

#endif
