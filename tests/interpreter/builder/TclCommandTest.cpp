#include "interpreter/builder/TclCommand.h"

#include <string>

#include <gtest/gtest.h>

#include "core/RecordingStream.h"

namespace {

int throwingHandler(ClientData, Tcl_Interp *, int, const char **) {
    throw std::bad_alloc();
}

TEST(TclCommand, AnEscapingAllocationFailureBecomesAnError) {
    Tcl_Interp *interp = Tcl_CreateInterp();
    registerCommand<throwingHandler>(interp, "grow");
    ConsoleRecorder console;
    EXPECT_EQ(Tcl_Eval(interp, "grow 1"), TCL_ERROR);
    EXPECT_EQ(console.text(), "WARNING grow - ran out of memory\n");
    Tcl_DeleteInterp(interp);
}

TEST(TclCommand, FormatNumberKeepsEveryCharacter) {
    EXPECT_EQ(formatNumber("%f", 1.5), "1.500000");
    EXPECT_EQ(formatNumber("%35.20f", 0.0).size(), 35u);
    // %f of 1e300 has 301 digits before the point.
    EXPECT_EQ(formatNumber("%f", 1e300).size(), 301u + 7u);
    EXPECT_EQ(formatNumber("%d", -42), "-42");
}

} // namespace
