// CGUIPrimitiveButton: a button built from child objects, one child per state.
#ifndef GUIPRIMITIVEBUTTON_H
#define GUIPRIMITIVEBUTTON_H

#include "Command/GUICommand.h"
#include "GUICompositeObject.h"
#include "GUITextResources.h"

class CGUIText;

// The children are the looks of the five states, named by object ID; the button tracks its state
// from pointer and focus events and shows exactly the current state's child. Main thread only.
class CGUIPrimitiveButton : public CGUICompositeObject
{
public:
    enum ButtonState_t : uB_Int
    {
        BUTTON_STATE_PRESSED = 0,
        BUTTON_STATE_HIGHLIGHTED = 1,
        BUTTON_STATE_STANDARD = 2,
        BUTTON_STATE_GRAYEDOUT = 3,
        BUTTON_STATE_FOCUSED = 4
    };

    CGUIPrimitiveButton();
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                        const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                        CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                        CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                        const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                        CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                        CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    // At (vX, vY) with no size; the five child IDs are stored.
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                        const TextResource_t& eTextID, CGUICommandPtr pkCommand, const ObjectHandle_t& eStandard,
                        const ObjectHandle_t& ePressed, const ObjectHandle_t& eHighlighted,
                        const ObjectHandle_t& eGrayedOut, const ObjectHandle_t& eFocused, const ObjectHandle_t& eID);
    // The children are copied; no command; the label from the source's label text.
    CGUIPrimitiveButton(const CGUIPrimitiveButton& kOther);
    // The object part (not the children), the IDs and a copy of the label; no command.
    CGUIPrimitiveButton& operator=(const CGUIPrimitiveButton& kOther);
    ~CGUIPrimitiveButton() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseLeave(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseMove(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void GetFocus() override;
    void LoseFocus() override;
    uB_Bool DoDraw() override;
    void SetGrayedOut(const uB_Bool& bGrayOut) override;
    using CGUICompositeObject::SetGrayedOut;

    // Shows the current state's child and hides the other state children found.
    virtual void SetButtonState();

    void SetHandles(const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                    const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                    const ObjectHandle_t& eFocused);
    void GetHandles(ObjectHandle_t& eStandard, ObjectHandle_t& ePressed, ObjectHandle_t& eHighlighted,
                    ObjectHandle_t& eGrayedOut, ObjectHandle_t& eFocused) const;
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommandObject = pkCommand; }
    CGUICommandPtr GetCommand() const { return m_pkCommandObject; }
    CGUIText* GetLabel() const { return m_pkLabel; }
    ButtonState_t GetButtonState() const { return m_eButtonState; }

protected:
    void ChangeState(ButtonState_t eState);

    ButtonState_t m_eButtonState = BUTTON_STATE_STANDARD;
    ObjectHandle_t m_eBtnStandard = NO_HANDLE;
    ObjectHandle_t m_eBtnPressed = NO_HANDLE;
    ObjectHandle_t m_eBtnHighlighted = NO_HANDLE;
    ObjectHandle_t m_eBtnGrayedOut = NO_HANDLE;
    ObjectHandle_t m_eBtnFocused = NO_HANDLE;
    CGUICommandPtr m_pkCommandObject;
    CGUIText* m_pkLabel = nullptr;

private:
    // SetButtonState is running, and it was asked again meanwhile.
    uB_Bool m_bShowingStateChild = false;
    uB_Bool m_bStateChangedMeanwhile = false;
};

#endif
