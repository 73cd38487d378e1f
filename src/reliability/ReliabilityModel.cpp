/*
 * Keeps the parts of the probabilistic model by tag, one container per kind, and settles who
 * destroys them. An add method puts a pointer into its container and, if accepted, the model owns
 * the item; a get method looks it up, and a remove method gives it up undestroyed. At the model's
 * end, variables, coefficients, functions and positioners are destroyed with it, while modulating
 * functions, filters and spectra move to a keeper shared by all models of the run.
 */
#include "reliability/ReliabilityModel.h"

#include <memory>
#include <vector>

#include "core/ArrayOfTaggedObjects.h"
#include "domain/Filter.h"
#include "domain/ModulatingFunction.h"
#include "domain/Spectrum.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/ParameterPositioner.h"
#include "reliability/RandomVariable.h"
#include "reliability/RandomVariablePositioner.h"

namespace {
const int initialContainerSize = 256;

// The random-process items of every model of the run: a series built on them
// may be in the Domain long after its model is gone.
std::vector<std::unique_ptr<TaggedObject>> &randomProcessItems() {
    // Built at the first call and destroyed at program exit, when the unique pointers delete the
    // items.
    static std::vector<std::unique_ptr<TaggedObject>> items;
    return items;
}

// Hands the items of a container over to the keeper and empties it.
void keepUntilTheEnd(ArrayOfTaggedObjects &container) {
    TaggedObjectIter &items = container.getComponents();
    TaggedObject *item;
    // The keeper takes the items while the container still lists them; emptying it first would
    // leave nothing to walk through.
    while ((item = items()) != nullptr)
        randomProcessItems().emplace_back(item);
    // The false empties the container without destroying the items, which the keeper now owns;
    // destroying them here would delete them a second time at exit.
    container.clearAll(false);
}
} // namespace

ReliabilityModel::ReliabilityModel()
    : randomVariables(new ArrayOfTaggedObjects(initialContainerSize)),
      correlationCoefficients(new ArrayOfTaggedObjects(initialContainerSize)),
      limitStateFunctions(new ArrayOfTaggedObjects(initialContainerSize)),
      randomVariablePositioners(new ArrayOfTaggedObjects(initialContainerSize)),
      parameterPositioners(new ArrayOfTaggedObjects(initialContainerSize)),
      modulatingFunctions(new ArrayOfTaggedObjects(initialContainerSize)),
      filters(new ArrayOfTaggedObjects(initialContainerSize)),
      spectra(new ArrayOfTaggedObjects(initialContainerSize)) {}

ReliabilityModel::~ReliabilityModel() {
    // Items go before their containers: once a container is deleted, its pointers are lost and the
    // items could not be reached.
    randomVariables->clearAll(true);
    correlationCoefficients->clearAll(true);
    limitStateFunctions->clearAll(true);
    randomVariablePositioners->clearAll(true);
    parameterPositioners->clearAll(true);
    keepUntilTheEnd(*modulatingFunctions);
    keepUntilTheEnd(*filters);
    keepUntilTheEnd(*spectra);

    // The containers themselves are ours; deleting one frees only its array.
    delete randomVariables;
    delete correlationCoefficients;
    delete limitStateFunctions;
    delete randomVariablePositioners;
    delete parameterPositioners;
    delete modulatingFunctions;
    delete filters;
    delete spectra;
}

bool ReliabilityModel::addRandomVariable(RandomVariable *theRandomVariable) {
    return randomVariables->addComponent(theRandomVariable);
}

bool ReliabilityModel::addCorrelationCoefficient(CorrelationCoefficient *theCoefficient) {
    return correlationCoefficients->addComponent(theCoefficient);
}

bool ReliabilityModel::addLimitStateFunction(LimitStateFunction *theLimitStateFunction) {
    return limitStateFunctions->addComponent(theLimitStateFunction);
}

bool ReliabilityModel::addRandomVariablePositioner(RandomVariablePositioner *thePositioner) {
    return randomVariablePositioners->addComponent(thePositioner);
}

bool ReliabilityModel::addParameterPositioner(ParameterPositioner *thePositioner) {
    return parameterPositioners->addComponent(thePositioner);
}

bool ReliabilityModel::addModulatingFunction(ModulatingFunction *theModulatingFunction) {
    return modulatingFunctions->addComponent(theModulatingFunction);
}

bool ReliabilityModel::addFilter(Filter *theFilter) {
    return filters->addComponent(theFilter);
}

bool ReliabilityModel::addSpectrum(Spectrum *theSpectrum) {
    return spectra->addComponent(theSpectrum);
}

// The cast is unchecked; it holds because addRandomVariable is the only way into this container.
// The other get methods rely on their own add method in the same way.
RandomVariable *ReliabilityModel::getRandomVariable(int tag) {
    return static_cast<RandomVariable *>(randomVariables->getComponentPtr(tag));
}

CorrelationCoefficient *ReliabilityModel::getCorrelationCoefficient(int tag) {
    return static_cast<CorrelationCoefficient *>(correlationCoefficients->getComponentPtr(tag));
}

LimitStateFunction *ReliabilityModel::getLimitStateFunction(int tag) {
    return static_cast<LimitStateFunction *>(limitStateFunctions->getComponentPtr(tag));
}

RandomVariablePositioner *ReliabilityModel::getRandomVariablePositioner(int tag) {
    return static_cast<RandomVariablePositioner *>(randomVariablePositioners->getComponentPtr(tag));
}

ParameterPositioner *ReliabilityModel::getParameterPositioner(int tag) {
    return static_cast<ParameterPositioner *>(parameterPositioners->getComponentPtr(tag));
}

ModulatingFunction *ReliabilityModel::getModulatingFunction(int tag) {
    return static_cast<ModulatingFunction *>(modulatingFunctions->getComponentPtr(tag));
}

Filter *ReliabilityModel::getFilter(int tag) {
    return static_cast<Filter *>(filters->getComponentPtr(tag));
}

Spectrum *ReliabilityModel::getSpectrum(int tag) {
    return static_cast<Spectrum *>(spectra->getComponentPtr(tag));
}

// The item itself is not handed back, so a caller that wants to delete or renumber it must fetch
// the pointer with getRandomVariable first. Coefficients and positioners that refer to the tag
// stay as they are.
int ReliabilityModel::removeRandomVariable(int tag) {
    randomVariables->removeComponent(tag);
    return 0;
}

int ReliabilityModel::removeCorrelationCoefficient(int tag) {
    correlationCoefficients->removeComponent(tag);
    return 0;
}

// The active function tag is left alone, even when it names the function taken out.
int ReliabilityModel::removeLimitStateFunction(int tag) {
    limitStateFunctions->removeComponent(tag);
    return 0;
}

int ReliabilityModel::removeRandomVariablePositioner(int tag) {
    randomVariablePositioners->removeComponent(tag);
    return 0;
}

// Counts the items held, which equals the highest tag only while the tags run from 1 without a
// gap. After removing tag 2 of 3 the count is 2, yet tags 1 and 3 remain, so a loop over 1 to n
// needs the items renumbered first.
int ReliabilityModel::getNumberOfRandomVariables() {
    return randomVariables->getNumComponents();
}

int ReliabilityModel::getNumberOfCorrelationCoefficients() {
    return correlationCoefficients->getNumComponents();
}

int ReliabilityModel::getNumberOfLimitStateFunctions() {
    return limitStateFunctions->getNumComponents();
}

int ReliabilityModel::getNumberOfRandomVariablePositioners() {
    return randomVariablePositioners->getNumComponents();
}

int ReliabilityModel::getNumberOfParameterPositioners() {
    return parameterPositioners->getNumComponents();
}

// No method takes a modulating function out, so this count never falls while the model exists; the
// same holds for filters and spectra.
int ReliabilityModel::getNumberOfModulatingFunctions() {
    return modulatingFunctions->getNumComponents();
}

int ReliabilityModel::getNumberOfFilters() {
    return filters->getNumComponents();
}

int ReliabilityModel::getNumberOfSpectra() {
    return spectra->getNumComponents();
}
