// The wizard library's resource and string tables, found under its instance by the window
// manager, FindResourceW and LoadStringW. Each page group brings its templates and its string
// rows (a .inc file of rows) from a file of its own.
#include "Dialogs.h"
#include "ResourceIds.h"
#include "UninstallEngineResources.h"
#include "UninstallResources.h"

using namespace setup;

WINPLAT_RESOURCE_TABLE = {
    {RT_DIALOG, MAKEINTRESOURCEW(kProgressDialog), &kProgressTemplate, sizeof kProgressTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kLicenseDialog), &kLicenseTemplate, sizeof kLicenseTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kGuideDialog), &kGuideTemplate, sizeof kGuideTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kPrinterDialog), &kPrinterTemplate, sizeof kPrinterTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kPortDialog), &kPortTemplate, sizeof kPortTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kCheckDialog), &kCheckTemplate, sizeof kCheckTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kUninstallModelDialog), &kUninstallModelTemplate,
     sizeof kUninstallModelTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kUninstallSummaryDialog), &kUninstallSummaryTemplate,
     sizeof kUninstallSummaryTemplate},
    {RT_DIALOG, MAKEINTRESOURCEW(kUninstallWelcomeDialog), &kUninstallWelcomeTemplate,
     sizeof kUninstallWelcomeTemplate},
    {RT_BITMAP, MAKEINTRESOURCEW(kLogoBitmap), &kLogoDib, sizeof kLogoDib},
    {nullptr, nullptr, nullptr, 0}};

WINPLAT_STRING_TABLE = {
#include "EntryStrings.inc"
#include "InstallStrings.inc"
#include "UninstallStrings.inc"
#include "UninstallEngineStrings.inc"
    {0, nullptr}};
