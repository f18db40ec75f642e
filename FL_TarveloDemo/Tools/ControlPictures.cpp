// ControlPictures: draws the pictures of the demo's image sets with cairo and writes them.
#include "ControlPictures.h"

#include "PngWriter.h"
// The run-length writer the graphics-library tests and fuzz seeds use.
#include "../../tests/uDrw/RLEImageBuilder.h"
#include "uDrw_PrecompiledImageInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace
{
// Pi to double precision; every angle handed to cairo is in radians, so degree values pass through
// Rad first.
const double cdPi = 3.14159265358979323846;

// Degrees to radians, e.g. 90 gives pi / 2 and 180 gives pi.
double Rad(double dDegrees) { return dDegrees * cdPi / 180.0; }

// The colours of one skin, 0xAARRGGBB.
struct Skin_t
{
    uint32_t m_uiFaceTop, m_uiFaceBottom;  // a raised face, top to bottom
    uint32_t m_uiFrame;                    // the outline of faces
    uint32_t m_uiField, m_uiFieldFrame;    // sunken surfaces: input fields, unchecked boxes
    uint32_t m_uiTrack;                    // grooves of sliders and bars
    uint32_t m_uiAccent, m_uiAccentDark;   // selection, fills, knobs
    uint32_t m_uiFocus;                    // the focus ring, apart from the selection's colour
    uint32_t m_uiMark;                     // marks on the accent
    uint32_t m_uiInk;                      // marks on faces: arrows, ticks
    // Dial fills the clock and gauge faces and the pivot's inner dot; Hand colours the hour and
    // minute hands, the scale ticks and the needle's pivot cap; Second colours the second hand.
    uint32_t m_uiDial, m_uiHand, m_uiSecond;
    uint32_t m_uiBackTop, m_uiBackBottom;  // the screens' background
    // Picks the dark variants where the skin alone decides: a weaker lightening for highlighted
    // faces, the cursor's swapped fill and outline, and the hills' colours.
    bool m_bDark;
};

// Initialised by position, so the values follow the field order of Skin_t; a new field needs its
// value at the same place in both tables, or every later colour shifts by one.
const Skin_t ckLight = {0xFFF7F9FC, 0xFFD9E0E8, 0xFF8A96A6, 0xFFFFFFFF, 0xFF9AA6B4, 0xFFC5CED9,
                        0xFF2F7BE0, 0xFF1D5CB4, 0xFFE8901C, 0xFFFFFFFF, 0xFF3A4350, 0xFFFDFDFA,
                        0xFF262C34, 0xFFD03020, 0xFFF4F2EE, 0xFFC8D4E0, false};
const Skin_t ckDark = {0xFF5F6975, 0xFF434B55, 0xFF1E2329, 0xFF2A3036, 0xFF707A86, 0xFF22272D,
                       0xFF4A9AF0, 0xFF2A6CBC, 0xFFF0B040, 0xFFFFFFFF, 0xFFE4E8EE, 0xFF2B3139,
                       0xFFE8ECF0, 0xFFFF5A40, 0xFF283040, 0xFF101418, true};

// The order is relied on: the values index apcStates in DataSetPictures, and the combo box loop
// casts 0 to 4 straight to State_t.
enum State_t
{
    ST_NORMAL,
    ST_HIGHLIGHTED,
    ST_PRESSED,
    ST_GRAYED,
    ST_FOCUSSED
};

// Interpolates each of the four bytes on its own, alpha included: 0 gives uiA and 1 gives uiB. For
// example, a channel of 0x00 mixed towards 0xFF at 0.5 gives 127.5, which lround makes 128 (0x80).
uint32_t Mix(uint32_t uiA, uint32_t uiB, double dT)
{
    uint32_t uiResult = 0;
    for (int iShift = 0; iShift < 32; iShift += 8)
    {
        // The bytes become doubles so that b - a can go negative when the channel falls from uiA
        // to uiB.
        const double a = (uiA >> iShift) & 0xFF, b = (uiB >> iShift) & 0xFF;
        uiResult |= static_cast<uint32_t>(std::lround(a + (b - a) * dT)) << iShift;
    }
    return uiResult;
}
// Lighter mixes towards white and Darker towards black, both with the colour's own alpha. For
// example, Darker(0xFF808080, 0.5) moves 128 halfway to 0 and gives 0xFF404040.
uint32_t Lighter(uint32_t ui, double dT) { return Mix(ui, (ui & 0xFF000000u) | 0xFFFFFFu, dT); }
uint32_t Darker(uint32_t ui, double dT) { return Mix(ui, ui & 0xFF000000u, dT); }
// Weighted luma with weights of 30, 59 and 11 percent, rounded down by integer division, with
// alpha kept. Pure red 0xFFFF0000 gives 7650 / 100 = 76, so 0xFF4C4C4C.
uint32_t Grey(uint32_t ui)
{
    const uint32_t r = (ui >> 16) & 0xFF, g = (ui >> 8) & 0xFF, b = ui & 0xFF;
    const uint32_t y = (r * 30 + g * 59 + b * 11) / 100;
    return (ui & 0xFF000000u) | (y << 16) | (y << 8) | y;
}

// Splits 0xAARRGGBB into cairo's 0..1 components. dAlpha scales the colour's own alpha, so
// Colour(cr, 0xFF000000, 0.25) is black at a quarter opacity, which the drop shadows use.
void Colour(cairo_t* cr, uint32_t ui, double dAlpha = 1.0)
{
    cairo_set_source_rgba(cr, ((ui >> 16) & 0xFF) / 255.0, ((ui >> 8) & 0xFF) / 255.0, (ui & 0xFF) / 255.0,
                          ((ui >> 24) & 0xFF) / 255.0 * dAlpha);
}

// Strokes the current path in one colour and width.
void Stroke(cairo_t* cr, uint32_t uiColour, double dWidth)
{
    // cairo_stroke uses up the path. A caller that needs the same shape again must build it again
    // or use a preserving call first.
    Colour(cr, uiColour);
    cairo_set_line_width(cr, dWidth);
    cairo_stroke(cr);
}

// Fills the current path with the current source, then strokes its edge in a colour of its own.
void FillAndStroke(cairo_t* cr, uint32_t uiEdge, double dWidth)
{
    // fill_preserve keeps the path so that the outline follows the filled shape exactly. The
    // stroke is centred on the path, so half of dWidth lies outside it, which is why shapes are
    // inset by half a line.
    cairo_fill_preserve(cr);
    Stroke(cr, uiEdge, dWidth);
}

// A top-to-bottom (or left-to-right) gradient as the source.
void Gradient(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t uiFrom, uint32_t uiTo)
{
    // Only the direction of the two points matters. Stop 0 takes uiFrom and stop 1 takes uiTo;
    // beyond the ends the pattern pads with the end colours.
    cairo_pattern_t* pkPattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (int i = 0; i < 2; ++i)
    {
        const uint32_t ui = i == 0 ? uiFrom : uiTo;
        cairo_pattern_add_color_stop_rgba(pkPattern, i, ((ui >> 16) & 0xFF) / 255.0, ((ui >> 8) & 0xFF) / 255.0,
                                          (ui & 0xFF) / 255.0, ((ui >> 24) & 0xFF) / 255.0);
    }
    // cairo_set_source takes its own reference, so the pattern stays alive as the source after the
    // destroy below drops this function's reference.
    cairo_set_source(cr, pkPattern);
    cairo_pattern_destroy(pkPattern);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Four quarter arcs, clockwise from the top-right corner. cairo_arc joins each arc to the
    // previous point with a straight line, and these joins are the straight edges. A radius of
    // half the height, as Groove passes, turns the short ends into semicircles.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -cdPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, cdPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, cdPi / 2, cdPi);
    cairo_arc(cr, x + r, y + r, r, cdPi, 1.5 * cdPi);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r)
{
    // The new sub-path keeps several circles in one path from being joined by a line from the
    // previous current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * cdPi);
}

void Polygon(cairo_t* cr, std::initializer_list<double> kXY)
{
    // The list holds x, y pairs. The first pair is read without a check, so at least one pair is
    // needed, and an odd trailing value is never read because of i + 1 < size.
    const double* p = kXY.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i + 1 < kXY.size(); i += 2)
        cairo_line_to(cr, p[i], p[i + 1]);
    // Closing the path adds the last edge back to the first point, so the list names each corner
    // once.
    cairo_close_path(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double dWidth, uint32_t ui)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // The round cap lets the stroke reach half its width past both ends. The cap stays set in the
    // cairo context for the later strokes of the same picture.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, ui, dWidth);
}

// A greyed-out picture: the normal drawing in greys, half transparent.
void Faded(cairo_t* cr, bool bFaded, const std::function<void()>& kDraw)
{
    // When not faded, the drawing goes straight onto the surface with no group.
    if (!bFaded)
    {
        kDraw();
        return;
    }
    // Drawing into a group and then painting the group at 45 percent dims the picture as a whole,
    // so overlapping parts don't show through each other. The greys themselves come from the
    // callers' own Grey calls, not from here.
    cairo_push_group(cr);
    kDraw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
}

// A raised face in one of the states: highlighted lighter, pressed darker with the light from
// below, focussed with the focus ring as its outline.
void Face(cairo_t* cr, const Skin_t& k, State_t e, double x, double y, double w, double h, double r)
{
    // These start as the skin's plain colours; each state below replaces some of them.
    uint32_t uiTop = k.m_uiFaceTop, uiBottom = k.m_uiFaceBottom, uiFrame = k.m_uiFrame;
    if (e == ST_HIGHLIGHTED)
    {
        // Dark skins lighten by 15 percent only, since 60 and 45 percent would wash them out; the
        // frame turns to the accent colour as well.
        uiTop = Lighter(uiTop, k.m_bDark ? 0.15 : 0.6);
        uiBottom = Lighter(uiBottom, k.m_bDark ? 0.15 : 0.45);
        uiFrame = k.m_uiAccent;
    }
    else if (e == ST_PRESSED)
    {
        // Top and bottom swap sources and both darken, so the gradient runs dark to light and the
        // face looks sunk.
        uiTop = Darker(k.m_uiFaceBottom, 0.18);
        uiBottom = Darker(k.m_uiFaceTop, 0.08);
    }
    else if (e == ST_GRAYED)
    {
        uiTop = Grey(uiTop);
        uiBottom = Grey(uiBottom);
        uiFrame = Grey(uiFrame);
    }
    // The focus ring is 2 pixels wide and the frame 1. Insetting by half the line keeps the stroke
    // inside the picture: for a 40-wide focussed face the rectangle runs from 1 to 39 and the
    // stroke covers 0 to 40.
    const double dLine = e == ST_FOCUSSED ? 2.0 : 1.0;
    const double d = dLine / 2;
    RoundRect(cr, x + d, y + d, w - dLine, h - dLine, r);
    // Both x values are 0 because the gradient runs top to bottom only.
    Gradient(cr, 0, y, 0, y + h, uiTop, uiBottom);
    FillAndStroke(cr, e == ST_FOCUSSED ? k.m_uiFocus : uiFrame, dLine);
}

// Greyed pictures draw the normal face and leave the dimming to Faded; every other state passes
// through unchanged.
State_t Plain(State_t e) { return e == ST_GRAYED ? ST_NORMAL : e; }

// ---- the standard controls' pictures ----

void CheckBox(cairo_t* cr, const Skin_t& k, State_t e, bool bSelected)
{
    Faded(cr, e == ST_GRAYED, [&] {
        // A pressed box takes the dark accent, a highlighted one takes the accent lightened by 20
        // percent, and the rest take the plain accent.
        const uint32_t uiAccent = e == ST_PRESSED ? k.m_uiAccentDark
                                  : e == ST_HIGHLIGHTED ? Lighter(k.m_uiAccent, 0.2)
                                                        : k.m_uiAccent;
        uint32_t uiFill = bSelected ? uiAccent : k.m_uiField;
        if (!bSelected && e == ST_PRESSED)
            uiFill = Darker(uiFill, 0.15);
        else if (!bSelected && e == ST_HIGHLIGHTED)
            uiFill = Mix(uiFill, k.m_uiAccent, 0.15);
        if (e == ST_GRAYED)
            uiFill = Grey(uiFill);
        // The box lies at 3 to 29 in the 32-pixel picture, which leaves room for the focus ring
        // stroked at 1 to 31.
        RoundRect(cr, 3, 3, 26, 26, 5);
        Colour(cr, uiFill);
        // The edge is the fill darkened by 20 percent when checked, the accent when an unchecked
        // box is highlighted, and otherwise the field frame.
        FillAndStroke(cr, bSelected ? Darker(uiFill, 0.2) : e == ST_HIGHLIGHTED ? k.m_uiAccent : k.m_uiFieldFrame, 1.5);
        if (bSelected)
        {
            // The tick is a single stroked polyline with round caps and joins in the mark colour.
            cairo_move_to(cr, 9, 16.5);
            cairo_line_to(cr, 14, 21.5);
            cairo_line_to(cr, 23, 10.5);
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            Colour(cr, k.m_uiMark);
            cairo_stroke(cr);
        }
        if (e == ST_FOCUSSED)
        {
            RoundRect(cr, 1, 1, 30, 30, 7);
            Stroke(cr, k.m_uiFocus, 2);
        }
    });
}

void RadioButton(cairo_t* cr, const Skin_t& k, State_t e, bool bSelected)
{
    Faded(cr, e == ST_GRAYED, [&] {
        uint32_t uiFill = e == ST_PRESSED ? Darker(k.m_uiField, 0.15)
                          : e == ST_HIGHLIGHTED ? Mix(k.m_uiField, k.m_uiAccent, 0.15)
                                                : k.m_uiField;
        uint32_t uiAccent = e == ST_PRESSED ? k.m_uiAccentDark : k.m_uiAccent;
        if (e == ST_GRAYED)
        {
            uiFill = Grey(uiFill);
            uiAccent = Grey(uiAccent);
        }
        // The circle sits at the centre of the 32-pixel picture. The focus ring at radius 15,
        // stroked 2 wide, reaches 16, exactly the picture's edge.
        Circle(cr, 16, 16, 12.5);
        Colour(cr, uiFill);
        // A selected button gets a thicker accent ring, 2.5 wide, and a highlighted one an accent
        // ring 1.5 wide.
        FillAndStroke(cr, bSelected || e == ST_HIGHLIGHTED ? uiAccent : k.m_uiFieldFrame, bSelected ? 2.5 : 1.5);
        if (bSelected)
        {
            Circle(cr, 16, 16, 6.5);
            Colour(cr, uiAccent);
            cairo_fill(cr);
        }
        if (e == ST_FOCUSSED)
        {
            Circle(cr, 16, 16, 15);
            Stroke(cr, k.m_uiFocus, 2);
        }
    });
}

// A slider's round knob: the face, an accent ring when highlighted, accent when pressed.
void SliderKnob(cairo_t* cr, const Skin_t& k, State_t e)
{
    // The shadow is the same circle half a pixel lower at 25 percent black, drawn first so that
    // the knob covers all but its bottom edge.
    Circle(cr, 12, 12.5, 10.5);
    Colour(cr, 0xFF000000u, 0.25);
    cairo_fill(cr);
    Circle(cr, 12, 12, 10.5);
    if (e == ST_PRESSED)
        Gradient(cr, 0, 1, 0, 23, k.m_uiAccent, k.m_uiAccentDark);
    else
        Gradient(cr, 0, 1, 0, 23, e == ST_HIGHLIGHTED ? Lighter(k.m_uiFaceTop, 0.5) : k.m_uiFaceTop,
                 k.m_uiFaceBottom);
    // The highlighted knob gets a 2-pixel accent outline, the pressed one a dark accent outline,
    // and the rest the 1-pixel frame.
    FillAndStroke(cr, e == ST_HIGHLIGHTED ? k.m_uiAccent : e == ST_PRESSED ? k.m_uiAccentDark : k.m_uiFrame,
                  e == ST_HIGHLIGHTED ? 2 : 1);
    Circle(cr, 12, 12, 3.5);
    Colour(cr, e == ST_PRESSED ? k.m_uiMark : k.m_uiAccent);
    cairo_fill(cr);
}

// A groove across the whole picture: sliders, the range slider's band.
void Groove(cairo_t* cr, double w, double h, uint32_t uiFill, uint32_t uiEdge)
{
    // The 0.5 inset and the 1-pixel line keep the outline inside the picture. The slider track, 10
    // high, gets a 9-high rectangle with a radius of 4.5.
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
    Colour(cr, uiFill);
    FillAndStroke(cr, uiEdge, 1);
}

void CircularKnob(cairo_t* cr, const Skin_t& k, State_t e)
{
    // Unlike the other controls, the greyed circular knob is only recoloured with Grey and not
    // faded.
    uint32_t ui = e == ST_HIGHLIGHTED ? Lighter(k.m_uiAccent, 0.3) : e == ST_PRESSED ? k.m_uiAccentDark : k.m_uiAccent;
    if (e == ST_GRAYED)
        ui = Grey(ui);
    Circle(cr, 10, 10, 8.5);
    Colour(cr, ui);
    FillAndStroke(cr, k.m_uiMark, 2);
}

// Ticks around (cx, cy) from radius r0 to r1, at angles measured clockwise from 12 o'clock.
void Tick(cairo_t* cr, double cx, double cy, double dDegrees, double r0, double r1, double dWidth, uint32_t ui)
{
    // s and -c turn 0 degrees to straight up and let the angle grow clockwise in cairo's downward
    // y: 90 degrees gives s = 1 and c = 0, a tick to the right of the centre.
    const double s = std::sin(Rad(dDegrees)), c = -std::cos(Rad(dDegrees));
    Line(cr, cx + r0 * s, cy + r0 * c, cx + r1 * s, cy + r1 * c, dWidth, ui);
}

void Dial(cairo_t* cr, const Skin_t& k, double c, double r)
{
    // The shadow disc is offset 1.5 pixels down. With c = 70 and r = 67, the 2.5-wide outline ends
    // at 138.25, inside the 140-pixel picture.
    Circle(cr, c, c + 1.5, r);
    Colour(cr, 0xFF000000u, 0.25);
    cairo_fill(cr);
    Circle(cr, c, c, r);
    Colour(cr, k.m_uiDial);
    FillAndStroke(cr, k.m_uiFrame, 2.5);
}

void ClockFace(cairo_t* cr, const Skin_t& k)
{
    Dial(cr, k, 70, 67);
    // 60 ticks, 6 degrees apart. Every fifth one marks an hour and runs from 50 to 61, and every
    // fifteenth is thicker at 4.5. The minute ticks run from 57 to 61 in a colour 60 percent of
    // the way from the dial to the hand.
    for (int i = 0; i < 60; ++i)
        if (i % 5 == 0)
            Tick(cr, 70, 70, i * 6, 50, 61, i % 15 == 0 ? 4.5 : 3, k.m_uiHand);
        else
            Tick(cr, 70, 70, i * 6, 57, 61, 1.2, Mix(k.m_uiDial, k.m_uiHand, 0.6));
}

// The clock's and the gauge's hands lie along the picture's middle row pointing left (the
// controls turn them about the picture's centre, a quarter turn short of their own angle for the
// clock): a tapered bar from the tail right of the pivot to the tip.
void Hand(cairo_t* cr, double dTail, double dLength, double dWidth, uint32_t ui)
{
    const double c = 70;
    // The bar is dWidth wide at the tail, narrows to half that 2 pixels before the tip, and ends
    // in a point on the middle row. The hour hand, Hand(9, 36, 7), runs from x = 79 to x = 34.
    Polygon(cr, {c + dTail, c - dWidth / 2, c - dLength + 2, c - dWidth / 4, c - dLength, c, c - dLength + 2,
                 c + dWidth / 4, c + dTail, c + dWidth / 2});
    Colour(cr, ui);
    cairo_fill(cr);
}

void GaugeFace(cairo_t* cr, const Skin_t& k)
{
    Dial(cr, k, 70, 67);
    // The scale from the needle's minimum angle to its maximum, in the gauge's own angles (0
    // points left, growing clockwise): cairo's angle is the gauge's plus a half turn.
    const double dMin = cvGaugeStartAngle, dMax = cvGaugeEndAngle;
    cairo_new_sub_path(cr);
    // A red band along the last 48 degrees of the scale, ending at the maximum; the +180 turns the
    // gauge's left-pointing zero into cairo's angles.
    cairo_arc(cr, 70, 70, 56, Rad(180 + dMax - 48), Rad(180 + dMax));
    Stroke(cr, 0xFFD83020u, 6);
    // 21 ticks split the range into 20 equal steps. The even ones run from 48 instead of 53 and
    // are thicker, so the scale alternates long and short marks.
    for (int i = 0; i <= 20; ++i)
    {
        const double a = Rad(180 + dMin + (dMax - dMin) * i / 20.0);
        const double r0 = i % 2 == 0 ? 48 : 53, r1 = 59;
        Line(cr, 70 + r0 * std::cos(a), 70 + r0 * std::sin(a), 70 + r1 * std::cos(a), 70 + r1 * std::sin(a),
             i % 2 == 0 ? 2.5 : 1.2, k.m_uiHand);
    }
}

void GaugeNeedle(cairo_t* cr, const Skin_t& k)
{
    // The needle goes first so that the pivot cap and its dial-coloured dot cover its tail at the
    // centre.
    Hand(cr, 12, 58, 5, 0xFFD83020u);
    Circle(cr, 70, 70, 7);
    Colour(cr, k.m_uiHand);
    cairo_fill(cr);
    Circle(cr, 70, 70, 2.5);
    Colour(cr, k.m_uiDial);
    cairo_fill(cr);
}

// An arrow head on a face: the scroll bars' buttons and the combo box's button.
void Arrow(cairo_t* cr, const Skin_t& k, State_t e, double w, double dDegrees)
{
    Faded(cr, e == ST_GRAYED, [&] {
        // The face takes Plain(e), so a greyed arrow draws a normal face that Faded then dims;
        // highlighted, pressed and focussed faces keep their own look.
        Face(cr, k, Plain(e), 0, 0, w, w, 3.5);
        cairo_save(cr);
        cairo_translate(cr, w / 2, w / 2);
        cairo_rotate(cr, Rad(dDegrees));
        // The chevron is laid out for a 20-pixel button and scaled by s. A 40-pixel combo button
        // gives s = 2 and a line of 2.2 * 1.3 = 2.86; the 20-pixel arrows give s = 1 and 2.2.
        const double s = w / 20;
        // pointing down before the turn
        cairo_move_to(cr, -4.5 * s, -2 * s);
        cairo_line_to(cr, 0, 2.5 * s);
        cairo_line_to(cr, 4.5 * s, -2 * s);
        cairo_set_line_width(cr, 2.2 * (s < 1.5 ? 1 : 1.3));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Colour(cr, e == ST_PRESSED ? k.m_uiAccentDark : k.m_uiInk);
        cairo_stroke(cr);
        // Restoring undoes the translate and rotate, so later drawing in the same picture is not
        // turned.
        cairo_restore(cr);
    });
}

void InputField(cairo_t* cr, const Skin_t& k, State_t e)
{
    Faded(cr, e == ST_GRAYED, [&] {
        // A focussed field gets a 2-pixel accent frame, inset by half of it like Face. Highlighted
        // fields are tinted 6 percent towards the accent.
        const double dLine = e == ST_FOCUSSED ? 2 : 1;
        RoundRect(cr, dLine / 2, dLine / 2, 32 - dLine, 32 - dLine, 4);
        Colour(cr, e == ST_GRAYED ? Grey(k.m_uiField) : e == ST_HIGHLIGHTED ? Mix(k.m_uiField, k.m_uiAccent, 0.06)
                                                                             : k.m_uiField);
        FillAndStroke(cr, e == ST_FOCUSSED || e == ST_HIGHLIGHTED ? k.m_uiAccent : k.m_uiFieldFrame, dLine);
        // the inner shadow of a sunken field
        Line(cr, 4, dLine + 1, 28, dLine + 1, 1, Mix(k.m_uiField, 0xFF000000u, 0.1));
    });
}

void Key(cairo_t* cr, const Skin_t& k, State_t e)
{
    Faded(cr, e == ST_GRAYED, [&] {
        // The key's shadow is its shape one pixel lower at 30 percent black. The key itself is 31
        // high, so the bottom row shows the shadow.
        RoundRect(cr, 0.5, 1.5, 31, 30, 4);
        Colour(cr, 0xFF000000u, 0.3);
        cairo_fill(cr);
        // A pressed key is filled with the accent gradient and has no outline. Every other state
        // draws an ordinary face.
        if (e == ST_PRESSED)
        {
            RoundRect(cr, 0.5, 0.5, 31, 30, 4);
            Gradient(cr, 0, 0, 0, 31, Lighter(k.m_uiAccent, 0.1), k.m_uiAccentDark);
            cairo_fill(cr);
        }
        else
            Face(cr, k, Plain(e), 0, 0, 32, 31, 4);
    });
}

void MenuItem(cairo_t* cr, const Skin_t& k, State_t e, bool bSelected)
{
    Faded(cr, e == ST_GRAYED, [&] {
        // Selection wins over every state. After that, pressed takes the dark accent, highlighted
        // a quarter of the accent, and the rest the midpoint of the face colours.
        uint32_t ui = bSelected ? k.m_uiAccent
                      : e == ST_PRESSED ? k.m_uiAccentDark
                      : e == ST_HIGHLIGHTED ? Mix(k.m_uiFaceTop, k.m_uiAccent, 0.25)
                                            : Mix(k.m_uiFaceTop, k.m_uiFaceBottom, 0.5);
        if (e == ST_GRAYED)
            ui = Grey(ui);
        RoundRect(cr, 0, 0, 40, 32, 3);
        Colour(cr, ui);
        cairo_fill(cr);
        // The thin divider along the bottom row is left off for focussed, selected and pressed
        // items, so only normal, highlighted and greyed items have it.
        if (e == ST_FOCUSSED)
        {
            RoundRect(cr, 1, 1, 38, 30, 3);
            Stroke(cr, k.m_uiFocus, 2);
        }
        else if (!bSelected && e != ST_PRESSED)
            Line(cr, 3, 31.5, 37, 31.5, 1, k.m_uiFrame);
    });
}

// The mouse cursor: an arrow with its tip at the picture's top-left corner, outlined so that it
// shows on light and dark screens.
void Cursor(cairo_t* cr, const Skin_t& k)
{
    // The arrow fits the 16 by 24 picture. It is filled in one colour and outlined in the other,
    // and the two swap with the skin.
    Polygon(cr, {1.5, 1.5, 1.5, 19, 5.8, 15, 8.6, 21.8, 11.4, 20.6, 8.7, 14.2, 14.3, 14.2});
    Colour(cr, k.m_bDark ? 0xFFFFFFFFu : 0xFF101010u);
    cairo_fill_preserve(cr);
    Colour(cr, k.m_bDark ? 0xFF101010u : 0xFFFFFFFFu);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// An empty picture frame with hills and a sun: what stands in for a missing picture.
void Placeholder(cairo_t* cr, const Skin_t& k)
{
    // The 2-wide frame is inset by 4.5 and 10.5, leaving the 64-pixel picture's margins clear. The
    // hills and the sun share one colour, 35 percent of the way to ink.
    RoundRect(cr, 4.5, 10.5, 55, 43, 3);
    Colour(cr, k.m_uiField);
    FillAndStroke(cr, k.m_uiFieldFrame, 2);
    Polygon(cr, {8, 50, 24, 30, 34, 42, 42, 34, 56, 50});
    Colour(cr, Mix(k.m_uiField, k.m_uiInk, 0.35));
    cairo_fill(cr);
    Circle(cr, 46, 22, 5);
    Colour(cr, Mix(k.m_uiField, k.m_uiInk, 0.35));
    cairo_fill(cr);
}

// ---- the demo's own pictures ----

// Five scenes that tell themselves apart at a glance: sunset, mountains, night, flower, boat.
void Scene(cairo_t* cr, int iScene, bool bDark)
{
    // The clip limits each paint below to the rounded 80-pixel square, so cairo_paint fills only
    // the rounded card and leaves its corners transparent.
    RoundRect(cr, 0, 0, 80, 80, 8);
    cairo_clip(cr);
    switch (iScene)
    {
    case 0:  // sunset over the sea
        Gradient(cr, 0, 0, 0, 52, 0xFFF8C040u, 0xFFE8503Cu);
        cairo_paint(cr);
        Circle(cr, 40, 52, 17);
        Colour(cr, 0xFFFFE070u);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 52, 80, 28);
        Gradient(cr, 0, 52, 0, 80, 0xFF2A4A8Cu, 0xFF16284Cu);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i)
            Line(cr, 28 + 3 * i, 57 + 6 * i, 52 - 3 * i, 57 + 6 * i, 2, 0xFFF8D070u);
        break;
    case 1:  // snow-capped mountains
        Gradient(cr, 0, 0, 0, 80, 0xFF8CC8F0u, 0xFFE0F0FAu);
        cairo_paint(cr);
        Polygon(cr, {-10, 80, 28, 22, 66, 80});
        Colour(cr, 0xFF5A6E7Eu);
        cairo_fill(cr);
        Polygon(cr, {28, 22, 20, 34, 25, 32, 29, 36, 36, 33});
        Colour(cr, 0xFFFFFFFFu);
        cairo_fill(cr);
        Polygon(cr, {24, 80, 58, 36, 96, 80});
        Colour(cr, 0xFF3C8A4Au);
        cairo_fill(cr);
        Polygon(cr, {58, 36, 52, 44, 57, 42, 61, 45, 65, 44});
        Colour(cr, 0xFFFFFFFFu);
        cairo_fill(cr);
        break;
    case 2:  // a crescent moon and stars at night
        Gradient(cr, 0, 0, 0, 80, 0xFF0E1838u, 0xFF243A78u);
        cairo_paint(cr);
        // The crescent: a moon disc, then a second disc filled with the same sky gradient, up and
        // to the right, which covers all but its lower-left edge.
        Circle(cr, 44, 36, 20);
        Colour(cr, 0xFFF4E8A0u);
        cairo_fill(cr);
        Circle(cr, 54, 30, 18);
        Gradient(cr, 0, 0, 0, 80, 0xFF0E1838u, 0xFF243A78u);
        cairo_fill(cr);
        for (const auto& rkStar : {std::make_pair(12, 14), std::make_pair(22, 58), std::make_pair(66, 62),
                                   std::make_pair(70, 12), std::make_pair(10, 40), std::make_pair(40, 70)})
        {
            Circle(cr, rkStar.first, rkStar.second, 1.8);
            Colour(cr, 0xFFFFFFFFu);
            cairo_fill(cr);
        }
        break;
    case 3:  // a flower on green
        Gradient(cr, 0, 0, 0, 80, 0xFF9ED870u, 0xFF4C9A3Au);
        cairo_paint(cr);
        for (int i = 0; i < 6; ++i)
        {
            Circle(cr, 40 + 15 * std::cos(Rad(60 * i)), 40 + 15 * std::sin(Rad(60 * i)), 11);
            Colour(cr, 0xFFF070A8u);
            cairo_fill(cr);
        }
        Circle(cr, 40, 40, 9);
        Colour(cr, 0xFFFFD030u);
        cairo_fill(cr);
        break;
    // Index 4, and any other index, draws the boat.
    default:  // a sailing boat
        Gradient(cr, 0, 0, 0, 56, 0xFFB8E4FAu, 0xFF70C0F0u);
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 56, 80, 24);
        Colour(cr, 0xFF1E78C8u);
        cairo_fill(cr);
        Polygon(cr, {42, 12, 42, 50, 66, 50});
        Colour(cr, 0xFFFFFFFFu);
        cairo_fill(cr);
        Polygon(cr, {38, 20, 38, 50, 18, 50});
        Colour(cr, 0xFFF0F0E8u);
        cairo_fill(cr);
        Polygon(cr, {14, 53, 68, 53, 60, 62, 22, 62});
        Colour(cr, 0xFF8A4A28u);
        cairo_fill(cr);
        Line(cr, 40, 10, 40, 53, 2, 0xFF5A3018u);
        break;
    }
    // Dark sets lay 25 percent black over the scene. The clip is still active, so the corners stay
    // transparent.
    if (bDark)
    {
        Colour(cr, 0xFF000000u, 0.25);
        cairo_paint(cr);
    }
    // Resetting the clip leaves the context unclipped for the focus ring that Ringed strokes
    // afterwards.
    cairo_reset_clip(cr);
}

// A plain face for the numbered carousel items of the simple sets.
void PlainItem(cairo_t* cr, const Skin_t& k)
{
    Face(cr, k, ST_NORMAL, 0, 0, 80, 80, 5);
}

void RoundButton(cairo_t* cr, uint32_t ui, bool bDark)
{
    // The base colour is darkened by 20 percent in dark sets before both gradient stops and the
    // edge are derived from it.
    if (bDark)
        ui = Darker(ui, 0.2);
    Circle(cr, 40, 42, 36);
    Colour(cr, 0xFF000000u, 0.3);
    cairo_fill(cr);
    Circle(cr, 40, 40, 36);
    // The radial gradient starts from a small circle up and to the left of the centre, so the
    // light seems to come from the top left.
    cairo_pattern_t* pkPattern = cairo_pattern_create_radial(32, 28, 4, 40, 40, 38);
    const uint32_t auiStops[2] = {Lighter(ui, 0.45), Darker(ui, 0.25)};
    for (int i = 0; i < 2; ++i)
        cairo_pattern_add_color_stop_rgb(pkPattern, i, ((auiStops[i] >> 16) & 0xFF) / 255.0,
                                         ((auiStops[i] >> 8) & 0xFF) / 255.0, (auiStops[i] & 0xFF) / 255.0);
    cairo_set_source(cr, pkPattern);
    cairo_pattern_destroy(pkPattern);
    FillAndStroke(cr, Darker(ui, 0.45), 2);
    // the gloss
    cairo_save(cr);
    cairo_translate(cr, 40, 24);
    cairo_scale(cr, 24, 12);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    Colour(cr, 0xFFFFFFFFu, 0.35);
    cairo_fill(cr);
}

// The wheel's drum: dark at both ends, light in the middle.
void WheelDrum(cairo_t* cr, const Skin_t& k)
{
    RoundRect(cr, 0.5, 0.5, 59, 199, 6);
    // Three stops, dark at 0 and 1 and the field colour at 0.5, over the full 200-pixel height;
    // the rgb stops are opaque.
    cairo_pattern_t* pkPattern = cairo_pattern_create_linear(0, 0, 0, 200);
    const uint32_t uiEnd = Darker(k.m_uiFaceBottom, 0.35);
    const double adStops[3] = {0, 0.5, 1};
    const uint32_t auiStops[3] = {uiEnd, k.m_uiField, uiEnd};
    for (int i = 0; i < 3; ++i)
        cairo_pattern_add_color_stop_rgb(pkPattern, adStops[i], ((auiStops[i] >> 16) & 0xFF) / 255.0,
                                         ((auiStops[i] >> 8) & 0xFF) / 255.0, (auiStops[i] & 0xFF) / 255.0);
    cairo_set_source(cr, pkPattern);
    cairo_pattern_destroy(pkPattern);
    FillAndStroke(cr, k.m_uiFrame, 1);
}

// The platform logo: a spotlight's beam on a rounded square.
void Logo(cairo_t* cr, const Skin_t& k)
{
    RoundRect(cr, 2, 2, 56, 56, 10);
    Gradient(cr, 0, 2, 0, 58, k.m_uiAccent, k.m_uiAccentDark);
    cairo_fill(cr);
    // The beam is a translucent quadrilateral from the lamp at (20, 13) down to the bottom left,
    // and the white disc drawn last sits on top of it.
    Polygon(cr, {16, 14, 26, 10, 50, 46, 14, 52});
    Colour(cr, 0xFFFFF4C0u, 0.55);
    cairo_fill(cr);
    Circle(cr, 20, 13, 6);
    Colour(cr, 0xFFFFFFFFu);
    cairo_fill(cr);
}

void BottomBar(cairo_t* cr, const Skin_t& k)
{
    cairo_rectangle(cr, 0, 0, 800, 38);
    Gradient(cr, 0, 0, 0, 38, k.m_uiFaceTop, k.m_uiFaceBottom);
    cairo_fill(cr);
    // A line at y = 0.5, 1 wide, covers exactly pixel row 0: a one-pixel edge at the top of the
    // bar.
    Line(cr, 0, 0.5, 800, 0.5, 1, k.m_uiFrame);
}

// The run-length background: a sky and two hills in flat, banded colours, so that few colours
// and long runs make up the picture.
void Hills(cairo_t* cr, const Skin_t& k)
{
    // Antialiasing is switched off so that edges add no blended colours. The picture must stay
    // within the 256-colour palette that WriteRunLengthPicture checks.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const uint32_t uiTop = k.m_bDark ? 0xFF203828u : 0xFFEEF4EEu, uiBottom = k.m_bDark ? 0xFF101810u : 0xFFB8D8C0u;
    // 48 bands of 10 rows fill the 480 rows. The ratio iBand / 47 makes the first band exactly
    // uiTop and the last exactly uiBottom.
    for (int iBand = 0; iBand < 48; ++iBand)
    {
        cairo_rectangle(cr, 0, iBand * 10, 800, 10);
        Colour(cr, Mix(uiTop, uiBottom, iBand / 47.0));
        cairo_fill(cr);
    }
    for (int iHill = 0; iHill < 2; ++iHill)
    {
        cairo_move_to(cr, 0, 480);
        // Each hill is a sine wave sampled every 8 pixels. The back hill swings 50 pixels about y
        // = 380 at 0.3 degrees per pixel, so one wave spans 1200 pixels. The front hill swings 30
        // pixels about y = 420 and is shifted by 70 degrees.
        for (int x = 0; x <= 800; x += 8)
        {
            const double dWave = std::sin(Rad(x * (iHill == 0 ? 0.3 : 0.45) + iHill * 70));
            cairo_line_to(cr, x, iHill == 0 ? 380 - 50 * dWave : 420 - 30 * dWave);
        }
        cairo_line_to(cr, 800, 480);
        cairo_close_path(cr);
        // The front hill is drawn second, covers the back one where they overlap, and is mixed
        // further towards the darker colour.
        Colour(cr, Mix(uiBottom, k.m_bDark ? 0xFF000000u : 0xFF508060u, iHill == 0 ? 0.25 : 0.45));
        cairo_fill(cr);
    }
}

std::vector<uint32_t> Render(const Picture_t& rkPicture)
{
    // A new ARGB32 surface starts fully transparent, so whatever the drawing function leaves
    // untouched comes out with alpha 0.
    cairo_surface_t* pkSurface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rkPicture.m_iWidth, rkPicture.m_iHeight);
    cairo_t* cr = cairo_create(pkSurface);
    rkPicture.m_kDraw(cr);
    cairo_destroy(cr);
    // The flush makes all of cairo's drawing land in the surface memory before it is read
    // directly.
    cairo_surface_flush(pkSurface);
    // cairo keeps premultiplied words; the files hold straight colours.
    std::vector<uint32_t> kPixels(static_cast<size_t>(rkPicture.m_iWidth) * rkPicture.m_iHeight);
    const unsigned char* pub = cairo_image_surface_get_data(pkSurface);
    // The stride can exceed 4 * width, so each row is addressed by the stride and each pixel by 4
    // * x within it.
    const int iStride = cairo_image_surface_get_stride(pkSurface);
    for (int y = 0; y < rkPicture.m_iHeight; ++y)
        for (int x = 0; x < rkPicture.m_iWidth; ++x)
        {
            uint32_t ui;
            // cairo stores each ARGB32 pixel as one native-endian 32-bit word, so after the copy
            // the shifts match the 0xAARRGGBB layout the rest of this file uses.
            std::memcpy(&ui, pub + static_cast<size_t>(y) * iStride + 4 * x, 4);
            const uint32_t a = ui >> 24;
            uint32_t uiStraight = 0;
            if (a != 0)
            {
                uiStraight = a << 24;
                for (int iShift = 0; iShift < 24; iShift += 8)
                {
                    // Un-premultiplies with rounding by adding a / 2 and clamps to 255. With a =
                    // 128 and a stored 64: (64 * 255 + 64) / 128 = 128. Pixels with alpha 0 stay
                    // all zero.
                    const uint32_t c = ((ui >> iShift) & 0xFF) * 255 + a / 2;
                    uiStraight |= std::min<uint32_t>(c / a, 255) << iShift;
                }
            }
            kPixels[static_cast<size_t>(y) * rkPicture.m_iWidth + x] = uiStraight;
        }
    cairo_surface_destroy(pkSurface);
    return kPixels;
}

const NinePatch_t ckNone = {0, 0, 0, 0};
const NinePatch_t ckFive = {5, 5, 5, 5};  // the corners of most faces and fields

// Packs the entry's fields in Picture_t's order and moves the drawing function in; nothing is
// drawn until Render calls it.
Picture_t Pic(int iID, const std::string& kFile, int w, int h, const NinePatch_t& kNinePatch,
              std::function<void(cairo_t*)> kDraw)
{
    return Picture_t{iID, kFile, w, h, kNinePatch, std::move(kDraw)};
}
}  // namespace

// The focus colour of the skin that bDark selects.
uint32_t FocusRingColour(bool bDark) { return (bDark ? ckDark : ckLight).m_uiFocus; }

NinePatch_t NinePatchOf(int iID)
{
    // The simple sets differ only in pictures drawn whole; their borders are the full sets'.
    static const std::vector<Picture_t> s_kPictures = DataSetPictures(false, false);
    // The list is built once, on the first call, as a function-local static. The search is linear;
    // an unknown ID gives all-zero borders. The nine-patch values never depend on bDark, so the
    // light full set serves every ID it holds.
    for (const Picture_t& rkPicture : s_kPictures)
        if (rkPicture.m_iID == iID)
            return rkPicture.m_kNinePatch;
    return ckNone;
}

std::vector<Picture_t> DataSetPictures(bool bDark, bool bSimple)
{
    // Lambdas that capture k by reference refer to one of the two namespace-scope skins, which
    // live for the whole program, so the returned drawing functions can run later.
    const Skin_t& k = bDark ? ckDark : ckLight;
    std::vector<Picture_t> a;
    // Indexed by State_t, so ST_PRESSED (2) gives "_pressed". This gives the state suffix of every
    // file name built below.
    const char* const apcStates[] = {"", "_highlighted", "_pressed", "_grayed", "_focussed"};
    // The standard images, in the order of their IDs from -77.
    a.push_back(Pic(IMG_STDCTRL_SEGMENT_UNFILLED, "segment.png", 30, 40, ckNone, [&k](cairo_t* cr) {
        RoundRect(cr, 3.5, 3.5, 23, 33, 3);
        Colour(cr, k.m_uiTrack);
        FillAndStroke(cr, k.m_uiFieldFrame, 1);
    }));
    a.push_back(Pic(IMG_STDCTRL_SEGMENT_FILLED, "segment_filled.png", 30, 40, ckNone, [&k](cairo_t* cr) {
        RoundRect(cr, 3.5, 3.5, 23, 33, 3);
        Gradient(cr, 0, 3, 0, 37, Lighter(k.m_uiAccent, 0.25), k.m_uiAccentDark);
        FillAndStroke(cr, k.m_uiAccentDark, 1);
    }));
    a.push_back(Pic(IMG_STDCTRL_KNOB_BG, "knob_scale.png", 100, 100, ckNone, [&k](cairo_t* cr) {
        // A tick every 10 degrees from the start angle. The <= condition takes in the end angle
        // when the range is a multiple of 10, and every third tick is longer and thicker.
        for (int i = 0; i * 10 <= cvTurnEndAngle - cvTurnStartAngle; ++i)
            Tick(cr, 50, 50, cvTurnStartAngle + i * 10, i % 3 == 0 ? 42 : 45, 48, i % 3 == 0 ? 2.5 : 1.2, k.m_uiInk);
    }));
    a.push_back(Pic(IMG_STDCTRL_KNOB_HANDLE, "knob.png", 100, 100, ckNone, [&k](cairo_t* cr) {
        Circle(cr, 50, 52, 37);
        Colour(cr, 0xFF000000u, 0.3);
        cairo_fill(cr);
        Circle(cr, 50, 50, 37);
        Gradient(cr, 0, 13, 0, 87, Lighter(k.m_uiFaceTop, 0.3), Darker(k.m_uiFaceBottom, 0.1));
        FillAndStroke(cr, k.m_uiFrame, 1.5);
        Circle(cr, 50, 50, 29);
        Gradient(cr, 0, 21, 0, 79, k.m_uiFaceBottom, k.m_uiFaceTop);
        cairo_fill(cr);
        // the marker points to 12 o'clock at the knob's start angle
        Line(cr, 50, 18, 50, 34, 5, k.m_uiAccent);
    }));
    // The track runs where the knob can go; cairo's angles start at 3 o'clock.
    a.push_back(Pic(IMG_STDCTRL_CIRCULAR_BG, "circular_track.png", 100, 100, ckNone, [&k](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int iPass = 0; iPass < 2; ++iPass)
        {
            cairo_new_sub_path(cr);
            // Tick angles count from 12 o'clock and cairo's from 3 o'clock, hence the 90
            // subtracted. The first pass, 9 wide in the frame colour, lies under the second, 7
            // wide in the track colour, which leaves a 1-pixel rim on each side.
            cairo_arc(cr, 50, 50, 40, Rad(cvTurnStartAngle - 90), Rad(cvTurnEndAngle - 90));
            Stroke(cr, iPass == 0 ? k.m_uiFieldFrame : k.m_uiTrack, iPass == 0 ? 9 : 7);
        }
        for (int i = 0; i * 45 <= cvTurnEndAngle - cvTurnStartAngle; ++i)
            Tick(cr, 50, 50, cvTurnStartAngle + i * 45, 24, 29, i % 3 == 0 ? 2.5 : 1.2, k.m_uiInk);
    }));
    const State_t aeFour[] = {ST_NORMAL, ST_HIGHLIGHTED, ST_PRESSED, ST_GRAYED};
    // IDs count up from IMG_STDCTRL_CIRCULAR_KNOB, while names take the state's suffix: i = 2 is
    // ST_PRESSED and gives "circular_knob_pressed.png". The init capture keeps a copy of each
    // entry's state.
    for (int i = 0; i < 4; ++i)
        a.push_back(Pic(IMG_STDCTRL_CIRCULAR_KNOB + i, std::string("circular_knob") + apcStates[aeFour[i]] + ".png", 20,
                        20, ckNone, [&k, e = aeFour[i]](cairo_t* cr) { CircularKnob(cr, k, e); }));
    a.push_back(Pic(IMG_STDCTRL_CLOCK_BG, "clock_face.png", 140, 140, ckNone, [&k](cairo_t* cr) { ClockFace(cr, k); }));
    a.push_back(Pic(IMG_STDCTRL_CLOCK_HOUR, "clock_hour.png", 140, 140, ckNone,
                    [&k](cairo_t* cr) { Hand(cr, 9, 36, 7, k.m_uiHand); }));
    a.push_back(Pic(IMG_STDCTRL_CLOCK_MINUTE, "clock_minute.png", 140, 140, ckNone,
                    [&k](cairo_t* cr) { Hand(cr, 11, 55, 5, k.m_uiHand); }));
    a.push_back(Pic(IMG_STDCTRL_CLOCK_SECOND, "clock_second.png", 140, 140, ckNone, [&k](cairo_t* cr) {
        // A thin line from 16 pixels right of the pivot to x = 10, on the middle row like the
        // other hands, with a round pivot and a dial-coloured dot on top.
        Line(cr, 86, 70, 10, 70, 1.6, k.m_uiSecond);
        Circle(cr, 70, 70, 4.5);
        Colour(cr, k.m_uiSecond);
        cairo_fill(cr);
        Circle(cr, 70, 70, 1.5);
        Colour(cr, k.m_uiDial);
        cairo_fill(cr);
    }));
    // combo box button: normal, highlighted, pressed, greyed out, focussed
    for (int i = 0; i < 5; ++i)
        a.push_back(Pic(IMG_STDCTRL_COMBOBOX_BTN + i, std::string("combo_button") + apcStates[i] + ".png", 40, 40,
                        ckFive, [&k, i](cairo_t* cr) { Arrow(cr, k, static_cast<State_t>(i), 40, 0); }));
    // The chevron points down at 0 degrees. cairo turns clockwise on screen, so 90 gives left, 180
    // up and 270 right, in the order of the IDs from IMG_STDCTRL_BUTTON_LEFT.
    const double adArrows[] = {90, 270, 180, 0};  // left, right, up, down
    const char* const apcArrows[] = {"left", "right", "up", "down"};
    for (int i = 0; i < 4; ++i)
        a.push_back(Pic(IMG_STDCTRL_BUTTON_LEFT + i, std::string("arrow_") + apcArrows[i] + ".png", 20, 20, ckFive,
                        [&k, d = adArrows[i]](cairo_t* cr) { Arrow(cr, k, ST_NORMAL, 20, d); }));
    // The scroll bars stretch their backs and sliders along the bar: the pictures change only
    // across it.
    for (int iVertical = 0; iVertical < 2; ++iVertical)
    {
        // A vertical bar's pictures are 20 wide and 40 high, and a horizontal bar's the reverse.
        const int w = iVertical ? 20 : 40, h = iVertical ? 40 : 20;
        const NinePatch_t kAcross = iVertical ? NinePatch_t{0, 0, 2, 2} : NinePatch_t{2, 2, 0, 0};
        a.push_back(Pic(iVertical ? IMG_STDCTRL_SCROLLBAR_BACK_V : IMG_STDCTRL_SCROLLBAR_BACK_H,
                        iVertical ? "scroll_back_v.png" : "scroll_back_h.png", w, h, kAcross,
                        [&k, w, h, iVertical](cairo_t* cr) {
                            cairo_rectangle(cr, 0, 0, w, h);
                            Colour(cr, k.m_uiTrack);
                            cairo_fill(cr);
                            if (iVertical)
                            {
                                Line(cr, 0.5, 0, 0.5, h, 1, k.m_uiFieldFrame);
                                Line(cr, w - 0.5, 0, w - 0.5, h, 1, k.m_uiFieldFrame);
                            }
                            else
                            {
                                Line(cr, 0, 0.5, w, 0.5, 1, k.m_uiFieldFrame);
                                Line(cr, 0, h - 0.5, w, h - 0.5, 1, k.m_uiFieldFrame);
                            }
                        }));
        a.push_back(Pic(iVertical ? IMG_STDCTRL_SCROLLBAR_SLD_V : IMG_STDCTRL_SCROLLBAR_SLD_H,
                        iVertical ? "scroll_slider_v.png" : "scroll_slider_h.png", w, h,
                        kAcross, [&k, w, h, iVertical](cairo_t* cr) {
                            if (iVertical)
                            {
                                cairo_rectangle(cr, 4, 0, w - 8, h);
                                // The slider is shaded across the bar, with a 4-pixel margin to
                                // the back's edge lines.
                                Gradient(cr, 4, 0, w - 4, 0, Lighter(k.m_uiInk, 0.35), k.m_uiInk);
                            }
                            else
                            {
                                cairo_rectangle(cr, 0, 4, w, h - 8);
                                Gradient(cr, 0, 4, 0, h - 4, Lighter(k.m_uiInk, 0.35), k.m_uiInk);
                            }
                            cairo_fill(cr);
                        }));
    }
    a.push_back(Pic(IMG_STDCTRL_PROGRESS_BG, "progress_back.png", 24, 20, NinePatch_t{0, 0, 11, 11}, [&k](cairo_t* cr) {
        Groove(cr, 24, 20, k.m_uiTrack, k.m_uiFieldFrame);
    }));
    a.push_back(Pic(IMG_STDCTRL_PROGRESS_H, "progress_h.png", 24, 20, NinePatch_t{0, 0, 11, 11}, [&k](cairo_t* cr) {
        RoundRect(cr, 2, 2, 20, 16, 8);
        Gradient(cr, 0, 2, 0, 18, Lighter(k.m_uiAccent, 0.3), k.m_uiAccentDark);
        cairo_fill(cr);
    }));
    a.push_back(Pic(IMG_STDCTRL_PROGRESS_V, "progress_v.png", 20, 24, NinePatch_t{11, 11, 0, 0}, [&k](cairo_t* cr) {
        RoundRect(cr, 2, 2, 16, 20, 8);
        Gradient(cr, 2, 0, 18, 0, Lighter(k.m_uiAccent, 0.3), k.m_uiAccentDark);
        cairo_fill(cr);
    }));
    a.push_back(Pic(IMG_STDCTRL_FAKE_MOUSE_CURSOR, "cursor.png", 16, 24, ckNone, [&k](cairo_t* cr) { Cursor(cr, k); }));
    a.push_back(Pic(IMG_STDCTRL_GAUGE_NEEDLE, "gauge_needle.png", 140, 140, ckNone,
                    [&k](cairo_t* cr) { GaugeNeedle(cr, k); }));
    a.push_back(Pic(IMG_STDCTRL_GAUGE, "gauge.png", 140, 140, ckNone, [&k](cairo_t* cr) { GaugeFace(cr, k); }));
    // keys, input fields, menu items and image buttons list their states in orders of their own
    const State_t aeKeys[] = {ST_FOCUSSED, ST_PRESSED, ST_HIGHLIGHTED, ST_GRAYED, ST_NORMAL};
    // Keys follow the order focussed, pressed, highlighted, greyed, normal:
    // IMG_STDCTRL_KEYBOARDBTN_FOCUSED + 0 is "key_focussed.png".
    for (int i = 0; i < 5; ++i)
        a.push_back(Pic(IMG_STDCTRL_KEYBOARDBTN_FOCUSED + i, std::string("key") + apcStates[aeKeys[i]] + ".png", 32,
                        32, ckFive, [&k, e = aeKeys[i]](cairo_t* cr) { Key(cr, k, e); }));
    // Fields follow the order normal, highlighted, focussed, greyed, so
    // IMG_STDCTRL_INPUTFIELD_STANDARD + 2 is the focussed field.
    const State_t aeFields[] = {ST_NORMAL, ST_HIGHLIGHTED, ST_FOCUSSED, ST_GRAYED};
    for (int i = 0; i < 4; ++i)
        a.push_back(Pic(IMG_STDCTRL_INPUTFIELD_STANDARD + i, std::string("field") + apcStates[aeFields[i]] + ".png",
                        32, 32, ckFive, [&k, e = aeFields[i]](cairo_t* cr) { InputField(cr, k, e); }));
    a.push_back(
        Pic(IMG_STDCTRL_PLACEHOLDER, "placeholder.png", 64, 64, ckNone, [&k](cairo_t* cr) { Placeholder(cr, k); }));
    // The selected item has an ID of its own, drawn in the normal state. The five state pictures
    // that follow are all unselected.
    a.push_back(Pic(IMG_STDCTRL_MENUITEM_SELECTED, "menu_item_selected.png", 40, 32, ckFive,
                    [&k](cairo_t* cr) { MenuItem(cr, k, ST_NORMAL, true); }));
    const State_t aeItems[] = {ST_FOCUSSED, ST_PRESSED, ST_HIGHLIGHTED, ST_GRAYED, ST_NORMAL};
    for (int i = 0; i < 5; ++i)
        a.push_back(Pic(IMG_STDCTRL_MENUITEM_FOCUSED + i, std::string("menu_item") + apcStates[aeItems[i]] + ".png",
                        40, 32, ckFive, [&k, e = aeItems[i]](cairo_t* cr) { MenuItem(cr, k, e, false); }));
    // The image buttons reuse the keys' order, and their greyed face is the normal face dimmed by
    // Faded.
    for (int i = 0; i < 5; ++i)
        a.push_back(Pic(IMG_STDCTRL_IMGBTN_FOCUSED + i, std::string("button") + apcStates[aeKeys[i]] + ".png", 40, 40,
                        ckFive, [&k, e = aeKeys[i]](cairo_t* cr) {
                            Faded(cr, e == ST_GRAYED, [&] { Face(cr, k, Plain(e), 0, 0, 40, 40, 4); });
                        }));
    a.push_back(Pic(IMG_STDCTRL_SLD_BG, "slider_track.png", 300, 10, NinePatch_t{0, 0, 5, 5}, [&k](cairo_t* cr) {
        Groove(cr, 300, 10, k.m_uiTrack, k.m_uiFieldFrame);
    }));
    const State_t aeKnobs[] = {ST_NORMAL, ST_HIGHLIGHTED, ST_PRESSED};
    // Slider knobs come in three states only: normal, highlighted and pressed.
    for (int i = 0; i < 3; ++i)
        a.push_back(Pic(IMG_STDCTRL_SLD_KNOB_NORMAL + i, std::string("slider_knob") + apcStates[aeKnobs[i]] + ".png",
                        24, 24, ckNone, [&k, e = aeKnobs[i]](cairo_t* cr) { SliderKnob(cr, k, e); }));
    // radio buttons and check boxes: selected, then not selected, each focussed, highlighted,
    // pressed, normal, greyed out
    const State_t aeChoices[] = {ST_FOCUSSED, ST_HIGHLIGHTED, ST_PRESSED, ST_NORMAL, ST_GRAYED};
    // Selected pictures come first: iSelected = 1 gives offsets 0 to 4 and unselected gives 5 to
    // 9. An unselected pressed button is offset (1 - 0) * 5 + 2 = 7, "radio_off_pressed.png".
    for (int iSelected = 1; iSelected >= 0; --iSelected)
        for (int i = 0; i < 5; ++i)
            a.push_back(Pic(IMG_STDCTRL_RB_SELECTED_FOCUSSED + (1 - iSelected) * 5 + i,
                            std::string(iSelected ? "radio_on" : "radio_off") + apcStates[aeChoices[i]] + ".png", 32,
                            32, NinePatch_t{14, 14, 14, 14},
                            [&k, e = aeChoices[i], iSelected](cairo_t* cr) { RadioButton(cr, k, e, iSelected != 0); }));
    // Check boxes run the other way, unselected first: a selected greyed box is offset 5 + 4 = 9,
    // "check_on_grayed.png".
    for (int iSelected = 0; iSelected < 2; ++iSelected)
        for (int i = 0; i < 5; ++i)
            a.push_back(Pic(IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED + iSelected * 5 + i,
                            std::string(iSelected ? "check_on" : "check_off") + apcStates[aeChoices[i]] + ".png", 32,
                            32, NinePatch_t{8, 8, 8, 8},
                            [&k, e = aeChoices[i], iSelected](cairo_t* cr) { CheckBox(cr, k, e, iSelected != 0); }));

    // The demo's own.
    const int aiCarousel[] = {IMG_CAROUSELIMG, IMG_CAROUSELIMG2, IMG_CAROUSELIMG3, IMG_CAROUSELIMG4,
                              IMG_CAROUSELIMG5};
    const int aiCarouselFocussed[] = {IMG_CAROUSELIMG_FOCUSSED, IMG_CAROUSELIMG2_FOCUSSED, IMG_CAROUSELIMG3_FOCUSSED,
                                      IMG_CAROUSELIMG4_FOCUSSED, IMG_CAROUSELIMG5_FOCUSSED};
    // The picture in front takes the focus: it shows the focus ring around its scene.
    const auto Ringed = [&k](std::function<void(cairo_t*)> kDraw) {
        return [&k, kDraw](cairo_t* cr) {
            // The save and restore keep the inner drawing's source, line settings and transform
            // from reaching the ring, and new_path drops any path it left behind.
            cairo_save(cr);
            kDraw(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            // A 3-wide stroke centred 1.5 pixels in covers the outer 3 pixels of the 80-pixel
            // picture on every side.
            cairo_rectangle(cr, 1.5, 1.5, 77, 77);
            Stroke(cr, k.m_uiFocus, 3);
        };
    };
    for (int i = 0; i < 5; ++i)
    {
        if (bSimple)
        {
            // All five simple items share one drawing and one file name, so they differ only by
            // ID.
            const auto kPlain = [&k](cairo_t* cr) { PlainItem(cr, k); };
            a.push_back(Pic(aiCarousel[i], "carousel_plain.png", 80, 80, ckFive, kPlain));
            a.push_back(Pic(aiCarouselFocussed[i], "carousel_plain_focussed.png", 80, 80, ckFive, Ringed(kPlain)));
        }
        else
        {
            // i and bDark are captured by value, so each scene keeps its own index after the loop
            // moves on.
            const auto kScene = [i, bDark](cairo_t* cr) { Scene(cr, i, bDark); };
            const std::string kName = "carousel" + std::to_string(i + 1);
            a.push_back(Pic(aiCarousel[i], kName + ".png", 80, 80, ckNone, kScene));
            a.push_back(Pic(aiCarouselFocussed[i], kName + "_focussed.png", 80, 80, ckNone, Ringed(kScene)));
        }
    }
    // The round buttons' base colours are fixed, not taken from the skin; only the dark-set
    // darkening in RoundButton depends on the set.
    a.push_back(Pic(IMG_ROUND_BUTTON_HOVER_BLUE, "round_blue.png", 80, 80, ckNone,
                    [bDark](cairo_t* cr) { RoundButton(cr, 0xFF2F7BE0u, bDark); }));
    a.push_back(Pic(IMG_ROUND_BUTTON_PRESSED_GREEN, "round_green.png", 80, 80, ckNone,
                    [bDark](cairo_t* cr) { RoundButton(cr, 0xFF34A844u, bDark); }));
    a.push_back(Pic(IMG_ROUND_BUTTON_STD_GRAY, "round_grey.png", 80, 80, ckNone,
                    [bDark](cairo_t* cr) { RoundButton(cr, 0xFF9AA2ACu, bDark); }));
    a.push_back(Pic(ciImgWheelBackground, "wheel.png", 60, 200, NinePatch_t{10, 10, 6, 6},
                    [&k](cairo_t* cr) { WheelDrum(cr, k); }));
    a.push_back(Pic(ciImgPlatformLogo, "logo.png", 60, 60, ckNone, [&k](cairo_t* cr) { Logo(cr, k); }));
    a.push_back(Pic(ciImgBottomBar, "bottom_bar.png", 800, 38, ckNone, [&k](cairo_t* cr) { BottomBar(cr, k); }));
    a.push_back(Pic(ciImgRangeBand, "range_band.png", 300, 10, NinePatch_t{0, 0, 5, 5}, [&k](cairo_t* cr) {
        RoundRect(cr, 0.5, 0.5, 299, 9, 4.5);
        Gradient(cr, 0, 0, 0, 10, Lighter(k.m_uiAccent, 0.25), k.m_uiAccentDark);
        cairo_fill(cr);
    }));
    // at the calendar's size: the calendar offers no setter for its nine-patch borders
    a.push_back(Pic(ciImgCalendar, "calendar.png", 260, 220, NinePatch_t{10, 10, 10, 10}, [&k](cairo_t* cr) {
        RoundRect(cr, 0.5, 0.5, 259, 219, 8);
        Colour(cr, k.m_uiField);
        FillAndStroke(cr, k.m_uiFieldFrame, 1);
    }));
    // A page container's indicators: dots on a light halo, so that they show over any page.
    for (int iActive = 0; iActive < 2; ++iActive)
        a.push_back(Pic(iActive ? ciImgPageDotActive : ciImgPageDot, iActive ? "page_dot_active.png" : "page_dot.png",
                        ciPageDotSize, ciPageDotSize, ckNone, [&k, iActive](cairo_t* cr) {
                            // The radius leaves 2.5 pixels to the edge. Half of the 1.5-wide
                            // stroke is 0.75, so the outline stays 1.75 pixels inside the picture.
                            Circle(cr, ciPageDotSize / 2.0, ciPageDotSize / 2.0, ciPageDotSize / 2.0 - 2.5);
                            Colour(cr, iActive ? k.m_uiAccent : k.m_uiField);
                            FillAndStroke(cr, iActive ? k.m_uiMark : k.m_uiFieldFrame, 1.5);
                        }));
    a.push_back(Pic(ciImgDayMarker, "day_marker.png", 24, 24, ckFive, [&k](cairo_t* cr) {
        RoundRect(cr, 1, 1, 22, 22, 4.5);
        // The marker is the accent at 30 percent opacity inside a solid accent edge, so the day's
        // number under it stays readable.
        Colour(cr, k.m_uiAccent, 0.3);
        FillAndStroke(cr, k.m_uiAccent, 1.5);
    }));
    // The backgrounds: a plain colour for the colour entry, the gradient (plain in the simple
    // sets) for the picture and the raw entries, and the hills for the run-length entry.
    a.push_back(Pic(IMG_BACKGROUNDIMAGE, "background_colour.png", 800, 480, ckNone, [&k](cairo_t* cr) {
        // The colour entry is one flat paint of the skin's upper background colour over the whole
        // 800 by 480 picture.
        Colour(cr, k.m_uiBackTop);
        cairo_paint(cr);
    }));
    // The native and raw entries share one file name and one drawing, so the two IDs map to the
    // same picture.
    for (int iID : {IMG_TARVELO_DEMO_BACKGROUND_NATIVE, IMG_TARVELO_DEMO_BACKGROUND_RAW})
        a.push_back(Pic(iID, bSimple ? "background_plain.png" : "background.png", 800, 480, ckNone,
                        [&k, bSimple](cairo_t* cr) {
                            if (bSimple)
                                Colour(cr, k.m_uiBackTop);
                            else
                                Gradient(cr, 0, 0, 0, 479, k.m_uiBackTop, k.m_uiBackBottom);
                            cairo_paint(cr);
                        }));
    // This is the only entry with the .rle ending; it is drawn by Hills, which keeps its colour
    // count low.
    a.push_back(Pic(IMG_TARVELO_DEMO_BACKGROUND_RLE, "background_hills.rle", 800, 480, ckNone,
                    [&k](cairo_t* cr) { Hills(cr, k); }));
    return a;
}

bool WritePicture(const std::string& kPath, const Picture_t& rkPicture)
{
    const std::vector<uint32_t> kPixels = Render(rkPicture);
    const int w = rkPicture.m_iWidth;
    // Pixels are stored row-major, so the accessor reads row y at y * w and hands WritePNG
    // straight colours.
    return WritePNG(kPath, w, rkPicture.m_iHeight,
                    [&kPixels, w](int x, int y) { return kPixels[static_cast<size_t>(y) * w + x]; });
}

bool WriteRunLengthPicture(const std::string& kPath, const Picture_t& rkPicture)
{
    const std::vector<uint32_t> kPixels = Render(rkPicture);
    // 8-bit units index a palette of 256 colours at most.
    const size_t tColours = std::set<uint32_t>(kPixels.begin(), kPixels.end()).size();
    if (tColours > 256)
    {
        // A picture with too many colours is reported on stderr and fails without writing the
        // file.
        std::fprintf(stderr, "TarveloDataGen: %s has %zu colours, more than a run-length palette holds\n",
                     kPath.c_str(), tColours);
        return false;
    }
    // Builds the file with 8-bit units from the pixel words. The result is checked by IsWellFormed
    // below before any file is opened.
    const std::vector<uB_UByte> kFile = rleimage::MakeImageFromPixels(
        8, rkPicture.m_iWidth, rkPicture.m_iHeight, std::vector<uB_UInt>(kPixels.begin(), kPixels.end()));
    // A built file that fails the check returns false, and the file at kPath is left as it was.
    if (!uDrw_PrecompiledImageInfo::IsWellFormed(kFile.data(), kFile.size()))
        return false;
    // trunc replaces any earlier file. The result is the stream's state after the write, so a
    // failure to open or to write gives false.
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut.write(reinterpret_cast<const char*>(kFile.data()), static_cast<std::streamsize>(kFile.size()));
    return static_cast<bool>(kOut);
}
