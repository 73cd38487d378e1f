#ifndef TARVELIN_TESTS_INTERPRETER_PARSERS_PARSERTESTSUPPORT_H
#define TARVELIN_TESTS_INTERPRETER_PARSERS_PARSERTESTSUPPORT_H

// A fixture for the command parsers: an interpreter with a model builder
// over a domain of its own, and the console stream caught so that a test
// reads the messages of each command it runs.

#include <gtest/gtest.h>

#include <string>

#include <tcl.h>

#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ModelBuilderParsers.h"

class ParserTest : public ::testing::Test {
protected:
    // The builder wired to the parsers as the program wires it.
    ParserTest() : interp(Tcl_CreateInterp()) {
        TclModelBuilder::setParsers(modelBuilderParsers);
        TclModelBuilder::setElementTypes(elementTypeWords());
    }
    ~ParserTest() override {
        delete builder;
        domain.clearAll();
        Tcl_DeleteInterp(interp);
    }

    void makeBuilder(int ndm, int ndf) {
        delete builder;
        builder = new TclModelBuilder(domain, interp, ndm, ndf);
    }

    // Runs the script with a fresh message log; TCL_OK or TCL_ERROR.
    int run(const std::string &script) {
        console.clear();
        return Tcl_Eval(interp, script.c_str());
    }

    const std::string &messages() const { return console.text(); }
    std::string result() const { return Tcl_GetStringResult(interp); }

    Tcl_Interp *interp;
    Domain domain;
    TclModelBuilder *builder = nullptr;
    ConsoleRecorder console;
};

#endif
