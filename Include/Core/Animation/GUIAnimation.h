// CGUIAnimation: the base of every animation: a timed change of one GUI object that the timer steps.
#ifndef GUIANIMATION_H
#define GUIANIMATION_H

#include "GUIAnimatable.h"
#include "GUIStreamableObject.h"
#include "uB_Types.h"

// So far only what loading an animation through the factory manager needs: the stream tag and
// the streaming operations. Timing, attributes, observers and the animation handler's
// registration are still to come.
class CGUIAnimation : public CGUIAnimatable, public CGUIStreamableObject
{
public:
    static const uB_Char* const XMLTAG_ANIMATIONCLASSID;
    static const uB_Char* const XMLTAG_ANIMATIONSTARTTAG;
    static const uB_Char* const XMLTAG_ANIMATIONENDTAG;

    ~CGUIAnimation() override;

protected:
    // The stream tag is "GUIAnimation"; every animation type sets its own.
    CGUIAnimation();

private:
    CGUIAnimation(const CGUIAnimation&);
    CGUIAnimation& operator=(const CGUIAnimation&);
};

#endif
