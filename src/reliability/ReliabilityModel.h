#ifndef TARVELIN_RELIABILITY_RELIABILITYMODEL_H
#define TARVELIN_RELIABILITY_RELIABILITYMODEL_H

// The probabilistic model beside the finite-element Domain: random variables,
// the correlation coefficients between them, limit-state functions, the
// positioners that tie variables and parameters to the model, and (as the
// reliability layer grows) modulating functions, filters and spectra, each
// kind kept by tag in its own container. The analyses address items by the
// numbers 1 to n.

class ArrayOfTaggedObjects;
class CorrelationCoefficient;
class LimitStateFunction;
class ParameterPositioner;
class RandomVariable;
class RandomVariablePositioner;

class ReliabilityModel {
public:
    ReliabilityModel();
    // Destroys the random variables, correlation coefficients, limit-state
    // functions and positioners it holds.
    // Modulating functions, filters and spectra are never destroyed here:
    // the random-process time series of the Domain keep using them.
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

    RandomVariable *getRandomVariable(int tag);
    CorrelationCoefficient *getCorrelationCoefficient(int tag);
    LimitStateFunction *getLimitStateFunction(int tag);
    RandomVariablePositioner *getRandomVariablePositioner(int tag);
    ParameterPositioner *getParameterPositioner(int tag);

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
