// ControlPictures: the pictures of the demo's image sets (the standard controls' images and the
// demo's own), drawn with cairo, and the writers of their PNG and run-length files.
#ifndef CONTROLPICTURES_H
#define CONTROLPICTURES_H

#include "GUIImageResources.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The demo's own images that its code does not name: the dialogs know them by number.
// The gauges sweep their needle from this angle to that one (degrees), over the dial's scale.
const float cvGaugeStartAngle = -30, cvGaugeEndAngle = 210;
// Knobs and circular sliders turn from this angle to that one (degrees clockwise from 12
// o'clock), over their scales and tracks.
const float cvTurnStartAngle = -135, cvTurnEndAngle = 135;

const int ciImgWheelBackground = 60;  // the drum behind the wheel's numbers
const int ciImgPlatformLogo = 61;
const int ciImgBottomBar = 62;
const int ciImgRangeBand = 63;  // the band between the range slider's handles
const int ciImgCalendar = 64;   // the calendar's card
const int ciImgDayMarker = 65;  // under the calendar's chosen day
const int ciImgPageDot = 66;    // a page container's indicator of a page not shown
const int ciImgPageDotActive = 67;  // and of the page shown
const int ciPageDotSize = 20;        // both drawn at their size

// Nine-patch borders for the controls that stretch a picture (top, bottom, left, right); all 0
// for pictures drawn at their size or scaled whole.
struct NinePatch_t
{
    int m_iTop, m_iBottom, m_iLeft, m_iRight;
    bool Empty() const { return m_iTop == 0 && m_iBottom == 0 && m_iLeft == 0 && m_iRight == 0; }
};

struct Picture_t
{
    int m_iID;
    std::string m_kFile;  // below the set's folder
    int m_iWidth;
    int m_iHeight;
    NinePatch_t m_kNinePatch;
    std::function<void(cairo_t*)> m_kDraw;
};

// Every picture of one set: light or dark, and for the simple sets plain faces in place of the
// carousel's pictures.
std::vector<Picture_t> DataSetPictures(bool bDark, bool bSimple);

// The borders that the picture of this ID is stretched with, as the full sets draw it (light and
// dark alike): the image lists name them and the dialogs give them to the controls that draw
// the picture. A picture that no set draws has none.
NinePatch_t NinePatchOf(int iID);

// The colour of the focus ring in the light or the dark set.
uint32_t FocusRingColour(bool bDark);

// Draws the picture and writes it as an RGBA PNG.
bool WritePicture(const std::string& kPath, const Picture_t& rkPicture);

// The run-length background: the picture drawn as a palette image of at most 256 colours and
// written in the run-length format that the graphics library attaches as it is.
bool WriteRunLengthPicture(const std::string& kPath, const Picture_t& rkPicture);

#endif
