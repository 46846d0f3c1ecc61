/*
 * Copies the fields of a loaded description entry into the records the support library reads, one
 * slot each. List slots point into the entry's own strings, so a record is only good while that
 * entry stays loaded. Every slot that is not set stays zero because each record is
 * value-initialised or listed in full.
 */
#include "UninstallRecords.h"

namespace setup {

// In both forms, checkInf, expandedFile, manufacturer, oemUrl, provider, driverDate and
// driverVersion stay zero. Without the language monitor, slots 10 to 13 and hardwareId stay null
// too.
DriverRecord UninstallDriverRecord(const DriverEntry& driver, bool withLanguageMonitor) {
    DriverRecord record{};
    record.sourceFolder = driver.sourceFolder;
    record.driverFile = driver.driverFile;
    record.graphicsFile = driver.graphicsFile;
    record.userInterfaceFile = driver.userInterfaceFile;
    record.userModeFile = driver.userModeFile;
    record.dataFile = driver.dataFile;
    record.helpFile = driver.helpFile;
    record.infFile = driver.infFile;
    record.dependFolder = driver.dependFiles.folder;
    record.dependFiles = driver.dependFiles.files.c_str();
    if (!withLanguageMonitor) return record;
    record.langMonName = driver.langMonName.c_str();
    record.langMonFile = driver.langMonFile;
    record.langMonDependFolder = driver.langMonDependFiles.folder;
    record.langMonDependFiles = driver.langMonDependFiles.files.c_str();
    record.hardwareId = driver.hardwareId.c_str();
    return record;
}

// Unlike the file sets, expandedFile here is copied from the entry rather than left 0.
ProcessorRecord UninstallProcessorRecord(const DriverEntry& driver) {
    ProcessorRecord record{};
    record.sourceFolder = driver.sourceFolder;
    record.processorFile = driver.pProcessorFile;
    record.dependFolder = driver.pProcDependFiles.folder;
    record.dependFiles = driver.pProcDependFiles.files.c_str();
    record.expandedFile = driver.expandedFile;
    return record;
}

// This and UsbDriverFileSet differ only in the entry they read; checkInf and expandedFile are 0 in
// both.
FileSetRecord MonitorFileSet(const PortMonitorEntry& monitor) {
    return {monitor.sourceFolder,
            monitor.portMonFile,
            monitor.portMonInf,
            monitor.dependFiles.folder,
            monitor.dependFiles.files.c_str(),
            0,
            0};
}

FileSetRecord UsbDriverFileSet(const WdmEntry& wdm) {
    return {wdm.sourceFolder,
            wdm.wdmFile,
            wdm.wdmInf,
            wdm.dependFiles.folder,
            wdm.dependFiles.files.c_str(),
            0,
            0};
}

// The values are listed in the order of MetadataRecord's slots.
MetadataRecord DeviceMetadataRecord(const DriverEntry& driver) {
    return {driver.metadataFolder, driver.metadataFile, driver.localeCode, driver.sourceFolder,
            driver.metadataDependFiles.files.c_str()};
}

}  // namespace setup
