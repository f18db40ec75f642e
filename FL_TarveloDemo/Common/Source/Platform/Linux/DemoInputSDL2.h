// CDemoInputSDL2: a plain SDL2 event source for builds whose platform layer has no SDL2 input
// media of its own: pointer, wheel and keys, and the window's close request.
#ifndef DEMOINPUTSDL2_H
#define DEMOINPUTSDL2_H

#include "GUIInputMedia.h"

class CDemoInputSDL2 : public CGUIInputMedia
{
public:
    // Registers a new one unless an input media is registered already.
    static uB_Bool CreateInstance();
    void PollEvent() override;

private:
    CDemoInputSDL2();
    uB_Bool m_bLeftDown;
    uB_Bool m_bRightDown;
};

#endif
