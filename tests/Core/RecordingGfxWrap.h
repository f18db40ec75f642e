// Test helper: a graphics wrapper that draws nothing and records what the framework asks of it.
#ifndef RECORDINGGFXWRAP_H
#define RECORDINGGFXWRAP_H

#include "GUIBitmapPlane.h"
#include "GfxWrap.h"

#include <string>
#include <vector>

// A plane that records Clear, DoDraw, its alpha values and the switches of the render target.
class CRecordingPlane : public CGUIBitmapPlane
{
public:
    // The log is held by reference: the vector passed in, the wrapper's m_akLog, must outlive the
    // plane.
    CRecordingPlane(GUIBitmapPlaneID_t uiID, const CGUIObject& rkParent, uB_Value vWidth, uB_Value vHeight,
                    std::vector<std::string>& rkLog)
        : CGUIBitmapPlane(uiID, rkParent, vWidth, vHeight), m_rkLog(rkLog)
    {
    }
    // Logging in the destructor lets a test check when each plane is released.
    ~CRecordingPlane() override { m_rkLog.push_back("plane " + std::to_string(GetID()) + " deleted"); }

    // Logs instead of drawing, so the log shows the order in which planes are drawn.
    void DoDraw() override { m_rkLog.push_back("plane " + std::to_string(GetID()) + " drawn"); }
    void SetAlphaValues(uB_UByte ubTopLeft, uB_UByte ubBottomLeft, uB_UByte ubBottomRight, uB_UByte ubTopRight) override
    {
        // The corners are logged in argument order: top-left, bottom-left, bottom-right,
        // top-right; e.g. plane 3 logs "plane 3 alpha 255,0,0,255".
        m_rkLog.push_back("plane " + std::to_string(GetID()) + " alpha " + std::to_string(ubTopLeft) + "," +
                          std::to_string(ubBottomLeft) + "," + std::to_string(ubBottomRight) + "," +
                          std::to_string(ubTopRight));
        m_iAlpha = ubTopLeft;
    }
    void Clear(uB_UByte ubRed, uB_UByte ubGreen, uB_UByte ubBlue, uB_UByte ubAlpha) override
    {
        // e.g. Clear(0, 0, 0, 0) on plane 2 logs "plane 2 cleared 0,0,0,0".
        m_rkLog.push_back("plane " + std::to_string(GetID()) + " cleared " + std::to_string(ubRed) + "," +
                          std::to_string(ubGreen) + "," + std::to_string(ubBlue) + "," + std::to_string(ubAlpha));
    }

    // The top-left value last set; -1 before any.
    int m_iAlpha = -1;

protected:
    // Each switch of the target succeeds, so drawing goes on after it while the log records the
    // switch.
    uB_Bool DrawToBitmap() override
    {
        m_rkLog.push_back("plane " + std::to_string(GetID()) + " is target");
        return true;
    }
    uB_Bool DrawToScreen() override
    {
        // The screen is no plane, so no ID is logged.
        m_rkLog.push_back("screen is target");
        return true;
    }

private:
    std::vector<std::string>& m_rkLog;
};

// Registers itself as the component manager's graphics wrapper while it lives.
class CRecordingGfxWrap : public CGfxWrap
{
public:
    CRecordingGfxWrap() {}
    // Calls DeInit before the object goes away, ending its time as the registered wrapper.
    ~CRecordingGfxWrap() override { DeInit(); }

    // Virtual and physical sizes are both 800 x 480, so virtual and physical coordinates match one
    // to one.
    uB_UInt GetVirtualScreenWidth() const override { return 800; }
    uB_UInt GetVirtualScreenHeight() const override { return 480; }
    uB_UInt GetPhysicalScreenWidth() const override { return 800; }
    uB_UInt GetPhysicalScreenHeight() const override { return 480; }
    void SetCliprect(const CGUIRect& kRect) override
    {
        // The base clip rectangle is set first, then the rectangle is recorded, so m_akClipRects
        // holds every clip in call order.
        CGfxWrap::SetCliprect(kRect);
        m_akClipRects.push_back(kRect);
    }
    // Every image is reported as missing.
    uB_Bool ImageExists(ImageResource_t) override { return false; }

    // Lets a test redraw a given rectangle the way a frame does.
    void SetRedrawRect(const CGUIRect& kRect) { SetInvalidatedRect(kRect); }
    // Exposes the base class's protected clipping rectangle to tests.
    const CGUIRect& GetClippingRect() const { return m_kClippingRect; }

    std::vector<CGUIRect> m_akClipRects;
    std::vector<std::string> m_akLog;

protected:
    // The primitives draw nothing; tests observe drawing through the clip rectangles and the plane
    // log.
    void Line(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) override {}
    void Rect(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) override {}
    void FilledRect(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) override {}
    void Ellipse(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Bool&) override {}
    void Arc(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&,
             const uB_Value&, const uB_Bool&) override
    {
    }
    void Ring(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&,
              const uB_Value&, const uB_Value&, const uB_Bool&) override
    {
    }
    void Polygon(uB_Value*, const uB_UInt&, const uB_Bool&) override {}
    // Refresh always reports success.
    uB_Bool Refresh(RefreshCall_t) override { return true; }
    void LoadImgImpl(const uB_String&, const ImageResource_t&) override {}
    void LoadImgImpl(void*, const uB_UInt&, const uB_UInt&, const uB_UInt&, const ImageResource_t&) override {}
    // Image sizes are zero, in keeping with ImageExists returning false.
    uB_UInt GetImageSize(const ImageResource_t&) override { return 0; }
    uB_UInt GetImgWidthImpl(const ImageResource_t&) override { return 0; }
    uB_UInt GetImgHeightImpl(const ImageResource_t&) override { return 0; }
    void BlitImgExtImpl(const ImageResource_t&, const uB_UInt&, const uB_UInt&, const uB_UInt&, const uB_UInt&,
                        const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&, const uB_UByte&,
                        const uB_Value&, const uB_Value&, const uB_Value&) override
    {
    }
    void BlitImgExtImpl(const CGUIImageData&, const uB_Value&, const uB_Value&) override {}
    void SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                const uB_UByte& ubAlpha) override
    {
        // Packs the colour as ARGB in one word; e.g. red 0x12, green 0x34, blue 0x56, alpha 0xFF
        // give 0xFF123456.
        m_uiColor = (static_cast<uB_UInt>(ubAlpha) << 24) | (static_cast<uB_UInt>(ubRed) << 16) |
                    (static_cast<uB_UInt>(ubGreen) << 8) | ubBlue;
    }
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiNewBitmapID, const CGUIObject& rkParentObject,
                                              const uB_Value& vWidth, const uB_Value& vHeight) override
    {
        // Every plane created is a recording plane writing into this wrapper's m_akLog, so the
        // events of all planes appear in one log in the order they happen.
        return new CRecordingPlane(uiNewBitmapID, rkParentObject, vWidth, vHeight, m_akLog);
    }
};

#endif
