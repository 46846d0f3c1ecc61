// Fixed sizes of the print-head energy pipeline.
#pragma once

namespace ipxv20p {

inline constexpr int kMaxLineLength = 2048;  // energies per output line at most
inline constexpr int kPanelCount = 4;        // three ink panels, then the overcoat
inline constexpr int kOvercoatPanel = 3;
inline constexpr int kMaxEnergy = 1023;  // every looked-up energy is at most this

}  // namespace ipxv20p
