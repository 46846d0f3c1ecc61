// Whether a test program runs under AddressSanitizer or ThreadSanitizer, which gcc and clang tell
// in different ways: tests that sweep large tables take a coarser step there, and a thread
// count allows for the sanitizer's own.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define XV20P_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XV20P_UNDER_ASAN 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define XV20P_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define XV20P_UNDER_TSAN 1
#endif
#endif

#ifdef XV20P_UNDER_ASAN
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

#ifdef XV20P_UNDER_TSAN
inline constexpr bool kUnderThreadSanitizer = true;
#else
inline constexpr bool kUnderThreadSanitizer = false;
#endif
