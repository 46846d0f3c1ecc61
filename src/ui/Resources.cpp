// The module's resources: the manifest that asks for common controls version 6, the templates
// of the sheets' pages, the driver's picture and the Paper page's orientation pictures.
#include <windows.h>
#include <winplat/module.h>

#include "sheets/SheetPages.h"
#include "resources/DriverBitmap.h"
#include "resources/OrientationIcons.h"
#include "resources/PageTemplates.h"
#include "resources/PaperPageIds.h"
#include "resources/VersionPageIds.h"

namespace {

// The table registers sizeof kManifest - 1 bytes, so the resource holds the XML without the
// string's terminating null. The dependency is declared for amd64 only.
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

// Each row gives the type, id, data and byte size. Bitmap 111 and icon 111 share a number but not
// a type, so they stay separate resources. The three page templates are 113, 114 and 115.
WINPLAT_RESOURCE_TABLE = {
    {RT_MANIFEST, ISOLATIONAWARE_MANIFEST_RESOURCE_ID, kManifest, sizeof kManifest - 1},
    {RT_DIALOG, MAKEINTRESOURCEW(ui::kVersionPageTemplate), &ui::kVersionPageDialog,
     sizeof ui::kVersionPageDialog},
    {RT_DIALOG, MAKEINTRESOURCEW(ui::kPaperPageTemplate), &ui::kPaperPageDialog,
     sizeof ui::kPaperPageDialog},
    {RT_DIALOG, MAKEINTRESOURCEW(ui::kDevicePageTemplate), &ui::kDevicePageDialog,
     sizeof ui::kDevicePageDialog},
    {RT_BITMAP, MAKEINTRESOURCEW(ui::kDriverBitmap), &ui::kDriverDib, sizeof ui::kDriverDib},
    {RT_ICON, MAKEINTRESOURCEW(ui::kPortraitIcon), &ui::kPortraitIconDib,
     sizeof ui::kPortraitIconDib},
    {RT_ICON, MAKEINTRESOURCEW(ui::kLandscapeIcon), &ui::kLandscapeIconDib,
     sizeof ui::kLandscapeIconDib},
    {nullptr, nullptr, nullptr, 0}};
