// The step table of lines of sight, built once on first use.
#include "world/board/sight_lines.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "world/board/tiles.hpp"

namespace cragholm::sight_lines {

namespace {

constexpr int kWidth = kLineRowWidth;
constexpr int kLines = (2 * kReach + 1) * kWidth;
// Decisions on row boundaries beyond this many make the line unknown.
constexpr int kMaxTies = 10;

// The walk of a slanted line (dc > 0, dr != 0), as DungeonLayout::quickTrace
// walks it. A sample exactly on a row boundary counts on the new row when the
// boundary's bit is set in `onNewRow` (boundaries counted from the first
// centre). `ties` collects the boundaries that had to be decided.
Line walk(int dr, int dc, std::uint32_t onNewRow, std::uint32_t& ties) {
    constexpr int tile = UIUtils::tileSize;
    constexpr int half = UIUtils::tileSizeDiv2;
    const int rise = std::abs(dr);
    const int perSample = 3 * rise;
    const int last = tile * dc / 3;
    int quotient = half * dc / perSample;
    int remainder = half * dc % perSample;
    int spanQuotient = 2 * quotient;
    int spanRemainder = 2 * remainder;
    if (spanRemainder >= perSample) {
        spanRemainder -= perSample;
        ++spanQuotient;
    }
    int boundary = 0;
    const auto nextRowSample = [&]() {
        if (remainder != 0) return quotient + 1;
        ties |= 1u << boundary;
        return (onNewRow >> boundary) & 1 ? quotient : quotient + 1;
    };
    int columnDistance = half;
    int rowSample = nextRowSample();
    int columnSample = (columnDistance + 2) / 3;
    Line line;
    for (;;) {
        const int k = std::min(rowSample, columnSample);
        if (k > last) break;
        if (line.count == 32) return Line{};  // no room for more steps
        const unsigned rowStep = rowSample == k ? 1 : 0;
        const unsigned columnStep = columnSample == k ? 1 : 0;
        line.steps |= std::uint64_t{2 * rowStep + columnStep} << (2 * line.count);
        ++line.count;
        if (rowStep) {
            ++boundary;
            quotient += spanQuotient;
            remainder += spanRemainder;
            if (remainder >= perSample) {
                remainder -= perSample;
                ++quotient;
            }
        }
        rowSample = nextRowSample();
        if (columnStep) columnDistance += tile;
        columnSample = (columnDistance + 2) / 3;
    }
    line.known = true;
    return line;
}

// Whether the real-number formula of the trace is exact on every line of
// this offset: its slope dr / dc is then a binary fraction of few digits, and
// the slope, the intercept and every sampled y are computed without rounding
// wherever the line lies (tile centres and samples are whole numbers well
// below 2^21).
bool exactFormula(int dr, int dc) {
    const int odd = dc / std::gcd(std::abs(dr), dc);
    return (odd & (odd - 1)) == 0;
}

// The slanted line when every way of deciding its ties gives the same steps,
// or when the formula decides them alike everywhere: a y exactly on a row
// boundary lies on the row below it, the new row going down, the old one
// going up.
Line slanted(int dr, int dc) {
    if (exactFormula(dr, dc)) {
        std::uint32_t ties = 0;
        return walk(dr, dc, dr > 0 ? ~0u : 0u, ties);
    }
    std::uint32_t ties = 0;
    const Line first = walk(dr, dc, 0, ties);
    std::uint32_t more = 0;
    walk(dr, dc, ~0u, more);
    ties |= more;
    if (ties == 0) return first;
    int bits[32];
    int count = 0;
    for (int b = 0; b < 32; ++b)
        if ((ties >> b) & 1) bits[count++] = b;
    if (count > kMaxTies) return Line{};
    for (std::uint32_t choice = 1; choice < (1u << count); ++choice) {
        std::uint32_t onNewRow = 0;
        for (int i = 0; i < count; ++i)
            if ((choice >> i) & 1) onNewRow |= 1u << bits[i];
        std::uint32_t seen = 0;
        const Line other = walk(dr, dc, onNewRow, seen);
        if ((seen & ~ties) != 0 || other.steps != first.steps || other.count != first.count)
            return Line{};
    }
    return first;
}

std::array<Line, kLines> makeLines() {
    std::array<Line, kLines> lines{};
    for (int dr = -kReach; dr <= kReach; ++dr) {
        for (int dc = 0; dc <= kReach; ++dc) {
            Line& line = lines[static_cast<std::size_t>((dr + kReach) * kWidth + dc)];
            if (dc == 0) {
                // Straight down, row by row.
                if (dr < 0) continue;
                for (int i = 0; i < dr; ++i)
                    line.steps |= std::uint64_t{kRowStep} << (2 * i);
                line.count = static_cast<std::uint8_t>(dr);
                line.known = true;
            } else if (dr == 0) {
                for (int i = 0; i < dc; ++i)
                    line.steps |= std::uint64_t{kColumnStep} << (2 * i);
                line.count = static_cast<std::uint8_t>(dc);
                line.known = true;
            } else {
                line = slanted(dr, dc);
            }
        }
    }
    return lines;
}

}  // namespace

const Line* lineTable() {
    static const std::array<Line, kLines> lines = makeLines();
    return lines.data();
}

}  // namespace cragholm::sight_lines
