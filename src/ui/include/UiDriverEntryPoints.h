// The user-interface driver's sixteen entry points, looked up by name: the one binder of the
// module's interface, for the tests and fuzz targets that load the module as the spooler does.
#pragma once

#include <winddiui.h>
#include <winplat/module.h>

#include <type_traits>

struct UiDriverEntryPoints {
    PFN_DrvSplDeviceCaps splDeviceCaps;
    PFN_DevQueryPrint devQueryPrint;
    PFN_DevQueryPrintEx devQueryPrintEx;
    WINPLAT_DLLMAIN dllMain;
    PFN_DrvAdvancedDocumentProperties advancedDocumentProperties;
    PFN_DrvConvertDevMode convertDevMode;
    PFN_DrvDeviceCapabilities deviceCapabilities;
    PFNPROPSHEETUI devicePropertySheets;
    PFN_DrvDocumentEvent documentEvent;
    PFN_DrvDocumentProperties documentProperties;
    PFNPROPSHEETUI documentPropertySheets;
    PFN_DrvPrinterEvent printerEvent;
    PFN_DrvQueryColorProfile queryColorProfile;
    PFN_DrvQueryJobAttributes queryJobAttributes;
    PFN_DrvUpgradePrinter upgradePrinter;
    PFN_PrinterProperties printerProperties;
};

// The exports in the order of their ordinals, which start at 254.
inline constexpr WORD kUiDriverFirstOrdinal = 254;
inline constexpr const char* kUiDriverExportNames[] = {"DrvSplDeviceCaps",
                                                       "DevQueryPrint",
                                                       "DevQueryPrintEx",
                                                       "DllMain",
                                                       "DrvAdvancedDocumentProperties",
                                                       "DrvConvertDevMode",
                                                       "DrvDeviceCapabilities",
                                                       "DrvDevicePropertySheets",
                                                       "DrvDocumentEvent",
                                                       "DrvDocumentProperties",
                                                       "DrvDocumentPropertySheets",
                                                       "DrvPrinterEvent",
                                                       "DrvQueryColorProfile",
                                                       "DrvQueryJobAttributes",
                                                       "DrvUpgradePrinter",
                                                       "PrinterProperties"};

// Fills `api` from a loaded module; false when any entry point is missing.
inline bool BindUiDriverEntryPoints(HMODULE module, UiDriverEntryPoints& api) {
    bool all = module != nullptr;
    auto bind = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
            module ? GetProcAddress(module, name) : nullptr);
        all = all && slot;
    };
    bind(api.splDeviceCaps, "DrvSplDeviceCaps");
    bind(api.devQueryPrint, "DevQueryPrint");
    bind(api.devQueryPrintEx, "DevQueryPrintEx");
    bind(api.dllMain, "DllMain");
    bind(api.advancedDocumentProperties, "DrvAdvancedDocumentProperties");
    bind(api.convertDevMode, "DrvConvertDevMode");
    bind(api.deviceCapabilities, "DrvDeviceCapabilities");
    bind(api.devicePropertySheets, "DrvDevicePropertySheets");
    bind(api.documentEvent, "DrvDocumentEvent");
    bind(api.documentProperties, "DrvDocumentProperties");
    bind(api.documentPropertySheets, "DrvDocumentPropertySheets");
    bind(api.printerEvent, "DrvPrinterEvent");
    bind(api.queryColorProfile, "DrvQueryColorProfile");
    bind(api.queryJobAttributes, "DrvQueryJobAttributes");
    bind(api.upgradePrinter, "DrvUpgradePrinter");
    bind(api.printerProperties, "PrinterProperties");
    return all;
}
