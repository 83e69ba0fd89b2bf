/*
 * Gives every colour a workbook uses a record index into a 56-slot palette. The palette starts as
 * the standard one; a first pass gives each used standard colour its own slot and collects the
 * others, without duplicates, in order of first use. A second pass places those in free slots from
 * the last downward, and any such placement marks the palette non-standard.
 */
#include "xls/palette.h"

#include "xls/error.h"

#include <algorithm>

namespace xls {

namespace {

// The records number the palette's slots from 8; 0 to 7 are fixed colours outside it.
constexpr quint16 FirstSlotIndex = 8;

} // namespace

Palette::Palette(const QList<Rgb> &coloursInUse)
{
    for (int slot = 0; slot < PaletteSize; ++slot)
        m_entries[slot] = standardPaletteColour(slot + 1);

    std::array<bool, PaletteSize> taken{};
    QList<Rgb> custom;
    for (Rgb colour : coloursInUse) {
        // A colour seen before is skipped, so repeats in the input are harmless.
        if (m_indices.contains(colour.hex()))
            continue;
        const auto standard = std::find(m_entries.begin(), m_entries.end(), colour);
        if (standard == m_entries.end()) {
            if (!custom.contains(colour))
                custom.append(colour);
            continue;
        }
        const int slot = int(standard - m_entries.begin());
        taken[slot] = true;
        m_indices.insert(colour.hex(), quint16(FirstSlotIndex + slot));
    }

    int slot = PaletteSize - 1;
    for (Rgb colour : custom) {
        // With slot 55 taken by a used standard colour, the first custom colour lands in slot 54,
        // index 62.
        while (slot >= 0 && taken[slot])
            --slot;
        if (slot < 0)
            throw Error(QStringLiteral("Skoroszyt używa więcej niż %1 kolorów.").arg(PaletteSize));
        m_entries[slot] = colour;
        taken[slot] = true;
        m_indices.insert(colour.hex(), quint16(FirstSlotIndex + slot));
        m_standard = false;
    }
}

quint16 Palette::index(Rgb colour) const
{
    // A colour not given to the constructor yields 0, QHash's default value.
    return m_indices.value(colour.hex());
}

} // namespace xls
