// Formatted printing and scanning of the base library: one engine for the console, bounded and
// unbounded buffers and a caller's function; never allocates. Conversions d i u x X o b c s p f F.
#ifndef UB_PRINTF_H
#define UB_PRINTF_H

#include <cstdarg>
#include <cstddef>

// Each printing function returns the length of the complete output without the terminating 0,
// even when a bounded buffer cut it.
int uB_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int uB_vprintf(const char* format, va_list va);
int uB_snprintf(char* buffer, size_t bufsz, const char* format, ...);
int uB_vsnprintf(char* buffer, size_t bufsz, const char* format, va_list va);
int uB_sprintf(char* buffer, const char* format, ...);
int uB_vsprintf(char* buffer, const char* format, va_list va);
int fctprintf(void (*out)(char character, void* arg), void* arg, const char* format, ...);

// The layer underneath: to the console (printf_, vprintf_), into an unbounded buffer (sprintf_)
// and into a bounded one (snprintf_, vsnprintf_; a null buffer only computes the length).
int printf_(const char* format, ...);
int sprintf_(char* buffer, const char* format, ...);
int snprintf_(char* buffer, size_t count, const char* format, ...);
int vprintf_(const char* format, va_list va);
int vsnprintf_(char* buffer, size_t count, const char* format, va_list va);

// Returns the number of conversions that consumed input, or -1 for a null or empty input.
int uB_sscanf(const char* buffer, const char* format, ...);
int uB_vsscanf(const char* s, const char* format, va_list va);

#endif
