// CGUIRadialBar and CGUIRadialProgressBar: colours, span, the unfilled and filled parts as rings or pies, stepping and the stream records.
#include "Control/GUIRadialBar.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// Tag names for the two record kinds. The closing tags add a leading slash.
const uB_Char* const cpcRadialBarTag = "GUIRadialBar";
const uB_Char* const cpcRadialProgressBarTag = "GUIRadialProgressBar";
// Both records exist only as version 1, so the readers pass the same number as minimum and
// maximum.
const uB_UInt cuiRadialBarClassVersion = 1;
const uB_UInt cuiRadialProgressBarClassVersion = 1;
// Default packed colours for the unfilled track and the filled part.
const uB_UInt cuiDefaultUnfilledColor = 0xFF888888u;
const uB_UInt cuiDefaultFilledColor = 0xFFFF0000u;
}  // namespace

// SetDefaults must run before Init, because Init derives m_vTotalAngle from the angles.
CGUIRadialBar::CGUIRadialBar() : CGUIAbstractBar()
{
    SetDefaults();
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                             const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetDefaults();
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID)
{
    SetDefaults();
    Init();
}

// Registers both colour slots first, so CopyAttributes only has to set their values.
CGUIRadialBar::CGUIRadialBar(const CGUIRadialBar& kOther) : CGUIAbstractBar(kOther), CGUIColorPropertyObserver()
{
    SetDefaults();
    AddColorProperty(INDEX_UNFILLEDCOLOR, false, cuiDefaultUnfilledColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FILLEDCOLOR, false, cuiDefaultFilledColor, DUMMY_PROPERTY);
    CopyAttributes(kOther);
}

CGUIRadialBar& CGUIRadialBar::operator=(const CGUIRadialBar& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    CopyAttributes(kOther);
    return *this;
}

CGUIRadialBar::~CGUIRadialBar() {}

// Defaults to a half circle from 180 to 0 with a band width of 20. m_vTotalAngle of 180 matches
// those angles.
void CGUIRadialBar::SetDefaults()
{
    m_bUseArcs = false;
    m_bCenterFilled = false;
    m_vBarWidth = 20.0f;
    m_vStartAngle = 180.0f;
    m_vEndAngle = 0.0f;
    m_vTotalAngle = 180.0f;
}

void CGUIRadialBar::Init()
{
    SetXMLTag(cpcRadialBarTag);
    AddColorProperty(INDEX_UNFILLEDCOLOR, false, cuiDefaultUnfilledColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FILLEDCOLOR, false, cuiDefaultFilledColor, DUMMY_PROPERTY);
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

// Copies both colours and then the geometry. CGUIRadialProgressBar's assignment uses CopyGeometry
// on its own.
void CGUIRadialBar::CopyAttributes(const CGUIRadialBar& kSource)
{
    SetColorProperty(INDEX_UNFILLEDCOLOR, kSource.GetColorProperty(INDEX_UNFILLEDCOLOR));
    SetColorProperty(INDEX_FILLEDCOLOR, kSource.GetColorProperty(INDEX_FILLEDCOLOR));
    CopyGeometry(kSource);
}

void CGUIRadialBar::CopyGeometry(const CGUIRadialBar& kSource)
{
    m_bUseArcs = kSource.m_bUseArcs;
    m_bCenterFilled = kSource.m_bCenterFilled;
    m_vBarWidth = kSource.m_vBarWidth;
    m_vStartAngle = kSource.m_vStartAngle;
    m_vEndAngle = kSource.m_vEndAngle;
    // m_vTotalAngle is never copied. Like every angle setter, this recomputes it as |start − end|.
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

void CGUIRadialBar::SetStartAngle(const uB_Value& vAngle)
{
    m_vStartAngle = vAngle;
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

void CGUIRadialBar::SetEndAngle(const uB_Value& vAngle)
{
    m_vEndAngle = vAngle;
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

// The unfilled track is drawn first, so the filled part paints over it.
uB_Bool CGUIRadialBar::DoDraw()
{
    DrawUnfilled();
    DrawFilled();
    return true;
}

// Arc mode draws an arc across the control rectangle without using m_vBarWidth. Otherwise a ring
// of thickness m_vBarWidth is drawn.
void CGUIRadialBar::DrawBand(const uB_Value& vFrom, const uB_Value& vTo)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_bUseArcs)
        rkGfx.Arc(GetAbsRect(), vFrom, vTo, 0.0f, true);
    else
        rkGfx.Ring(GetAbsRect(), m_vBarWidth, vFrom, vTo, 0.0f, true);
}

void CGUIRadialBar::DrawUnfilled()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetUnfilledColor());
    DrawBand(m_vStartAngle, m_vEndAngle);
}

// The sweep is level times the angle span. From the start it runs toward smaller angles; from the
// end, toward larger ones. With start 180, end 0 and level 0.25, the sweep is 45: 180→135, or 0→45
// when based at the maximum.
void CGUIRadialBar::FilledAngles(uB_Value& rvFrom, uB_Value& rvTo) const
{
    const uB_Value vSweep = m_kRange.GetLevel() * std::fabs(m_vEndAngle - m_vStartAngle);
    if (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
    {
        rvFrom = m_vEndAngle;
        rvTo = m_vEndAngle + vSweep;
    }
    else
    {
        rvFrom = m_vStartAngle;
        rvTo = m_vStartAngle - vSweep;
    }
}

void CGUIRadialBar::DrawFilled()
{
    uB_Value vFrom = 0.0f;
    uB_Value vTo = 0.0f;
    FilledAngles(vFrom, vTo);
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetFilledColor());
    DrawBand(vFrom, vTo);
}

// Reads the header, the base record, then colours, arc flag, width and angles between the tags,
// and recomputes the total angle.
void CGUIRadialBar::ReadFromStream()
{
    ReadStreamingHeader(cuiRadialBarClassVersion, cuiRadialBarClassVersion);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcRadialBarTag);
    SetColorProperty(INDEX_UNFILLEDCOLOR, rkReader.ReadColor("UnfilledColor"));
    SetColorProperty(INDEX_FILLEDCOLOR, rkReader.ReadColor("FilledColor"));
    m_bUseArcs = rkReader.ReadBool("UseArcs");
    m_vBarWidth = rkReader.ReadFloat("BarWidth");
    m_vStartAngle = rkReader.ReadFloat("StartAngle");
    m_vEndAngle = rkReader.ReadFloat("EndAngle");
    rkReader.DeleteCommentTag(uB_String("/") + cpcRadialBarTag);
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

// Ignores its argument and writes a header without a class ID and no footer.
// CGUIRadialProgressBar::WriteToStream wraps this body in its own header and footer.
void CGUIRadialBar::WriteToStream(uB_Bool)
{
    WriteStreamingHeader(false, XMLTAG_CONTROLCLASSID, 0, cuiRadialBarClassVersion);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcRadialBarTag);
    rkWriter.WriteColor(GetColorProperty(INDEX_UNFILLEDCOLOR), "UnfilledColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FILLEDCOLOR), "FilledColor");
    rkWriter.WriteBool(m_bUseArcs, "UseArcs");
    rkWriter.WriteFloat(m_vBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag(uB_String("/") + cpcRadialBarTag);
}

// ---------------------------------------------------------------------------------------------
// Radial progress bar

CGUIRadialProgressBar::CGUIRadialProgressBar() : CGUIRadialBar() { Init(); }

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                             const uB_Value& vWidth, const uB_Value& vHeight,
                                             const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                             const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, kRect, eID)
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(const CGUIRadialProgressBar& kOther) : CGUIRadialBar(kOther) {}

CGUIRadialProgressBar& CGUIRadialProgressBar::operator=(const CGUIRadialProgressBar& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIAbstractBar::operator=(kOther);
    CopyGeometry(kOther);
    return *this;
}

CGUIRadialProgressBar::~CGUIRadialProgressBar() { DeInit(); }

// Non-focusable, range 0..100, value 0, and its own XML tag replacing the one set by
// CGUIRadialBar::Init.
void CGUIRadialProgressBar::Init()
{
    SetFocussable(false);
    m_kRange.SetRange(0, 100);
    CheckForValueChange();
    SetValue(CGUIValue(0));
    SetXMLTag(cpcRadialProgressBarTag);
}

// One step up or down with no wrapping: 40 with step 10 gives 50. Any limit is left to SetValue.
uB_Bool CGUIRadialProgressBar::IncrementValue(uB_Bool bInc)
{
    const long long llStep = m_kRange.GetStepSize();
    const long long llNext = static_cast<long long>(m_kRange.GetValue()) + (bInc ? llStep : -llStep);
    SetValue(CGUIValue(GUITruncToInt(static_cast<double>(llNext))));
    return true;
}

uB_Bool CGUIRadialProgressBar::Increase() { return IncrementValue(true); }

uB_Bool CGUIRadialProgressBar::Decrease() { return IncrementValue(false); }

// Reads this class's header, then the radial bar record with its own header, in the order
// WriteToStream wrote them.
void CGUIRadialProgressBar::ReadFromStream()
{
    ReadStreamingHeader(cuiRadialProgressBarClassVersion, cuiRadialProgressBarClassVersion);
    CGUIRadialBar::ReadFromStream();
}

void CGUIRadialProgressBar::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIALPROGRESSBAR,
                         cuiRadialProgressBarClassVersion);
    CGUIRadialBar::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
