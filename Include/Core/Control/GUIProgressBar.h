// CGUIProgressBar: the bar's value as a filled part of a bar area, or a band running round in activity mode.
#ifndef GUIPROGRESSBAR_H
#define GUIPROGRESSBAR_H

#include "Control/GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUINinePatch.h"

// Not focussable, takes no pointer input. In activity mode its own timer (the bar's animation
// interval; 0 never moves) steps the value round or back and forth. The fill colour is colour
// slot 0. Holds one request on each image. Main thread only.
class CGUIProgressBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    using CGUIAbstractBar::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_FOREGROUNDCOLOR = 0;

    enum ProgressBarType_t : uB_Int
    {
        PBT_PROGRESSBAR_TYPE_NORMAL = 0,
        PBT_PROGRESSBAR_TYPE_ACTIVITY = 1
    };
    enum LoopMode_t : uB_Int
    {
        LM_LOOP_MODE = 0,
        LM_REVERTLOOP_MODE = 1,
        LM_FILL_UP = 2,
        LM_FILL_UP_TILE = 3
    };

    CGUIProgressBar();
    // With the standard images when the global property asks for them.
    CGUIProgressBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                    const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eBackground,
                    const ImageResource_t& eForeground, const ObjectHandle_t& eID);
    // A copy of an activity bar runs at once; the colour is taken as a plain colour.
    CGUIProgressBar(const CGUIProgressBar& kOther);
    CGUIProgressBar& operator=(const CGUIProgressBar& kOther);
    ~CGUIProgressBar() override;

    void SetImages(ImageResource_t eForeground, ImageResource_t eBackground);
    void GetImages(ImageResource_t& eForeground, ImageResource_t& eBackground) const;
    // The bar area's length, centred in the control.
    void SetFullRangeSize(const uB_Value& vSize);
    uB_Value GetFullRangeSize() const;
    void SetTypeOfProgressBar(ProgressBarType_t eType);
    ProgressBarType_t GetTypeOfProgressBar() const { return m_eProgressBarType; }
    void SetLoopMode(LoopMode_t eMode) { m_eLoopMode = eMode; }
    LoopMode_t GetLoopMode() const { return m_eLoopMode; }
    uB_Bool GetLoopDirection() const { return m_bLoopDirection; }
    void SetBarXPos(const uB_Value& vX);
    void SetBarYPos(const uB_Value& vY);
    void SetBarWidth(const uB_Value& vWidth);
    void SetBarHeight(const uB_Value& vHeight);
    uB_Value GetBarXPos() const { return m_vBarX; }
    uB_Value GetBarYPos() const { return m_vBarY; }
    uB_Value GetBarWidth() const { return m_vBarWidth; }
    uB_Value GetBarHeight() const { return m_vBarHeight; }
    void SetVertical(uB_Bool bVertical);
    uB_Bool IsVertical() const { return m_eStyle == CGUICommonEnums::OR_VERTICAL; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    uB_UInt GetForegroundColor() const { return GetColorValue(INDEX_FOREGROUNDCOLOR); }
    void SetForegroundColor(const uB_UInt& uiColor);
    void SetForegroundColor(const GlobalProperty_t& eProperty);

    // The bar area grows or shrinks with the control.
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    // One step in (against) the loop direction; true.
    uB_Bool Increase() override;
    uB_Bool Decrease() override;
    void DoAnimate(const uB_Value& vTimes) override;
    uB_Bool IsHighlightable() const override;
    uB_Bool DoDraw() override;
    void OnColorPropertyChange() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    virtual void DrawTypeNormalBar();
    virtual void DrawTypeActivityBar();
    void IncrementValue(uB_Bool bIncrease);

    ImageResource_t m_eBackgroundImage;
    ImageResource_t m_eForegroundImage;
    CGUICommonEnums::Orientation_t m_eStyle;
    uB_Value m_vBarX;
    uB_Value m_vBarY;
    uB_Value m_vBarWidth;
    uB_Value m_vBarHeight;
    ProgressBarType_t m_eProgressBarType;
    LoopMode_t m_eLoopMode;
    uB_Bool m_bLoopDirection;
    CGUINinePatch m_kNinePatch;

private:
    void Init(ImageResource_t eForeground, ImageResource_t eBackground);
    void CopyProgressAttributes(const CGUIProgressBar& kOther);
    void StopActivity();
    // The fill rectangle of the level, absolute.
    CGUIRect FillRect() const;
};

#endif
