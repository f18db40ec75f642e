// CGUIFakeMouseCursor: a mouse pointer drawn into the GUI itself, for displays that show none.
#ifndef GUIFAKEMOUSECURSOR_H
#define GUIFAKEMOUSECURSOR_H

#include "GUIImageResources.h"
#include "uB_Types.h"

// The root creates it, updates it once per main-loop pass and draws it after the object tree.
// Moving it invalidates the area it leaves and the one it enters. Main thread only.
class CGUIFakeMouseCursor
{
public:
    CGUIFakeMouseCursor();
    // Frees the image it requested (none before the first SetCursorImage); invalidates nothing.
    virtual ~CGUIFakeMouseCursor();

    // Follows the event handler's last pointer position.
    void Update();
    void SetCursorImage(const ImageResource_t& eCursorImage);
    // Draws the image, or a small arrow when the image does not exist; always true.
    uB_Bool DoDraw();

    ImageResource_t GetCursorImage() const { return m_eCursorImage; }
    uB_UInt GetPosX() const { return m_uiPosX; }
    uB_UInt GetPosY() const { return m_uiPosY; }

private:
    CGUIFakeMouseCursor(const CGUIFakeMouseCursor&);
    CGUIFakeMouseCursor& operator=(const CGUIFakeMouseCursor&);

    // One pixel wider and higher than the cursor.
    void Invalidate();

    ImageResource_t m_eCursorImage;
    uB_UInt m_uiPosX;
    uB_UInt m_uiPosY;
    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    uB_Bool m_bImageRequested;  // m_eCursorImage was requested by SetCursorImage and is not yet freed

    static constexpr uB_UInt m_cSW_CURSOR_WIDTH = 16;
    static constexpr uB_UInt m_cSW_CURSOR_HEIGHT = 16;
};

#endif
