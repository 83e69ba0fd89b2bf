#pragma once

#include "xls/colour.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace xls {

enum class HorizontalAlignment { General, Left, Centre, Right };
enum class VerticalAlignment { Bottom, Centre };

struct Font {
    QString family = QStringLiteral("Arial");
    int height = 200; // twips (1/20 pt); see twipsFromPixels
    bool bold = false;
    bool operator==(const Font &) const = default;
};

// A side with a colour gets a thin line of that colour.
struct Borders {
    std::optional<Rgb> left;
    std::optional<Rgb> right;
    std::optional<Rgb> top;
    std::optional<Rgb> bottom;
    bool operator==(const Borders &) const = default;
};

struct CellFormat {
    QString numberFormat; // e.g. "#\u00A0##0.00", "0%"; empty for the general format
    Font font;
    std::optional<Rgb> fill; // solid background
    Borders borders;
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    bool operator==(const CellFormat &) const = default;
};

size_t qHash(const Font &font, size_t seed = 0);
size_t qHash(const CellFormat &format, size_t seed = 0);

} // namespace xls
