#ifndef TARVELIN_EQUATIONS_VECTORKERNELS_H
#define TARVELIN_EQUATIONS_VECTORKERNELS_H

// Marks a kernel to be compiled for the vector units of the machine it runs
// on: it is built once for the baseline instruction set and once for AVX2
// with fused multiply-add, and the loader picks the one the processor has.
// Only GCC and Clang on x86-64 with the GNU loader can do that; elsewhere the
// baseline alone is built.

#if defined(__x86_64__) && defined(__gnu_linux__) && (defined(__GNUC__) || defined(__clang__))
#define TARVELIN_VECTOR_KERNEL __attribute__((target_clones("arch=haswell", "default")))
#else
#define TARVELIN_VECTOR_KERNEL
#endif

#endif
