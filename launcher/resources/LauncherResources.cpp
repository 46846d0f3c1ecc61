// The launchers' resources beside their string table: icon group 100, which the window class
// shows, and the manifest that Windows reads when the program starts: administrator rights
// without UI access, the common controls of version 6, and the Windows versions the launcher
// knows, so that the version it asks for is the one it runs on.
#include <windows.h>
#include <winplat/module.h>

#include "LauncherIcon.h"

namespace {

constexpr WORD kIconPicture = 1;

struct IconGroup {
    NEWHEADER header;
    RESDIR sizes[1];
};
constexpr IconGroup kIconGroupDirectory = {{0, 1, 1},
                                           {{{launcher::kIconSize, launcher::kIconSize, 0, 0},
                                             1,
                                             24,
                                             sizeof launcher::kCardPrinterIcon,
                                             kIconPicture}}};

constexpr char kManifest[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Brelk.XV20P.SetupLauncher" version="1.2.0.0"
                    processorArchitecture="x86"/>
  <description>Brelk XV20P setup launcher</description>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="x86" publicKeyToken="6595b64144ccf1df"
                        language="*"/>
    </dependentAssembly>
  </dependency>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <!-- Windows 7 -->
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
      <!-- Windows 8 -->
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>
      <!-- Windows 8.1 -->
      <supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>
      <!-- Windows 10 -->
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
</assembly>
)";

}  // namespace

WINPLAT_RESOURCE_TABLE = {
    {RT_GROUP_ICON, MAKEINTRESOURCEW(launcher::kIconGroup), &kIconGroupDirectory,
     sizeof kIconGroupDirectory},
    {RT_ICON, MAKEINTRESOURCEW(kIconPicture), &launcher::kCardPrinterIcon,
     sizeof launcher::kCardPrinterIcon},
    {RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, kManifest, sizeof kManifest - 1},
    {nullptr, nullptr, nullptr, 0}};
