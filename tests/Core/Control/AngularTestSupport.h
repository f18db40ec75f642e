// Test helpers for the angular value controls: a recorder that also records arcs, rings and rotated blits, a parent that logs the pointer events its children leave to it, and the fixture around them.
#ifndef ANGULARTESTSUPPORT_H
#define ANGULARTESTSUPPORT_H

#include "ValueBarTestSupport.h"

#include "Control/GUIAbstractBar.h"
#include "GUICompositeObject.h"

#include <cmath>
#include <string>
#include <vector>

// The line recorder plus "arc x1,y1,x2,y2 from,to", "ring x1,y1,x2,y2 width from,to" (the
// rotation is always 0 in these controls and is recorded only when it is not), and blits that
// carry " turn a" when they are rotated.
class CAngularRecorder : public CLineRecorder
{
protected:
    // Lines at the angles the tests choose lie on whole pixels up to single-precision noise.
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDraw.push_back("line " + RectText(CGUIRect(Snap(x1), Snap(y1), Snap(x2), Snap(y2))));
    }
    void Arc(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2, const uB_Value& vFrom,
             const uB_Value& vTo, const uB_Value& vRotation, const uB_Bool& bFilled) override
    {
        m_akDraw.push_back(std::string(bFilled ? "arc " : "arc outline ") + RectText(CGUIRect(x1, y1, x2, y2)) + " " +
                           Num(vFrom) + "," + Num(vTo) + Rotation(vRotation));
    }
    void Ring(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2, const uB_Value& vWidth,
              const uB_Value& vFrom, const uB_Value& vTo, const uB_Value& vRotation, const uB_Bool& bFilled) override
    {
        m_akDraw.push_back(std::string(bFilled ? "band " : "band outline ") + RectText(CGUIRect(x1, y1, x2, y2)) +
                           " " + Num(vWidth) + " " + Num(vFrom) + "," + Num(vTo) + Rotation(vRotation));
    }
    void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& sx, const uB_UInt& sy, const uB_UInt& sw,
                        const uB_UInt& sh, const uB_Value& dx, const uB_Value& dy, const uB_Value& dw,
                        const uB_Value& dh, const uB_UByte& ubAlpha, const uB_Value& vAngle, const uB_Value& vCX,
                        const uB_Value& vCY) override
    {
        CLineRecorder::BlitImgExtImpl(eID, sx, sy, sw, sh, dx, dy, dw, dh, ubAlpha, vAngle, vCX, vCY);
        if (vAngle != 0.0f)
            m_akDraw.back() += " turn " + Num(vAngle) + " about " + Num(vCX) + "," + Num(vCY);
    }

private:
    static uB_Value Snap(uB_Value v) { return std::round(v * 1000.0f) / 1000.0f; }
    static std::string Rotation(uB_Value v) { return v == 0.0f ? "" : " rotated " + Num(v); }
};

// A container that takes every pointer event its children leave to it and logs it by name.
class CPointerLogParent : public CGUICompositeObject
{
public:
    CPointerLogParent(CGUICompositeObject* pkParent, std::vector<std::string>& rkLog)
        : CGUICompositeObject(pkParent, 0, 0, 400, 300, static_cast<ObjectHandle_t>(99)), m_rkLog(rkLog)
    {
    }
    uB_Bool DoButtonDown(const uB_Value&, const uB_Value&) override { return Log("parent press"); }
    uB_Bool DoClick(const uB_Value&, const uB_Value&) override { return Log("parent click"); }
    uB_Bool DoDrag(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) override
    {
        return Log("parent drag");
    }
    uB_Bool DoDragEnd(const uB_Value&, const uB_Value&) override { return Log("parent drag end"); }

private:
    uB_Bool Log(const char* pc)
    {
        m_rkLog.push_back(pc);
        return true;
    }
    std::vector<std::string>& m_rkLog;
};

// The value-bar fixture with arcs, rings and rotations recorded.
class CAngularFixture : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        UseRecorder(new CAngularRecorder());
    }
    static int Value(const CGUIAbstractBar& k) { return k.GetRange().GetValue(); }
    static CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    // Press, move to each point in turn and release at the last, through the event handler.
    void DragThrough(const std::vector<std::pair<int, int>>& akPoints)
    {
        Mouse(ET_LBUTTONDOWN, akPoints.front().first, akPoints.front().second);
        for (size_t i = 1; i < akPoints.size(); ++i)
            Mouse(ET_MOUSEMOVE, akPoints[i].first, akPoints[i].second);
        Mouse(ET_LBUTTONUP, akPoints.back().first, akPoints.back().second);
        m_pkTimer->m_uiNow += 5000;
    }
};

#endif
