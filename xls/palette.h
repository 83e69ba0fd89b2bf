#pragma once

#include "xls/colour.h"

#include <QHash>
#include <QList>
#include <array>

namespace xls {

// The colour indices of the records for the RGB colours a workbook uses. A colour of the
// standard palette keeps its own slot, so indices such as 15 and 16 mean what readers expect;
// other colours take over slots that no used colour needs, starting from the last.
class Palette {
public:
    // Throws Error when the workbook uses more distinct colours than the palette holds.
    explicit Palette(const QList<Rgb> &coloursInUse);

    // The index (8 to 63) of a colour given to the constructor.
    quint16 index(Rgb colour) const;
    // True when no colour replaced a standard one, so the file needs no palette of its own.
    bool isStandard() const { return m_standard; }
    const std::array<Rgb, PaletteSize> &entries() const { return m_entries; }

private:
    std::array<Rgb, PaletteSize> m_entries;
    QHash<quint32, quint16> m_indices;
    bool m_standard = true;
};

} // namespace xls
