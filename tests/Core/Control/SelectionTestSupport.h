// Test helpers for check boxes, radio buttons and image controls: a drawing recorder that also records lines and line widths, observers that log what they hear, and the fixture around them.
#ifndef SELECTIONTESTSUPPORT_H
#define SELECTIONTESTSUPPORT_H

#include "ButtonTestSupport.h"
#include "GUIValue.h"
#include "StreamRoundTrip.h"

#include <initializer_list>
#include <string>
#include <vector>

// The button recorder plus "line x1,y1,x2,y2" and "width w".
class CLineRecorder : public CDrawRecorder
{
public:
    uB_Value SetLineWidth(const uB_Value& vWidth) override
    {
        m_akDraw.push_back("width " + Num(vWidth));
        return CDrawRecorder::SetLineWidth(vWidth);
    }

protected:
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        m_akDraw.push_back("line " + RectText(CGUIRect(x1, y1, x2, y2)));
    }
};

// Logs every notification into one shared log as "<name> value <text> from <object ID>" or
// "<name> object <object ID>", so that the order across observers shows.
class CLoggingObserver : public CGUIObserver
{
public:
    CLoggingObserver(std::vector<std::string>& rkLog, const std::string& kName) : m_rkLog(rkLog), m_kName(kName) {}
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, uB_UInt, uB_UInt) override
    {
        m_rkLog.push_back(m_kName + " value " + Utf8(kValue.ToString()) + " from " + IDOf(pkObject));
    }
    void OnNotification(const CGUIObject* pkObject) override
    {
        m_rkLog.push_back(m_kName + " object " + IDOf(pkObject));
    }

private:
    static std::string IDOf(const CGUIObject* pk)
    {
        return pk != nullptr ? std::to_string(static_cast<int>(pk->GetID())) : "null";
    }
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

// The button fixture with lines recorded, images 1 to 12 sized 10 x 10 and a notification log.
class CSelectionFixture : public CButtonFixture
{
protected:
    void SetUp() override
    {
        CButtonFixture::SetUp();
        UseRecorder(new CLineRecorder());
    }
    // Puts the recorder in place of the one before: the whole screen redrawn and clipped, images 1
    // to 12 sized 10 x 10, nothing recorded yet.
    void UseRecorder(CDrawRecorder* pkRecorder)
    {
        m_pkDraw = pkRecorder;
        m_pkGfx.reset(m_pkDraw);
        m_pkDraw->SetRedrawRect(CGUIRect(0, 0, 400, 300));
        m_pkDraw->SetCliprect(CGUIRect(0, 0, 400, 300));
        for (int i = 1; i <= 12; ++i)
            m_pkDraw->SetImageSize(Img(i), 10, 10);
        m_pkDraw->Take();
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> ak;
        ak.swap(m_akLog);
        return ak;
    }
    // A record written field by field, as older writers left it.
    static std::string Record(const StreamFormat& kFormat, const std::function<void(CGUIStreamWriter&)>& kFields)
    {
        return StreamOut(kFormat, kFields);
    }
    // Reads a record through the factory manager, as a dialog would.
    static std::unique_ptr<CGUIObject> Load(const StreamFormat& kFormat, const std::string& kBytes)
    {
        std::unique_ptr<CGUIObject> pkRead;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadDialogFromStream()); });
        return pkRead;
    }
    static const StreamFormat& Xml()
    {
        static const StreamFormat s_kXml = AllStreamFormats()[0];
        return s_kXml;
    }

    std::vector<std::string> m_akLog;
};

// Sets an image list to the given image IDs.
inline void FillFrames(uB_TArray<ImageResource_t>& ra, std::initializer_list<int> ai)
{
    ra.SetQuantity(0, false);
    for (int i : ai)
        ra.AddElement(Img(i), true);
}

#endif
