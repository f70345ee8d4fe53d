#include "views/TeletextPage.h"

#include <array>

#include "views/TeletextGlyphs.h"

namespace nelkor {
namespace {

constexpr int HalfDots = 12;   // across a cell
constexpr int HalfLines = 20;  // down a cell: 10 lines of two fields

// The control codes that draw, as they stand AND 0x7F. Flash (0x08) and
// steady (0x09) change nothing in a still picture, which shows flashing
// cells lit; 0x00 and 0x10 (black), 0x0A, 0x0B, 0x0E, 0x0F and 0x1B do
// nothing on this display.
constexpr std::uint8_t AlphaRed = 0x01, AlphaWhite = 0x07, NormalHeight = 0x0C,
                       DoubleHeight = 0x0D, GraphicsRed = 0x11, GraphicsWhite = 0x17, Conceal = 0x18,
                       ContiguousGraphics = 0x19, SeparatedGraphics = 0x1A, BlackBackground = 0x1C, NewBackground = 0x1D,
                       HoldGraphics = 0x1E, ReleaseGraphics = 0x1F;

// What one cell shows.
struct Cell {
    std::uint8_t Code = ' ';  // a character, or a space
    bool Mosaic = false;       // Code drawn as a 2 × 3 mosaic
    bool Separated = false;
    bool Double = false;       // in double height
    bool Concealed = false;
    int Foreground = 7;
    int Background = 0;
};

// The state a row's control codes set, as at the start of every row.
struct RowState {
    int Foreground = 7;
    int Background = 0;
    bool Graphics = false;
    bool Separated = false;
    bool Double = false;
    bool Concealed = false;
    bool Hold = false;
    std::uint8_t Held = ' ';
    bool HeldSeparated = false;
};

bool IsMosaicCode(std::uint8_t code) { return (code & 0x20) != 0; }

// The codes that act on their own cell ("set at").
void ApplyAt(std::uint8_t code, RowState& state) {
    switch (code) {
        case NormalHeight:
            state.Double = false;
            break;
        case Conceal:
            state.Concealed = true;
            break;
        case ContiguousGraphics:
            state.Separated = false;
            break;
        case SeparatedGraphics:
            state.Separated = true;
            break;
        case BlackBackground:
            state.Background = 0;
            break;
        case NewBackground:
            state.Background = state.Foreground;
            break;
        case HoldGraphics:
            state.Hold = true;
            break;
        default:
            break;
    }
}

// The codes that act from the next cell on ("set after").
void ApplyAfter(std::uint8_t code, RowState& state) {
    if (code >= AlphaRed && code <= AlphaWhite) {
        state.Graphics = false;
        state.Foreground = code - AlphaRed + 1;
        state.Concealed = false;
    } else if (code >= GraphicsRed && code <= GraphicsWhite) {
        state.Graphics = true;
        state.Foreground = code - GraphicsRed + 1;
        state.Concealed = false;
    } else if (code == DoubleHeight) {
        state.Double = true;
    } else if (code == ReleaseGraphics) {
        state.Hold = false;
    }
}

// The cells of one row of 40 codes.
std::array<Cell, TeletextColumns> DecodeRow(const std::array<std::uint8_t, TeletextColumns>& codes) {
    std::array<Cell, TeletextColumns> cells;
    RowState state;
    for (int column = 0; column < TeletextColumns; ++column) {
        const std::uint8_t code = codes[column];
        Cell& cell = cells[column];
        if (code >= 0x20) {
            const bool mosaic = state.Graphics && IsMosaicCode(code);
            if (mosaic) {
                state.Held = code;
                state.HeldSeparated = state.Separated;
            } else if (!state.Graphics) {
                state.Held = ' ';
            }
            cell = {code, mosaic, state.Separated, state.Double, state.Concealed, state.Foreground, state.Background};
            continue;
        }
        // A control code's cell shows a space, or the held mosaic where
        // graphics were on before the code, hold is on before or after it,
        // and it changes no height; a space clears the held mosaic.
        const RowState before = state;
        ApplyAt(code, state);
        RowState after = state;
        ApplyAfter(code, after);
        const bool heightChanged = (code == NormalHeight && before.Double) || (code == DoubleHeight && !before.Double);
        const bool showsHeld = before.Graphics && (before.Hold || after.Hold) && !heightChanged;
        if (showsHeld) {
            cell = {state.Held, true, state.HeldSeparated, state.Double, state.Concealed, state.Foreground,
                    state.Background};
        } else {
            cell = {' ', false, false, state.Double, state.Concealed, state.Foreground, state.Background};
            after.Held = ' ';
        }
        state = after;
    }
    return cells;
}

bool DotLit(std::uint8_t code, int column, int row) {
    // The character's 5 × 9 dots stand at columns 1 to 5 and lines 0 to 8
    // of its cell; column 0 and line 9 part it from its neighbours.
    return GlyphDot(code, column - 1, row);
}

// Whether half-dot (x, y) of a character's cell is lit: a lit dot fills its
// 2 × 2 half-dots, and where a stroke runs diagonally between two dots the
// display rounds it, lighting the corner of each empty dot beside both.
bool GlyphHalfDot(std::uint8_t code, int x, int y) {
    const int column = x / 2, row = y / 2;
    if (DotLit(code, column, row)) return true;
    const int across = x % 2 ? 1 : -1, down = y % 2 ? 1 : -1;
    return DotLit(code, column + across, row) && DotLit(code, column, row + down) &&
           !DotLit(code, column + across, row + down);
}

// Whether half-dot (x, y) of a mosaic's cell is lit. Its six blocks: the
// left column is dots 0 to 2, the right 3 to 5; the top row lines 0 to 2,
// the middle 3 to 6, the bottom 7 to 9. A separated block loses its left
// dot column and its bottom line.
bool MosaicHalfDot(std::uint8_t code, bool separated, int x, int y) {
    const int line = y / 2;
    const int blockColumn = x < HalfDots / 2 ? 0 : 1;
    const int blockRow = line < 3 ? 0 : line < 7 ? 1 : 2;
    static constexpr int SextantBit[3][2] = {{0, 1}, {2, 3}, {4, 6}};
    if ((code >> SextantBit[blockRow][blockColumn] & 1) == 0) return false;
    if (!separated) return true;
    static constexpr int LastLine[3] = {2, 6, 9};
    const int firstHalfDot = blockColumn * HalfDots / 2;
    return x >= firstHalfDot + 2 && line != LastLine[blockRow];
}

enum class RowKind { Normal, Top, Bottom };

void DrawCell(Picture& picture, int column, int row, const Cell& cell, RowKind kind) {
    const bool blank = kind == RowKind::Bottom && !cell.Double;
    for (int y = 0; y < HalfLines; ++y) {
        int sourceLine = y;
        if (cell.Double && kind == RowKind::Top) sourceLine = y / 2;
        if (cell.Double && kind == RowKind::Bottom) sourceLine = HalfLines / 2 + y / 2;
        for (int x = 0; x < TeletextCellWidth; ++x) {
            const int halfDot = x * HalfDots / TeletextCellWidth;
            bool lit = false;
            if (!blank && !cell.Concealed && cell.Code != ' ') {
                lit = cell.Mosaic ? MosaicHalfDot(cell.Code, cell.Separated, halfDot, sourceLine)
                                  : GlyphHalfDot(cell.Code, halfDot, sourceLine);
            }
            picture.Set(column * TeletextCellWidth + x, row * TeletextCellHeight + y,
                        PhysicalColour(lit ? cell.Foreground : cell.Background));
        }
    }
}

}  // namespace

Picture RenderTeletext(std::span<const std::uint8_t> page) {
    Picture picture(TeletextColumns * TeletextCellWidth, TeletextRows * TeletextCellHeight);
    RowKind previous = RowKind::Normal;
    for (int row = 0; row < TeletextRows; ++row) {
        std::array<std::uint8_t, TeletextColumns> codes;
        codes.fill(' ');
        bool hasDouble = false;
        for (int column = 0; column < TeletextColumns; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * TeletextColumns + column);
            if (at < page.size()) codes[column] = page[at] & 0x7F;
            hasDouble = hasDouble || codes[column] == DoubleHeight;
        }
        // The row below a row of double height shows the bottom halves;
        // the row after it is judged by its own codes again.
        const RowKind kind = previous == RowKind::Top ? RowKind::Bottom : hasDouble ? RowKind::Top : RowKind::Normal;
        const std::array<Cell, TeletextColumns> cells = DecodeRow(codes);
        for (int column = 0; column < TeletextColumns; ++column) DrawCell(picture, column, row, cells[column], kind);
        previous = kind;
    }
    return picture;
}

}  // namespace nelkor
