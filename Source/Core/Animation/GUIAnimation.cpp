// CGUIAnimation: the tag constants, construction and the virtual destructor.
#include "Animation/GUIAnimation.h"

const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONCLASSID = "AnimationClassID";
const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONSTARTTAG = "GUIAnimation";
const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONENDTAG = "/GUIAnimation";

CGUIAnimation::CGUIAnimation() { SetXMLTag(XMLTAG_ANIMATIONSTARTTAG); }

CGUIAnimation::~CGUIAnimation() {}
