// CGUIConditionalBehaviour: on a data-pool notification, compares a data-pool value with a stored one and queues its command if the comparison holds.
#ifndef GUICONDITIONALBEHAVIOUR_H
#define GUICONDITIONALBEHAVIOUR_H

#include "Behaviour/GUICmdBehaviour.h"
#include "GUIDataPoolResources.h"
#include "GUIValue.h"

// The data-pool value is converted to the stored value's type and stands on the left of the
// comparison. Data-pool ID 0 disables the behaviour.
class CGUIConditionalBehaviour : public CGUICmdBehaviour
{
public:
    // Streamed as signed integers; any other value never holds.
    enum Operation_t : uB_Int
    {
        OP_LESS = 0,
        OP_LESS_EQUAL = 1,
        OP_EQUAL = 2,
        OP_NOT_EQUAL = 3,
        OP_GREATER_EQUAL = 4,
        OP_GREATER = 5
    };

    static constexpr uB_UInt CONDITIONAL_BEHAVIOUR_CLASS_VERSION = 1;

    CGUIConditionalBehaviour();
    ~CGUIConditionalBehaviour() override;

    void SetDataPoolID(const DataPoolResource_t& eID) { m_eDataPoolID = eID; }
    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    void SetIndex(const uB_UInt& uiX, const uB_UInt& uiY);
    void GetIndex(uB_UInt& uiX, uB_UInt& uiY) const;
    void SetOperation(const Operation_t& eOperation) { m_eOperation = eOperation; }
    Operation_t GetOperation() const { return m_eOperation; }
    void SetValue(const CGUIValue& kValue) { m_kValue = kValue; }
    CGUIValue GetValue() const { return m_kValue; }
    void SetCommand(CGUICommandPtr pkCmd) { m_pkCommand = pkCmd; }
    CGUICommandPtr GetCommand() const { return m_pkCommand; }

    // Reacts to BT_ONDATAPOOL only, whichever entry notified the object: the configured entry
    // is read from the data pool (the default value 0 for an unknown one).
    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;

    // All settings and the same command object; attached to nothing. Copied composite
    // behaviours rely on it.
    CGUIBehaviourDecorator* Clone() const override;

    // The value is read as text and converted to the type read; fields are taken over only
    // once the whole record was read.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIConditionalBehaviour(const CGUIConditionalBehaviour&);
    CGUIConditionalBehaviour& operator=(const CGUIConditionalBehaviour&);

    // Whether the operation holds with kPoolValue on the left.
    uB_Bool Holds(const CGUIValue& kPoolValue) const;

    DataPoolResource_t m_eDataPoolID;
    uB_UInt m_uiX;
    uB_UInt m_uiY;
    Operation_t m_eOperation;
    CGUIValue m_kValue;
    CGUICommandPtr m_pkCommand;
};

#endif
