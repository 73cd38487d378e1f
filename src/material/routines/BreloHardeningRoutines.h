#ifndef TARVELIN_MATERIAL_ROUTINES_BRELOHARDENINGROUTINES_H
#define TARVELIN_MATERIAL_ROUTINES_BRELOHARDENINGROUTINES_H

// The one routine set of the Brelo family: rate-independent plasticity with
// linear isotropic and kinematic hardening, written as the state update of
// a two-node axial spring whose deformation is the difference of the two
// nodal displacements. The four entry points share one process-wide work
// area and are called in a fixed order within one state update: load,
// update, stiffness, store. Calls must not overlap (one thread).

// Copies the data (E, sigY, Hiso, Hkin), the history (plastic strain,
// accumulated plastic strain, back stress) and the committed state (strain,
// stress, tangent) into the work area.
void breloHardeningLoad(const double *data, const double *history, const double *state);

// The spring's state update. The first seven integers and the damping
// factor are part of the family's calling convention and not read; the
// energy increment, the two zero outputs and the three two-value force
// arrays are written; increments, displacements and velocities are the
// spring's two-node values (velocities not read).
void breloHardeningUpdate(const int &numNodes, const int &a2, const int &a3, const int &a4,
                          const int &a5, const int &a6, const int &a7, double &energyIncrement,
                          double &zero1, double &zero2, const double &dampingFactor,
                          double *nodalForces, double *forces2, double *forces3,
                          const double *increments, const double *displacements,
                          const double *velocities);

// Writes the 2 x 2 spring stiffness, column by column with the leading
// dimension given: [kt, -kt; -kt, kt] for a mode other than 0, the same with
// kt - kP for mode 0, zeros for zeroFlag -1. Afterwards the work area's
// current tangent is the committed one.
void breloSpringStiffness(const int &mode, const int &zeroFlag, const int &leadingDimension,
                          double *matrix);

// Writes the plastic strain, accumulated plastic strain and back stress of
// the work area into the history array.
void breloHardeningStore(double *history);

#endif
