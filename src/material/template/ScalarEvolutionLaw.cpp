/*
 * Defines the virtual destructor, so laws can be deleted through base pointers.
 */
#include "material/template/ScalarEvolutionLaw.h"

ScalarEvolutionLaw::~ScalarEvolutionLaw() = default;
