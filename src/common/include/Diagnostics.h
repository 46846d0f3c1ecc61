// The diagnostics that both drivers share: the error-code log, the debug log of argument checks,
// trace output to the debugger and messages to the user's sessions. Each driver file has its own
// copy.
#pragma once

#include <windows.h>

namespace common {

// Replaces "Q417ERR.log" in the printer driver directory with one 256-byte record of the local
// time and `code`.
void LogErrorCode(WORD code);

// Appends a formatted text to the debug log in "C:\bin" when that folder exists. Keeps the
// caller's last error.
void ReportError(const WCHAR* format, ...);

// Reports a null argument of the check numbered `number` (two digits) to the debug log.
void ReportNullArgument(int number);

// Builds the inheritable security attributes of the debug log (generic-all access for
// everyone, from "D:(A;OICI;GA;;;WD)"), keeping the descriptor in `descriptor`; false when the
// descriptor cannot be made. FreeLogSecurity releases the descriptor again.
bool BuildLogSecurity(PSECURITY_DESCRIPTOR* descriptor, SECURITY_ATTRIBUTES* attributes);
void FreeLogSecurity(SECURITY_ATTRIBUTES* attributes);

// Formats into a 256-character buffer and passes it to OutputDebugStringW. Keeps the caller's
// last error.
void DebugTrace(const WCHAR* format, ...);

// printf-style formatting into `buffer` (wvsprintfW rules: the %d family with width, zero
// padding and %x, and %s of wide strings); returns the number of characters written.
int FormatText(WCHAR* buffer, const WCHAR* format, ...);

// Shows `text` to the user (every active session, or a message box on old systems) and returns
// the code of the button pressed.
int ShowDriverError(const WCHAR* text, const WCHAR* caption);

}  // namespace common
