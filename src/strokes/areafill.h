#pragma once
// Flood fill on an image: the connected area around a point, either of the point's own colour
// (surface fill) or up to a border colour (border fill), four-connected. Points outside the
// image fill nothing.

#include <QImage>
#include <QPoint>
#include <optional>

namespace brivola {

// Fills with `fill`; returns the number of pixels changed. Without `border` the area is the
// pixels connected to `seed` that have the seed's colour; with it, every pixel reachable from
// `seed` without crossing a pixel of the border colour.
int AreaFill(QImage &image, QPoint seed, QRgb fill, std::optional<QRgb> border = std::nullopt);

} // namespace brivola
