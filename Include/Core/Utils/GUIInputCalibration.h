// CGUIInputCalibration: a root object that asks for a touch in the top-left and the bottom-right corner and reports them as offset and size.
#ifndef GUIINPUTCALIBRATION_H
#define GUIINPUTCALIBRATION_H

#include "GUI.h"

// Runs its own main loop before the real GUI: a black screen with a white dot in one corner,
// then the other; the second touch queues a quit command. Main thread only.
class CGUIInputCalibration : public CGUI
{
public:
    CGUIInputCalibration(const uB_UInt& uiWidth, const uB_UInt& uiHeight);
    ~CGUIInputCalibration() override;

    uB_Bool DoClick(const uB_Value& vPosX, const uB_Value& vPosY) override;
    uB_Bool DoDraw() override;

    // The touches as the device reported them, truncated toward zero; read after the loop ended.
    void GetOffset(uB_Int& riOffsetX, uB_Int& riOffsetY) const;
    void GetSize(uB_Int& riSizeX, uB_Int& riSizeY) const;

private:
    CGUIInputCalibration(const CGUIInputCalibration&);
    CGUIInputCalibration& operator=(const CGUIInputCalibration&);

    uB_UByte m_ubDotSize;
    uB_UByte m_ubNumberOfClicks;
    uB_Value m_vXPos[2];
    uB_Value m_vYPos[2];
};

#endif
