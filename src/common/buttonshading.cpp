/*
 * Draws raised and sunk button edges pixel by pixel. Both builders first call prepare(), which
 * makes the target and lays the background, and only then wrap target, picture and container in a
 * Surfaces object; that order matters, because prepare() replaces the target and may paint into
 * the picture. Side bands, and arcs for round corners, are then written over the background, which
 * stays visible elsewhere. A written pixel is computed from picture and container, never from the
 * target, so overlapping strokes replace one another instead of adding up. Shading moves the
 * luminance in hue/luminance/saturation form, with recent answers cached per thread.
 */
#include "common/buttonshading.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace brivola::ButtonShading {

namespace {
// Nearest whole number, halves to even (the default rounding mode).
inline double roundEven(double v) { return std::nearbyint(v); }

using Shade = ColorRef (*)(ColorRef, float);

// One image read pixel by pixel: 32-bit formats straight from their lines, others through
// QImage::pixel. Outside the image (or without one) a read gives -1.
class PixelReader {
public:
    // The reader keeps bare pointers into the image, so the image must outlive it and must not be
    // resized, repainted or detached while the reader is in use.
    explicit PixelReader(const QImage *img) : m_img(img && !img->isNull() ? img : nullptr)
    {
        if (!m_img)
            return;
        m_width = m_img->width();
        m_height = m_img->height();
        const QImage::Format f = m_img->format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) {
            m_bits = m_img->constBits();
            m_stride = m_img->bytesPerLine();
            m_opaque = f == QImage::Format_RGB32 ? 0xff000000u : 0u;
        }
    }
    ColorRef at(int x, int y) const
    {
        if (!m_img || x < 0 || y < 0 || x >= m_width || y >= m_height)
            return -1;
        if (m_bits)
            return colorRefFromRgb(m_opaque | reinterpret_cast<const QRgb *>(m_bits + qsizetype(y) * m_stride)[x]);
        return colorRefFromRgb(m_img->pixel(x, y));
    }

    // Copies `count` pixels of line y from x on as at() reads them (opaque). False, with nothing
    // copied, unless all of them lie inside a 32-bit image.
    bool copyLine(int x, int y, int count, QRgb *out) const
    {
        // x is known to be non-negative here, so the subtraction cannot overflow. With a width of
        // 100 and x at 90, a count of 11 is refused and the caller has to read that line through
        // at().
        if (!m_bits || x < 0 || y < 0 || y >= m_height || count > m_width - x)
            return false;
        const auto *in = reinterpret_cast<const QRgb *>(m_bits + qsizetype(y) * m_stride) + x;
        for (int i = 0; i < count; ++i)
            out[i] = in[i] | 0xff000000u;
        return true;
    }

private:
    const QImage *m_img;
    const uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    QRgb m_opaque = 0;
    int m_width = 0;
    int m_height = 0;
};

// Reads and writes the three surfaces of one build.
class Surfaces {
public:
    // The target's lines are taken (and the image made its own) before the readers look at the
    // other surfaces, which may share its pixels.
    Surfaces(QImage &target, const ShadingSource &src)
        : m_bits(target.isNull() ? nullptr : target.bits()), m_stride(target.bytesPerLine()),
          m_width(target.width()), m_height(target.height()), m_src(src), m_picture(src.picture),
          m_container(src.container)
    {
    }

    ColorRef P(int x, int y) const { return m_picture.at(x, y); }
    ColorRef C(int x, int y) const
    {
        // Button coordinates become container coordinates by adding the button's position. The
        // one-pixel shift that prepare() gives the background is not applied here.
        return m_src.container ? m_container.at(m_src.position.x() + x, m_src.position.y() + y) : -1;
    }
    void set(int x, int y, ColorRef c)
    {
        // The builders rely on this check: their far bands run on to column W and row H, one past
        // the last pixel, and those writes are dropped.
        if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        // The target is RGB32, made by prepare().
        reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride)[x] = rgbFromColorRef(c) | 0xff000000u;
    }
    // f is both the shading weight and the container's share. At f = 1 the pixel is the
    // container's, at f = 0 the picture's own; with level 0.4 and f = 0.25 the picture is shaded
    // by 0.1 and then mixed with a quarter of the container.
    void bevel(Shade shade, int x, int y, float f, float level)
    {
        set(x, y, MixColor(shade(P(x, y), f * level), C(x, y), f));
    }
    void line(Shade shade, int x, int y, float level) { set(x, y, shade(P(x, y), level)); }

private:
    // Members are initialised in the order declared here, whatever the constructor's list says, so
    // m_bits must stay ahead of the two readers.
    uchar *m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    const ShadingSource &m_src;
    PixelReader m_picture;
    PixelReader m_container;
};

// Common start of every build: the target image, and its background (the window behind the
// button moved by s pixels with the clear option, else the button's back colour).
void prepare(QImage &target, bool released, const ShadingSource &src, bool clear, int &W, int &H)
{
    W = std::max(0, src.innerWidth - 1);
    H = std::max(0, src.innerHeight - 1);
    target = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    // An inner size of 1 or less in either direction leaves no pixels. The target then becomes a
    // null image, which the builders test before drawing.
    if (W == 0 || H == 0)
        target = QImage();
    if (target.isNull())
        return;
    // For a button at x = 10, column 0 of the background comes from container column 11 when
    // released and from column 9 when pressed.
    const int s = released ? 1 : -1;
    if (clear) {
        const PixelReader container(src.container);
        const int left = src.position.x() + s;
        for (int y = 0; y < H; ++y) {
            auto *line = reinterpret_cast<QRgb *>(target.scanLine(y));
            const int top = src.position.y() + s + y;
            // A line that lies partly outside the container, or a container that is not 32-bit,
            // falls back to single reads, where pixels outside come back as -1.
            if (!container.copyLine(left, top, W, line))
                for (int x = 0; x < W; ++x)
                    line[x] = rgbFromColorRef(container.at(left + x, top));
        }
        // The picture gets the same shifted background, so the bevel later shades that and not the
        // picture's former content. The painter ends with this block, before any reader takes the
        // picture's lines.
        if (src.picture && !src.picture->isNull()) {
            QPainter p(src.picture);
            p.drawImage(0, 0, target);
        }
    } else {
        target.fill(rgbFromColorRef(src.backColor));
    }
}
} // namespace

// Red sits in the lowest byte. The -1 of a missing pixel counts as black in all three channel
// functions; its raw bits would read as 255 each, which is white.
int RedOf(ColorRef c) { return c == -1 ? 0 : c & 0xFF; }
int GreenOf(ColorRef c) { return c == -1 ? 0 : (c >> 8) & 0xFF; }
int BlueOf(ColorRef c) { return c == -1 ? 0 : (c >> 16) & 0xFF; }

HlsColor RgbToHls(ColorRef c)
{
    const double r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    // Halves to even keeps the ends of the scale in range: white gives 240.5 and is stored as 240,
    // black gives 0.5 and is stored as 0. Greys keep the preset saturation 0 and hue 160.
    const double lum = ((mx + mn) * 240 + 255) / 510;
    double sat = 0, hue = 160;
    if (mx != mn) {
        // Neither divisor can be 0, since mx and mn differ: their sum is above 0 and below 510.
        // The test uses the luminance before rounding, so pure red, at 120.5, takes the second
        // branch.
        if (lum <= 120)
            sat = ((mx - mn) * 240 + 0.5) / (mx + mn);
        else
            sat = ((mx - mn) * 240 + 0.5) / (510 - mx - mn);
        const double dr = ((mx - r) * 40 + 0.5) / (mx - mn);
        const double dg = ((mx - g) * 40 + 0.5) / (mx - mn);
        const double db = ((mx - b) * 40 + 0.5) / (mx - mn);
        // The largest channel picks the third of the circle: red around 0, green around 80, blue
        // around 160. Red with more blue than green comes out negative and is wrapped by adding
        // 240.
        if (r == mx)
            hue = db - dg;
        else if (g == mx)
            hue = 80 + dr - db;
        else
            hue = 160 + dg - dr;
        if (hue < 0)
            hue += 240;
    }
    HlsColor out;
    out.Hue = qint16(roundEven(hue));
    out.Luminance = qint16(roundEven(lum));
    out.Saturation = qint16(roundEven(sat));
    return out;
}

// One channel's level along the hue circle: it climbs from m1 to m2 over 0 to 40, stays at m2
// until 120, falls back by 160 and rests at m1. A single wrap is enough for HlsToRgb, which moves
// a hue of 0 to 240 by at most 80.
double HueToChannel(double m1, double m2, double h)
{
    if (h < 0)
        h += 240;
    else if (h > 240)
        h -= 240;
    if (h < 40)
        return m1 + ((m2 - m1) * h + 20) / 40;
    if (h < 120)
        return m2;
    if (h < 160)
        return m1 + ((m2 - m1) * (160 - h) + 20) / 40;
    return m1;
}

ColorRef HlsToRgb(const HlsColor &hls)
{
    const double L = hls.Luminance, S = hls.Saturation, H = hls.Hue;
    double r, g, b;
    if (S == 0) {
        r = g = b = L * 255 / 240;
    } else {
        // m2 is the highest and m1 the lowest channel level, placed evenly around L. Red, green
        // and blue read the same curve a third of the circle (80) apart.
        const double m2 = L <= 120 ? (L * (240 + S) + 0.5) / 240 : L + S - (L * S + 0.5) / 240;
        const double m1 = 2 * L - m2;
        r = (HueToChannel(m1, m2, H + 80) * 255 + 0.5) / 240;
        g = (HueToChannel(m1, m2, H) * 255 + 0.5) / 240;
        b = (HueToChannel(m1, m2, H - 80) * 255 + 0.5) / 240;
    }
    // The added halves can push a channel slightly outside 0 to 255, so it is clamped after
    // rounding.
    auto channel = [](double v) { return std::clamp(int(roundEven(v)), 0, 255); };
    return colorRef(channel(r), channel(g), channel(b));
}

namespace {
// A face is mostly one colour shaded by a few amounts: the last answers are kept, per thread.
struct ShadeMemo {
    static constexpr int Size = 16;
    struct Entry {
        ColorRef in = -1;
        // Marks an unused entry. Both callers return early for amounts of 0 or less, so a lookup
        // never matches it.
        float amount = -1;
        ColorRef out = 0;
    } entries[Size];
    int next = 0;
    template <typename F> ColorRef get(ColorRef c, float amount, F compute)
    {
        // Exact float comparison suits this use: along one straight band the amount is the same
        // value for each pixel.
        for (const Entry &e : entries)
            if (e.in == c && e.amount == amount)
                return e.out;
        const ColorRef out = compute();
        entries[next] = {c, amount, out};
        // The slots are filled in a ring, so the oldest answer is the one replaced.
        next = (next + 1) % Size;
        return out;
    }
};
} // namespace

ColorRef LightenColor(ColorRef c, float amount)
{
    // The colour must be returned untouched here, because the way through HLS is not exact: 255,
    // 0, 0 comes back as 255, 1, 0. Negative amounts, which the round corners produce, also end
    // here.
    if (amount <= 0)
        return c;
    // The key does not say which way the colour was shaded, so lightening and darkening each need
    // a memo of their own.
    thread_local ShadeMemo memo;
    return memo.get(c, amount, [&] {
        HlsColor hls = RgbToHls(c);
        // An amount of 0.1 adds 24 to the luminance. The limit is applied before narrowing to 16
        // bits, so a large amount ends at 240 and cannot wrap.
        hls.Luminance = qint16(std::min(240.0, roundEven(double(amount) * 240 + hls.Luminance)));
        return HlsToRgb(hls);
    });
}

ColorRef DarkenColor(ColorRef c, float amount)
{
    if (amount <= 0)
        return c;
    thread_local ShadeMemo memo;
    return memo.get(c, amount, [&] {
        HlsColor hls = RgbToHls(c);
        hls.Luminance = qint16(std::max(0.0, roundEven(double(hls.Luminance) - double(amount) * 240)));
        return HlsToRgb(hls);
    });
}

ColorRef MixColor(ColorRef c1, ColorRef c2, float t)
{
    // At either end the colour is passed through as it is, a -1 included; in between, -1 mixes as
    // black. Channels 100 and 200 at t = 0.25 give 125.
    if (t >= 1)
        return c2;
    if (t <= 0)
        return c1;
    auto mix = [t](int a, int b) { return int(roundEven((1.0 - double(t)) * a + double(t) * b)); };
    return colorRef(mix(RedOf(c1), RedOf(c2)), mix(GreenOf(c1), GreenOf(c2)), mix(BlueOf(c1), BlueOf(c2)));
}

void BuildRectImage(QImage &target, bool released, const ShadingSource &src, float level, int edge, bool clear)
{
    int W = 0, H = 0;
    prepare(target, released, src, clear, W, H);
    if (target.isNull() || !src.picture)
        return;
    Surfaces s(target, src);
    // Near is the shade of the left and top sides, Far that of the right and bottom. Swapping the
    // two turns a raised edge into a sunk one.
    const Shade Near = released ? &LightenColor : &DarkenColor;
    const Shade Far = released ? &DarkenColor : &LightenColor;
    const int E = edge;
    const double step = E > 0 ? 1.0 / E : 0.0;
    float f = 1;
    // With edge 4 the columns 0 to 3 get weights 1, 0.75, 0.5 and 0.25, and the line at column 4
    // is then shaded at full level. Each column starts one row lower than the last, which mitres
    // the corners.
    for (int i = 0; i <= E - 1; ++i, f = float(f - step))
        for (int j = i; j <= H - i; ++j)
            s.bevel(Near, i, j, f, level);
    for (int k = E; k <= H - E; ++k)
        s.line(Near, E, k, level);
    f = 1;
    for (int i = 0; i <= E - 1; ++i, f = float(f - step))
        for (int j = i; j <= W - i; ++j)
            s.bevel(Near, j, i, f, level);
    for (int k = E; k <= W - E; ++k)
        s.line(Near, k, E, level);
    // The released image starts its far bands one column (row) early with weight 0; the line
    // drawn next replaces that column.
    const int first = released ? 0 : 1;
    f = 0;
    // With edge 4 the released weights are 0.25, 0.5 and 0.75 on columns W - 3 to W - 1. The
    // pressed image starts one column later, so the same columns get 0, 0.25 and 0.5.
    for (int c = first; c <= E; ++c, f = float(f + step)) {
        const int x = W - E + c;
        for (int k = W - x; k <= H - (W - x); ++k)
            s.bevel(Far, x, k, f, level);
    }
    for (int k = E; k <= H - E; ++k)
        s.line(Far, W - E, k, level);
    f = 0;
    for (int c = first; c <= E; ++c, f = float(f + step)) {
        const int y = H - E + c;
        for (int k = H - y; k <= W - (H - y); ++k)
            s.bevel(Far, k, y, f, level);
    }
    for (int k = E; k <= W - E; ++k)
        s.line(Far, k, H - E, level);
}

void BuildRoundImage(QImage &target, bool released, const ShadingSource &src, float level, int edge, int radius,
                     bool clear)
{
    int W = 0, H = 0;
    prepare(target, released, src, clear, W, H);
    if (target.isNull() || !src.picture)
        return;
    Surfaces s(target, src);
    const Shade Light = released ? &LightenColor : &DarkenColor;
    const Shade Dark = released ? &DarkenColor : &LightenColor;
    // Q is the distance from the sides to a corner's centre. The straight bands keep to the
    // stretch from Q to W - Q or H - Q and leave the rest to the arcs.
    const int E = edge, R = radius, Q = E + R;
    const double step = E > 0 ? 1.0 / E : 0.0;
    float f = 1;
    for (int i = 0; i <= E - 1; ++i, f = float(f - step))
        for (int j = Q; j <= H - Q; ++j)
            s.bevel(Light, i, j, f, level);
    for (int k = Q; k <= H - Q; ++k)
        s.line(Light, E, k, level);
    f = 1;
    for (int i = 0; i <= E - 1; ++i, f = float(f - step))
        for (int j = Q; j <= W - Q; ++j)
            s.bevel(Light, j, i, f, level);
    for (int k = Q; k <= W - Q; ++k)
        s.line(Light, k, E, level);
    f = 0;
    for (int c = 1; c <= E; ++c, f = float(f + step))
        for (int j = Q; j <= H - Q; ++j)
            s.bevel(Dark, W - E + c, j, f, level);
    for (int k = Q; k <= H - Q; ++k)
        s.line(Dark, W - E, k, level);
    f = 0;
    for (int c = 1; c <= E; ++c, f = float(f + step))
        for (int j = Q; j <= W - Q; ++j)
            s.bevel(Dark, j, H - E + c, f, level);
    for (int k = Q; k <= W - Q; ++k)
        s.line(Dark, k, H - E, level);

    // Corners: quarter circles of radius R to R + E.
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    // cos and sin of every whole angle the corners visit, worked out once.
    struct Angles {
        double cos[180], sin[180];
        Angles()
        {
            const double pi = 4 * std::atan(1.0);
            for (int angle = 0; angle < 180; ++angle) {
                cos[angle] = std::cos(angle * pi / 180);
                sin[angle] = std::sin(angle * pi / 180);
            }
        }
    };
    static const Angles angles;
    const double gstep = 1.0 / 45;
    int px = 0, py = 0; // the point visited before
    for (Corner corner : {TopLeft, TopRight, BottomLeft, BottomRight}) {
        f = 0;
        // Arcs grow outwards while the container's share f climbs from 0 to 1. Radius R meets the
        // line at column E, and radius R + E reaches the outer edge.
        for (int rad = R; rad <= R + E; ++rad) {
            float g = 0;
            // The innermost arc takes the full level, like the straight lines it joins, although f
            // is still 0 there and mixes in no container.
            const float b = rad == R ? 1.0f : f;
            for (int angle = 91; angle <= 179; ++angle) {
                const double cosine = angles.cos[angle], sine = angles.sin[angle];
                double x = 0, y = 0, amount = 0;
                Shade shade = Light;
                switch (corner) {
                case TopLeft:
                    x = Q + rad * cosine;
                    y = Q - rad * sine;
                    amount = double(b) * level;
                    shade = Light;
                    break;
                case TopRight:
                    x = (W - Q) - rad * cosine;
                    y = Q - rad * sine;
                    // g rises to 44/45 at 135 degrees and falls back to 0 at 179, so the light
                    // fades out from the top edge and the dark grows towards the right one. On
                    // outer arcs b - g can be negative, which leaves the picture's colour
                    // unshaded.
                    amount = double(b - g) * level;
                    shade = angle < 135 ? Light : Dark;
                    break;
                case BottomLeft:
                    x = Q + rad * cosine;
                    y = (H - Q) + rad * sine;
                    // Here g runs downwards, to about -1 at 136 degrees and back up, so b + g
                    // fades the dark from the bottom edge and then brings in the light towards the
                    // left one.
                    amount = double(b + g) * level;
                    shade = angle <= 135 ? Dark : Light;
                    break;
                case BottomRight:
                    x = (W - Q) - rad * cosine;
                    y = (H - Q) + rad * sine;
                    amount = double(b) * level;
                    shade = Dark;
                    break;
                }
                const int ix = int(roundEven(x)), iy = int(roundEven(y));
                // Neighbouring angles often round to the same pixel. Only the first of them draws
                // it; otherwise a later angle with another amount would replace the colour.
                if (ix != px || iy != py)
                    s.set(ix, iy, MixColor(shade(s.P(ix, iy), float(amount)), s.C(ix, iy), f));
                px = ix;
                py = iy;
                if (corner == TopRight)
                    g = float(angle < 135 ? g + gstep : g - gstep);
                else if (corner == BottomLeft)
                    g = float(angle > 135 ? g + gstep : g - gstep);
            }
            f = float(f + step);
        }
    }
}

} // namespace brivola::ButtonShading
