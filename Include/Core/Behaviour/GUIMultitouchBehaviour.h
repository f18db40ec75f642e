// CGUIMultitouchBehaviour: resizes its object on scale gestures or moves it on scroll events.
#ifndef GUIMULTITOUCHBEHAVIOUR_H
#define GUIMULTITOUCHBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"

// An event of its type is always handled, also without an object to act on.
class CGUIMultitouchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr uB_UInt MULTITOUCH_BEHAVIOUR_CLASS_VERSION = 1;

    enum MultitouchType_t : uB_UInt
    {
        MT_SCALE = 0,
        MT_SCROLL = 1
    };

    CGUIMultitouchBehaviour();
    CGUIMultitouchBehaviour(const MultitouchType_t& eType, const uB_Bool& bKeepCenter, const uB_Value& vFactor);
    ~CGUIMultitouchBehaviour() override;

    void SetType(const MultitouchType_t& eType) { m_eType = eType; }
    MultitouchType_t GetType() const { return m_eType; }
    void SetKeepCenter(const uB_Bool& bKeepCenter) { m_bKeepCenter = bKeepCenter; }
    uB_Bool GetKeepCenter() const { return m_bKeepCenter; }
    void SetFactor(const uB_Value& vFactor) { m_vFactor = vFactor; }
    uB_Value GetFactor() const { return m_vFactor; }

    // MT_SCROLL: with the modifier the object moves horizontally, else vertically, by the delta.
    uB_Bool DoScroll(const uB_Value& vAbsX, const uB_Value& vAbsY, const uB_Value& vDelta,
                     const uB_Bool& bModifierActive) override;
    // MT_SCALE: width and height grow by factor x delta pixels, optionally around the centre.
    uB_Bool DoScale(const uB_Value& vDelta) override;

    // The same settings, attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    // An unknown gesture type is refused as bad data.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIMultitouchBehaviour(const CGUIMultitouchBehaviour&);
    CGUIMultitouchBehaviour& operator=(const CGUIMultitouchBehaviour&);

    MultitouchType_t m_eType;
    uB_Bool m_bKeepCenter;
    uB_Value m_vFactor;
};

#endif
