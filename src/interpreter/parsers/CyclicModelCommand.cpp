// `cyclicModel linear|bilinear|quadratic tag ...`: the degradation models of
// the yield-surface beams.

#include <new>

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/YieldSurfaceCommands.h"
#include "yieldsurface/BilinearCyclic.h"
#include "yieldsurface/LinearCyclic.h"
#include "yieldsurface/QuadraticCyclic.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// Reads the tag and the reals of words 3, 4, ...; the words are there.
bool readWords(const char **argv, int reals, int &tag, double *values) {
    // No count is checked here. The dispatcher has already compared argc with the row's word
    // count, so argv[2] to argv[2 + reals] exist.
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid CyclicModel tag"
                       << "\n";
        return false;
    }
    for (int i = 0; i < reals; i++) {
        if (!readDouble(argv[3 + i], values[i])) {
            *consoleStream << "WARNING invalid arg[" << 3 + i << "]"
                           << "\n";
            return false;
        }
    }
    return true;
}

CyclicModel *TclModelBuilder_addLinearCycylic(const char **argv) {
    int tag = 0;
    // With zero reals the loop in readWords does not run, so the null values pointer is never
    // used.
    if (!readWords(argv, 0, tag, nullptr))
        return nullptr;
    CyclicModel *model = new (std::nothrow) LinearCyclic(tag);
    if (model == nullptr)
        *consoleStream << "TclModelBuilder_addLinearCycylic - could not allocate memory\n";
    return model;
}

CyclicModel *TclModelBuilder_addBilinearCyclic(const char **argv) {
    int tag = 0;
    double values[1];
    if (!readWords(argv, 1, tag, values))
        return nullptr;
    // A failed allocation gives null, which the dispatcher turns into TCL_ERROR just like a word
    // that did not convert.
    return new (std::nothrow) BilinearCyclic(tag, values[0]);
}

CyclicModel *TclModelBuilder_addQuadraticCyclic(const char **argv) {
    int tag = 0;
    double values[2];
    if (!readWords(argv, 2, tag, values))
        return nullptr;
    return new (std::nothrow) QuadraticCyclic(tag, values[0], values[1]);
}

struct CyclicRow {
    const char *word;
    // Counts the command and the type word too, so it is both the least argc and the index of the
    // first word the parser does not read.
    int words; // in all
    CyclicModel *(*parser)(const char **argv);
    const char *syntax; // after the type word
};

// The count must be 3 plus the reals the parser asks of readWords: 3 for linear, 4 for bilinear, 5
// for quadratic.
const CyclicRow cyclicRows[] = {
    {"linear", 3, TclModelBuilder_addLinearCycylic, "tag?"},
    {"bilinear", 4, TclModelBuilder_addBilinearCyclic, "tag? weight?"},
    {"quadratic", 5, TclModelBuilder_addQuadraticCyclic, "tag? weight? factor?"},
};

} // namespace

// Built from the rows used for dispatch, so the list cannot drift from what is accepted.
WordList cyclicModelTypeWords() {
    return wordsOf(cyclicRows);
}

int TclModelBuilder_dispatchCyclicModel(ClientData, Tcl_Interp *, int argc, const char **argv,
                                        TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr || argc < 2)
        return TCL_ERROR;
    const CyclicRow *row = findWord(cyclicRows, argv[1]);
    if (row == nullptr || argc < row->words)
        return TCL_ERROR;
    CyclicModel *model = row->parser(argv);
    if (model == nullptr)
        return TCL_ERROR;
    // A negative result means the builder did not take the model, so it is deleted here, after its
    // tag has been printed.
    if (theBuilder->addCyclicModel(*model) < 0) {
        *consoleStream << "WARNING TclElmtBuilder - could not add cycModel to domain "
                       << model->getTag() << "\n"
                       << '\a';
        delete model;
        return TCL_ERROR;
    }
    // The tag is read from the model after it was added, so addCyclicModel must leave the object
    // alive.
    warnIgnoredWords(argc, argv, model->getTag(), row->words, noMoreWords, row->syntax);
    return TCL_OK;
}
