// The spooler's side of a port's language monitor: the entry points through which the spooler
// asks the printer on a port for printer-data values that its own store does not hold. A monitor
// module exports them by name.
#pragma once

#include "windows.h"

typedef BOOL(WINAPI* PFN_OpenPort)(LPWSTR pName, PHANDLE pHandle);
typedef BOOL(WINAPI* PFN_ClosePort)(HANDLE hPort);
// Writes the answer to pValueName into lpOutBuffer and its size into *lpcbReturned; an answer
// larger than cbOutBuffer fails with ERROR_INSUFFICIENT_BUFFER and its size in *lpcbReturned.
typedef BOOL(WINAPI* PFN_GetPrinterDataFromPort)(HANDLE hPort, DWORD ControlID, LPWSTR pValueName,
                                                 LPWSTR lpInBuffer, DWORD cbInBuffer,
                                                 LPWSTR lpOutBuffer, DWORD cbOutBuffer,
                                                 LPDWORD lpcbReturned);
