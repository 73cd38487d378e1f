#ifndef TARVELIN_YIELDSURFACE_ONCEPERSTEP_H
#define TARVELIN_YIELDSURFACE_ONCEPERSTEP_H

// A warning that a state determination would repeat at every iteration is
// written at most once per analysis step: the latch lets the first one
// through and is re-armed by its owner's commit, revert or reset, so that a
// long analysis does not drown its own messages.

class OncePerStep {
public:
    // True the first time since the last rearm.
    bool first() {
        if (written)
            return false;
        written = true;
        return true;
    }
    void rearm() { written = false; }

private:
    bool written = false;
};

#endif
