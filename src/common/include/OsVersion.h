// The drivers' own OS version code: the Windows generations by name, and the code of the running
// system. Callers compare the code by thresholds: at or above a generation means that Windows or
// a newer one of the same line.
#pragma once

#include <windows.h>

namespace common {

enum OsGeneration : LONG {
    kOsUnknown = -1,                // no rule matches
    kOsWindows9x = 2,               // Windows 95, 98 and Me
    kOsWindowsNt3 = 101,            // Windows NT 3.x
    kOsWindowsNt4 = 102,            // Windows NT 4.0
    kOsWindows2000 = 103,           // Windows 2000 (5.0)
    kOsWindowsXp = 104,             // Windows XP (5.1) as GetVersionExW alone reports it
    kOsWindowsXpWorkstation = 201,  // Windows XP and XP x64 (5.1, 5.2 workstation)
    kOsWindowsServer2003 = 202,     // Windows Server 2003 (5.2 server)
    kOsWindowsVista = 203,          // Windows Vista (6.0 workstation)
    kOsWindowsServer2008 = 204,     // Windows Server 2008 (6.0 server)
    kOsWindows7 = 205,              // Windows 7 (6.1 workstation)
    kOsWindowsServer2008R2 = 206,   // Windows Server 2008 R2 (6.1 server)
    kOsWindows8 = 207,              // Windows 8 (6.2 workstation)
    kOsWindowsServer2012 = 208,     // Windows Server 2012 (6.2 server)
    kOsWindows81 = 209,             // Windows 8.1 (6.3 workstation)
    kOsWindowsServer2012R2 = 210,   // Windows Server 2012 R2, 2016 and later (6.3, 10.0 server)
    kOsWindows10 = 211,             // Windows 10, 11 and later (10.0 workstation)
};

// The code of the running system, computed afresh at each call; kOsUnknown when no rule matches.
LONG GetOsVersionCode();

}  // namespace common
