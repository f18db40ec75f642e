// Setting or inverting the four states of an object, for the command and the behaviour that do it.
#ifndef GUIOBJECTSTATES_P_H
#define GUIOBJECTSTATES_P_H

#include "GUICompositeObject.h"
#include "Utils/SafeGUIObjectPtr.h"

#include <cstddef>

namespace GUIObjectStates
{
// One state: how to read it and how to set it on a plain object and on a composite with its children.
struct State_t
{
    uB_Bool (CGUIObject::*pfnIs)() const;
    void (CGUIObject::*pfnSet)(const uB_Bool&);
    void (CGUICompositeObject::*pfnSetWithChildren)(const uB_Bool&, const uB_Bool&);
};

// Focussable, invisible, grayed out and disabled, in that order: each set to its flag or, when
// toggling, inverted where its flag is set; a composite passes it on to its children. A change
// may move the focus, whose callbacks may delete the target: the caller holds it by a safe
// pointer and the flags are copies, and what is left undone once it is gone is dropped.
inline void Apply(const CSafeGUIObjectPtr& rkTarget, uB_Bool bToggle, const uB_Bool (&abFlags)[4])
{
    static const State_t akStates[] = {
        {&CGUIObject::IsFocussable, &CGUIObject::SetFocussable, &CGUICompositeObject::SetFocussable},
        {&CGUIObject::IsInvisible, &CGUIObject::SetInvisible, &CGUICompositeObject::SetInvisible},
        {&CGUIObject::IsGrayedOut, &CGUIObject::SetGrayedOut, &CGUICompositeObject::SetGrayedOut},
        {&CGUIObject::IsDisabled, &CGUIObject::SetDisabled, &CGUICompositeObject::SetDisabled},
    };
    static_assert(sizeof(akStates) / sizeof(akStates[0]) == sizeof(abFlags) / sizeof(abFlags[0]),
                  "one flag a state");
    for (std::size_t i = 0; i < sizeof(akStates) / sizeof(akStates[0]) && rkTarget.get() != nullptr; ++i)
    {
        if (bToggle && !abFlags[i])
            continue;
        CGUIObject* pkTarget = rkTarget.get();
        const State_t& kState = akStates[i];
        const uB_Bool bValue = bToggle ? !(pkTarget->*kState.pfnIs)() : abFlags[i];
        if (pkTarget->IsCompositeObject())
            (static_cast<CGUICompositeObject*>(pkTarget)->*kState.pfnSetWithChildren)(bValue, bValue);
        else
            (pkTarget->*kState.pfnSet)(bValue);
    }
}
}  // namespace GUIObjectStates

#endif
