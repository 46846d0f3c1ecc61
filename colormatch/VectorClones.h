// Loops over many colours that the compiler converts in vector registers are built twice on
// x86-64: for processors with AVX2, in registers of four doubles, and for every other, in those
// of two; the loader picks the one the processor runs. Both give the same results: the
// operations are the same, only their width differs.
#pragma once

#if defined(__x86_64__)
#define XV20P_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define XV20P_VECTOR_CLONES
#endif
