// CGUIText: the text block that controls hold as their label or content; not an object of the tree.
#ifndef GUITEXT_H
#define GUITEXT_H

#include "GUIColorPropertyObserver.h"
#include "GUIStreamableObject.h"
#include "uB_Types.h"

// So far only what loading a text through the factory manager needs: the stream tag and the
// streaming operations. Content, layout and drawing are still to come.
class CGUIText : public CGUIColorPropertyObserver, public CGUIStreamableObject
{
public:
    static const uB_Char* const XMLTAG_TEXTTYPEID;

    // The stream tag is "StandardText".
    CGUIText();
    ~CGUIText() override;

private:
    CGUIText(const CGUIText&);
    CGUIText& operator=(const CGUIText&);
};

#endif
