// Test helpers for buttons: a graphics wrapper that records drawing calls, images of set sizes and the fixture with commands, texts and events.
#ifndef BUTTONTESTSUPPORT_H
#define BUTTONTESTSUPPORT_H

#include "../TreeTestSupport.h"
#include "../HexText.h"
#include "../ResourceIds.h"
#include "../Behaviour/CmdBehaviourTestSupport.h"
#include "GUIKeyboardEvent.h"
#include "GUILocalisationHandler.h"
#include "GUIMouseEvent.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "TextTestSupport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Records every drawing call as one line ("fill", "ellipse", "clip", "color", "blit", "nine");
// images exist when the test gave them a size.
class CDrawRecorder : public CRecordingGfxWrap
{
public:
    CDrawRecorder() { SetNOFImages(cuiNOFImageResources); }

    void SetImageSize(ImageResource_t eID, uB_UInt uiWidth, uB_UInt uiHeight)
    {
        m_akSizes[eID] = std::make_pair(uiWidth, uiHeight);
    }
    uB_Bool ImageExists(ImageResource_t eID) override { return m_akSizes.count(eID) != 0; }
    void SetCliprect(const CGUIRect& kRect) override
    {
        CRecordingGfxWrap::SetCliprect(kRect);
        m_akDraw.push_back("clip " + RectText(kRect));
    }
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, uB_UInt uiTop, uB_UInt uiBottom,
                          uB_UInt uiLeft, uB_UInt uiRight, const uB_UByte& ubAlpha) override
    {
        if (!ImageExists(eID))
            return;
        m_akDraw.push_back("nine " + std::to_string(static_cast<int>(eID)) + " " + RectText(kRect) + " borders " +
                           std::to_string(uiTop) + "," + std::to_string(uiBottom) + "," + std::to_string(uiLeft) +
                           "," + std::to_string(uiRight) + " a" + std::to_string(ApplyGlobalAlpha(ubAlpha)));
    }
    // The lines recorded since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> ak;
        ak.swap(m_akDraw);
        return ak;
    }

    std::vector<std::string> m_akDraw;

protected:
    void FilledRect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDraw.push_back("fill " + RectText(CGUIRect(x1, y1, x2, y2)));
    }
    void Ellipse(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2,
                 const uB_Bool& bFilled) override
    {
        m_akDraw.push_back(std::string(bFilled ? "ellipse " : "ring ") + RectText(CGUIRect(x1, y1, x2, y2)));
    }
    void SetForegroundColorImpl(const uB_UByte& r, const uB_UByte& g, const uB_UByte& b, const uB_UByte& a) override
    {
        CRecordingGfxWrap::SetForegroundColorImpl(r, g, b, a);
        m_akDraw.push_back("color " + Hex(GetForegroundColor()));
    }
    uB_UInt GetImgWidthImpl(const ImageResource_t& eID) override
    {
        return m_akSizes.count(eID) != 0 ? m_akSizes[eID].first : 0;
    }
    uB_UInt GetImgHeightImpl(const ImageResource_t& eID) override
    {
        return m_akSizes.count(eID) != 0 ? m_akSizes[eID].second : 0;
    }
    void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& sx, const uB_UInt& sy, const uB_UInt& sw,
                        const uB_UInt& sh, const uB_Value& dx, const uB_Value& dy, const uB_Value& dw,
                        const uB_Value& dh, const uB_UByte& ubAlpha, const uB_Value&, const uB_Value&,
                        const uB_Value&) override
    {
        m_akDraw.push_back("blit " + std::to_string(static_cast<int>(eID)) + " src " + std::to_string(sx) + "," +
                           std::to_string(sy) + " " + std::to_string(sw) + "x" + std::to_string(sh) + " to " +
                           Num(dx) + "," + Num(dy) + " " + Num(dw) + "x" + Num(dh) + " a" + std::to_string(ubAlpha));
    }

private:
    std::map<ImageResource_t, std::pair<uB_UInt, uB_UInt>> m_akSizes;
};

// The fixed font, printing into the drawing recorder's log.
class CLoggingFixedFntWrap : public CFixedFntWrap
{
public:
    explicit CLoggingFixedFntWrap(CDrawRecorder& rkLog) : m_rkLog(rkLog) {}
    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        m_rkLog.m_akDraw.push_back("text " + Num(vX) + "," + Num(vY) + " " + Utf8(*pkText));
    }

private:
    CDrawRecorder& m_rkLog;
};

inline TextResource_t Txt(int i) { return static_cast<TextResource_t>(i); }

// The command fixture with the recording graphics wrapper, the fixed font, three global button
// colours, two texts (3 "Go", 4 "Stop") and images 1 to 12 registered (sizes as the test sets).
class CButtonFixture : public CCmdBehaviourFixture
{
protected:
    static constexpr uB_UInt cuiDefaultColor = 0xFF101010;
    static constexpr uB_UInt cuiPressedColor = 0xFF202020;
    static constexpr uB_UInt cuiHighlightColor = 0xFF303030;

    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        m_pkDraw = new CDrawRecorder();
        m_pkGfx.reset(m_pkDraw);
        m_pkFnt.reset(new CFixedFntWrap());
        CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, cuiDefaultColor);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, cuiPressedColor);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, cuiHighlightColor);
        rkProps.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        Texts().SetText(Txt(3), uB_String("Go"), false);
        Texts().SetText(Txt(4), uB_String("Stop"), false);
        for (int i = 1; i <= 12; ++i)
            Resources().RegisterImageResource(uB_String(("img" + std::to_string(i) + ".png").c_str()), Img(i), false);
        Refresh();
        m_pkDraw->SetRedrawRect(CGUIRect(0, 0, 400, 300));
        m_pkDraw->SetCliprect(CGUIRect(0, 0, 400, 300));
        m_pkDraw->Take();
    }
    void TearDown() override
    {
        CCmdBehaviourFixture::TearDown();
        m_pkFnt.reset();
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        rk.DeleteResourceManager();
        rk.DeleteLocalisationHandler();
        rk.DeleteProperties();
    }

    static CGUILocalisationHandler& Texts() { return CGUIComponentManager::GetInstance().GetLocalisationHandler(); }
    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    static int Requests(int iImage) { return Resources().GetImageRequestCount(Img(iImage)); }

    void Mouse(EventType_t eType, int x, int y)
    {
        const bool bLeft = eType == ET_LBUTTONDOWN;
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, bLeft, false, 0, 0.0f));
        Handler().HandleEvent(pk.get());
    }
    void Key(EventType_t eType, GUIKeyIdentifier_t eKey)
    {
        std::unique_ptr<CGUIEvent> pk(new CGUIKeyboardEvent(eType, 0, eKey, 0));
        Handler().HandleEvent(pk.get());
    }
    // A press, one move with the button held and the release there; the clock then moves on, so
    // that the next press is no double click.
    void PressMoveRelease(int x, int y, int iToX, int iToY)
    {
        Mouse(ET_LBUTTONDOWN, x, y);
        std::unique_ptr<CGUIEvent> pkMove(new CGUIMouseEvent(ET_MOUSEMOVE, iToX, iToY, true, false, 0, 0.0f));
        Handler().HandleEvent(pkMove.get());
        Mouse(ET_LBUTTONUP, iToX, iToY);
        m_pkTimer->m_uiNow += 1000;
    }
    // A press and release at the point, as a click.
    void Click(int x, int y)
    {
        Mouse(ET_LBUTTONDOWN, x, y);
        Mouse(ET_LBUTTONUP, x, y);
    }
    // The object's DoDraw, as a redraw calls it, with the geometry made visible first.
    std::vector<std::string> Draw(CGUIObject& rkObject)
    {
        Refresh();
        m_pkDraw->Take();
        rkObject.DoDraw();
        return m_pkDraw->Take();
    }
    // The number of rectangles invalidated since the last call.
    size_t Invalidated()
    {
        Refresh();
        const size_t t = m_pkDraw->GetInvalidatedRectList().GetQuantity();
        m_pkDraw->ResetInvalidation();
        return t;
    }

    CDrawRecorder* m_pkDraw = nullptr;
    std::unique_ptr<CFixedFntWrap> m_pkFnt;
};

#endif
