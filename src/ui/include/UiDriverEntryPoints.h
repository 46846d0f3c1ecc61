// The user-interface driver's sixteen entry points, exported by name and at their ordinals: the
// one list of them, which the module's export table and the binder both take, and the binder of
// the module's interface, for the tests and fuzz targets that load the module as the spooler does.
#pragma once

#include <winddiui.h>
#include <winplat/module.h>

#include <type_traits>

// The exports in the order of their ordinals, which start at 254: EXPORT(ordinal, name, type of
// the entry point, slot in UiDriverEntryPoints).
#define UI_DRIVER_EXPORTS(EXPORT)                                                     \
    EXPORT(254, DrvSplDeviceCaps, PFN_DrvSplDeviceCaps, splDeviceCaps)                \
    EXPORT(255, DevQueryPrint, PFN_DevQueryPrint, devQueryPrint)                      \
    EXPORT(256, DevQueryPrintEx, PFN_DevQueryPrintEx, devQueryPrintEx)                \
    EXPORT(257, DllMain, WINPLAT_DLLMAIN, dllMain)                                    \
    EXPORT(258, DrvAdvancedDocumentProperties, PFN_DrvAdvancedDocumentProperties,     \
           advancedDocumentProperties)                                                \
    EXPORT(259, DrvConvertDevMode, PFN_DrvConvertDevMode, convertDevMode)             \
    EXPORT(260, DrvDeviceCapabilities, PFN_DrvDeviceCapabilities, deviceCapabilities) \
    EXPORT(261, DrvDevicePropertySheets, PFNPROPSHEETUI, devicePropertySheets)        \
    EXPORT(262, DrvDocumentEvent, PFN_DrvDocumentEvent, documentEvent)                \
    EXPORT(263, DrvDocumentProperties, PFN_DrvDocumentProperties, documentProperties) \
    EXPORT(264, DrvDocumentPropertySheets, PFNPROPSHEETUI, documentPropertySheets)    \
    EXPORT(265, DrvPrinterEvent, PFN_DrvPrinterEvent, printerEvent)                   \
    EXPORT(266, DrvQueryColorProfile, PFN_DrvQueryColorProfile, queryColorProfile)    \
    EXPORT(267, DrvQueryJobAttributes, PFN_DrvQueryJobAttributes, queryJobAttributes) \
    EXPORT(268, DrvUpgradePrinter, PFN_DrvUpgradePrinter, upgradePrinter)             \
    EXPORT(269, PrinterProperties, PFN_PrinterProperties, printerProperties)

#define UI_DRIVER_SLOT(ordinal, name, type, slot) type slot;
struct UiDriverEntryPoints {
    UI_DRIVER_EXPORTS(UI_DRIVER_SLOT)
};
#undef UI_DRIVER_SLOT

#define UI_DRIVER_EXPORT_NAME(ordinal, name, type, slot) #name,
#define UI_DRIVER_EXPORT_ORDINAL(ordinal, name, type, slot) ordinal,
inline constexpr const char* kUiDriverExportNames[] = {UI_DRIVER_EXPORTS(UI_DRIVER_EXPORT_NAME)};
inline constexpr WORD kUiDriverOrdinals[] = {UI_DRIVER_EXPORTS(UI_DRIVER_EXPORT_ORDINAL)};
inline constexpr WORD kUiDriverFirstOrdinal = kUiDriverOrdinals[0];
#undef UI_DRIVER_EXPORT_NAME
#undef UI_DRIVER_EXPORT_ORDINAL

// Fills `api` from a loaded module by the exports' names; false when any entry point is missing.
inline bool BindUiDriverEntryPoints(HMODULE module, UiDriverEntryPoints& api) {
    bool all = module != nullptr;
    auto bind = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
            module ? GetProcAddress(module, name) : nullptr);
        all = all && slot;
    };
#define UI_DRIVER_BIND(ordinal, name, type, slot) bind(api.slot, #name);
    UI_DRIVER_EXPORTS(UI_DRIVER_BIND)
#undef UI_DRIVER_BIND
    return all;
}
