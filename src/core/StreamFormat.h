#ifndef TARVELIN_CORE_STREAMFORMAT_H
#define TARVELIN_CORE_STREAMFORMAT_H

// Floating-point notation shared by the message streams. The streams only ever
// add the fixed and scientific requests; with exactly one of them numbers print
// in that notation, with none or both in general notation. (The standard
// library reads both flags together as hexadecimal, which nobody wants.)

#include <ios>

namespace streamformat {

enum { fixedRequested = 1, scientificRequested = 2 };

inline void apply(std::ios_base &s, int flags) {
    if (flags == fixedRequested)
        s.setf(std::ios_base::fixed, std::ios_base::floatfield);
    else if (flags == scientificRequested)
        s.setf(std::ios_base::scientific, std::ios_base::floatfield);
    else
        s.unsetf(std::ios_base::floatfield);
}

// Translates a setFloatField kind into the request it adds (0 for none).
inline int request(int kind) {
    if (kind == 0)
        return fixedRequested;
    if (kind == 1)
        return scientificRequested;
    return 0;
}

} // namespace streamformat

#endif
