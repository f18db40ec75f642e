// Test and benchmark helper: the shape builders' elliptic arcs as cairo path segments.
#ifndef TESTS_CAIROELLIPSE_H
#define TESTS_CAIROELLIPSE_H

#include <cairo.h>

// The builders' parameter t (degrees) runs counter-clockwise on the y-down surface, which is
// cairo's angle -t; the rotation turns clockwise on the surface, as cairo_rotate does. Forward
// runs from t0 up to t1, backward from t1 down to t0.
inline void CairoEllipseArc(cairo_t* cr, double cx, double cy, double a, double b, double dRotDeg, double t0,
                            double t1, bool bForward)
{
    const double k = 3.14159265358979323846 / 180;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, dRotDeg * k);
    cairo_scale(cr, a, b);
    if (bForward)
        cairo_arc_negative(cr, 0, 0, 1, -t0 * k, -t1 * k);
    else
        cairo_arc(cr, 0, 0, 1, -t1 * k, -t0 * k);
    cairo_restore(cr);
}

#endif
