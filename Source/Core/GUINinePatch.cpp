// CGUINinePatch: border widths and their stream form.
#include "GUINinePatch.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// All four borders start at zero.
CGUINinePatch::CGUINinePatch() : m_uiTopBorder(0), m_uiBottomBorder(0), m_uiLeftBorder(0), m_uiRightBorder(0) {}

CGUINinePatch::CGUINinePatch(const uB_UInt& uiTop, const uB_UInt& uiBottom, const uB_UInt& uiLeft,
                             const uB_UInt& uiRight)
    : m_uiTopBorder(uiTop), m_uiBottomBorder(uiBottom), m_uiLeftBorder(uiLeft), m_uiRightBorder(uiRight)
{
}

// The parameter order is top, bottom, left, right, the same as in the four-value constructor and
// in the stream.
void CGUINinePatch::Assign(const uB_UInt& uiTop, const uB_UInt& uiBottom, const uB_UInt& uiLeft,
                           const uB_UInt& uiRight)
{
    m_uiTopBorder = uiTop;
    m_uiBottomBorder = uiBottom;
    m_uiLeftBorder = uiLeft;
    m_uiRightBorder = uiRight;
}

void CGUINinePatch::Assign(const CGUINinePatch& rkOther)
{
    Assign(rkOther.m_uiTopBorder, rkOther.m_uiBottomBorder, rkOther.m_uiLeftBorder, rkOther.m_uiRightBorder);
}

// The values are read into locals and assigned only after the closing comment tag is consumed. The
// read order must match the order WriteToStream writes.
void CGUINinePatch::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("NinePatchBorders");
    const uB_UInt uiTop = rkReader.ReadUInt("Top");
    const uB_UInt uiBottom = rkReader.ReadUInt("Bottom");
    const uB_UInt uiLeft = rkReader.ReadUInt("Left");
    const uB_UInt uiRight = rkReader.ReadUInt("Right");
    rkReader.DeleteCommentTag("/NinePatchBorders");
    Assign(uiTop, uiBottom, uiLeft, uiRight);
}

// Writes the four borders between an opening and a closing comment tag, in the order
// ReadFromStream expects them: top, bottom, left, right.
void CGUINinePatch::WriteToStream() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("NinePatchBorders");
    rkWriter.WriteUInt(m_uiTopBorder, "Top");
    rkWriter.WriteUInt(m_uiBottomBorder, "Bottom");
    rkWriter.WriteUInt(m_uiLeftBorder, "Left");
    rkWriter.WriteUInt(m_uiRightBorder, "Right");
    rkWriter.WriteCommentTag("/NinePatchBorders");
}
