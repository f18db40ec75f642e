// CGUIGroupContainer: a thin frame around a group of controls, with a label set into its top edge.
#ifndef GUIGROUPCONTAINER_H
#define GUIGROUPCONTAINER_H

#include "GUICompositeObject.h"
#include "GUITextResources.h"

class CGUIText;

// Owns its label (may be null). With auto-size on, a child added that does not fit inside the
// frame and its padding makes the container grow; it never shrinks. Main thread only.
class CGUIGroupContainer : public CGUICompositeObject
{
public:
    CGUIGroupContainer();
    CGUIGroupContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    ~CGUIGroupContainer() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    // The composite decides; the container grows for the object (auto-size) whatever it decided.
    uB_Bool AddObject(CGUIObject* pkObject) override;

    void SetLabel(const uB_String& kText);
    // An ID the texts do not know is logged and set all the same.
    void SetLabel(const TextResource_t& eTextID);
    // Takes pkText (null: no label); the label held before is deleted.
    void SetText(CGUIText* pkText);
    CGUIText* GetLabel() const { return m_pkLabel; }

    void SetFrameMarginX(const uB_Value& vMargin);
    void SetFrameMarginY(const uB_Value& vMargin);
    void SetFrameMargin(const uB_Value& vMarginX, const uB_Value& vMarginY);
    uB_Value GetFrameMarginX() const { return m_vFrameMarginX; }
    uB_Value GetFrameMarginY() const { return m_vFrameMarginY; }
    void SetFrameColor(const uB_UInt& uiColor);
    uB_UInt GetFrameColor() const { return m_uiFrameColor; }
    void SetAutoSize(const uB_Bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    uB_Bool GetAutoSize() const { return m_bAutoSize; }

private:
    void Init();
    void SetFrameColorOnWrapper() const;

    uB_Value m_vFrameMarginX;
    uB_Value m_vFrameMarginY;
    uB_Value m_vFramePaddingX;
    uB_Value m_vFramePaddingY;
    uB_UInt m_uiFrameColor;
    CGUIText* m_pkLabel;
    uB_Bool m_bAutoSize;
};

#endif
