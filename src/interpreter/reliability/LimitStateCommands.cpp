// performanceFunction, randomVariablePositioner and parameterPositioner.

#include <string>
#include <vector>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/DomainItem.h"
#include "domain/Element.h"
#include "domain/LoadPattern.h"
#include "domain/Node.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/ParameterPositioner.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"

using namespace reliabilityCommands;

// Handlers for three Tcl commands that turn words into reliability objects and hand them to the
// model held in theReliabilityLayer. A handler reads its words from left to right, prints a
// message and returns TCL_ERROR at the first bad one, and allocates its object only after the tag
// words have been read. The positioners also look up their target in the domain, so that target
// has to exist before the command runs. Limit-state functions have to be added before a
// GFunEvaluator exists. The random variable positioner can first create its own variable by
// running a further Tcl command.
int TclReliabilityModelBuilder_addLimitState(ClientData, Tcl_Interp *interp, int argc,
                                             const char **argv) {
    // The evaluators issue what the functions need when they are made.
    if (theReliabilityLayer.theGFunEvaluator) {
        *consoleStream << "ERROR: A limit-state function should not be created after the "
                          "GFunEvaluator has been instantiated."
                       << "\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(interp, wordAt(argc, argv, 1), tag)) {
        *consoleStream << "ERROR: invalid input: tag \n";
        return TCL_ERROR;
    }
    // The expression is taken as a single word, and a null pointer here means the word is missing.
    // The tag is read first so that this message can name the function.
    const char *expression = wordAt(argc, argv, 2);
    if (expression == nullptr) {
        *consoleStream << "ERROR: invalid input: expression of limit-state function " << tag
                       << "\n";
        return TCL_ERROR;
    }
    // This function owns the object until the model accepts it. On refusal it is deleted below; on
    // success the pointer stays with the model and must not be deleted here.
    LimitStateFunction *function = new LimitStateFunction(tag, expression);
    if (!theReliabilityLayer.theReliabilityModel->addLimitStateFunction(function)) {
        *consoleStream << "ERROR: failed to add limit-state function to the domain\n"
                       << "limit-state function: " << tag << "\n";
        delete function;
        return TCL_ERROR;
    }
    // Extra words do not fail the command, as the function has already been added. With
    // `performanceFunction 1 a + b` the stored expression is just `a`, and the words from index 3
    // on are left over.
    warnIgnoredWords(argc, argv, tag, 3,
                     "the expression is one word: braces or quotes keep its parts together",
                     "tag? {expression}", CommandName::word);
    return TCL_OK;
}

namespace {

// The random variable a -createRV word makes: how many numbers follow the
// type and what each is called in the messages.
struct CreateForm {
    const char *word;
    // Numbers expected after the type. It is one less than the digit in the option word, since
    // that digit counts the type too: -createRV3 takes a type and 2 numbers.
    int count;
    // Indexed by the position of the number being read, so the array needs at least `count`
    // entries.
    const char *const *names;
};

// Shared by two forms: a count of 2 stops before the start point, a count of 3 includes it.
const char *const momentNames[] = {"rv mean", "rv stdv", "rv startPt"};
const char *const parameterNames[] = {"rv parameter 1", "rv parameter 2", "rv parameter 3",
                                      "rv parameter 4", "rv startPt"};

const CreateForm createForms[] = {
    {"-createRV3", 2, momentNames},
    {"-createRV4", 3, momentNames},
    {"-createRV5", 4, parameterNames},
    {"-createRV6", 5, parameterNames},
};

// Runs `randomVariable tag type numbers...` as words, so that no word of the
// positioner command can become a command of its own.
void createRandomVariable(Tcl_Interp *interp, int tag, const char *type,
                          const std::vector<double> &numbers) {
    std::vector<Tcl_Obj *> words;
    words.push_back(Tcl_NewStringObj("randomVariable", -1));
    words.push_back(Tcl_NewIntObj(tag));
    words.push_back(Tcl_NewStringObj(type, -1));
    for (double number : numbers)
        words.push_back(Tcl_NewDoubleObj(number));
    // New Tcl objects start with a reference count of zero. Tcl_EvalObjv needs its words to be
    // held by the caller, or they could be freed while the command is still using them.
    for (Tcl_Obj *word : words)
        Tcl_IncrRefCount(word);
    Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), 0);
    for (Tcl_Obj *word : words)
        Tcl_DecrRefCount(word);
    // Clears what the nested command left in the interpreter, so that it does not show up as the
    // result of the positioner command.
    Tcl_ResetResult(interp);
}

} // namespace

// Reads the command in two parts: first the random variable, created here or named by number, then
// the domain object and the words that pick its parameter. The first part varies in length, so it
// leaves in `next` the index where the second begins.
int TclReliabilityModelBuilder_addRandomVariablePositioner(ClientData, Tcl_Interp *interp, int argc,
                                                           const char **argv) {
    ReliabilityModel *model = theReliabilityLayer.theReliabilityModel;
    int tag = 0;
    if (!readInt(interp, wordAt(argc, argv, 1), tag)) {
        *consoleStream << "ERROR: Invalid input tag to random variable positioner."
                       << "\n";
        return TCL_ERROR;
    }

    const char *rvWord = wordAt(argc, argv, 2);
    int rvNumber = 0;
    int next = 0;
    const CreateForm *form = nullptr;
    for (const CreateForm &candidate : createForms)
        if (isWord(rvWord, candidate.word))
            form = &candidate;
    if (form != nullptr) {
        const char *type = wordAt(argc, argv, 3);
        if (isWord(type, "userdefined")) {
            *consoleStream << "ERROR: Can't create a user-defined random variable like this."
                           << "\n";
            return TCL_ERROR;
        }
        // The numbers are collected before anything is created, so a bad or missing one returns
        // without having made a variable.
        std::vector<double> numbers;
        for (int k = 0; k < form->count; k++) {
            double value = 0.0;
            if (!readDouble(interp, wordAt(argc, argv, 4 + k), value)) {
                *consoleStream << "ERROR: invalid input in positioner: " << form->names[k] << " \n";
                return TCL_ERROR;
            }
            numbers.push_back(value);
        }
        // Tcl_NewStringObj finds the length from the terminator, so a null type must not reach it.
        createRandomVariable(interp, tag, type != nullptr ? type : "", numbers);
        // The new variable shares its tag with the positioner.
        rvNumber = tag;
        // Skips command name, tag, option and type, then the numbers. For
        // `randomVariablePositioner 7 -createRV3 normal 10 2 -element 5 ...` this gives 4 + 2 = 6,
        // the index of `-element`.
        next = 4 + form->count;
    } else if (isWord(rvWord, "-rvNum")) {
        if (!readInt(interp, wordAt(argc, argv, 3), rvNumber)) {
            *consoleStream << "ERROR: invalid input: rvNumber \n";
            return TCL_ERROR;
        }
        // With -rvNum the variable must already be in the model; this form never creates one.
        if (model->getRandomVariable(rvNumber) == nullptr) {
            *consoleStream << "ERROR:: A non-existing random variable number " << rvNumber
                           << " is being positioned in the model "
                           << "\n";
            return TCL_ERROR;
        }
        next = 4;
    } else {
        *consoleStream << "ERROR: Illegal random variable specification in random "
                       << "\n"
                       << " variable positioner command. "
                       << "\n";
        return TCL_ERROR;
    }

    const char *objectWord = wordAt(argc, argv, next);
    // Settles the object word before it is used, which lets the later choices treat whatever is
    // neither an element nor a load pattern as a node.
    if (!isWord(objectWord, "-element") && !isWord(objectWord, "-loadPattern") &&
        !isWord(objectWord, "-node")) {
        *consoleStream << "ERROR: Unknown parameter in randomVariablePositioner"
                       << "\n";
        return TCL_ERROR;
    }
    int objectTag = 0;
    if (!readInt(interp, wordAt(argc, argv, next + 1), objectTag)) {
        *consoleStream << "ERROR: invalid input: tagOfObject \n";
        return TCL_ERROR;
    }
    Domain *domain = theReliabilityLayer.theDomain;
    DomainItem *object = nullptr;
    if (isWord(objectWord, "-element"))
        object = domain->getElement(objectTag);
    else if (isWord(objectWord, "-loadPattern"))
        object = domain->getLoadPattern(objectTag);
    else
        object = domain->getNode(objectTag);

    // The remaining words go to the positioner unread. With next = 6 the object tag is at 7 and
    // these start at 8.
    const int first = next + 2;
    // The pointer is capped at argv + argc and the count at zero. With first = 8, an argc of 10
    // passes two words and an argc of 8 passes none.
    RandomVariablePositioner *positioner =
        new RandomVariablePositioner(tag, rvNumber, object, argv + (first < argc ? first : argc),
                                     argc > first ? argc - first : 0);
    RandomVariablePositioner::ObjectKind kind = RandomVariablePositioner::node;
    if (isWord(objectWord, "-element"))
        kind = RandomVariablePositioner::element;
    else if (isWord(objectWord, "-loadPattern"))
        kind = RandomVariablePositioner::loadPattern;
    // A parameter that was not found (no such object, or words the object
    // does not know) is refused: a positioner that writes nowhere would let
    // the analyses run the model as it is, as if the variable were in it.
    if (!positioner->isPositioned()) {
        delete positioner;
        return TCL_ERROR;
    }
    // Recorded only once the parameter was found, and before the model receives the positioner, so
    // what the model holds already has its location.
    positioner->setLocation(domain, kind, objectTag);
    if (!model->addRandomVariablePositioner(positioner)) {
        *consoleStream << "ERROR: failed to add random variable positioner number " << tag
                       << " to the domain."
                       << "\n";
        delete positioner;
        return TCL_ERROR;
    }
    return TCL_OK;
}

// Works like the random variable positioner, but names no random variable and accepts only a load
// pattern as its target.
int TclReliabilityModelBuilder_addParameterPositioner(ClientData, Tcl_Interp *interp, int argc,
                                                      const char **argv) {
    int tag = 0;
    if (!readInt(interp, wordAt(argc, argv, 1), tag)) {
        *consoleStream << "ERROR: Invalid tag given to parameterPositioner. "
                       << "\n";
        return TCL_ERROR;
    }
    if (!isWord(wordAt(argc, argv, 2), "-loadPattern")) {
        *consoleStream << "ERROR: Unknown parameter in parameterPositioner"
                       << "\n";
        return TCL_ERROR;
    }
    int patternTag = 0;
    if (!readInt(interp, wordAt(argc, argv, 3), patternTag)) {
        *consoleStream << "ERROR: invalid input: tagOfObject \n";
        return TCL_ERROR;
    }
    DomainItem *pattern = theReliabilityLayer.theDomain->getLoadPattern(patternTag);
    // The layout is fixed here: command name, tag, `-loadPattern` and pattern tag fill indexes 0
    // to 3, so the parameter words start at 4.
    const int first = 4;
    ParameterPositioner *positioner = new ParameterPositioner(
        tag, pattern, argv + (first < argc ? first : argc), argc > first ? argc - first : 0);
    // Catches a parameter that could not be found. The positioner is not in the model yet, so it
    // is deleted here, and this handler adds no message of its own.
    if (!positioner->isPositioned()) {
        delete positioner;
        return TCL_ERROR;
    }
    positioner->setLocation(theReliabilityLayer.theDomain, ParameterPositioner::loadPattern,
                            patternTag);
    // Acceptance passes the positioner to the model; a refusal leaves it with this function, which
    // then has to delete it.
    if (!theReliabilityLayer.theReliabilityModel->addParameterPositioner(positioner)) {
        *consoleStream << "ERROR: failed to add parameter positioner number " << tag
                       << " to the domain."
                       << "\n";
        delete positioner;
        return TCL_ERROR;
    }
    return TCL_OK;
}
