// The module's resources: the manifest that asks for common controls version 6.
#include <windows.h>
#include <winplat/module.h>

namespace {

constexpr char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
    "<dependency><dependentAssembly>\r\n"
    "<assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
    "version=\"6.0.0.0\" processorArchitecture=\"amd64\" publicKeyToken=\"6595b64144ccf1df\" "
    "language=\"*\"/>\r\n"
    "</dependentAssembly></dependency>\r\n"
    "</assembly>\r\n";

}  // namespace

WINPLAT_RESOURCE_TABLE = {
    {RT_MANIFEST, ISOLATIONAWARE_MANIFEST_RESOURCE_ID, kManifest, sizeof kManifest - 1},
    {nullptr, nullptr, nullptr, 0}};
