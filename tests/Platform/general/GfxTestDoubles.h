// Test doubles of the graphics wrapper, its bitmap planes, the graphics environment and the font wrapper that record the calls made on them.
#ifndef GFXTESTDOUBLES_H
#define GFXTESTDOUBLES_H

#include "FntWrap.h"
#include "GUIBitmapPlane.h"
#include "GUIComponentManager.h"
#include "GfxEnv.h"
#include "GfxWrap.h"

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Text of a rectangle as the tests compare it: "x1,y1,x2,y2" or "-" without area.
inline std::string AreaText(const CGUIRect& k)
{
    // A rectangle that is not comprehensive prints as "-", so any two empty rectangles compare
    // equal whatever corners they hold.
    if (!k.IsComprehensive())
        return "-";
    std::ostringstream s;
    // Values use the stream's default formatting, so whole numbers print without a decimal point,
    // as in "0,0,64,32".
    s << k.GetX1() << "," << k.GetY1() << "," << k.GetX2() << "," << k.GetY2();
    return s.str();
}

// Walks the list from front to back and keeps its order, so tests can check where a merged
// rectangle ends up.
inline std::vector<std::string> ListText(const uB_TListDoubleLinked<CGUIRect>& kList)
{
    std::vector<std::string> a;
    for (uB_TIterator<CGUIRect> it = kList.GetBegin(); it.IsValid(); ++it)
        a.push_back(AreaText(*it));
    return a;
}

// One recorded call of the full blit form; alpha is kept as int so it compares and prints as a
// number rather than a character.
struct BlitCall_t
{
    int iID;
    uB_UInt uiSrcX, uiSrcY, uiSrcW, uiSrcH;
    float vDstX, vDstY, vDstW, vDstH;
    int iAlpha;
    float vAngle, vCenterX, vCenterY;
};

// Records the switching calls a plane gets; GetData writes 0xAB into every byte.
class CCallRecordingPlane : public CGUIBitmapPlane
{
public:
    // The log is held by reference and must outlive the plane; the recording wrapper passes its
    // own m_akPlaneLog, which all of its planes share.
    CCallRecordingPlane(GUIBitmapPlaneID_t uiID, const CGUIObject& rkParent, uB_Value vWidth, uB_Value vHeight,
                    std::vector<std::string>& rkLog)
        : CGUIBitmapPlane(uiID, rkParent, vWidth, vHeight), m_rkLog(rkLog)
    {
        // Four bytes per pixel fix the data size the tests expect, e.g. a 5 x 3 plane gives 60
        // bytes.
        SetBytesPerPixel(4);
    }
    // The destructor writes "~planeN", so tests see which planes the wrapper deleted and in which
    // order.
    ~CCallRecordingPlane() override { m_rkLog.push_back("~plane" + std::to_string(GetID())); }

    // The requested size goes into the log before every byte is filled with 0xAB, which tells this
    // data apart from the zero-filled data of plain planes.
    void GetData(uB_TArray<unsigned char>* pkData) override
    {
        m_rkLog.push_back("GetData" + std::to_string(GetID()) + " size " + std::to_string(pkData->GetQuantity()));
        for (uB_UInt i = 0; i < pkData->GetQuantity(); ++i)
            (*pkData)[i] = 0xAB;
    }

    using CGUIBitmapPlane::GetCenterOfProjectionAbsX;
    using CGUIBitmapPlane::GetCenterOfProjectionAbsY;
    using CGUIBitmapPlane::SetTexUsed;

protected:
    // Each of the three switching hooks logs its name with the plane ID and reports success, so
    // the wrapper never sees a failed switch from these planes.
    uB_Bool FinishDrawToBitmap() override
    {
        m_rkLog.push_back("Finish" + std::to_string(GetID()));
        return true;
    }
    uB_Bool DrawToBitmap() override
    {
        m_rkLog.push_back("ToBitmap" + std::to_string(GetID()));
        return true;
    }
    uB_Bool DrawToScreen() override
    {
        m_rkLog.push_back("ToScreen" + std::to_string(GetID()));
        return true;
    }

private:
    // Reference to the shared log, not a copy.
    std::vector<std::string>& m_rkLog;
};

// A back end that draws nothing and writes down what it was asked to do. Images "exist" when
// their ID is in m_kImages, with the size stored there.
class CCallRecordingGfxWrap : public CGfxWrap
{
public:
    // The screen is 800 x 480 by default; planes come from the base until a test sets
    // m_bRecordingPlanes.
    CCallRecordingGfxWrap() : m_uiPhysWidth(800), m_uiPhysHeight(480), m_bRecordingPlanes(false) {}
    // DeInit runs in the body, while m_akPlaneLog still exists, so planes it deletes can still
    // write their "~planeN" entries.
    ~CCallRecordingGfxWrap() override { DeInit(); }

    using CGfxWrap::Arc;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Polygon;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;

    using CGfxWrap::DeInit;
    using CGfxWrap::GetDummyBitmap;
    using CGfxWrap::GetWorkingMemory;
    using CGfxWrap::LoadImg;
    using CGfxWrap::ReleaseWorkingMemory;
    using CGfxWrap::SetInvalidatedRect;
    using CGfxWrap::SetNOFImages;

    // Virtual and physical sizes are the same fields here, so a test that changes m_uiPhysWidth
    // changes both.
    uB_UInt GetVirtualScreenWidth() const override { return m_uiPhysWidth; }
    uB_UInt GetVirtualScreenHeight() const override { return m_uiPhysHeight; }
    uB_UInt GetPhysicalScreenWidth() const override { return m_uiPhysWidth; }
    uB_UInt GetPhysicalScreenHeight() const override { return m_uiPhysHeight; }

    // The base stores the clip first; the log then shows the rectangle it actually kept in
    // m_kClippingRect, not the argument.
    void SetCliprect(const CGUIRect& NewClipRect) override
    {
        CGfxWrap::SetCliprect(NewClipRect);
        m_akCalls.push_back("SetCliprect " + AreaText(m_kClippingRect));
    }

    // An image counts as present only once its ID is a key of m_kImages, either set by a test or
    // by one of the LoadImgImpl overloads.
    uB_Bool ImageExists(ImageResource_t eID) override { return m_kImages.count(static_cast<int>(eID)) != 0; }
    // Only records the layer; no target is switched.
    void SetTargetLayer(const uB_UInt& uiLayerID) override
    {
        m_akCalls.push_back("SetTargetLayer " + std::to_string(uiLayerID));
    }

    // These accessors expose protected base state so tests can read and preset it.
    uB_UInt RedrawCounter() const { return m_uiRedrawGUICounter; }
    void SetRedrawCounter(uB_UInt ui) { m_uiRedrawGUICounter = ui; }
    uB_Bool IsCurrentlyRedrawing() const { return m_bCurrentlyRedrawing; }
    const uB_TListDoubleLinked<CGUIRect>& LastFrameList() const { return m_kLastFrameInvalidatedRectList; }
    // Writes the field directly, past SetNOFImages, which refuses changes on this wrapper.
    void SetNOFImagesField(uB_UInt ui) { m_uiNOFImages = ui; }
    CGfxEnv* GetEnv() const { return m_pkGfxEnv; }

    // Everything recorded, in call order; drawing calls carry their coordinates.
    std::vector<std::string> m_akCalls;
    // Refresh kinds in call order; each one also appears in m_akCalls as "Refresh N".
    std::vector<RefreshCall_t> m_aeRefresh;
    std::vector<BlitCall_t> m_akBlits;
    // The raw coordinate arrays handed to Polygon, two values per point.
    std::vector<std::vector<float>> m_akPolygons;
    // Key is the image ID as int; value is width and height.
    std::map<int, std::pair<uB_UInt, uB_UInt>> m_kImages;
    // Filled by CCallRecordingPlane objects; only used while m_bRecordingPlanes is true when
    // planes are created.
    std::vector<std::string> m_akPlaneLog;
    // Runs inside StartHandleDraw: may throw or invalidate, as drawing objects do.
    std::function<void(const CGUIRect&)> m_kOnDraw;
    // StartHandleDraw also draws the root object, as the base does.
    bool m_bDrawRoot = false;
    uB_UInt m_uiPhysWidth;
    uB_UInt m_uiPhysHeight;
    // When true, CreateGfxDependentBitmap returns CCallRecordingPlane objects instead of the
    // base's planes.
    bool m_bRecordingPlanes;

    // Keeps the entries that start with kPrefix, in order; an entry shorter than the prefix never
    // matches, because compare then sees the whole entry against the longer prefix.
    std::vector<std::string> Calls(const std::string& kPrefix) const
    {
        std::vector<std::string> a;
        for (const std::string& s : m_akCalls)
            if (s.compare(0, kPrefix.size(), kPrefix) == 0)
                a.push_back(s);
        return a;
    }

protected:
    // The base calls these with the rendering offset already added, so the recorded numbers are
    // screen coordinates, e.g. 1 with offset 100 records as 101.
    void Line(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override
    {
        Record("Line", {vX1, vY1, vX2, vY2});
    }
    void Rect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override
    {
        Record("Rect", {vX1, vY1, vX2, vY2});
    }
    void FilledRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2) override
    {
        Record("FilledRect", {vX1, vY1, vX2, vY2});
    }
    void Ellipse(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
                 const uB_Bool& bFilled) override
    {
        // The filled flag is recorded as a last value of 1 or 0.
        Record("Ellipse", {vX1, vY1, vX2, vY2, bFilled ? 1.0f : 0.0f});
    }
    void Arc(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2, const uB_Value& vStart,
             const uB_Value& vEnd, const uB_Value& vRot, const uB_Bool& bFilled) override
    {
        Record("Arc", {vX1, vY1, vX2, vY2, vStart, vEnd, vRot, bFilled ? 1.0f : 0.0f});
    }
    void Ring(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2,
              const uB_Value& vWidth, const uB_Value& vStart, const uB_Value& vEnd, const uB_Value& vRot,
              const uB_Bool& bFilled) override
    {
        Record("Ring", {vX1, vY1, vX2, vY2, vWidth, vStart, vEnd, vRot, bFilled ? 1.0f : 0.0f});
    }
    // uiCount is the number of values, not points: three points arrive as 6; the values are copied
    // before the call returns.
    void Polygon(uB_Value* pvCoordinates, const uB_UInt& uiCount, const uB_Bool& bFilled) override
    {
        m_akPolygons.push_back(std::vector<float>(pvCoordinates, pvCoordinates + uiCount));
        m_akCalls.push_back(std::string("Polygon ") + std::to_string(uiCount) + (bFilled ? " filled" : ""));
    }
    // The refresh kind is logged as its integer value, e.g. "Refresh 4" for a forced refresh.
    uB_Bool Refresh(RefreshCall_t eCall) override
    {
        m_aeRefresh.push_back(eCall);
        m_akCalls.push_back("Refresh " + std::to_string(eCall));
        return true;
    }
    // Logs first, then runs the test hook, then the base drawing; when the hook throws, the base
    // drawing of this rectangle does not run.
    void StartHandleDraw(const CGUIRect& kRect) override
    {
        m_akCalls.push_back("Draw " + AreaText(kRect));
        if (m_kOnDraw)
            m_kOnDraw(kRect);
        if (m_bDrawRoot)
            CGfxWrap::StartHandleDraw(kRect);
    }
    // The frame hooks only mark where a frame starts and ends in the log.
    void StartRedrawGUI() override { m_akCalls.push_back("StartRedrawGUI"); }
    void EndRedrawGUI() override { m_akCalls.push_back("EndRedrawGUI"); }
    // Logs the invalidated rectangle the base holds at this moment; nothing is cleared here.
    void ClearInvalidRect() override { m_akCalls.push_back("ClearInvalidRect " + AreaText(m_kInvalidatedRect)); }
    // No file is read, so a path-loaded image is given a size of 1 x 1 to make it drawable.
    void LoadImgImpl(const uB_String&, const ImageResource_t& eID) override
    {
        m_akCalls.push_back("LoadPath " + std::to_string(static_cast<int>(eID)));
        m_kImages[static_cast<int>(eID)] = std::make_pair(1u, 1u);
    }
    // A memory-loaded image takes the width and height passed in; the pixel pointer and the last
    // size argument are ignored.
    void LoadImgImpl(void*, const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt&,
                     const ImageResource_t& eID) override
    {
        m_akCalls.push_back("LoadMemory " + std::to_string(static_cast<int>(eID)));
        m_kImages[static_cast<int>(eID)] = std::make_pair(uiWidth, uiHeight);
    }
    uB_UInt GetImageSize(const ImageResource_t&) override { return 0; }
    // Uses map indexing, so an ID without an entry yields the default size of 0.
    uB_UInt GetImgWidthImpl(const ImageResource_t& eID) override { return m_kImages[static_cast<int>(eID)].first; }
    uB_UInt GetImgHeightImpl(const ImageResource_t& eID) override { return m_kImages[static_cast<int>(eID)].second; }
    void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& uiSrcX, const uB_UInt& uiSrcY,
                        const uB_UInt& uiSrcW, const uB_UInt& uiSrcH, const uB_Value& vDstX, const uB_Value& vDstY,
                        const uB_Value& vDstW, const uB_Value& vDstH, const uB_UByte& ubAlpha, const uB_Value& vAngle,
                        const uB_Value& vCenterX, const uB_Value& vCenterY) override
    {
        // Records the arguments as the base computed them, with offset and global alpha already
        // applied.
        m_akBlits.push_back(BlitCall_t{static_cast<int>(eID), uiSrcX, uiSrcY, uiSrcW, uiSrcH, vDstX, vDstY, vDstW, vDstH,
                                       ubAlpha, vAngle, vCenterX, vCenterY});
    }
    // The blit form taking image data is ignored and records nothing.
    void BlitImgExtImpl(const CGUIImageData&, const uB_Value&, const uB_Value&) override {}
    void SetForegroundColorImpl(const uB_UByte& ubRed, const uB_UByte& ubGreen, const uB_UByte& ubBlue,
                                const uB_UByte& ubAlpha) override
    {
        // Packs alpha, red, green and blue into one value from the top byte down, e.g. 50, 1, 2, 3
        // gives 0x32010203.
        m_uiColor = (static_cast<uB_UInt>(ubAlpha) << 24) | (static_cast<uB_UInt>(ubRed) << 16) |
                    (static_cast<uB_UInt>(ubGreen) << 8) | ubBlue;
    }
    // The returned plane is owned by the wrapper, which later deletes it.
    CGUIBitmapPlane* CreateGfxDependentBitmap(GUIBitmapPlaneID_t uiID, const CGUIObject& rkParent,
                                              const uB_Value& vWidth, const uB_Value& vHeight) override
    {
        if (!m_bRecordingPlanes)
            return CGfxWrap::CreateGfxDependentBitmap(uiID, rkParent, vWidth, vHeight);
        return new CCallRecordingPlane(uiID, rkParent, vWidth, vHeight, m_akPlaneLog);
    }

private:
    // Writes the name followed by each value after a space, so 101.0f prints as "101".
    void Record(const char* pcName, std::initializer_list<float> kValues)
    {
        std::ostringstream s;
        s << pcName;
        for (float v : kValues)
            s << " " << v;
        m_akCalls.push_back(s.str());
    }
};

// An environment that records the layer updates it is told about.
class CRecordingGfxEnv : public CGfxEnv
{
public:
    // Always a frame-buffer environment; the defaults give one 800 x 480 ARGB buffer with no
    // buffer pointers.
    CRecordingGfxEnv(uB_UInt uiWidth = 800, uB_UInt uiHeight = 480,
                     CGUICommonEnums::ImageType_t eFormat = CGUICommonEnums::ARGB_8888, uB_UInt uiBuffers = 1,
                     void** ppkBuffers = nullptr)
        : CGfxEnv(SM_FRAMEBUFFER, eFormat, uiWidth, uiHeight, uiBuffers, ppkBuffers, false)
    {
    }

    // Only the layer ID and the reason are kept; the environment itself is not changed.
    void UpdateLayer(const LayerConfiguration_t& kConfig, const LayerUpdate_t& eReason) override
    {
        m_akUpdates.push_back(std::make_pair(kConfig.m_uiLayerID, eReason));
    }
    // Records the rectangle as text and reports success without touching a screen.
    uB_Bool RefreshScreen(const CGUIRect& kRect) override
    {
        m_akRefreshed.push_back(AreaText(kRect));
        return true;
    }
    using CGfxEnv::RefreshScreen;
    // Records which layer would be set up; nothing is initialised.
    void InitLayer(const LayerConfiguration_t& kConfig) override { m_aiInitialised.push_back(kConfig.m_uiLayerID); }

    using CGfxEnv::UpdateMainLayer;
    // Returns the stored configuration by reference so tests can change it in place.
    LayerConfiguration_t& Layer(uB_UInt uiIndex) { return m_akLayers[uiIndex]; }

    std::vector<std::pair<uB_UInt, LayerUpdate_t>> m_akUpdates;
    std::vector<std::string> m_akRefreshed;
    std::vector<uB_UInt> m_aiInitialised;
};

// Measures every character as 10 pixels wide and 12 high; records drawn texts.
class CRecordingFntWrap : public CFntWrap
{
public:
    // Registers itself with the component manager, so wrapper text calls reach this object while
    // it lives.
    CRecordingFntWrap() { CGUIComponentManager::GetInstance().SetFntWrap(this); }

    // Records position and character count; a null text counts as 0 characters.
    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        std::ostringstream s;
        s << "Text " << vX << " " << vY << " " << (pkText != nullptr ? pkText->GetLength() : 0u);
        m_akCalls.push_back(s.str());
    }
    // Each call counts as one measurement; e.g. "abcd" gives 40 x 12.
    void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight) override
    {
        ++m_uiMeasurements;
        vWidth = 10.0f * static_cast<uB_Value>(pkText->GetLength());
        vHeight = 12.0f;
    }
    // Loading and unloading only record the font ID.
    void LoadFont(const FontResource_t& eID) override { m_akCalls.push_back("Load " + std::to_string(eID)); }
    void UnloadFont(const FontResource_t& eID) override { m_akCalls.push_back("Unload " + std::to_string(eID)); }

    // Expose the current font and spacing the base holds, as set through the graphics wrapper.
    FontResource_t CurrentFont() const { return m_eCurFont; }
    uB_Value Spacing() const { return m_vSpacing; }
    // Writes the field directly, without going through the font wrapper's setter.
    void SetNOFFontsField(uB_UInt ui) { m_uiNOFFonts = ui; }
    using CFntWrap::GetWorkingMemory;
    using CFntWrap::ReleaseWorkingMemory;

    std::vector<std::string> m_akCalls;
    // Number of RequiredSpace calls, so tests can tell whether a result was measured again.
    uB_UInt m_uiMeasurements = 0;
};

#endif
