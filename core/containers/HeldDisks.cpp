/*
 * Lists the disk images a file holds and prepares the reading of each. ReadHoldings strips the
 * layers around the file, then Walker either lists it as one image or goes through its archive
 * members, entering those whose names say they are archives. An ordinary member is not read during
 * the walk: its item carries a function that opens, unwraps and adds geometry when called. The
 * name tests and the extension list draw on the same layer and archive tables as the walk.
 */
#include "containers/HeldDisks.h"

#include <algorithm>
#include <cctype>

#include "containers/FileBytes.h"
#include "containers/Holders.h"
#include "formats/FormatTable.h"

namespace nelkor {
namespace {

// Archives inside archives, and layers inside layers, are followed this
// deep and no deeper, so that a file made to nest without end costs
// nothing more.
constexpr int MostNesting = 8;

// The cast matters: tolower is undefined for a negative char, which a byte of 0x80 or more can be.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    return lower;
}

// Only name is lowered, so extension must already be in lower case. An empty extension matches
// nothing.
bool EndsWith(std::string_view name, std::string_view extension) {
    return !extension.empty() && LowerCase(name).ends_with(extension);
}

// The name without the extensions of the layers around what it holds:
// "elite.ssd.gz" is elite.ssd inside gzip data.
std::string_view InnerName(std::string_view name) {
    // Goes round until a whole pass cuts nothing, so the order of the table does not matter: with
    // .gz in it, "a.ssd.gz.gz" becomes "a.ssd".
    for (bool cut = true; cut;) {
        cut = false;
        for (const UnwrappedLayer& layer : UnwrappedLayers()) {
            // The size test keeps a name that is nothing but an extension, such as ".gz", from
            // being cut to nothing.
            if (layer.NamesWhatItHolds && EndsWith(name, layer.Extension) && name.size() > layer.Extension.size()) {
                name.remove_suffix(layer.Extension.size());
                cut = true;
            }
        }
    }
    return name;
}

// An archive's member, by its name, is itself an archive of disks.
bool NamesAnArchive(std::string_view name) {
    const std::string_view inner = InnerName(name);
    const auto& kinds = ArchiveKinds();
    return std::any_of(kinds.begin(), kinds.end(), [&](const ArchiveKind& kind) { return EndsWith(inner, kind.Extension); });
}

// The bytes with every layer around them unwrapped, outermost first.
Result<ImageBytes> Unwrapped(ImageBytes image) {
    // After eight layers the image is returned as it then is, even if another layer could still be
    // recognised.
    for (int depth = 0; depth < MostNesting; ++depth) {
        const auto& layers = UnwrappedLayers();
        const UnwrappedLayer* layer = nullptr;
        HolderMatch match;
        for (const UnwrappedLayer& candidate : layers) {
            // The first layer in table order that knows the bytes wins. The bytes decide here, not
            // the name.
            match = candidate.Recognise(*image.Bytes);
            if (match.Known) {
                layer = &candidate;
                break;
            }
        }
        if (!layer) return image;
        Result<ImageBytes> inner = layer->Unwrap(image.Bytes, image.FileName);
        if (!inner) return Failure{match.What + ": " + inner.Reason()};
        // This layer goes in ahead of those its Unwrap reports, which keeps the list outermost
        // first.
        image.Layers.push_back(match.What);
        image.Layers.insert(image.Layers.end(), inner->Layers.begin(), inner->Layers.end());
        image.Bytes = std::move(inner->Bytes);
        image.FileName = std::move(inner->FileName);
        // An inner layer without recorded sides leaves those found further out in place.
        if (inner->Recorded) image.Recorded = std::move(inner->Recorded);
        image.Problems.insert(image.Problems.end(), inner->Problems.begin(), inner->Problems.end());
    }
    return image;
}

// The file beside the host file at path that tells the image's geometry,
// when the format table names one for its name and it is there.
std::optional<Sidecar> SidecarBeside(const std::string& path, std::string_view name) {
    // The folder keeps its final separator, so the sidecar's name can be joined straight on. A
    // path without a separator gives an empty folder, and so a relative name.
    const std::size_t folderEnd = path.find_last_of("/\\");
    const std::string folder = folderEnd == std::string::npos ? std::string() : path.substr(0, folderEnd + 1);
    const std::size_t nameStart = name.find_last_of("/\\");
    // name is the image's name after unwrapping, not the host file's: "discs/a.dat.gz" holding
    // a.dat is looked up as a.dat, and its sidecar sought in "discs/".
    const std::optional<std::string> sidecar =
        SidecarNameOf(nameStart == std::string_view::npos ? name : name.substr(nameStart + 1));
    if (path.empty() || !sidecar) return std::nullopt;
    Result<SharedBytes> bytes = OpenFileBytes(folder + *sidecar);
    // A sidecar that is absent or cannot be opened is no failure; the image just goes without it.
    if (!bytes) return std::nullopt;
    return Sidecar{*sidecar, std::move(*bytes)};
}

// The member beside child that tells its geometry, by the name the format
// table gives it; and the image whose geometry a member tells.
const ArchiveChild* SidecarOf(const ArchiveChild& child, const std::vector<ArchiveChild>& children) {
    const std::optional<std::string> name = SidecarNameOf(child.Name);
    if (!name) return nullptr;
    // Names are compared exactly, case included.
    const auto found = std::find_if(children.begin(), children.end(), [&](const ArchiveChild& other) { return other.Name == *name; });
    return found == children.end() ? nullptr : &*found;
}

const ArchiveChild* GeometryOf(const ArchiveChild& sidecar, const std::vector<ArchiveChild>& children) {
    const auto found = std::find_if(children.begin(), children.end(), [&](const ArchiveChild& image) {
        // An image with no sidecar name gives an empty optional, which equals no string, so it
        // cannot match by accident.
        return image.NotADisk.empty() && SidecarNameOf(image.Name) == sidecar.Name;
    });
    return found == children.end() ? nullptr : &*found;
}

// Carries the host path through the recursion, where it serves only the file itself: members find
// their geometry among their siblings.
class Walker {
public:
    explicit Walker(std::string path) : path_(std::move(path)) {}

    // Adds what image holds, under names, to items.
    void Add(ImageBytes image, const std::vector<std::string>& names, int depth, std::vector<HeldImage>& items,
             std::vector<std::string>* fileLayers) {
        const ArchiveKind* kind = nullptr;
        HolderMatch match;
        for (const ArchiveKind& candidate : ArchiveKinds()) {
            // At the nesting limit no archive kind is tried, so what lies there is listed as a
            // plain image.
            if (depth >= MostNesting) break;
            match = candidate.Recognise(*image.Bytes);
            if (match.Known) {
                kind = &candidate;
                break;
            }
        }
        if (!kind) {
            if (names.empty() && !image.Geometry) image.Geometry = SidecarBeside(path_, image.FileName);
            // The function returns a copy of the image it holds, so the item can be opened more
            // than once.
            items.push_back({names, {}, {}, {}, [image = std::move(image)]() -> Result<ImageBytes> { return image; }});
            return;
        }
        Result<std::vector<ArchiveChild>> children = kind->Children(image.Bytes);
        if (!children) {
            // An archive that cannot be listed becomes one item with the reason and no Open, so
            // whatever else was found is still listed.
            items.push_back({names, {}, {}, match.What + ": " + children.Reason(), {}});
            return;
        }
        // Null for nested archives, so only the outermost archive describes the file as a whole.
        if (fileLayers) {
            *fileLayers = image.Layers;
            fileLayers->push_back(match.What);
        }
        for (ArchiveChild& child : *children) {
            std::vector<std::string> childNames = names;
            childNames.push_back(child.Name);
            std::vector<std::string> layers = image.Layers;
            layers.push_back(match.What + ", its " + std::string(kind->ChildWord) + " " + child.Name);
            if (!child.NotADisk.empty()) {
                // Replaces the general reason with one that names the image. It stays non-empty,
                // so later GeometryOf searches still pass over this member.
                if (const ArchiveChild* described = GeometryOf(child, *children)) {
                    child.NotADisk = "the geometry of " + described->Name;
                }
                items.push_back({std::move(childNames), child.Title, child.Status, child.NotADisk, {}});
            } else if (NamesAnArchive(child.Name)) {
                AddNested(child, std::move(childNames), std::move(layers), depth, items);
            } else {
                const ArchiveChild* sidecar = SidecarOf(child, *children);
                // Of the child's fields only Open is moved out, because siblings still search by
                // Name. The sidecar is copied whole, since children is gone by the time the
                // function runs.
                items.push_back({std::move(childNames), child.Title, child.Status, {},
                                 [open = std::move(child.Open), name = child.Name, layers = std::move(layers),
                                  sidecar = sidecar ? std::optional<ArchiveChild>(*sidecar) : std::nullopt]()
                                     -> Result<ImageBytes> {
                                     Result<SharedBytes> bytes = open();
                                     if (!bytes) return Failure{bytes.Reason()};
                                     // name and layers are copied into the call, not moved, so
                                     // that a second opening finds them intact.
                                     Result<ImageBytes> unwrapped = Unwrapped({std::move(*bytes), name, layers, {}, {}, {}});
                                     if (unwrapped && sidecar && sidecar->Open) {
                                         // If the sidecar fails to open, the image is still
                                         // returned, without geometry.
                                         if (Result<SharedBytes> geometry = sidecar->Open()) {
                                             unwrapped->Geometry = Sidecar{sidecar->Name, std::move(*geometry)};
                                         }
                                     }
                                     return unwrapped;
                                 }});
            }
        }
    }

private:
    // An archive inside an archive: opened now, for the disks it holds.
    void AddNested(ArchiveChild& child, std::vector<std::string> names, std::vector<std::string> layers, int depth,
                   std::vector<HeldImage>& items) {
        // Unlike a plain member, this one must be read during the walk, as its own members have to
        // be listed. A failure to open or unwrap it costs one item, not the whole listing.
        Result<SharedBytes> bytes = child.Open();
        Result<ImageBytes> image =
            bytes ? Unwrapped({std::move(*bytes), child.Name, std::move(layers), {}, {}, {}}) : Failure{bytes.Reason()};
        if (!image) {
            items.push_back({std::move(names), child.Title, child.Status, image.Reason(), {}});
            return;
        }
        // The image already carries the outer layers, so its members' lists continue from the file
        // inward. Depth counts archives only, from 0 for the file, so the last one entered is at
        // depth 7; Unwrapped counts its layers afresh each time.
        Add(std::move(*image), names, depth + 1, items, nullptr);
    }

    std::string path_;
};

}  // namespace

bool MayHoldDisks(std::string_view name) {
    const std::string_view inner = InnerName(name);
    const auto& layers = UnwrappedLayers();
    // The last test is for layers that do not name what they hold: InnerName leaves their
    // extensions on. Others are judged by what is under them, so "notes.txt.gz" counts only if
    // "notes.txt" does.
    return IsDiskImageName(inner) || NamesAnArchive(inner) ||
           std::any_of(layers.begin(), layers.end(), [&](const UnwrappedLayer& layer) { return EndsWith(inner, layer.Extension); });
}

std::vector<std::string> ImageExtensions() {
    std::vector<std::string> extensions;
    const auto add = [&](std::string_view extension) {
        // Drops the leading point. An extension must have at least that one character, as
        // substr(1) of an empty view throws.
        const std::string bare(extension.substr(1));
        // A linear search rather than a set, so the first appearance keeps its place: formats
        // first, then layers, then archives.
        if (std::find(extensions.begin(), extensions.end(), bare) == extensions.end()) extensions.push_back(bare);
    };
    for (const DiskFormat* format : DiskFormats()) {
        for (const std::string_view extension : format->Extensions) add(extension);
    }
    for (const UnwrappedLayer& layer : UnwrappedLayers()) add(layer.Extension);
    for (const ArchiveKind& kind : ArchiveKinds()) add(kind.Extension);
    return extensions;
}

Result<FileHoldings> ReadHoldings(SharedBytes file, std::string name, std::string path) {
    Result<ImageBytes> image = Unwrapped({std::move(file), std::move(name), {}, {}, {}, {}});
    // Only a layer around the whole file can refuse it; from here on failures are items.
    if (!image) return Failure{image.Reason()};
    FileHoldings holdings;
    // The empty names mark the file itself. Layers is filled only when the file proves to be an
    // archive that can be listed. The Walker may be temporary, since the items' functions hold
    // their own data.
    Walker(std::move(path)).Add(std::move(*image), {}, 0, holdings.Items, &holdings.Layers);
    return holdings;
}

}  // namespace nelkor
