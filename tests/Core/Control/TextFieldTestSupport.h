// Test helpers for text fields: a graphics wrapper and a font wrapper that log fills, nine-patch blits and printed texts in drawing order, and the fixture with a panel, texts, images and the standard factory.
#ifndef TEXTFIELDTESTSUPPORT_H
#define TEXTFIELDTESTSUPPORT_H

#include "../TreeTestSupport.h"
#include "../HexText.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUITextField.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStandardFactory.h"
#include "TextTestSupport.h"
#include "StreamTestSupport.h"
#include "TraceCapture.h"

#include <cstdio>
#include <string>
#include <vector>

// Logs "fill x1,y1,x2,y2 AARRGGBB" and "nine-patch ID x1,y1,x2,y2 top bottom left right alpha".
class CFieldGfx : public CRecordingGfxWrap
{
public:
    using CGfxWrap::BlitImgNinePatch;
    using CGfxWrap::FilledRect;

    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, uB_UInt uiTop, uB_UInt uiBottom,
                          uB_UInt uiLeft, uB_UInt uiRight, const uB_UByte& ubAlpha) override
    {
        m_akDrawn.push_back("nine-patch " + std::to_string(static_cast<int>(eID)) + " " + RectText(kRect) + " " +
                            std::to_string(uiTop) + " " + std::to_string(uiBottom) + " " + std::to_string(uiLeft) +
                            " " + std::to_string(uiRight) + " " + std::to_string(ubAlpha));
    }

    std::vector<std::string> m_akDrawn;

protected:
    void FilledRect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDrawn.push_back("fill " + RectText(CGUIRect(x1, y1, x2, y2)) + " " + Hex(GetForegroundColor()));
    }
};

// Adds "text STRING" to the drawing log.
class CFieldFnt : public CFixedFntWrap
{
public:
    explicit CFieldFnt(std::vector<std::string>& rkLog) : m_rkLog(rkLog) {}
    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        CFixedFntWrap::Text(vX, vY, pkText);
        m_rkLog.push_back("text " + Utf8(*pkText));
    }

private:
    std::vector<std::string>& m_rkLog;
};

// A text whose copies and deletions are counted; Clone can be made to fail.
class CCountedText : public CGUIText
{
public:
    using CGUIText::CGUIText;
    CCountedText(const CCountedText& k) : CGUIText(k) { ++Live(); }
    ~CCountedText() override { --Live(); }
    CGUIText* Clone() const override { return ms_bCloneFails ? nullptr : new CCountedText(*this); }
    // Counts only texts made through Make and Clone.
    static CCountedText* Make(const CGUIObject* pkHolder, const char* pc)
    {
        ++Live();
        return new CCountedText(pkHolder, uB_String(pc), 0, 0, true);
    }
    static int& Live()
    {
        static int s_i = 0;
        return s_i;
    }
    static inline bool ms_bCloneFails = false;
};

const TextResource_t ceHello = static_cast<TextResource_t>(3);
const TextResource_t ceOther = static_cast<TextResource_t>(4);
const TextResource_t ceUnknown = static_cast<TextResource_t>(9999);
const ImageResource_t ceImageA = static_cast<ImageResource_t>(5);
const ImageResource_t ceImageB = static_cast<ImageResource_t>(6);

// A root 400 x 300 with a panel (a composite probe) at (20, 10), 300 x 200, ID 7; texts 3
// ("hello") and 4 ("other"); images 5 and 6 registered; the standard factory.
class CTextFieldFixture : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        m_pkFieldGfx = new CFieldGfx();
        m_pkGfx.reset(m_pkFieldGfx);
        m_pkFnt.reset(new CFieldFnt(m_pkFieldGfx->m_akDrawn));
        m_pkPanel = Group("panel", &Root(), 20, 10, 300, 200, 7);
        Refresh();
        Texts().SetText(ceHello, uB_String("hello"), false);
        Texts().SetText(ceOther, uB_String("other"), false);
        Resources().RegisterImageResource(uB_String("a.png"), ceImageA, false);
        Resources().RegisterImageResource(uB_String("b.png"), ceImageB, false);
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        CCountedText::ms_bCloneFails = false;
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        CTreeFixture::TearDown();
        m_pkFnt.reset();
        CGUILocalisationHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteResourceManager();
        EXPECT_EQ(CCountedText::Live(), 0) << "a label leaked or was deleted twice";
        CCountedText::Live() = 0;
    }

    CGUILocalisationHandler& Texts() { return CGUIComponentManager::GetInstance().GetLocalisationHandler(); }
    CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    int Requests(ImageResource_t e) { return Resources().GetImageRequestCount(e); }

    // What one redraw of the whole screen draws.
    std::vector<std::string> Draw()
    {
        Refresh();
        m_pkFieldGfx->m_akDrawn.clear();
        const CGUIRect kAll(0, 0, 400, 300);
        m_pkGfx->SetRedrawRect(kAll);
        Root().HandleDraw(kAll);
        return m_pkFieldGfx->m_akDrawn;
    }
    // The rectangles invalidated since the last call.
    std::vector<std::string> Invalidated()
    {
        Refresh();
        std::vector<std::string> ak;
        const uB_TListDoubleLinked<CGUIRect>& rkList = m_pkGfx->GetInvalidatedRectList();
        for (uB_TIterator<CGUIRect> it = rkList.GetBegin(); it.IsValid(); ++it)
            ak.push_back(RectText(*it));
        m_pkGfx->ResetInvalidation();
        return ak;
    }

    CFieldGfx* m_pkFieldGfx = nullptr;
    std::unique_ptr<CFixedFntWrap> m_pkFnt;
    CProbeComposite* m_pkPanel = nullptr;
};

#endif
