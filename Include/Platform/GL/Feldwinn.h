// CFeldwinn: an OpenGL bitmap plane that is rendered into through a frame-buffer object on its texture, so that nothing is copied.
#ifndef FELDWINN_H
#define FELDWINN_H

#include "Brisomar.h"

// The frame-buffer object is made with the plane; when it is not complete the reason is logged
// and the plane cannot be drawn into (DrawToBitmap returns false).
class CFeldwinn : public CBrisomar
{
public:
    CFeldwinn(uB_UInt uiNewBitmapID, const CGUIObject& rkParentObject, uB_Value vWidth, uB_Value vHeight);
    ~CFeldwinn() override;

    uB_UInt GetRenderSurface() const { return m_uiFBO; }
    uB_Bool IsComplete() const { return m_bComplete; }

    void CreateRenderSurface() override;
    void DeleteRenderSurface() override;

protected:
    uB_Bool DrawToBitmap() override;
    uB_Bool DrawToScreen() override;

    uB_UInt m_uiFBO;

private:
    CFeldwinn(const CFeldwinn&);
    CFeldwinn& operator=(const CFeldwinn&);
};

#endif
