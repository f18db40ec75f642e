// CGUINinePatch: the four border widths of an image drawn in nine parts.
#ifndef GUININEPATCH_H
#define GUININEPATCH_H

#include "uB_Types.h"

// The corners keep their size, the edges stretch along one axis and the centre along both.
class CGUINinePatch
{
public:
    CGUINinePatch();
    CGUINinePatch(const uB_UInt& uiTop, const uB_UInt& uiBottom, const uB_UInt& uiLeft, const uB_UInt& uiRight);

    void Assign(const uB_UInt& uiTop, const uB_UInt& uiBottom, const uB_UInt& uiLeft, const uB_UInt& uiRight);
    void Assign(const CGUINinePatch& rkOther);

    uB_UInt GetTop() const { return m_uiTopBorder; }
    uB_UInt GetBottom() const { return m_uiBottomBorder; }
    uB_UInt GetLeft() const { return m_uiLeftBorder; }
    uB_UInt GetRight() const { return m_uiRightBorder; }

    // A group of its own inside the owner's fields, without class ID or version.
    void ReadFromStream();
    void WriteToStream() const;

private:
    uB_UInt m_uiTopBorder;
    uB_UInt m_uiBottomBorder;
    uB_UInt m_uiLeftBorder;
    uB_UInt m_uiRightBorder;
};

#endif
