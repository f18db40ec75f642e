// CGUIText: the tag constants, construction and the virtual destructor.
#include "Control/GUIText.h"

const uB_Char* const CGUIText::XMLTAG_TEXTTYPEID = "TextTypeID";

CGUIText::CGUIText() { SetXMLTag("StandardText"); }

CGUIText::~CGUIText() {}
