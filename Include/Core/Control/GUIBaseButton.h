// CGUIBaseButton: the plain push button, a capsule with an optional label and command.
#ifndef GUIBASEBUTTON_H
#define GUIBASEBUTTON_H

#include "Command/GUICommand.h"
#include "GUIObject.h"
#include "GUITextResources.h"

class CGUIText;

// Owns its label (null: none) and shares its command (empty: none). A click hands the command to
// the command handler and is never taken, so the parents see it too. Main thread only.
class CGUIBaseButton : public CGUIObject
{
public:
    CGUIBaseButton();
    CGUIBaseButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_String& kText, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                   CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                   CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    // The copy has no command; the label is cloned.
    CGUIBaseButton(const CGUIBaseButton& kOther);
    CGUIBaseButton& operator=(const CGUIBaseButton& kOther);
    ~CGUIBaseButton() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // The label's box grows and shrinks with the button.
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool DoDraw() override;
    // Shows the value's text on the label and tells the value observers; true.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIObject::SetValue;

    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommandObject = pkCommand; }
    CGUICommandPtr GetCommand() const { return m_pkCommandObject; }
    CGUIText* GetLabel() const { return m_pkLabel; }
    // A new label keeps the text's default alignment; an equal text changes nothing.
    void SetLabel(const uB_String& kText);
    void SetLabel(const TextResource_t& eTextID);
    // Takes over pkText (may be null); the label held already is deleted unless it is pkText.
    void SetText(CGUIText* pkText);

    // A single-line label centred both ways over pkHolder; null for an empty text.
    static CGUIText* CreateCentredLabel(const CGUIObject* pkHolder, const uB_String& kText);
    // The same from an ID: null for DUMMY_TEXT and for an ID the localisation handler does not
    // know (logged with pcInvalidMessage).
    static CGUIText* CreateCentredLabel(const CGUIObject* pkHolder, const TextResource_t& eTextID,
                                        const uB_Char* pcInvalidMessage);
    // Hands a new reference to the command handler; nothing for an empty command.
    static void ExecuteCommand(const CGUICommandPtr& pkCommand);

protected:
    // The command is dropped; the label follows the source's (cloned or assigned).
    void CopyAttributes(const CGUIBaseButton& kOther);
    // Prints the label, if any.
    void PrintLabel() const;

    CGUICommandPtr m_pkCommandObject;
    CGUIText* m_pkLabel;
};

#endif
