#ifndef TARVELIN_RELIABILITY_RELIABILITYMODEL_H
#define TARVELIN_RELIABILITY_RELIABILITYMODEL_H

// The probabilistic model beside the finite-element Domain: random variables,
// the correlation coefficients between them, limit-state functions, the
// positioners that tie variables and parameters to the model, and the
// modulating functions, filters and spectra of random-process loads, each
// kind kept by tag in its own container. The analyses address items by the
// numbers 1 to n.

class ArrayOfTaggedObjects;
class CorrelationCoefficient;
class Filter;
class LimitStateFunction;
class ModulatingFunction;
class ParameterPositioner;
class RandomVariable;
class RandomVariablePositioner;
class Spectrum;

class ReliabilityModel {
public:
    ReliabilityModel();
    // Destroys the random variables, correlation coefficients, limit-state
    // functions and positioners it holds.
    // Modulating functions, filters and spectra outlive the model: the
    // random-process time series of the Domain keep using them after
    // `wipeReliability`. They are destroyed when the program ends.
    virtual ~ReliabilityModel();

    ReliabilityModel(const ReliabilityModel &) = delete;
    ReliabilityModel &operator=(const ReliabilityModel &) = delete;

    // False when the tag is taken (the container writes its warning); the
    // refused item stays the caller's.
    virtual bool addRandomVariable(RandomVariable *theRandomVariable);
    virtual bool addCorrelationCoefficient(CorrelationCoefficient *theCorrelationCoefficient);
    virtual bool addLimitStateFunction(LimitStateFunction *theLimitStateFunction);
    virtual bool addRandomVariablePositioner(RandomVariablePositioner *thePositioner);
    virtual bool addParameterPositioner(ParameterPositioner *thePositioner);
    virtual bool addModulatingFunction(ModulatingFunction *theModulatingFunction);
    virtual bool addFilter(Filter *theFilter);
    virtual bool addSpectrum(Spectrum *theSpectrum);

    RandomVariable *getRandomVariable(int tag);
    CorrelationCoefficient *getCorrelationCoefficient(int tag);
    LimitStateFunction *getLimitStateFunction(int tag);
    RandomVariablePositioner *getRandomVariablePositioner(int tag);
    ParameterPositioner *getParameterPositioner(int tag);
    ModulatingFunction *getModulatingFunction(int tag);
    Filter *getFilter(int tag);
    Spectrum *getSpectrum(int tag);

    // Take the item out without destroying it (it becomes the caller's); an
    // absent tag changes nothing. Always 0.
    int removeRandomVariable(int tag);
    int removeCorrelationCoefficient(int tag);
    int removeLimitStateFunction(int tag);
    int removeRandomVariablePositioner(int tag);

    int getNumberOfRandomVariables();
    int getNumberOfCorrelationCoefficients();
    int getNumberOfLimitStateFunctions();
    int getNumberOfRandomVariablePositioners();
    int getNumberOfParameterPositioners();
    int getNumberOfModulatingFunctions();
    int getNumberOfFilters();
    int getNumberOfSpectra();

    int getActiveLimitStateFunctionTag() const { return activeLimitStateFunctionTag; }
    // No check that such a function exists.
    void setActiveLimitStateFunctionTag(int tag) { activeLimitStateFunctionTag = tag; }

private:
    ArrayOfTaggedObjects *randomVariables;
    ArrayOfTaggedObjects *correlationCoefficients;
    ArrayOfTaggedObjects *limitStateFunctions;
    ArrayOfTaggedObjects *randomVariablePositioners;
    ArrayOfTaggedObjects *parameterPositioners;
    ArrayOfTaggedObjects *modulatingFunctions;
    ArrayOfTaggedObjects *filters;
    ArrayOfTaggedObjects *spectra;
    int activeLimitStateFunctionTag = 1;
};

#endif
