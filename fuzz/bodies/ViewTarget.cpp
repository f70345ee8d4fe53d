// The views of an entry's bytes, the input taken as the entry: every kind,
// BASIC in every dialect and form, every charset, LISTO 7, the
// cross-references and the choice of view.
#include <string>

#include "Checks.h"
#include "FuzzTargets.h"
#include "containers/ByteSource.h"
#include "views/BasicCrossReference.h"
#include "views/EntryView.h"

namespace nelkor::fuzz {
namespace {

constexpr BasicDialect Dialects[] = {BasicDialect::Basic1, BasicDialect::Basic2, BasicDialect::Basic3,
                                     BasicDialect::Basic4, BasicDialect::Basic5, BasicDialect::Z80};
constexpr Charset Charsets[] = {Charset::Machine, Charset::Mode7, Charset::Ascii};

// Makes the whole view, checking that it reads no further than the bytes
// and that each piece says what it promises.
std::string Whole(ViewLines& view, std::uint64_t size, bool lineEndsOnly) {
    std::string text;
    std::uint64_t before = 0;
    while (true) {
        const std::size_t from = text.size();
        if (!view.Next(text)) break;
        Require(text.size() > from, "a piece of a view holds something");
        Require(view.Position() <= size, "a view reads no further than the entry's bytes");
        Require(view.Position() >= before, "a view reads forward");
        before = view.Position();
        if (!lineEndsOnly) continue;
        for (std::size_t i = from; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            Require(byte == '\n' || (byte >= 0x20 && byte != 0x7F), "a readable view holds no control byte but line ends");
        }
    }
    std::string more;
    Require(!view.Next(more) && more.empty(), "a view once complete stays so");
    return text;
}

}  // namespace

void ViewsTarget(Input bytes) {
    const SharedBytes source = BytesInMemory({bytes.begin(), bytes.end()});
    const std::uint64_t size = bytes.size();
    const ViewChoice choice = ChooseView(*source, 0x1900);
    if (choice.Kind == ViewKind::Basic) Require(choice.Basic.Whole && size > 0, "auto picks BASIC for a whole program only");
    for (const Charset charset : Charsets) {
        for (const ViewKind kind : {ViewKind::Text, ViewKind::Hex}) {
            Whole(*MakeView(kind, *source, 0x1900, {charset}), size, true);
        }
        for (const BasicDialect dialect : Dialects) {
            for (const ListingForm form : {ListingForm::Readable, ListingForm::Bytes}) {
                const auto view = MakeView(ViewKind::Basic, *source, 0, {charset, dialect, form, 7});
                const std::unique_ptr<ViewLines> copy = view->Clone();
                const std::string text = Whole(*view, size, form == ListingForm::Readable);
                Require(Whole(*copy, size, false) == text, "a view's clone goes on alike");
            }
            if (charset == Charset::Machine) CrossReference(*source, dialect, charset);
        }
    }
}

}  // namespace nelkor::fuzz
