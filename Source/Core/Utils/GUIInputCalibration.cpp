// CGUIInputCalibration: the two dots and the two recorded touches.
#include "GUIInputCalibration.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "Command/GUIQuitCmd.h"
#include "GUISaturate.h"
#include "GfxWrap.h"

// The component spans the given width and height from the origin, has no handle, and draws a
// 10-unit dot.
CGUIInputCalibration::CGUIInputCalibration(const uB_UInt& uiWidth, const uB_UInt& uiHeight)
    : CGUI(0.0f, 0.0f, static_cast<uB_Value>(uiWidth), static_cast<uB_Value>(uiHeight), NO_HANDLE),
      m_ubDotSize(10),
      m_ubNumberOfClicks(0),
      // Read only after two touches; zero until then rather than undefined.
      m_vXPos{0.0f, 0.0f},
      m_vYPos{0.0f, 0.0f}
{
}

CGUIInputCalibration::~CGUIInputCalibration() {}

uB_Bool CGUIInputCalibration::DoClick(const uB_Value& vPosX, const uB_Value& vPosY)
{
    // Only the first two touches are stored: index 0 is the touch on the top-left dot and index 1
    // the touch on the bottom-right dot, since DoDraw moves the dot after the first touch.
    if (m_ubNumberOfClicks < 2)
    {
        m_vXPos[m_ubNumberOfClicks] = vPosX;
        m_vYPos[m_ubNumberOfClicks] = vPosY;
        ++m_ubNumberOfClicks;
    }
    // Once the second touch is stored, this click and every later one passes a quit command to the
    // command handler.
    if (m_ubNumberOfClicks == 2)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(CGUICommandPtr(new CGUIQuitCmd()));
    return true;
}

uB_Bool CGUIInputCalibration::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(0, 0, 0, 255);
    // The whole area is cleared to black on each draw, so after two touches nothing else is shown.
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, GetWidth(), GetHeight()));
    if (m_ubNumberOfClicks >= 2)
        return true;
    uB_Value vX = 0.0f;
    uB_Value vY = 0.0f;
    if (m_ubNumberOfClicks == 1)
    {
        // The second dot sits with its right and bottom edges on the physical screen corner, not
        // the component's size: on an 800 by 480 screen it spans (790,470) to (800,480).
        vX = static_cast<uB_Value>(rkGfx.GetPhysicalScreenWidth()) - m_ubDotSize;
        vY = static_cast<uB_Value>(rkGfx.GetPhysicalScreenHeight()) - m_ubDotSize;
    }
    rkGfx.SetForegroundColor(255, 255, 255, 255);
    rkGfx.Ellipse(CGUIRect(vX, vY, vX + m_ubDotSize, vY + m_ubDotSize), true);
    return true;
}

void CGUIInputCalibration::GetOffset(uB_Int& riOffsetX, uB_Int& riOffsetY) const
{
    // The first touch is returned as the offset, converted by GUITruncToInt; it is zero until a
    // touch has been recorded.
    riOffsetX = GUITruncToInt(m_vXPos[0]);
    riOffsetY = GUITruncToInt(m_vYPos[0]);
}

void CGUIInputCalibration::GetSize(uB_Int& riSizeX, uB_Int& riSizeY) const
{
    // The size is the raw position of the second touch, not its distance from the first, and reads
    // zero before two touches.
    riSizeX = GUITruncToInt(m_vXPos[1]);
    riSizeY = GUITruncToInt(m_vYPos[1]);
}
