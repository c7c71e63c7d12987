#include "shell/gradient.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace brivola {

namespace {
struct PointF {
    float x;
    float y;
};

void RotatePoint(const PointF &c, PointF &p, float angle)
{
    const float r = float(angle * (3.14159265358979 / 180));
    const float dx = p.x - c.x, dy = p.y - c.y;
    p.x = float(c.x + dx * std::cos(r) + dy * std::sin(r));
    p.y = float(c.y - dx * std::sin(r) + dy * std::cos(r));
}
// The pixels of a one-pixel line from (0, 0) to `delta`, the end itself not included, as offsets
// from the start; x and y each run one way only (sx, sy), so the part of a line inside a
// rectangle is one run of the path.
struct LinePath {
    QPoint delta;
    int sx = 1, sy = 1;
    std::vector<int> xs, ys; // offsets times sx, sy: never decreasing

    explicit LinePath(QPoint d) : delta(d)
    {
        const int bx = d.x(), by = d.y();
        const int dx = std::abs(bx), dy = -std::abs(by);
        sx = 0 < bx ? 1 : -1;
        sy = 0 < by ? 1 : -1;
        xs.reserve(size_t(dx - dy));
        ys.reserve(size_t(dx - dy));
        int x = 0, y = 0, err = dx + dy;
        while (x != bx || y != by) {
            xs.push_back(x * sx);
            ys.push_back(y * sy);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    // The steps [first, last) whose coordinate, from `start` along a path of direction `s`,
    // lies in [0, size).
    static std::pair<size_t, size_t> within(const std::vector<int> &v, int s, int start, int size)
    {
        const int lo = s > 0 ? -start : start - (size - 1);
        const int hi = s > 0 ? size - 1 - start : start;
        if (lo > hi)
            return {0, 0};
        const auto first = std::lower_bound(v.begin(), v.end(), lo);
        const auto last = std::upper_bound(first, v.end(), hi);
        return {size_t(first - v.begin()), size_t(last - v.begin())};
    }
    // Paints the line from `a` over the W x H pixels at `bits` (rows `stride` bytes apart).
    void paint(uchar *bits, qsizetype stride, int W, int H, QPoint a, QRgb colour) const
    {
        const auto [x0, x1] = within(xs, sx, a.x(), W);
        const auto [y0, y1] = within(ys, sy, a.y(), H);
        const size_t first = std::max(x0, y0), last = std::min(x1, y1);
        for (size_t i = first; i < last; ++i)
            reinterpret_cast<QRgb *>(bits + (a.y() + sy * ys[i]) * stride)[a.x() + sx * xs[i]] = colour;
    }
};
} // namespace

ColorRef Gradient::systemColor(int index)
{
    // Scrollbar, desktop, active caption, inactive caption, menu, window, window frame, menu
    // text, window text, caption text, active border, inactive border, app workspace,
    // highlight, highlight text, button face, button shadow, grey text, button text, inactive
    // caption text, button highlight, 3D dark shadow, 3D light, info text, info background.
    static const ColorRef colors[25] = {
        0x00C8C8C8, 0x00A56E3A, 0x00D1B499, 0x00DBCDBF, 0x00F0F0F0, 0x00FFFFFF, 0x00646464,
        0x00000000, 0x00000000, 0x00000000, 0x00B4B4B4, 0x00FCF7F4, 0x00ABABAB, 0x00FF9933,
        0x00FFFFFF, 0x00F0F0F0, 0x00A0A0A0, 0x006D6D6D, 0x00000000, 0x00000000, 0x00FFFFFF,
        0x00696969, 0x00E3E3E3, 0x00000000, 0x00E1FFFF};
    return index >= 0 && index < 25 ? colors[index] : 0;
}

ColorRef Gradient::resolve(ColorRef c)
{
    if (c < 0) {
        const int index = int(quint32(c) & 0x7FFFFFFFu);
        if (index <= 24)
            return systemColor(index);
    }
    return c;
}

int Gradient::BlendColors(ColorRef c1, ColorRef c2, int steps, QList<ColorRef> &colors)
{
    const int n = std::max(steps, 2);
    auto red = [](ColorRef c) { return c & 0xFF; };
    auto green = [](ColorRef c) { return (c & 0xFF00) / 256; };
    auto blue = [](ColorRef c) { return (c & 0xFF0000) / 65536; };
    const float dr = float(red(c2) - red(c1)) / n;
    const float dg = float(green(c2) - green(c1)) / n;
    const float db = float(blue(c2) - blue(c1)) / n;
    colors = QList<ColorRef>(n, 0);
    colors[0] = c1;
    colors[n - 1] = c2;
    for (int i = 1; i <= n - 2; ++i) {
        const int g = int(std::nearbyint(green(c1) + i * dg));
        const int r = int(std::nearbyint(red(c1) + i * dr));
        const int b = int(std::nearbyint(blue(c1) + i * db));
        colors[i] = g * 256 + r + b * 65536;
    }
    return n;
}

QList<QPoint> Gradient::linePoints(int W, int H) const
{
    const PointF C{float(std::floor(W / 2.0)), float(std::floor(H / 2.0))};
    const float M = float(W > H ? W : H);
    const float R = float((std::sqrt(double(M) * M + double(M) * M) + 2) / 2);
    PointF A{C.x - R, C.y};
    PointF B{C.x + R, C.y};
    const double a90 = double(m_angle) + 90;
    const float rho = float(a90 - 360 * std::floor(a90 / 360));
    RotatePoint(C, A, rho);
    RotatePoint(C, B, rho);
    const float dx = std::fabs(A.x - B.x), dy = std::fabs(A.y - B.y);
    const bool steep = dy >= dx;
    float ox = 0, oy = 0;
    int sx = 0, sy = 0;
    const float angle = m_angle;
    if (angle >= 0 && angle <= 90) {
        if (steep) { ox = -std::max(A.x, B.x); sx = 1; }
        else { oy = H - std::min(A.y, B.y); sy = -1; }
    } else if (angle >= 90 && angle <= 180) {
        if (steep) { ox = W - std::min(A.x, B.x); sx = -1; }
        else { oy = H - std::min(A.y, B.y); sy = -1; }
    } else if (angle >= 180 && angle <= 270) {
        if (steep) { ox = W - std::min(A.x, B.x); sx = -1; }
        else { oy = -std::max(A.y, B.y); sy = 1; }
    } else {
        if (steep) { ox = -std::max(A.x, B.x); sx = 1; }
        else { oy = -std::max(A.y, B.y); sy = 1; }
    }
    QList<QPoint> pts;
    pts.reserve(1000);
    pts.append(QPoint(int(std::nearbyint(A.x + ox)), int(std::nearbyint(A.y + oy))));
    pts.append(QPoint(int(std::nearbyint(B.x + ox)), int(std::nearbyint(B.y + oy))));
    auto beyond = [&](const QPoint &p) {
        if (sx > 0) return p.x() > W;
        if (sx < 0) return p.x() < 0;
        if (sy > 0) return p.y() > H;
        return p.y() < 0;
    };
    for (;;) {
        const QPoint next = pts[pts.size() - 2] + QPoint(sx, sy);
        pts.append(next);
        if (beyond(pts[pts.size() - 1]) && beyond(pts[pts.size() - 2]))
            break;
        if (pts.size() % 1000 == 0)
            pts.reserve(pts.size() + 1000);
    }
    return pts;
}

bool Gradient::Draw(QImage &image) const
{
    const int W = image.width(), H = image.height();
    if (W <= 1 || H <= 1)
        return false;
    const QList<QPoint> pts = linePoints(W, H);
    const int N = int(pts.size());
    QList<ColorRef> ramp;
    BlendColors(m_color1, m_color2, int(std::nearbyint(N / 2.0)), ramp);
    // Each line is rasterised here rather than by QPainter, whose clipping of long lines moves
    // their pixels: parallel lines one pixel apart must leave no gaps.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The sweep's lines are one line moved along: its pixels are walked once.
    std::optional<LinePath> path;
    for (int k = 0; 2 * k <= N - 2; ++k) {
        const QPoint a = pts[2 * k], delta = pts[2 * k + 1] - a;
        if (!path || path->delta != delta)
            path.emplace(delta);
        path->paint(bits, stride, W, H, a, rgbFromColorRef(k < ramp.size() ? ramp[k] : ramp.last()));
    }
    return true;
}

} // namespace brivola
