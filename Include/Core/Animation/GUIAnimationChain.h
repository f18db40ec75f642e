// CGUIAnimationChain: runs its animations in parallel by time offsets or one after another, once or cyclically.
#ifndef GUIANIMATIONCHAIN_H
#define GUIANIMATIONCHAIN_H

#include "GUIAnimatable.h"
#include "GUIAnimation.h"
#include "GUIAnimationObserver.h"
#include "GUIStreamableObject.h"
#include "uB_TListDoubleLinked.h"
#include "uB_TSafeIterator.h"
#include "uB_Types.h"

// Registered with the animation handler from its construction on; owns (through the handler) the
// animations it holds. It observes them and is called back by the timer while it waits.
class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    enum AnimationChain_t : uB_Int
    {
        PARALLEL_ANIMATION = 0,
        CHAINED_ANIMATION = 1
    };

    struct AnimationInfo_t
    {
        AnimationInfo_t() : m_pkAnimation(nullptr), m_uiOffset(0) {}
        AnimationInfo_t(CGUIAnimation* pkAnimation, uB_UInt uiOffset) : m_pkAnimation(pkAnimation), m_uiOffset(uiOffset) {}

        CGUIAnimation* m_pkAnimation;  // not owned by the entry
        // Parallel: start time from the chain's start; chained: delay before the start.
        uB_UInt m_uiOffset;

        // Entries are the same when they hold the same animation.
        bool operator==(const AnimationInfo_t& rkOther) const { return m_pkAnimation == rkOther.m_pkAnimation; }
    };
    typedef uB_TListDoubleLinked<AnimationInfo_t> AnimationList_t;

    static constexpr uB_UInt ANIMATION_CHAIN_CLASS_VERSION = 2;

    CGUIAnimationChain();
    CGUIAnimationChain(AnimationChain_t eType, uB_Bool bCyclic);
    // Deletes its animations through the handler, then leaves the registry.
    ~CGUIAnimationChain() override;

    void DoAnimate(const uB_Value& vTimes) override;
    void StartAnimation() override;
    void StopAnimation() override;
    // Waiting for an offset, or any animation of the chain running.
    uB_Bool IsAnimating() const override;
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    void PauseAnimation();
    void ContinueAnimation();
    uB_Bool IsPaused() const;

    // A null animation is ignored.
    void AddAnimation(CGUIAnimation* pkAnimation, uB_UInt uiTimeOffset);
    // Only while the chain is not animating; the chain stays an observer of the animation.
    void RemoveAnimation(CGUIAnimation* pkAnimation);
    // Forgets every entry without stopping or deleting the animations.
    void RemoveAllAnimations();

    // The greatest offset plus duration; 0 for an empty chain.
    uB_UInt GetDuration() const;
    const CGUIAnimation* GetAnimation(uB_UInt uiID) const;
    const AnimationList_t& GetAnimations() const { return m_kAnimationList; }
    uB_UInt GetID() const { return m_uiID; }
    // Unchecked; the handler's SetID checks for collisions.
    void SetID(const uB_UInt& uiID) { m_uiID = uiID; }
    AnimationChain_t GetChainType() const { return m_eChainType; }
    void SetCyclicAnimation(uB_Bool bCyclic) { m_bCyclic = bCyclic; }
    uB_Bool GetCyclicAnimation() const { return m_bCyclic; }

private:
    CGUIAnimationChain(const CGUIAnimationChain&);
    CGUIAnimationChain& operator=(const CGUIAnimationChain&);

    void Init();
    // Stops every animation; a parallel chain goes back to its first group.
    void ResetAnimation();
    void StartNextAnimation();
    // Parallel: moves to the group after the pending one and waits for it (or for the run-out).
    void GetNextParallelAnimation();
    uB_Bool GetNextAnimationStartOffset(uB_UInt& ruiNextStartOffset) const;
    uB_Bool GetNextAnimationsForOffset(const uB_UInt& uiOffset);
    // Every wait goes through here, so that a pause can keep what is left of it.
    void WaitFor(uB_UInt uiInterval);
    void RemoveEntriesOf(AnimationList_t& rkList, CGUIAnimation* pkAnimation);
    // A cursor left in the gap of a removed entry moves on to the entry after it.
    void SettleCursor();
    // Parallel: a new entry while the chain waits for its pending group.
    void ScheduleAddedWhileWaiting(CGUIAnimation* pkAnimation, uB_UInt uiTimeOffset);
    uB_UInt GetLongestDuration(const AnimationList_t& rkList) const;
    uB_Bool IsWaiting() const;
    template <class Predicate>
    uB_Bool AnyAnimation(Predicate kPredicate) const;
    uB_UInt Now() const;

    AnimationList_t m_kAnimationList;
    uB_TSafeIterator<AnimationInfo_t> m_kNextChainedAnimation;
    AnimationList_t m_kNextParallelAnimations;
    AnimationChain_t m_eChainType;
    uB_UInt m_uiStartTime;
    uB_UInt m_uiExpiredTime;
    uB_UInt m_uiOffsetSave;
    uB_UInt m_uiOffsetRemaining;
    uB_UInt m_uiCurrentStartOffset;
    uB_Bool m_bCyclic;
    uB_UInt m_uiID;
    uB_Bool m_bLastAnimationOfChain;
    // Set by a pause during a wait, so that one in the millisecond of the start still counts.
    uB_Bool m_bPaused;
};

#endif
