#ifndef TARVELIN_INTERPRETER_TIMER_H
#define TARVELIN_INTERPRETER_TIMER_H

// The timer of the `start` and `stop` commands. It measures and prints
// nothing: the commands exist so that scripts using them run unchanged.

class MessageStream;

class Timer {
public:
    Timer() = default;
    virtual ~Timer() = default;

    void start() {}
    void pause() {}
    virtual void Print(MessageStream &) {}
};

#endif
