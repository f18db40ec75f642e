// SvgLayer: SVG documents into cubic-path shapes (libxml2, libsvgpp's grammars) and shapes into pixels (cairo).
#include "SvgLayer.h"

#include <boost/array.hpp>
#include <svgpp/factory/integer_color.hpp>
#include <svgpp/parser/grammar/color.hpp>
#include <svgpp/parser/grammar/path_data.hpp>
#include <svgpp/parser/grammar/transform.hpp>

#include <cairo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <string>

// Carries no state: nsvgRasterize only checks its pointer for null, and each drawing call builds
// its own cairo surface and context.
struct NSVGrasterizer
{
    int iUnused;
};

namespace
{
// Rect corners and ellipse quarters place their control points this fraction of the radius from
// the on-curve points; with r = 10 that is about 5.52.
const double cdKappa = 0.5522847498307936;  // control distance of a quarter circle of radius 1
// Walk skips anything nested deeper than this, and CollectGradients stops searching there, so very
// deep documents cannot recurse without bound.
const int ciMaxDepth = 64;  // nesting of groups that is followed
// Counted both per PathBuilder and across the Parser: past it PathBuilder::Cubic drops further
// segments and AddShape drops whole shapes, so at most 4194304 points are kept.
const size_t ctMaxPoints = 1u << 22;  // points of one document, past which shapes are dropped

// x' = a x + c y + e, y' = b x + d y + f
struct Xform
{
    // Defaults to the identity, so a default-constructed Xform leaves points unchanged;
    // ParseTransform and Style rely on that.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // Builds a transform from the six coefficients in the order of SVG's matrix(a b c d e f).
    static Xform Of(double a, double b, double c, double d, double e, double f)
    {
        Xform k;
        k.a = a, k.b = b, k.c = c, k.d = d, k.e = e, k.f = f;
        return k;
    }
    // This after rk: first rk, then this.
    Xform operator*(const Xform& rk) const
    {
        // Composes the 2x3 maps as 3x3 matrices with an implicit last row of 0 0 1. Example:
        // translate(10,0) * scale(2) sends (1,0) first to (2,0), then to (12,0).
        return Of(a * rk.a + c * rk.b, b * rk.a + d * rk.b, a * rk.c + c * rk.d, b * rk.c + d * rk.d,
                  a * rk.e + c * rk.f + e, b * rk.e + d * rk.f + f);
    }
    void Apply(double& x, double& y) const
    {
        // x0 keeps the original x, since x is overwritten before y is computed from it.
        const double x0 = x;
        x = a * x0 + c * y + e;
        y = b * x0 + d * y + f;
    }
    // Averages the lengths of the two rows and is used to scale stroke widths and dashes:
    // scale(2,4) gives (2 + 4) / 2 = 3, and a pure rotation gives 1.
    double AverageScale() const { return (std::sqrt(a * a + c * c) + std::sqrt(b * b + d * d)) * 0.5; }
};

// Inverts through the 2x2 determinant; on a near-zero determinant it returns false and leaves
// rkOut untouched.
bool Invert(const Xform& k, Xform& rkOut)
{
    const double det = k.a * k.d - k.c * k.b;
    // The threshold is absolute, so a uniform scale below 0.001 (a determinant under 1e-6) already
    // counts as singular.
    if (det > -1e-6 && det < 1e-6)
        return false;
    const double inv = 1.0 / det;
    // Example: x' = 2x + 4 (a = d = 2, e = 4) has det 4, and the new e is (c f - d e) / det = (0 -
    // 8) / 4 = -2, giving x = 0.5x' - 2.
    rkOut = Xform::Of(k.d * inv, -k.b * inv, -k.c * inv, k.a * inv, (k.c * k.f - k.d * k.e) * inv,
                      (k.b * k.e - k.a * k.f) * inv);
    return true;
}

// ---- Values ----

const char* SkipSpace(const char* pc)
{
    // Only space, tab, newline and carriage return are skipped; the terminating NUL stops the
    // loop.
    while (*pc == ' ' || *pc == '\t' || *pc == '\n' || *pc == '\r')
        ++pc;
    return pc;
}

// A number at pc (after blanks and one comma); false when none.
bool ParseNumber(const char*& pc, double& rd)
{
    pc = SkipSpace(pc);
    // At most one comma is taken as a separator, so "1,,2" stops after the first number.
    if (*pc == ',')
        pc = SkipSpace(pc + 1);
    // std::from_chars refuses a leading plus sign, so it is stepped over here; a leading minus is
    // parsed by from_chars itself.
    const char* pcStart = *pc == '+' ? pc + 1 : pc;
    // Parses up to the end of the string; from_chars stops at the first character that cannot
    // continue the number, leaving units or separators for the caller.
    const auto kResult = std::from_chars(pcStart, pcStart + std::strlen(pcStart), rd);
    // Infinities, NaN and out-of-range values are refused; on failure pc has still moved past the
    // blanks and any comma.
    if (kResult.ec != std::errc() || !std::isfinite(rd))
        return false;
    pc = kResult.ptr;
    return true;
}

// Context for turning lengths into pixels: dots per inch for absolute units, and the viewport size
// that percentages refer to.
struct Units
{
    double dDpi;
    // Set by Parser::Run to the viewBox size, or to the width and height, before any element is
    // walked.
    double dViewportW, dViewportH;
};

// A length in pixels at pc, which moves past it and its unit; percentages of dPercentOf.
bool ParseLengthAt(const char*& pc, const Units& rkUnits, double dPercentOf, double& rd)
{
    // A null pc counts as no length.
    if (pc == nullptr || !ParseNumber(pc, rd))
        return false;
    pc = SkipSpace(pc);
    const char* pcUnit = pc;
    // Every lower-case letter and percent sign after the number is taken as the unit and skipped,
    // known or not; "px" and unknown units leave the value as it is.
    while ((*pc >= 'a' && *pc <= 'z') || *pc == '%')
        ++pc;
    struct Unit
    {
        const char* pcName;
        double dInches;  // 0: pixels
    };
    // em and ex use a fixed 16 and 8 pixels, not a font size. Example: "12pt" at 96 dpi is 12 / 72
    // * 96 = 16 pixels; "50%" with dPercentOf 200 is 100.
    if (*pcUnit == '%')
        rd *= dPercentOf / 100.0;
    else if (std::strncmp(pcUnit, "em", 2) == 0)
        rd *= 16.0;
    else if (std::strncmp(pcUnit, "ex", 2) == 0)
        rd *= 8.0;
    else
        for (const Unit& rk : {Unit{"pt", 1.0 / 72}, Unit{"pc", 1.0 / 6}, Unit{"mm", 1.0 / 25.4},
                               Unit{"cm", 1.0 / 2.54}, Unit{"in", 1.0}})
            if (std::strncmp(pcUnit, rk.pcName, 2) == 0)
                rd *= rk.dInches * rkUnits.dDpi;
    // A finite number times a large unit factor can still overflow, hence this second check.
    return std::isfinite(rd);
}

// The same parse, for callers that do not need to know where the length ended.
bool ParseLength(const char* pc, const Units& rkUnits, double dPercentOf, double& rd)
{
    return ParseLengthAt(pc, rkUnits, dPercentOf, rd);
}

// 0xRRGGBB through libsvgpp's colour grammar (keywords, #rgb, #rrggbb, rgb()).
bool ParseColor(const std::string& kText, unsigned& ruiRgb)
{
    typedef svgpp::color_grammar<svgpp::tag::source::attribute, const char*,
                                 svgpp::factory::color::integer<unsigned>>
        Grammar;
    // Built on the first call and shared by later ones; it is only read while parsing.
    static const Grammar s_kGrammar;
    const char* pc = kText.c_str();
    const char* pcEnd = pc + kText.size();
    // Surrounding whitespace is trimmed first, since the grammar must consume the whole remaining
    // text.
    while (pc < pcEnd && std::isspace(static_cast<unsigned char>(*pc)))
        ++pc;
    while (pcEnd > pc && std::isspace(static_cast<unsigned char>(pcEnd[-1])))
        --pcEnd;
    unsigned ui = 0;
    // A match that stops short of the end, as in "red blue", is refused and leaves ruiRgb
    // unchanged.
    if (!boost::spirit::qi::parse(pc, pcEnd, s_kGrammar, ui) || pc != pcEnd)
        return false;
    // Bits above the low 24 are cleared before the colour is handed back.
    ruiRgb = ui & 0xFFFFFFu;
    return true;
}

// Events of libsvgpp's transform grammar, multiplied in order.
struct TransformContext
{
    // The accumulated transform, starting at the identity.
    Xform k;
    // Post-multiplies, so the newest item applies to points first, as a transform list requires:
    // "translate(10) scale(2)" scales, then translates.
    void Then(const Xform& rk) { k = k * rk; }
    void transform_matrix(const boost::array<double, 6>& m) { Then(Xform::Of(m[0], m[1], m[2], m[3], m[4], m[5])); }
    void transform_translate(double tx, double ty) { Then(Xform::Of(1, 0, 0, 1, tx, ty)); }
    // A single translate argument means no vertical shift; a single scale argument scales both
    // axes alike.
    void transform_translate(double tx) { transform_translate(tx, 0); }
    void transform_scale(double sx, double sy) { Then(Xform::Of(sx, 0, 0, sy, 0, 0)); }
    void transform_scale(double s) { transform_scale(s, s); }
    void transform_rotate(double deg)
    {
        // Degrees to radians; positive angles turn +x toward +y, which appears clockwise on a
        // y-down image.
        const double r = deg * M_PI / 180.0;
        Then(Xform::Of(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0));
    }
    void transform_rotate(double deg, double cx, double cy)
    {
        // Moves the centre to the origin, rotates, and moves back; with post-multiplication the
        // listed calls act on points in reverse order.
        transform_translate(cx, cy);
        transform_rotate(deg);
        transform_translate(-cx, -cy);
    }
    // skewX(a) shifts x by tan(a) times y; skewY shifts y by tan(a) times x.
    void transform_skew_x(double deg) { Then(Xform::Of(1, 0, std::tan(deg * M_PI / 180.0), 1, 0, 0)); }
    void transform_skew_y(double deg) { Then(Xform::Of(1, std::tan(deg * M_PI / 180.0), 0, 1, 0, 0)); }
};

// A transform list; a malformed one counts as the identity.
Xform ParseTransform(const char* pc)
{
    typedef svgpp::transform_grammar<const char*, TransformContext, double> Grammar;
    static const Grammar s_kGrammar;
    TransformContext kContext;
    const char* pcEnd = pc + std::strlen(pc);
    // The space skipper lets blanks separate items and arguments; a parse that fails, or stops
    // before the end, discards even the items already applied.
    if (!boost::spirit::qi::phrase_parse(pc, pcEnd, s_kGrammar(boost::phoenix::ref(kContext)),
                                         svgpp::detail::character_encoding_namespace::space) ||
        pc != pcEnd)
        return Xform();
    return kContext.k;
}

// ---- Paths as cubic segments ----

struct Subpath
{
    std::vector<double> ad;  // start point, then three points per segment
    // Set by PathBuilder::Close; a segment after it starts a new subpath at the same point.
    bool bClosed = false;
};

// Events of libsvgpp's path-data grammar, every command turned into cubic segments.
class PathBuilder
{
public:
    // Subpaths in order, each begun by MoveTo.
    std::vector<Subpath> kPaths;
    // Points kept over all subpaths: one per MoveTo and three per segment, checked against
    // ctMaxPoints.
    size_t tPoints = 0;

    // Always opens a new subpath, even right after another MoveTo, so consecutive moves leave
    // one-point subpaths.
    void MoveTo(double x, double y)
    {
        kPaths.emplace_back();
        kPaths.back().ad = {x, y};
        m_dX = m_dStartX = x, m_dY = m_dStartY = y;
        // Clears the smooth-curve memory, so an S or T right after a move uses the current point
        // as its reflected control.
        m_cLast = 0;
        ++tPoints;
    }
    void Cubic(double x1, double y1, double x2, double y2, double x, double y)
    {
        // A segment after Close, or with no MoveTo yet, first opens a subpath at the current
        // point.
        if (kPaths.empty() || kPaths.back().bClosed)
        {
            const double dX = m_dX, dY = m_dY;
            MoveTo(dX, dY);
        }
        // Past the cap the segment is dropped and the current point is not advanced.
        if (tPoints > ctMaxPoints)
            return;
        kPaths.back().ad.insert(kPaths.back().ad.end(), {x1, y1, x2, y2, x, y});
        tPoints += 3;
        // Remembers the second control point so a following S command can reflect it.
        m_dCtrlX = x2, m_dCtrlY = y2;
        m_dX = x, m_dY = y;
        m_cLast = 'C';
    }
    void Line(double x, double y)
    {
        const double dX = m_dX, dY = m_dY;
        // A straight line as a cubic with controls at one and two thirds; from (0,0) to (3,6) they
        // are (1,2) and (2,4).
        Cubic(dX + (x - dX) / 3, dY + (y - dY) / 3, dX + 2 * (x - dX) / 3, dY + 2 * (y - dY) / 3, x, y);
    }
    void Quad(double qx, double qy, double x, double y)
    {
        const double dX = m_dX, dY = m_dY;
        // Degree elevation: each cubic control lies two thirds of the way from an end point toward
        // the quadratic control.
        Cubic(dX + 2 * (qx - dX) / 3, dY + 2 * (qy - dY) / 3, x + 2 * (qx - x) / 3, y + 2 * (qy - y) / 3, x, y);
        // Overrides what Cubic stored, so a following T reflects the quadratic control rather than
        // the cubic one.
        m_dCtrlX = qx, m_dCtrlY = qy;
        m_cLast = 'Q';
    }
    void Close()
    {
        // Closing twice, or with no subpath, does nothing.
        if (kPaths.empty() || kPaths.back().bClosed)
            return;
        // Draws the closing edge explicitly when the pen is not already at the start, so the
        // stored segments cover the whole outline.
        if (m_dX != m_dStartX || m_dY != m_dStartY)
            Line(m_dStartX, m_dStartY);
        kPaths.back().bClosed = true;
        // The pen returns to the start point, from which relative commands after Z are measured.
        m_dX = m_dStartX, m_dY = m_dStartY;
        m_cLast = 0;
    }
    // The endpoint arc as cubic segments of at most a quarter turn each.
    void Arc(double rx, double ry, double dRotation, bool bLarge, bool bSweep, double x, double y)
    {
        const double x1 = m_dX, y1 = m_dY;
        rx = std::fabs(rx), ry = std::fabs(ry);
        // An arc to its own start point draws nothing.
        if ((x1 == x && y1 == y))
            return;
        // Zero radii make a straight line, as the SVG arc rules require.
        if (rx < 1e-9 || ry < 1e-9)
        {
            Line(x, y);
            return;
        }
        // Endpoint-to-centre conversion: half the chord, rotated by -phi into the ellipse's own
        // axes.
        const double phi = dRotation * M_PI / 180.0, cs = std::cos(phi), sn = std::sin(phi);
        const double dx2 = (x1 - x) / 2, dy2 = (y1 - y) / 2;
        const double x1p = cs * dx2 + sn * dy2, y1p = -sn * dx2 + cs * dy2;
        const double dLambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        // Radii too small to reach the end point are scaled up by sqrt(lambda), so the end point
        // lies on the ellipse and dNum comes out near zero.
        if (dLambda > 1)
            rx *= std::sqrt(dLambda), ry *= std::sqrt(dLambda);
        double dNum = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
        const double dDen = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
        // Rounding can leave dNum slightly negative after scaling; it is then taken as zero, which
        // puts the centre at the chord's midpoint.
        double dCoef = dDen > 0 && dNum > 0 ? std::sqrt(dNum / dDen) : 0;
        // The two flags pick one of the two possible centres: equal flags take the negative root.
        if (bLarge == bSweep)
            dCoef = -dCoef;
        const double cxp = dCoef * rx * y1p / ry, cyp = -dCoef * ry * x1p / rx;
        // The centre is rotated back by phi and moved onto the chord midpoint.
        const double cx = cs * cxp - sn * cyp + (x1 + x) / 2, cy = sn * cxp + cs * cyp + (y1 + y) / 2;
        // Signed angle from u to v, from atan2 of their cross and dot products, in (-pi, pi].
        auto Angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        // a1 is the start angle and da the sweep, both measured on the unit circle after dividing
        // by the radii.
        const double a1 = Angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
        double da = Angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
        // The sweep is moved by a full turn until its sign matches the flag: negative when clear,
        // positive when set.
        if (!bSweep && da > 0)
            da -= 2 * M_PI;
        else if (bSweep && da < 0)
            da += 2 * M_PI;
        // Splits into pieces of at most a quarter turn; the epsilon keeps a sweep of exactly pi at
        // 2 pieces, where rounding up could give 3.
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(da) / (M_PI / 2) - 1e-9)));
        // t is the control length for an arc of angle step on the unit circle; a quarter turn
        // gives 4/3 tan(pi/8), about 0.5523, the same as cdKappa.
        const double step = da / n, t = 4.0 / 3.0 * std::tan(step / 4);
        double a = a1;
        for (int i = 0; i < n; ++i, a += step)
        {
            const double c0 = std::cos(a), s0 = std::sin(a), c1 = std::cos(a + step), s1 = std::sin(a + step);
            // Map unit-circle points onto the ellipse: scale by the radii, rotate by phi, shift to
            // the centre.
            auto X = [&](double u, double v) { return cx + cs * rx * u - sn * ry * v; };
            auto Y = [&](double u, double v) { return cy + sn * rx * u + cs * ry * v; };
            // The last piece ends exactly on the requested point, so rounding in the angles cannot
            // leave a gap before the next command.
            const bool bLast = i == n - 1;
            // Each control lies t along the unit-circle tangent (-sin, cos): forward from the
            // start of the piece, backward from its end.
            Cubic(X(c0 - t * s0, s0 + t * c0), Y(c0 - t * s0, s0 + t * c0), X(c1 + t * s1, s1 - t * c1),
                  Y(c1 + t * s1, s1 - t * c1), bLast ? x : X(c1, s1), bLast ? y : Y(c1, s1));
        }
    }

    // libsvgpp's path events.
    template <class N, class AR>
    void path_move_to(N x, N y, AR)
    {
        // AR is libsvgpp's absolute-or-relative tag; relative coordinates are offsets from the
        // current point.
        if (!AR::is_absolute)
            x += m_dX, y += m_dY;
        MoveTo(x, y);
    }
    template <class N, class AR>
    void path_line_to(N x, N y, AR)
    {
        if (!AR::is_absolute)
            x += m_dX, y += m_dY;
        Line(x, y);
    }
    template <class N, class AR>
    void path_line_to_ortho(N v, bool bHorizontal, AR)
    {
        // H and V keep the other coordinate of the current point.
        if (bHorizontal)
            Line(AR::is_absolute ? v : m_dX + v, m_dY);
        else
            Line(m_dX, AR::is_absolute ? v : m_dY + v);
    }
    template <class N, class AR>
    void path_cubic_bezier_to(N x1, N y1, N x2, N y2, N x, N y, AR)
    {
        // The offset is the current point before the segment and applies to every point of a
        // relative command.
        const double ox = AR::is_absolute ? 0 : m_dX, oy = AR::is_absolute ? 0 : m_dY;
        Cubic(x1 + ox, y1 + oy, x2 + ox, y2 + oy, x + ox, y + oy);
    }
    template <class N, class AR>
    void path_cubic_bezier_to(N x2, N y2, N x, N y, AR)
    {
        const double ox = AR::is_absolute ? 0 : m_dX, oy = AR::is_absolute ? 0 : m_dY;
        // The first control point mirrors the last one of a cubic before, else the current point.
        const double x1 = m_cLast == 'C' ? 2 * m_dX - m_dCtrlX : m_dX, y1 = m_cLast == 'C' ? 2 * m_dY - m_dCtrlY : m_dY;
        Cubic(x1, y1, x2 + ox, y2 + oy, x + ox, y + oy);
    }
    template <class N, class AR>
    void path_quadratic_bezier_to(N x1, N y1, N x, N y, AR)
    {
        const double ox = AR::is_absolute ? 0 : m_dX, oy = AR::is_absolute ? 0 : m_dY;
        Quad(x1 + ox, y1 + oy, x + ox, y + oy);
    }
    template <class N, class AR>
    void path_quadratic_bezier_to(N x, N y, AR)
    {
        const double ox = AR::is_absolute ? 0 : m_dX, oy = AR::is_absolute ? 0 : m_dY;
        // Smooth quadratic: reflects the previous quadratic control through the current point, or
        // uses the current point when the last segment was not a quadratic.
        const double qx = m_cLast == 'Q' ? 2 * m_dX - m_dCtrlX : m_dX, qy = m_cLast == 'Q' ? 2 * m_dY - m_dCtrlY : m_dY;
        Quad(qx, qy, x + ox, y + oy);
    }
    template <class N, class AR>
    void path_elliptical_arc_to(N rx, N ry, N rot, bool bLarge, bool bSweep, N x, N y, AR)
    {
        const double ox = AR::is_absolute ? 0 : m_dX, oy = AR::is_absolute ? 0 : m_dY;
        // Radii, rotation and flags pass through unchanged; only the end point is relative.
        Arc(rx, ry, rot, bLarge, bSweep, x + ox, y + oy);
    }
    void path_close_subpath() { Close(); }
    // Called at the end of the path data; nothing is left to flush.
    void path_exit() {}

private:
    // Current point, start of the current subpath, and the last control point kept for S and T
    // reflection.
    double m_dX = 0, m_dY = 0, m_dStartX = 0, m_dStartY = 0, m_dCtrlX = 0, m_dCtrlY = 0;
    // 0 after a move or close, 'Q' after Quad, and 'C' after any other segment, since lines and
    // arcs also go through Cubic.
    char m_cLast = 0;
};

// Path data up to its first error, as the SVG rules draw it.
void ParsePathData(const char* pc, PathBuilder& rkBuilder)
{
    typedef svgpp::path_data_grammar<const char*, PathBuilder, double> Grammar;
    static const Grammar s_kGrammar;
    const char* pcEnd = pc + std::strlen(pc);
    // The parse result is ignored: everything built before the first error is kept and Walk still
    // draws it.
    boost::spirit::qi::phrase_parse(pc, pcEnd, s_kGrammar(boost::phoenix::ref(rkBuilder)),
                                    svgpp::detail::character_encoding_namespace::space);
}

// ---- Styles ----

struct PaintSpec
{
    // URL names a gradient through kId; CURRENT takes the colour property as it stands when the
    // shape is made.
    enum Kind
    {
        NONE,
        COLOR,
        URL,
        CURRENT
    } eKind = NONE;
    // 0xRRGGBB, used only for COLOR.
    unsigned uiRgb = 0;
    // Gradient id without its '#', used only for URL.
    std::string kId;
};

// Walk copies it down the tree by value, so each element starts from its parent's copy and a
// change never reaches siblings.
struct Style
{
    // Fill defaults to black and stroke to none.
    PaintSpec kFill{PaintSpec::COLOR, 0, ""};
    PaintSpec kStroke;
    // After ApplyStyle, dOpacity is the product of this element's opacity and those of all its
    // ancestors.
    double dFillOpacity = 1, dStrokeOpacity = 1, dOpacity = 1;
    char cFillRule = NSVG_FILLRULE_NONZERO;
    // Lengths in the element's own user units; AddShape scales them by the transform.
    double dStrokeWidth = 1, dMiterLimit = 4, dDashOffset = 0;
    char cCap = NSVG_CAP_BUTT, cJoin = NSVG_JOIN_MITER;
    std::vector<double> adDashes;
    // Value of the color property, used wherever currentColor appears in fill, stroke or
    // stop-color.
    unsigned uiCurrentColor = 0;
    bool bHidden = false;  // display: none
    bool bInvisible = false;  // visibility: hidden
    // MakeGradient resets these two for each stop element.
    unsigned uiStopColor = 0;
    double dStopOpacity = 1;
    // Element coordinates to image pixels: the viewBox mapping and every transform on the way
    // down.
    Xform kXform;
};

// Pins opacities to [0, 1]: 1.5 becomes 1, -0.2 becomes 0.
double Clamp01(double d) { return d < 0 ? 0 : (d > 1 ? 1 : d); }

// Strips blanks from both ends; an all-blank string gives an empty one.
std::string Trim(const std::string& k)
{
    const size_t tBegin = k.find_first_not_of(" \t\r\n");
    if (tBegin == std::string::npos)
        return std::string();
    return k.substr(tBegin, k.find_last_not_of(" \t\r\n") - tBegin + 1);
}

// On false the spec is left as it was, so an unreadable value keeps the inherited paint.
bool ParsePaint(const std::string& kValue, PaintSpec& rk)
{
    const std::string k = Trim(kValue);
    // none resets kind, colour and id to their defaults.
    if (k == "none")
        rk = PaintSpec();
    else if (k == "currentColor")
        rk.eKind = PaintSpec::CURRENT;
    else if (k.compare(0, 4, "url(") == 0)
    {
        const size_t tHash = k.find('#'), tEnd = k.find(')');
        // Needs a '#' before the closing parenthesis; "url(#a)" gives the id "a".
        if (tHash == std::string::npos || tEnd == std::string::npos || tEnd < tHash)
            return false;
        rk.eKind = PaintSpec::URL;
        rk.kId = Trim(k.substr(tHash + 1, tEnd - tHash - 1));
        // A fallback colour after the reference is not taken.
    }
    else
    {
        unsigned ui = 0;
        if (!ParseColor(k, ui))
            return false;
        rk.eKind = PaintSpec::COLOR;
        rk.uiRgb = ui;
    }
    return true;
}

// One presentation property from an attribute or a style declaration.
void ApplyProperty(Style& rk, const std::string& kName, const std::string& kValue, const Units& rkUnits)
{
    // pc walks the value for the numeric branches.
    const char* pc = kValue.c_str();
    double d = 0;
    // Percentages of lengths with no direction take sqrt((w² + h²) / 2) of the viewport: 300 by
    // 400 gives about 353.6.
    const double dDiagonal = std::sqrt((rkUnits.dViewportW * rkUnits.dViewportW + rkUnits.dViewportH * rkUnits.dViewportH) / 2);
    // Unknown names match no branch and change nothing; a value that fails to parse likewise keeps
    // what was inherited.
    if (kName == "fill")
        ParsePaint(kValue, rk.kFill);
    else if (kName == "stroke")
        ParsePaint(kValue, rk.kStroke);
    else if (kName == "color")
        ParseColor(kValue, rk.uiCurrentColor);
    else if (kName == "fill-opacity" && ParseNumber(pc, d))
        rk.dFillOpacity = Clamp01(*SkipSpace(pc) == '%' ? d / 100 : d);
    else if (kName == "stroke-opacity" && ParseNumber(pc, d))
        rk.dStrokeOpacity = Clamp01(*SkipSpace(pc) == '%' ? d / 100 : d);
    else if (kName == "opacity" && ParseNumber(pc, d))
        rk.dOpacity = Clamp01(*SkipSpace(pc) == '%' ? d / 100 : d);
    else if (kName == "stop-opacity" && ParseNumber(pc, d))
        rk.dStopOpacity = Clamp01(*SkipSpace(pc) == '%' ? d / 100 : d);
    else if (kName == "stop-color")
    {
        const std::string k = Trim(kValue);
        // currentColor is resolved at once, from the colour known at this point.
        if (k == "currentColor")
            rk.uiStopColor = rk.uiCurrentColor;
        else
            ParseColor(k, rk.uiStopColor);
    }
    else if (kName == "fill-rule")
        rk.cFillRule = Trim(kValue) == "evenodd" ? NSVG_FILLRULE_EVENODD : NSVG_FILLRULE_NONZERO;
    else if (kName == "stroke-width" && ParseLength(pc, rkUnits, dDiagonal, d))
        rk.dStrokeWidth = d < 0 ? 0 : d;
    else if (kName == "stroke-miterlimit" && ParseNumber(pc, d))
        rk.dMiterLimit = d < 1 ? 1 : d;
    else if (kName == "stroke-dashoffset" && ParseLength(pc, rkUnits, dDiagonal, d))
        rk.dDashOffset = d;
    else if (kName == "stroke-linecap")
    {
        const std::string k = Trim(kValue);
        // Unknown caps fall back to butt, and unknown joins below to miter.
        rk.cCap = k == "round" ? NSVG_CAP_ROUND : (k == "square" ? NSVG_CAP_SQUARE : NSVG_CAP_BUTT);
    }
    else if (kName == "stroke-linejoin")
    {
        const std::string k = Trim(kValue);
        rk.cJoin = k == "round" ? NSVG_JOIN_ROUND : (k == "bevel" ? NSVG_JOIN_BEVEL : NSVG_JOIN_MITER);
    }
    else if (kName == "stroke-dasharray")
    {
        // A new value replaces the old list entirely, even one that fails to parse.
        rk.adDashes.clear();
        if (Trim(kValue) == "none")
            return;
        double dSum = 0;
        bool bNegative = false;
        // At most 8 dashes are read and parsing stops at the first value that is not a length;
        // ParseNumber's comma skipping lets "5,3" and "5 3" both work.
        while (rk.adDashes.size() < 8 && ParseLengthAt(pc, rkUnits, dDiagonal, d))
        {
            rk.adDashes.push_back(d);
            dSum += d;
            bNegative = bNegative || d < 0;
        }
        // Negative or all-zero dashes draw the line solid.
        if (bNegative || dSum <= 0)
            rk.adDashes.clear();
    }
    else if (kName == "display")
        rk.bHidden = Trim(kValue) == "none";
    else if (kName == "visibility")
        rk.bInvisible = Trim(kValue) != "visible" && !Trim(kValue).empty() && Trim(kValue) != "inherit";
}

// The attribute's text; entity references in it are left out, never expanded, so that a few
// nested entities cannot stand for gigabytes.
std::string Attr(xmlNode* pkNode, const char* pcName)
{
    std::string k;
    // xmlHasProp finds the attribute node; its value is the concatenation of its text children.
    xmlAttr* pkAttr = xmlHasProp(pkNode, reinterpret_cast<const xmlChar*>(pcName));
    for (xmlNode* pk = pkAttr != nullptr ? pkAttr->children : nullptr; pk != nullptr; pk = pk->next)
        if (pk->type == XML_TEXT_NODE && pk->content != nullptr)
            k += reinterpret_cast<const char*>(pk->content);
    return k;
}

bool HasAttr(xmlNode* pkNode, const char* pcName)
{
    // True even when the value is empty.
    return xmlHasProp(pkNode, reinterpret_cast<const xmlChar*>(pcName)) != nullptr;
}

// The attributes of the element, then its style attribute, over the inherited style. Opacity is
// not inherited but multiplies down the tree.
void ApplyStyle(xmlNode* pkNode, Style& rk, const Units& rkUnits)
{
    // The parent's opacity is set aside and the element starts at 1, so its own opacity replaces
    // rather than compounds; both are multiplied at the end. Parent 0.5 and opacity 0.5 give 0.25.
    const double dParentOpacity = rk.dOpacity;
    rk.dOpacity = 1;
    // Presentation attributes come first, in document order.
    for (xmlAttr* pkAttr = pkNode->properties; pkAttr != nullptr; pkAttr = pkAttr->next)
    {
        if (pkAttr->ns != nullptr)
            continue;  // inkscape:, sodipodi: and the like
        const std::string kName = reinterpret_cast<const char*>(pkAttr->name);
        // style is read after this loop so its declarations win over attributes; transform is
        // composed by Walk.
        if (kName == "style" || kName == "transform")
            continue;
        ApplyProperty(rk, kName, Attr(pkNode, kName.c_str()), rkUnits);
    }
    const std::string kStyle = Attr(pkNode, "style");
    size_t tPos = 0;
    // Splits on ';', then on the first ':' of each declaration; declarations without a colon are
    // skipped.
    while (tPos < kStyle.size())
    {
        size_t tEnd = kStyle.find(';', tPos);
        if (tEnd == std::string::npos)
            tEnd = kStyle.size();
        const std::string kDecl = kStyle.substr(tPos, tEnd - tPos);
        const size_t tColon = kDecl.find(':');
        if (tColon != std::string::npos)
            ApplyProperty(rk, Trim(kDecl.substr(0, tColon)), Trim(kDecl.substr(tColon + 1)), rkUnits);
        // Steps past the semicolon; after the last declaration tPos passes the end and the loop
        // stops.
        tPos = tEnd + 1;
    }
    rk.dOpacity *= dParentOpacity;
}

// ---- The document ----

class Parser
{
public:
    // Units are copied; Run then fills in the viewport size.
    Parser(const Units& rkUnits) : m_kUnits(rkUnits) {}
    // m_pkImage is non-null here only when Run did not finish, as when an allocation threw; on
    // success Run has already cleared it.
    ~Parser()
    {
        // Shapes not handed to an image.
        nsvgDelete(m_pkImage);
    }

    // Builds the image from the root element; the caller owns the result, which is null when the
    // root is not an svg element.
    NSVGimage* Run(xmlNode* pkRoot);

private:
    void CollectGradients(xmlNode* pkNode, int iDepth);
    void Walk(xmlNode* pkNode, Style kStyle, int iDepth);
    void AddShape(xmlNode* pkNode, const Style& rkStyle, PathBuilder& rkPath);
    bool MakePaint(const PaintSpec& rkSpec, const Style& rkStyle, double dOpacity, const double* adBox, NSVGpaint& rkOut);
    NSVGgradient* MakeGradient(xmlNode* pkNode, const Style& rkStyle, double dOpacity, const double* adBox, char& rcType);
    // An absent or unparsable attribute yields dDefault.
    double Length(xmlNode* pkNode, const char* pcName, double dPercentOf, double dDefault)
    {
        double d = dDefault;
        const std::string k = Attr(pkNode, pcName);
        if (!k.empty() && !ParseLength(k.c_str(), m_kUnits, dPercentOf, d))
            d = dDefault;
        return d;
    }

    // Per-document copy whose viewport Run sets; every length and percentage in the walk uses it.
    Units m_kUnits;
    // Gradient elements by id, filled before the walk so references may point forward; the
    // pointers are used only while the libxml2 document is alive.
    std::map<std::string, xmlNode*> m_kGradients;
    // The image under construction, owned here until Run returns it.
    NSVGimage* m_pkImage = nullptr;
    // Tail of the shape list, so each shape is appended in document order without walking the
    // list.
    NSVGshape* m_pkLast = nullptr;
    // Points accepted over all shapes, checked against ctMaxPoints.
    size_t m_tPoints = 0;
};

bool IsElement(xmlNode* pk, const char* pcName)
{
    // Compares the local name only; the element's namespace is not checked.
    return pk->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(pk->name), pcName) == 0;
}

void Parser::CollectGradients(xmlNode* pkNode, int iDepth)
{
    // Siblings are iterated at the same depth and children recursed at depth + 1, so subtrees
    // below ciMaxDepth levels are not searched.
    for (xmlNode* pk = pkNode; pk != nullptr && iDepth < ciMaxDepth; pk = pk->next)
    {
        if (pk->type != XML_ELEMENT_NODE)
            continue;
        if (IsElement(pk, "linearGradient") || IsElement(pk, "radialGradient"))
        {
            const std::string kId = Attr(pk, "id");
            // The first element with a given id wins; later duplicates are ignored.
            if (!kId.empty() && m_kGradients.find(kId) == m_kGradients.end())
                m_kGradients[kId] = pk;
        }
        CollectGradients(pk->children, iDepth + 1);
    }
}

NSVGimage* Parser::Run(xmlNode* pkRoot)
{
    if (pkRoot == nullptr || !IsElement(pkRoot, "svg"))
        return nullptr;
    // Allocated before the walk; the destructor frees it if anything below throws.
    m_pkImage = new NSVGimage{0, 0, nullptr};
    // The viewBox maps onto width and height, centred and uniformly scaled as by default.
    double adBox[4] = {0, 0, 0, 0};
    bool bViewBox = false;
    {
        const std::string k = Attr(pkRoot, "viewBox");
        const char* pc = k.c_str();
        // A viewBox needs four numbers and a positive width and height, otherwise it is ignored.
        bViewBox = !k.empty() && ParseNumber(pc, adBox[0]) && ParseNumber(pc, adBox[1]) && ParseNumber(pc, adBox[2]) &&
                   ParseNumber(pc, adBox[3]) && adBox[2] > 0 && adBox[3] > 0;
    }
    // Percentages of width and height refer to the viewBox size, or to 100 without one; the same
    // value is the default when the attribute is absent.
    const double dW = Length(pkRoot, "width", bViewBox ? adBox[2] : 100, bViewBox ? adBox[2] : 100);
    const double dH = Length(pkRoot, "height", bViewBox ? adBox[3] : 100, bViewBox ? adBox[3] : 100);
    m_pkImage->width = static_cast<float>(dW);
    m_pkImage->height = static_cast<float>(dH);
    Style kStyle;
    if (bViewBox)
    {
        // Inside a viewBox, percentages refer to the viewBox size, not to the output size.
        m_kUnits.dViewportW = adBox[2], m_kUnits.dViewportH = adBox[3];
        double sx = dW / adBox[2], sy = dH / adBox[3];
        const std::string kAspect = Trim(Attr(pkRoot, "preserveAspectRatio"));
        double tx = 0, ty = 0;
        // Except for none, the box is scaled uniformly: meet takes the smaller factor so
        // everything fits, slice the larger so the box covers the viewport.
        if (kAspect.compare(0, 4, "none") != 0)
        {
            const bool bSlice = kAspect.find("slice") != std::string::npos;
            const double s = bSlice ? std::max(sx, sy) : std::min(sx, sy);
            // Example: viewBox 0 0 50 100 into width and height 200 with the default alignment
            // gives s = min(4, 2) = 2, tx = (200 - 100) * 0.5 = 50, ty = 0.
            const double dAlignX = kAspect.find("xMin") != std::string::npos ? 0 : (kAspect.find("xMax") != std::string::npos ? 1 : 0.5);
            const double dAlignY = kAspect.find("YMin") != std::string::npos ? 0 : (kAspect.find("YMax") != std::string::npos ? 1 : 0.5);
            tx = (dW - adBox[2] * s) * dAlignX, ty = (dH - adBox[3] * s) * dAlignY;
            sx = sy = s;
        }
        // Subtracting the viewBox origin times the scale puts its top-left corner at (tx, ty).
        kStyle.kXform = Xform::Of(sx, 0, 0, sy, tx - adBox[0] * sx, ty - adBox[1] * sy);
    }
    else
        m_kUnits.dViewportW = dW, m_kUnits.dViewportH = dH;
    // Gradients are collected before any shape is made so that MakePaint can resolve every id.
    CollectGradients(pkRoot->children, 0);
    Walk(pkRoot, kStyle, 0);
    NSVGimage* pk = m_pkImage;
    // Ownership passes to the caller; the destructor then has nothing to delete.
    m_pkImage = nullptr;
    return pk;
}

void Parser::Walk(xmlNode* pkNode, Style kStyle, int iDepth)
{
    // Deeper elements and their subtrees are skipped without drawing.
    if (iDepth > ciMaxDepth)
        return;
    ApplyStyle(pkNode, kStyle, m_kUnits);
    // display: none removes the element and everything below it.
    if (kStyle.bHidden)
        return;
    if (HasAttr(pkNode, "transform"))
        kStyle.kXform = kStyle.kXform * ParseTransform(Attr(pkNode, "transform").c_str());
    // Containers pass their style on to element children; text and comment nodes are skipped.
    if (IsElement(pkNode, "svg") || IsElement(pkNode, "g") || IsElement(pkNode, "a"))
    {
        for (xmlNode* pk = pkNode->children; pk != nullptr; pk = pk->next)
            if (pk->type == XML_ELEMENT_NODE)
                Walk(pk, kStyle, iDepth + 1);
        return;
    }
    PathBuilder kPath;
    // Percentages of x, width and the like refer to the viewport width or height, and r to the
    // diagonal.
    const double dW = m_kUnits.dViewportW, dH = m_kUnits.dViewportH;
    const double dDiagonal = std::sqrt((dW * dW + dH * dH) / 2);
    if (IsElement(pkNode, "path"))
        ParsePathData(Attr(pkNode, "d").c_str(), kPath);
    else if (IsElement(pkNode, "rect"))
    {
        const double x = Length(pkNode, "x", dW, 0), y = Length(pkNode, "y", dH, 0);
        const double w = Length(pkNode, "width", dW, 0), h = Length(pkNode, "height", dH, 0);
        // -1 marks an absent radius; a single given radius serves for both, and each is clamped to
        // half its side: rx 30 on a rect 40 wide becomes 20.
        double rx = Length(pkNode, "rx", dW, -1), ry = Length(pkNode, "ry", dH, -1);
        if (rx < 0 && ry >= 0)
            rx = ry;
        if (ry < 0 && rx >= 0)
            ry = rx;
        rx = std::min(std::max(rx, 0.0), w / 2), ry = std::min(std::max(ry, 0.0), h / 2);
        // A rect with no area draws nothing.
        if (w <= 0 || h <= 0)
            return;
        // Without both radii the rect is three lines here, and Close adds the fourth back to the
        // start.
        if (rx <= 0 || ry <= 0)
        {
            kPath.MoveTo(x, y);
            kPath.Line(x + w, y);
            kPath.Line(x + w, y + h);
            kPath.Line(x, y + h);
        }
        else
        {
            // kx and ky are how far each corner's control points sit from the corner: rx 10 gives
            // about 4.48.
            const double kx = rx * (1 - cdKappa), ky = ry * (1 - cdKappa);
            kPath.MoveTo(x + rx, y);
            kPath.Line(x + w - rx, y);
            kPath.Cubic(x + w - kx, y, x + w, y + ky, x + w, y + ry);
            kPath.Line(x + w, y + h - ry);
            kPath.Cubic(x + w, y + h - ky, x + w - kx, y + h, x + w - rx, y + h);
            kPath.Line(x + rx, y + h);
            kPath.Cubic(x + kx, y + h, x, y + h - ky, x, y + h - ry);
            kPath.Line(x, y + ry);
            kPath.Cubic(x, y + ky, x + kx, y, x + rx, y);
        }
        kPath.Close();
    }
    else if (IsElement(pkNode, "circle") || IsElement(pkNode, "ellipse"))
    {
        const double cx = Length(pkNode, "cx", dW, 0), cy = Length(pkNode, "cy", dH, 0);
        double rx, ry;
        if (IsElement(pkNode, "circle"))
            rx = ry = Length(pkNode, "r", dDiagonal, 0);
        else
            rx = Length(pkNode, "rx", dW, 0), ry = Length(pkNode, "ry", dH, 0);
        // A zero or negative radius draws nothing.
        if (rx <= 0 || ry <= 0)
            return;
        // Four quarter arcs, starting at the rightmost point and heading toward +y first.
        const double kx = rx * cdKappa, ky = ry * cdKappa;
        kPath.MoveTo(cx + rx, cy);
        kPath.Cubic(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        kPath.Cubic(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        kPath.Cubic(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        kPath.Cubic(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
        kPath.Close();
    }
    else if (IsElement(pkNode, "line"))
    {
        // A line is an open two-point subpath, so it encloses no area to fill.
        kPath.MoveTo(Length(pkNode, "x1", dW, 0), Length(pkNode, "y1", dH, 0));
        kPath.Line(Length(pkNode, "x2", dW, 0), Length(pkNode, "y2", dH, 0));
    }
    else if (IsElement(pkNode, "polyline") || IsElement(pkNode, "polygon"))
    {
        const std::string k = Attr(pkNode, "points");
        const char* pc = k.c_str();
        double x = 0, y = 0;
        // Numbers are taken in x, y pairs until one fails; an odd last number is dropped.
        for (bool bFirst = true; ParseNumber(pc, x) && ParseNumber(pc, y); bFirst = false)
            if (bFirst)
                kPath.MoveTo(x, y);
            else
                kPath.Line(x, y);
        // Only polygon is closed; polyline stays open.
        if (IsElement(pkNode, "polygon"))
            kPath.Close();
    }
    else
        return;  // text, images, "use", definitions and everything else are not drawn
    // Invisible shapes are parsed but not added; containers returned earlier, so visibility never
    // stops the walk into children.
    if (!kStyle.bInvisible)
        AddShape(pkNode, kStyle, kPath);
}

void Parser::AddShape(xmlNode* pkNode, const Style& rkStyle, PathBuilder& rkPath)
{
    (void)pkNode;
    // A shape without subpaths, or one whose points would pass ctMaxPoints, is dropped whole.
    if (rkPath.kPaths.empty() || m_tPoints + rkPath.tPoints > ctMaxPoints)
        return;
    m_tPoints += rkPath.tPoints;
    // The bounding box in the element's own coordinates, for gradients in its units.
    double adBox[4] = {1e300, 1e300, -1e300, -1e300};
    // Control points are included, so for curves the box can be larger than the drawn outline.
    for (const Subpath& rk : rkPath.kPaths)
        for (size_t i = 0; i + 1 < rk.ad.size(); i += 2)
        {
            adBox[0] = std::min(adBox[0], rk.ad[i]), adBox[1] = std::min(adBox[1], rk.ad[i + 1]);
            adBox[2] = std::max(adBox[2], rk.ad[i]), adBox[3] = std::max(adBox[3], rk.ad[i + 1]);
        }
    // Released only once it is complete and about to be linked into the image's list.
    std::unique_ptr<NSVGshape> pkShape(new NSVGshape());
    pkShape->opacity = static_cast<float>(rkStyle.dOpacity);
    pkShape->fillRule = rkStyle.cFillRule;
    pkShape->strokeLineCap = rkStyle.cCap;
    pkShape->strokeLineJoin = rkStyle.cJoin;
    pkShape->miterLimit = static_cast<float>(rkStyle.dMiterLimit);
    // Points are transformed here and not in cairo, so stroke width and dashes are scaled by the
    // average scale to match.
    const double dScale = rkStyle.kXform.AverageScale();
    pkShape->strokeWidth = static_cast<float>(rkStyle.dStrokeWidth * dScale);
    pkShape->strokeDashOffset = static_cast<float>(rkStyle.dDashOffset * dScale);
    // At most 8 dashes, matching the 8 that ApplyProperty reads and the buffer in nsvgRasterize.
    pkShape->strokeDashCount = static_cast<char>(std::min<size_t>(rkStyle.adDashes.size(), 8));
    for (int i = 0; i < pkShape->strokeDashCount; ++i)
        pkShape->strokeDashArray[i] = static_cast<float>(rkStyle.adDashes[static_cast<size_t>(i)] * dScale);
    // Results are not checked: a paint that fails leaves type NONE with no gradient.
    MakePaint(rkStyle.kFill, rkStyle, rkStyle.dFillOpacity, adBox, pkShape->fill);
    MakePaint(rkStyle.kStroke, rkStyle, rkStyle.dStrokeOpacity, adBox, pkShape->stroke);
    // A stroke of zero width is removed; its gradient is deleted because the paint holding it is
    // overwritten.
    if (pkShape->strokeWidth <= 0 && pkShape->stroke.type != NSVG_PAINT_NONE)
    {
        delete pkShape->stroke.gradient;
        pkShape->stroke = NSVGpaint{NSVG_PAINT_NONE, 0, nullptr};
    }

    // Points into image coordinates; the bounds of the drawn shape.
    float afBounds[4] = {3e38f, 3e38f, -3e38f, -3e38f};
    NSVGpath** ppkTail = &pkShape->paths;
    for (const Subpath& rk : rkPath.kPaths)
    {
        NSVGpath* pkPath = new NSVGpath();
        pkPath->pts.resize(rk.ad.size());
        // Each x, y pair goes through the element's transform into image pixels and widens the
        // float bounds.
        for (size_t i = 0; i + 1 < rk.ad.size(); i += 2)
        {
            double x = rk.ad[i], y = rk.ad[i + 1];
            rkStyle.kXform.Apply(x, y);
            pkPath->pts[i] = static_cast<float>(x), pkPath->pts[i + 1] = static_cast<float>(y);
            afBounds[0] = std::min(afBounds[0], pkPath->pts[i]), afBounds[1] = std::min(afBounds[1], pkPath->pts[i + 1]);
            afBounds[2] = std::max(afBounds[2], pkPath->pts[i]), afBounds[3] = std::max(afBounds[3], pkPath->pts[i + 1]);
        }
        // npts counts points, half the number of coordinates.
        pkPath->npts = static_cast<int>(rk.ad.size() / 2);
        pkPath->closed = rk.bClosed;
        *ppkTail = pkPath;
        // ppkTail always points at the next link to fill, which keeps the subpaths in order.
        ppkTail = &pkPath->next;
    }
    std::copy(afBounds, afBounds + 4, pkShape->bounds);
    NSVGshape* pk = pkShape.release();
    // The first shape becomes the list head; later ones hang off the tail.
    if (m_pkLast == nullptr)
        m_pkImage->shapes = pk;
    else
        m_pkLast->next = pk;
    m_pkLast = pk;
}

// Moves red into the low byte and blue into bits 16 to 23, with alpha on top: 0xFF8000 at alpha 1
// becomes 0xFF0080FF. SetPaint reads channels back in this layout.
unsigned ToNsvgColor(unsigned uiRgb, double dAlpha)
{
    // Alpha rounds to nearest: 0.5 gives 128.
    const unsigned uiA = static_cast<unsigned>(Clamp01(dAlpha) * 255 + 0.5);
    return (uiA << 24) | ((uiRgb & 0xFFu) << 16) | (uiRgb & 0xFF00u) | ((uiRgb >> 16) & 0xFFu);
}

bool Parser::MakePaint(const PaintSpec& rkSpec, const Style& rkStyle, double dOpacity, const double* adBox,
                       NSVGpaint& rkOut)
{
    // Starts from no paint, so every failing branch leaves NONE with no gradient.
    rkOut = NSVGpaint{NSVG_PAINT_NONE, 0, nullptr};
    switch (rkSpec.eKind)
    {
    case PaintSpec::NONE:
        return true;
    case PaintSpec::COLOR:
    case PaintSpec::CURRENT:
        rkOut.type = NSVG_PAINT_COLOR;
        // The opacity here is fill- or stroke-opacity; the group opacity is applied later, in
        // SetPaint.
        rkOut.color = ToNsvgColor(rkSpec.eKind == PaintSpec::COLOR ? rkSpec.uiRgb : rkStyle.uiCurrentColor, dOpacity);
        return true;
    case PaintSpec::URL:
    {
        const auto it = m_kGradients.find(rkSpec.kId);
        if (it == m_kGradients.end())
            return false;  // an unknown reference paints nothing
        char cType = NSVG_PAINT_NONE;
        rkOut.gradient = MakeGradient(it->second, rkStyle, dOpacity, adBox, cType);
        // A gradient that cannot be built, such as one without stops, leaves the paint at NONE.
        rkOut.type = rkOut.gradient != nullptr ? cType : static_cast<char>(NSVG_PAINT_NONE);
        return rkOut.gradient != nullptr;
    }
    }
    return false;
}

NSVGgradient* Parser::MakeGradient(xmlNode* pkNode, const Style& rkStyle, double dOpacity, const double* adBox,
                                   char& rcType)
{
    // The element and those it refers to by href, nearest first: attributes and stops come from
    // the first that has them.
    std::vector<xmlNode*> akChain = {pkNode};
    // At most 8 references are followed; one without '#', to an unknown id, or back into the chain
    // ends it.
    for (int i = 0; i < 8; ++i)
    {
        std::string kHref = Attr(akChain.back(), "href");
        if (kHref.size() < 2 || kHref[0] != '#')
            break;
        const auto it = m_kGradients.find(kHref.substr(1));
        if (it == m_kGradients.end() || std::find(akChain.begin(), akChain.end(), it->second) != akChain.end())
            break;
        akChain.push_back(it->second);
    }
    // Nearest first, so an attribute on the referring element overrides the same attribute on one
    // it refers to.
    auto Find = [&](const char* pcName) -> xmlNode* {
        for (xmlNode* pk : akChain)
            if (HasAttr(pk, pcName))
                return pk;
        return nullptr;
    };
    // Radial or linear is decided by the referring element itself, not by those it refers to.
    const bool bRadial = IsElement(pkNode, "radialGradient");
    xmlNode* pkUnits = Find("gradientUnits");
    // Bounding-box units unless userSpaceOnUse is given.
    const bool bUserSpace = pkUnits != nullptr && Trim(Attr(pkUnits, "gradientUnits")) == "userSpaceOnUse";
    // Percentages of the box, or of the viewport in user space.
    const double dW = bUserSpace ? m_kUnits.dViewportW : 1, dH = bUserSpace ? m_kUnits.dViewportH : 1;
    const double dDiag = bUserSpace ? std::sqrt((dW * dW + dH * dH) / 2) : 1;
    // Parses the attribute on the nearest element that has it; dDefault covers both absence and a
    // failed parse.
    auto Value = [&](const char* pcName, double dPercentOf, double dDefault) {
        xmlNode* pk = Find(pcName);
        return pk == nullptr ? dDefault : Length(pk, pcName, dPercentOf, dDefault);
    };
    Xform kBase;
    float fFx = 0, fFy = 0;
    if (bRadial)
    {
        // In bounding-box units the defaults are cx = cy = r = 0.5; the focus defaults to the
        // centre.
        const double cx = Value("cx", dW, 0.5 * dW), cy = Value("cy", dH, 0.5 * dH), r = Value("r", dDiag, 0.5 * dDiag);
        const double fx = Value("fx", dW, cx), fy = Value("fy", dH, cy);
        // kBase maps the unit circle onto the gradient's circle.
        kBase = Xform::Of(r, 0, 0, r, cx, cy);
        // The focus is kept relative to the circle, in units of r, for cairo's radial pattern from
        // (fx, fy) radius 0 to the origin radius 1.
        fFx = r > 0 ? static_cast<float>((fx - cx) / r) : 0;
        fFy = r > 0 ? static_cast<float>((fy - cy) / r) : 0;
    }
    else
    {
        // The defaults run horizontally from x 0 to the full width at y 0: in bounding-box units
        // from (0,0) to (1,0).
        const double x1 = Value("x1", dW, 0), y1 = Value("y1", dH, 0), x2 = Value("x2", dW, dW), y2 = Value("y2", dH, 0);
        const double dx = x2 - x1, dy = y2 - y1;
        // kBase sends (0,0) to (x1,y1) and (0,1) to (x2,y2), so the gradient runs along
        // gradient-space y; (0,0) to (1,0) gives Of(0, -1, 1, 0, 0, 0), and (0,1) lands on (1,0).
        kBase = Xform::Of(dy, -dx, dx, dy, x1, y1);
    }
    xmlNode* pkTransform = Find("gradientTransform");
    const Xform kGradientXform = pkTransform != nullptr ? ParseTransform(Attr(pkTransform, "gradientTransform").c_str()) : Xform();
    Xform kBox;
    // In bounding-box units the unit square is stretched onto the shape's box: box (10,20) to
    // (110,70) sends (0.5,0.5) to (60,45).
    if (!bUserSpace)
        kBox = Xform::Of(adBox[2] - adBox[0], 0, 0, adBox[3] - adBox[1], adBox[0], adBox[1]);
    // Gradient space through kBase, the gradient's own transform and the box into element
    // coordinates, then on into image pixels.
    const Xform kToImage = rkStyle.kXform * kBox * kGradientXform * kBase;

    std::unique_ptr<NSVGgradient> pkGradient(new NSVGgradient());
    Xform kInverse;
    if (!Invert(kToImage, kInverse))
        kInverse = Xform::Of(0, 0, 0, 0, 0, 0);  // a degenerate gradient paints its end colour
    // The inverse, image pixels to gradient space, is what the gradient stores.
    const double adXform[6] = {kInverse.a, kInverse.b, kInverse.c, kInverse.d, kInverse.e, kInverse.f};
    for (int i = 0; i < 6; ++i)
        pkGradient->xform[i] = static_cast<float>(adXform[i]);
    xmlNode* pkSpread = Find("spreadMethod");
    const std::string kSpread = pkSpread != nullptr ? Trim(Attr(pkSpread, "spreadMethod")) : std::string();
    // Anything other than reflect or repeat pads.
    pkGradient->spread = kSpread == "reflect" ? NSVG_SPREAD_REFLECT : (kSpread == "repeat" ? NSVG_SPREAD_REPEAT : NSVG_SPREAD_PAD);
    pkGradient->fx = fFx, pkGradient->fy = fFy;
    // Stops of the first element in the chain that has any; offsets never go back.
    for (xmlNode* pkOwner : akChain)
    {
        float fLast = 0;
        for (xmlNode* pk = pkOwner->children; pk != nullptr; pk = pk->next)
        {
            if (!IsElement(pk, "stop"))
                continue;
            // Each stop inherits the shape's style for currentColor, but starts black with opacity
            // 1.
            Style kStop = rkStyle;
            kStop.uiStopColor = 0, kStop.dStopOpacity = 1, kStop.dOpacity = 1;
            ApplyStyle(pk, kStop, m_kUnits);
            double dOffset = 0;
            const std::string kOffset = Attr(pk, "offset");
            const char* pc = kOffset.c_str();
            // Offsets take plain fractions or percentages: "50%" and "0.5" are equal.
            if (ParseNumber(pc, dOffset) && *SkipSpace(pc) == '%')
                dOffset /= 100;
            // Clamped to [0, 1] and raised to the previous offset: 0.5 then 0.3 gives 0.5 twice.
            const float fOffset = std::max(fLast, static_cast<float>(Clamp01(dOffset)));
            fLast = fOffset;
            // Stop alpha is stop-opacity times fill- or stroke-opacity.
            pkGradient->stops.push_back({ToNsvgColor(kStop.uiStopColor, kStop.dStopOpacity * dOpacity), fOffset});
        }
        if (!pkGradient->stops.empty())
            break;
    }
    // The unique_ptr frees pkGradient on this return.
    if (pkGradient->stops.empty())
        return nullptr;  // a gradient without stops paints nothing
    // nstops mirrors stops.size().
    pkGradient->nstops = static_cast<int>(pkGradient->stops.size());
    rcType = bRadial ? NSVG_PAINT_RADIAL_GRADIENT : NSVG_PAINT_LINEAR_GRADIENT;
    return pkGradient.release();
}

// ---- Rasterising ----

void SetPaint(cairo_t* pkCairo, const NSVGpaint& rk, float fOpacity)
{
    // Channels in ToNsvgColor's layout: shift 0 is red, 8 green, 16 blue, 24 alpha.
    auto Channel = [](unsigned c, int iShift) { return ((c >> iShift) & 0xFFu) / 255.0; };
    if (rk.type == NSVG_PAINT_COLOR)
    {
        // fOpacity, the shape's group opacity, multiplies every alpha.
        cairo_set_source_rgba(pkCairo, Channel(rk.color, 0), Channel(rk.color, 8), Channel(rk.color, 16),
                              Channel(rk.color, 24) * fOpacity);
        return;
    }
    const NSVGgradient& rkG = *rk.gradient;
    // Patterns are built in gradient space, linear from (0,0) to (0,1) and radial from the focus
    // out to the unit circle, matching kBase in MakeGradient.
    cairo_pattern_t* pkPattern = rk.type == NSVG_PAINT_LINEAR_GRADIENT
                                     ? cairo_pattern_create_linear(0, 0, 0, 1)
                                     : cairo_pattern_create_radial(rkG.fx, rkG.fy, 0, 0, 0, 1);
    for (const NSVGgradientStop& rkStop : rkG.stops)
        cairo_pattern_add_color_stop_rgba(pkPattern, rkStop.offset, Channel(rkStop.color, 0), Channel(rkStop.color, 8),
                                          Channel(rkStop.color, 16), Channel(rkStop.color, 24) * fOpacity);
    cairo_pattern_set_extend(pkPattern, rkG.spread == NSVG_SPREAD_REFLECT  ? CAIRO_EXTEND_REFLECT
                                        : rkG.spread == NSVG_SPREAD_REPEAT ? CAIRO_EXTEND_REPEAT
                                                                           : CAIRO_EXTEND_PAD);
    // cairo's pattern matrix maps user space to pattern space, which is what xform already holds.
    cairo_matrix_t kMatrix;
    cairo_matrix_init(&kMatrix, rkG.xform[0], rkG.xform[1], rkG.xform[2], rkG.xform[3], rkG.xform[4], rkG.xform[5]);
    // A matrix cairo cannot invert would put the context in an error state: such a gradient
    // paints its last colour.
    if (cairo_matrix_invert(&kMatrix) != CAIRO_STATUS_SUCCESS)
    {
        // stops is not empty here, since MakeGradient returns no gradient without stops.
        const unsigned c = rkG.stops.back().color;
        cairo_set_source_rgba(pkCairo, Channel(c, 0), Channel(c, 8), Channel(c, 16), Channel(c, 24) * fOpacity);
        cairo_pattern_destroy(pkPattern);
        return;
    }
    // cairo_matrix_invert changed kMatrix in place, so it is set again before use.
    cairo_matrix_init(&kMatrix, rkG.xform[0], rkG.xform[1], rkG.xform[2], rkG.xform[3], rkG.xform[4], rkG.xform[5]);
    cairo_pattern_set_matrix(pkPattern, &kMatrix);
    cairo_set_source(pkCairo, pkPattern);
    // cairo_set_source took its own reference, so the pattern lives on after this destroy.
    cairo_pattern_destroy(pkPattern);
}
}  // namespace

// Parses NUL-terminated SVG text into an image the caller frees with nsvgDelete; null for null
// input, unreadable XML or a failed allocation.
NSVGimage* nsvgParse(char* pcInput, const char* pcUnits, float fDpi)
{
    (void)pcUnits;  // lengths always come out in pixels
    if (pcInput == nullptr)
        return nullptr;
    // No entity substitution, no DTD loading, no network; XInclude is never processed.
    const int iOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    // xmlReadMemory takes an int length, so longer input is cut at 0x7FFFFFFF bytes.
    xmlDoc* pkDoc = xmlReadMemory(pcInput, static_cast<int>(std::min<size_t>(std::strlen(pcInput), 0x7FFFFFFF)),
                                  nullptr, nullptr, iOptions);
    if (pkDoc == nullptr)
        return nullptr;
    NSVGimage* pkImage = nullptr;
    try
    {
        // A dpi of zero or less falls back to 96; Run replaces the 100-by-100 viewport.
        Parser kParser(Units{fDpi > 0 ? fDpi : 96.0, 100, 100});
        pkImage = kParser.Run(xmlDocGetRootElement(pkDoc));
    }
    catch (const std::bad_alloc&)
    {
        // The Parser's destructor has already freed the partial image during unwinding.
        pkImage = nullptr;
    }
    // The image keeps no pointers into the document, so the document is freed on every path.
    xmlFreeDoc(pkDoc);
    return pkImage;
}

void nsvgDelete(NSVGimage* pkImage)
{
    if (pkImage == nullptr)
        return;
    // Each shape's paths and gradients are freed before the shape itself, with next read before
    // each delete.
    for (NSVGshape* pkShape = pkImage->shapes; pkShape != nullptr;)
    {
        for (NSVGpath* pkPath = pkShape->paths; pkPath != nullptr;)
        {
            NSVGpath* pkNext = pkPath->next;
            delete pkPath;
            pkPath = pkNext;
        }
        // delete on null does nothing, so plain colours need no check.
        delete pkShape->fill.gradient;
        delete pkShape->stroke.gradient;
        NSVGshape* pkNext = pkShape->next;
        delete pkShape;
        pkShape = pkNext;
    }
    delete pkImage;
}

// Returns null rather than throwing when memory runs out.
NSVGrasterizer* nsvgCreateRasterizer() { return new (std::nothrow) NSVGrasterizer(); }

void nsvgDeleteRasterizer(NSVGrasterizer* pkRasterizer) { delete pkRasterizer; }

// Draws the image scaled by scale and shifted by (tx, ty) into a w-by-h straight-alpha RGBA buffer
// with the given row stride.
void nsvgRasterize(NSVGrasterizer* pkRasterizer, NSVGimage* pkImage, float tx, float ty, float scale,
                   unsigned char* pubDst, int w, int h, int stride)
{
    if (pkRasterizer == nullptr || pkImage == nullptr || pubDst == nullptr || w <= 0 || h <= 0)
        return;
    // Rows are cleared first, because the copy below skips pixels the drawing left transparent.
    for (int y = 0; y < h; ++y)
        std::memset(pubDst + static_cast<size_t>(y) * stride, 0, static_cast<size_t>(w) * 4);
    // Drawing goes into a separate cairo surface with its own stride; pubDst is only written by
    // the copy at the end.
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* pkCairo = cairo_create(pkSurface);
    // Only the context is checked; cairo hands back a context in an error state when the surface
    // could not be made.
    if (cairo_status(pkCairo) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(pkCairo);
        cairo_surface_destroy(pkSurface);
        return;
    }
    // Device point = (tx, ty) + scale times the image point.
    cairo_translate(pkCairo, tx, ty);
    cairo_scale(pkCairo, scale, scale);
    for (const NSVGshape* pkShape = pkImage->shapes; pkShape != nullptr; pkShape = pkShape->next)
    {
        // Each shape starts a fresh path; the preserve calls below keep it for the stroke after
        // the fill.
        cairo_new_path(pkCairo);
        for (const NSVGpath* pkPath = pkShape->paths; pkPath != nullptr; pkPath = pkPath->next)
        {
            const float* pf = pkPath->pts.data();
            if (pkPath->npts < 1)
                continue;
            cairo_move_to(pkCairo, pf[0], pf[1]);
            // Point 0 is the start; each step takes points i, i+1 and i+2 as one cubic. With 7
            // points, i is 1 and then 4: two segments.
            for (int i = 1; i + 2 < pkPath->npts; i += 3)
                cairo_curve_to(pkCairo, pf[2 * i], pf[2 * i + 1], pf[2 * i + 2], pf[2 * i + 3], pf[2 * i + 4], pf[2 * i + 5]);
            if (pkPath->closed)
                cairo_close_path(pkCairo);
        }
        // Fill comes before stroke, so the stroke covers the fill's edge.
        if (pkShape->fill.type != NSVG_PAINT_NONE)
        {
            cairo_set_fill_rule(pkCairo, pkShape->fillRule == NSVG_FILLRULE_EVENODD ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                    : CAIRO_FILL_RULE_WINDING);
            SetPaint(pkCairo, pkShape->fill, pkShape->opacity);
            cairo_fill_preserve(pkCairo);
        }
        if (pkShape->stroke.type != NSVG_PAINT_NONE && pkShape->strokeWidth > 0)
        {
            cairo_set_line_width(pkCairo, pkShape->strokeWidth);
            cairo_set_line_cap(pkCairo, pkShape->strokeLineCap == NSVG_CAP_ROUND    ? CAIRO_LINE_CAP_ROUND
                                        : pkShape->strokeLineCap == NSVG_CAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                                                    : CAIRO_LINE_CAP_BUTT);
            cairo_set_line_join(pkCairo, pkShape->strokeLineJoin == NSVG_JOIN_ROUND   ? CAIRO_LINE_JOIN_ROUND
                                         : pkShape->strokeLineJoin == NSVG_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                                      : CAIRO_LINE_JOIN_MITER);
            cairo_set_miter_limit(pkCairo, pkShape->miterLimit);
            double adDashes[8];
            double dSum = 0;
            bool bNegative = false;
            // strokeDashCount is at most 8, the size of adDashes.
            for (int i = 0; i < pkShape->strokeDashCount; ++i)
            {
                adDashes[i] = pkShape->strokeDashArray[i];
                dSum += adDashes[i];
                bNegative = bNegative || adDashes[i] < 0;
            }
            // Negative or all-zero dashes draw the line solid.
            cairo_set_dash(pkCairo, adDashes, bNegative || dSum <= 0 ? 0 : pkShape->strokeDashCount,
                           pkShape->strokeDashOffset);
            SetPaint(pkCairo, pkShape->stroke, pkShape->opacity);
            cairo_stroke_preserve(pkCairo);
        }
    }
    cairo_destroy(pkCairo);
    // Flushes pending drawing before the pixels are read directly.
    cairo_surface_flush(pkSurface);
    // Cairo's premultiplied native words into straight red, green, blue, alpha bytes.
    const unsigned char* pubSrc = cairo_image_surface_get_data(pkSurface);
    const int iSrcStride = cairo_image_surface_get_stride(pkSurface);
    for (int y = 0; pubSrc != nullptr && y < h; ++y)
    {
        const uint32_t* puiRow = reinterpret_cast<const uint32_t*>(pubSrc + static_cast<size_t>(y) * iSrcStride);
        unsigned char* pub = pubDst + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x, pub += 4)
        {
            const uint32_t p = puiRow[x];
            // ARGB32 words hold premultiplied red, green and blue below the alpha byte.
            const uint32_t a = p >> 24;
            if (a == 0)
                continue;
            // Undoes premultiplication with rounding: a = 128, c = 64 gives (16320 + 64) / 128 =
            // 128.
            auto Straight = [a](uint32_t c) { return static_cast<unsigned char>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            // Written as red, green, blue, alpha in memory order, whatever the byte order of
            // cairo's words.
            pub[0] = Straight((p >> 16) & 0xFF), pub[1] = Straight((p >> 8) & 0xFF), pub[2] = Straight(p & 0xFF);
            pub[3] = static_cast<unsigned char>(a);
        }
    }
    cairo_surface_destroy(pkSurface);
}

// Writes the inverse of t into inv in the same a b c d e f order; for a singular t it returns
// false and inv is left as it was.
bool nsvgXformInverse(float* inv, const float* t)
{
    Xform k;
    if (!Invert(Xform::Of(t[0], t[1], t[2], t[3], t[4], t[5]), k))
        return false;
    const double ad[6] = {k.a, k.b, k.c, k.d, k.e, k.f};
    for (int i = 0; i < 6; ++i)
        inv[i] = static_cast<float>(ad[i]);
    return true;
}
