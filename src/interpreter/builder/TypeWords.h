#ifndef TARVELIN_INTERPRETER_BUILDER_TYPEWORDS_H
#define TARVELIN_INTERPRETER_BUILDER_TYPEWORDS_H

// The type words of every dispatcher, each list read from the dispatcher's
// own table in its order. Nothing in the program needs them: they let a
// check walk every word a user can write (the manual must have an entry
// for each) without a command of the program's own. Each function is
// defined beside its table.

#include "interpreter/builder/WordTable.h"

// The command layer (src/interpreter).
WordList analysisTypeWords();              // analysis
WordList systemTypeWords();                // system
WordList numbererTypeWords();              // numberer
WordList handlerTypeWords();               // constraints
WordList algorithmTypeWords();             // algorithm
WordList testTypeWords();                  // test
WordList integratorTypeWords();            // integrator
WordList eigenOptionWords();               // eigen
WordList modelBuilderTypeWords();          // model
WordList sensitivityAlgorithmTypeWords();  // sensitivityAlgorithm
WordList sensitivityIntegratorTypeWords(); // sensitivityIntegrator
WordList databaseTypeWords();              // database

// The builder's own words (src/interpreter/builder).
WordList patternTypeWords();     // pattern
WordList elementLoadTypeWords(); // eleLoad -type
WordList seriesTypeWords();      // the series of pattern, -accel, groundMotion, ...

// The parsers (src/interpreter/parsers).
// element: elementTypeWords() of interpreter/parsers/ElementCommand.h.
WordList uniaxialMaterialTypeWords(); // uniaxialMaterial
WordList ndMaterialTypeWords();       // nDMaterial
WordList sectionTypeWords();          // section
WordList geomTransfTypeWords();       // geomTransf
WordList patchTypeWords();            // patch
WordList layerTypeWords();            // layer
WordList recorderTypeWords();         // recorder
WordList yieldSurfaceTypeWords();     // yieldSurface_BC
WordList evolutionModelTypeWords();   // ysEvolutionModel
WordList plasticMaterialTypeWords();  // plasticMaterial
WordList cyclicModelTypeWords();      // cyclicModel

// element forceBeamColumn: the integration words of its newer form.
WordList forceBeamColumnIntegrationWords();

// The reliability commands (src/interpreter/reliability).
WordList randomVariableTypeWords(); // randomVariable
// gFunEvaluator, searchDirection, filter, spectrum, ... (every tool command)
WordList reliabilityToolTypeWords();

#endif
