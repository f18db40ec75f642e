// CGUIAnimationHandler: the registry that numbers, owns, finds and deletes animations and animation chains, and their file.
#ifndef GUIANIMATIONHANDLER_H
#define GUIANIMATIONHANDLER_H

#include "GUIAnimationHandles.h"
#include "GUITypes.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIObject;
class CGUIAnimation;
class CGUIAnimationChain;
class CGUIAnimationObserver;

// Animations and chains register themselves in their constructors and leave the registry in their
// destructors, so whoever deletes one directly leaves the registry consistent. Main thread only.
class CGUIAnimationHandler
{
public:
    typedef uB_TListDoubleLinked<CGUIAnimation*> AnimationPtrList;
    typedef uB_TListDoubleLinked<CGUIAnimationChain*> AnimationChainPtrList;

    enum DeletionPolicy_t : uB_Int
    {
        DP_STOP = 0,
        DP_REMOVE = 1
    };

    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIAnimationHandler();
    // Deletes every animation, then every chain.
    void DeInit();

    // A new ID and registration; 0 for null.
    uB_UInt AddAnimation(CGUIAnimation* pkNewAnimation);
    uB_UInt AddAnimationChain(CGUIAnimationChain* pkAnimationChain);
    // Both never give 0, which stands for "not registered".
    uB_UInt GenerateAnimationId() const;
    uB_UInt GenerateAnimationChainId() const;
    void AssignNewId(CGUIAnimation* pkAnimation) const;
    void AssignNewId(CGUIAnimationChain* pkAnimationChain) const;
    // A collision with another registered ID is logged and keeps the old ID.
    void SetID(CGUIAnimation* pkAnimation, const uB_UInt& uiID);
    void SetID(CGUIAnimationChain* pkAnimationChain, const uB_UInt& uiID);

    CGUIAnimation* GetAnimation(uB_UInt uiID) const;
    CGUIAnimationChain* GetAnimationChain(uB_UInt uiID) const;
    const AnimationChainPtrList* GetAnimationChains() const { return &m_kAnimationChains; }
    // In registration order; null gives the animations without object.
    AnimationPtrList GetAnimations(const CGUIObject* pkObjToCheck) const;
    // In reverse registration order; empty for null.
    AnimationPtrList GetAnimationsOfObject(const CGUIObject* pkObject) const;
    uB_Bool ObjHasAnimations(const CGUIObject* pkObjToCheck) const;

    void StartAnimationChain(const uB_UInt& uiID);
    void StopAnimationChain(const uB_UInt& uiID);
    void StartAllAnimationChains();
    void StopAllAnimationChains();

    void StopAllAnimations();
    // Also forgets the object: the animations keep its ID and look it up again at their next start.
    void StopAllAnimations(CGUIObject* pkObject);
    // Deletes a registered animation (true); an unregistered one is left alone (false).
    uB_Bool RemoveAnimation(CGUIAnimation* pkAnimation);
    uB_Bool RemoveAnimation(const AnimationHandle_t& eAnimationID);
    uB_Bool RemoveAnimationChain(CGUIAnimationChain* pkAnimationChainToRemove);
    void RemoveAllAnimations();
    void RemoveAllAnimations(CGUIObject* pkObject);
    void RemoveAllAnimationChains();

    // Stops (DP_STOP) or removes (DP_REMOVE) the animations of the object being destroyed.
    void NotifyOfDestruction(CGUIObject* pkDeletedObject);
    // Take the entry out of the registry without deleting.
    void NotifyOfDestruction(CGUIAnimation* pkAnimation);
    void NotifyOfDestruction(CGUIAnimationChain* pkAnimationChain);
    // Takes the observer out of every registered animation's observer list.
    void NotifyOfDestruction(CGUIAnimationObserver* pkObserver);

    void SetDeletionPolicy(const DeletionPolicy_t& eDeletionPolicy) { m_eDeletionPolicy = eDeletionPolicy; }
    DeletionPolicy_t GetDeletionPolicy() const { return m_eDeletionPolicy; }
    void SetDefaultSteptime(const uB_UInt& uiStepTime) { m_uiDefaultStepTime = uiStepTime; }
    uB_UInt GetDefaultStepTime() const { return m_uiDefaultStepTime; }

    // The name gets the reader's suffix and the "animations_" prefix as the resource manager's
    // switches say. False when the file cannot be opened or its data is bad; what was read stays.
    uB_Bool ReadAnimationsFromFile(const uB_String& rkPath);
    void ReadFromStream();
    // False with nothing registered (no file is made); throws CGUIException when writing fails.
    uB_Bool WriteAnimationsToFile(const uB_String& kPath);
    void WriteToStream();

private:
    CGUIAnimationHandler();
    CGUIAnimationHandler(const CGUIAnimationHandler&);
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&);

    // Registers unless the ID is in use by another animation (logged).
    void AddAnimationInternal(CGUIAnimation* pkAnimation);
    void AddAnimationChainInternal(CGUIAnimationChain* pkAnimationChain);

    AnimationPtrList m_kAnimations;
    AnimationChainPtrList m_kAnimationChains;
    DeletionPolicy_t m_eDeletionPolicy;
    uB_UInt m_uiDefaultStepTime;
};

#endif
