// CGUILayouterPercentage: position and size from fractions of the parent's size.
#include "Layouter/GUILayouterPercentage.h"

#include "GUICompositeObject.h"
#include "GUILayouterClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Element names for the four fractions, in the order both stream methods use.
const uB_Char* const cpcX = "XPercentage";
const uB_Char* const cpcY = "YPercentage";
const uB_Char* const cpcWidth = "WidthPercentage";
const uB_Char* const cpcHeight = "HeightPercentage";

// False for negative values and for NaN.
bool Applies(uB_Value vPercentage)
{
    // So a negative fraction such as -1 leaves that coordinate or size as it is, while 0 applies
    // and sets it to 0.
    return vPercentage >= 0.0f;
}
}  // namespace

// Unlike the grid, list and reposition constructors, this one stores the values without running
// DoLayout; they take effect at the first DoLayout call.
CGUILayouterPercentage::CGUILayouterPercentage(CGUIObject* pkObject, uB_Value vXPosPercentage,
                                               uB_Value vYPosPercentage, uB_Value vWidthPercentage,
                                               uB_Value vHeightPercentage)
    : m_vXPosPercentage(vXPosPercentage),
      m_vYPosPercentage(vYPosPercentage),
      m_vWidthPercentage(vWidthPercentage),
      m_vHeightPercentage(vHeightPercentage)
{
    SetXMLTag("GUILayouterPercentage");
    SetAssociatedObject(pkObject);
}

void CGUILayouterPercentage::DoLayout(eMovedEdges_t)
{
    // Both the object and its parent are needed, because every value is scaled by the parent's
    // size; an object without a parent is left untouched.
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
        return;
    CGUIObject* pkObject = m_pkObject;
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    const uB_Value vParentW = pkParent->GetWidth();
    const uB_Value vParentH = pkParent->GetHeight();
    // The stored values are fractions, not percents: X 0.25 in a parent 400 wide gives a relative
    // X of 100, and nothing clamps values above 1.
    if (Applies(m_vXPosPercentage))
        pkObject->SetRelXPos(m_vXPosPercentage * vParentW);
    if (Applies(m_vYPosPercentage))
        pkObject->SetRelYPos(m_vYPosPercentage * vParentH);
    if (Applies(m_vWidthPercentage))
        pkObject->SetWidth(m_vWidthPercentage * vParentW);
    if (Applies(m_vHeightPercentage))
        pkObject->SetHeight(m_vHeightPercentage * vParentH);
    // Runs after all four setters, even when no value applies.
    pkObject->InvalidateArea();
}

// Only stores the values; the object moves at the next DoLayout.
void CGUILayouterPercentage::SetLayoutParameters(uB_Value vXPosPercentage, uB_Value vYPosPercentage,
                                                 uB_Value vWidthPercentage, uB_Value vHeightPercentage)
{
    m_vXPosPercentage = vXPosPercentage;
    m_vYPosPercentage = vYPosPercentage;
    m_vWidthPercentage = vWidthPercentage;
    m_vHeightPercentage = vHeightPercentage;
}

void CGUILayouterPercentage::ReadFromStream()
{
    // The returned version is ignored: every file is read as the same four floats, X, Y, width,
    // height, the order WriteToStream writes.
    ReadStreamingHeader(LAYOUTER_PERCENTAGE_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Value vX = rkReader.ReadFloat(cpcX);
    const uB_Value vY = rkReader.ReadFloat(cpcY);
    const uB_Value vW = rkReader.ReadFloat(cpcWidth);
    const uB_Value vH = rkReader.ReadFloat(cpcHeight);
    SetLayoutParameters(vX, vY, vW, vH);
}

void CGUILayouterPercentage::WriteToStream(uB_Bool bWriteClassID)
{
    // No base-class fields are written here, and ReadFromStream reads none either.
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_PERCENTAGE,
                         LAYOUTER_PERCENTAGE_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteFloat(m_vXPosPercentage, cpcX);
    rkWriter.WriteFloat(m_vYPosPercentage, cpcY);
    rkWriter.WriteFloat(m_vWidthPercentage, cpcWidth);
    rkWriter.WriteFloat(m_vHeightPercentage, cpcHeight);
    WriteStreamingFooter(bWriteClassID);
}
