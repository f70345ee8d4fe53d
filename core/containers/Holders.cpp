#include "containers/Holders.h"

#include <array>

namespace nelkor {
namespace {

// The rows, in the order they are tried: an archive's bytes are known by
// their magic before an MMB file, which has none, is tried.
constexpr std::array<UnwrappedLayer, 0> Layers{};
constexpr std::array<ArchiveKind, 0> Archives{};

}  // namespace

std::span<const UnwrappedLayer> UnwrappedLayers() { return Layers; }
std::span<const ArchiveKind> ArchiveKinds() { return Archives; }

}  // namespace nelkor
