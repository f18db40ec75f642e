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

const int ciImgWheelBackground = 60;  // the drum behind the wheel's numbers
const int ciImgPlatformLogo = 61;
const int ciImgBottomBar = 62;
const int ciImgRangeBand = 63;  // the band between the range slider's handles
const int ciImgCalendar = 64;   // the calendar's card
const int ciImgDayMarker = 65;  // under the calendar's chosen day

struct Picture_t
{
    int m_iID;
    std::string m_kFile;  // below the set's folder
    int m_iWidth;
    int m_iHeight;
    // Nine-patch borders "top bottom left right" for the controls that stretch the picture;
    // empty for pictures drawn at their size or scaled whole.
    std::string m_kNinePatch;
    std::function<void(cairo_t*)> m_kDraw;
};

// Every picture of one set: light or dark, and for the simple sets plain faces in place of the
// carousel's pictures.
std::vector<Picture_t> DataSetPictures(bool bDark, bool bSimple);

// Draws the picture and writes it as an RGBA PNG.
bool WritePicture(const std::string& kPath, const Picture_t& rkPicture);

// The run-length background: the picture drawn as a palette image of at most 256 colours and
// written in the run-length format that the graphics library attaches as it is.
bool WriteRunLengthPicture(const std::string& kPath, const Picture_t& rkPicture);

#endif
