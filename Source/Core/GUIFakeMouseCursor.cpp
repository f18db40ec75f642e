// CGUIFakeMouseCursor: follows the pointer, invalidates what it covers and draws itself.
#include "GUIFakeMouseCursor.h"

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIRect.h"
#include "GUIResourceManager.h"
#include "GfxWrap.h"

CGUIFakeMouseCursor::CGUIFakeMouseCursor()
    : m_eCursorImage(IMG_STDCTRL_FAKE_MOUSE_CURSOR),
      m_uiPosX(0),
      m_uiPosY(0),
      m_uiWidth(m_cSW_CURSOR_WIDTH),
      m_uiHeight(m_cSW_CURSOR_HEIGHT),
      m_bImageRequested(false)
{
}

CGUIFakeMouseCursor::~CGUIFakeMouseCursor()
{
    // The image of the last SetCursorImage is still requested; without this the resource
    // manager's shut-down finds a request nobody frees.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (m_bImageRequested && rkManager.HasResourceManager())
        rkManager.GetResourceManager().FreeImageResource(m_eCursorImage);
}

void CGUIFakeMouseCursor::Invalidate()
{
    // The area runs from the cursor's position to one pixel past its width and height. For
    // example, a 16x16 cursor at (100,50) invalidates (100,50) to (117,67).
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(
        static_cast<uB_Value>(m_uiPosX), static_cast<uB_Value>(m_uiPosY),
        static_cast<uB_Value>(m_uiPosX + m_uiWidth + 1), static_cast<uB_Value>(m_uiPosY + m_uiHeight + 1));
}

void CGUIFakeMouseCursor::Update()
{
    uB_UInt uiX = 0;
    uB_UInt uiY = 0;
    // The cursor gets no events of its own. Update must be called to poll the last pointer
    // position from the event handler.
    CGUIComponentManager::GetInstance().GetEventHandler().GetLastMousePos(uiX, uiY);
    // If the position is unchanged, nothing is invalidated, so a still pointer causes no repaint.
    if (uiX == m_uiPosX && uiY == m_uiPosY)
        return;
    // Invalidating before and after the move repaints both the background the cursor leaves and
    // the spot it moves to.
    Invalidate();
    m_uiPosX = uiX;
    m_uiPosY = uiY;
    Invalidate();
}

void CGUIFakeMouseCursor::SetCursorImage(const ImageResource_t& eCursorImage)
{
    // Choosing the current image again is a no-op, so its request is not freed and requested
    // again.
    if (eCursorImage == m_eCursorImage)
        return;
    // This uses the old size before it is replaced, so the whole old cursor is erased even if the
    // new image is smaller.
    Invalidate();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    // The initial image was never requested: freeing it would take away another user's request.
    if (m_bImageRequested)
        rkResources.FreeImageResource(m_eCursorImage);
    m_eCursorImage = eCursorImage;
    // From here the image counts as requested, so the destructor or the next call frees it.
    rkResources.RequestImageResource(m_eCursorImage);
    m_bImageRequested = true;
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    // A missing image falls back to the line-drawn arrow's size, so Invalidate still covers what
    // DoDraw paints.
    if (rkGfx.ImageExists(m_eCursorImage))
    {
        m_uiWidth = rkGfx.GetImgWidth(m_eCursorImage);
        m_uiHeight = rkGfx.GetImgHeight(m_eCursorImage);
    }
    else
    {
        m_uiWidth = m_cSW_CURSOR_WIDTH;
        m_uiHeight = m_cSW_CURSOR_HEIGHT;
    }
    Invalidate();
}

uB_Bool CGUIFakeMouseCursor::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_Value x = static_cast<uB_Value>(m_uiPosX);
    const uB_Value y = static_cast<uB_Value>(m_uiPosY);
    // With the image present it is blitted; otherwise the arrow is drawn from lines. Either way
    // DoDraw returns true.
    if (rkGfx.ImageExists(m_eCursorImage))
    {
        rkGfx.BlitImg(m_eCursorImage, x, y);
        return true;
    }
    // A white arrow with a black outline on its left and upper edges.
    static const uB_Value s_avWhite[6][4] = {{1, 1, 1, 15}, {2, 2, 2, 14}, {3, 3, 3, 13},
                                             {1, 2, 9, 10}, {1, 3, 8, 10}, {1, 4, 7, 10}};
    // Each row holds offsets x1, y1, x2, y2, added to the cursor position and drawn as one line.
    // White is drawn first and black after, so where rows match, such as the first of each, black
    // shows.
    static const uB_Value s_avBlack[2][4] = {{1, 1, 1, 15}, {1, 1, 10, 10}};
    rkGfx.SetLineWidth(1.0f);
    rkGfx.SetForegroundColor(255, 255, 255, 255);
    for (const auto& av : s_avWhite)
        rkGfx.Line(CGUIRect(x + av[0], y + av[1], x + av[2], y + av[3]));
    rkGfx.SetForegroundColor(0, 0, 0, 255);
    for (const auto& av : s_avBlack)
        rkGfx.Line(CGUIRect(x + av[0], y + av[1], x + av[2], y + av[3]));
    return true;
}
